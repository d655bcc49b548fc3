#include "Windows.h"

#include "Form11.h"
#include "Form2.h"
#include "Form68.h"
#include "payments/Windows.h"
#include "platform/WindowRegistry.h"

namespace purchasing {
void registerWindows() {
  using windows::Frame;
  windows::registerFactory(QStringLiteral("Form2"), [] { return doc::openDocument<Form2>(); },
                           Frame::topLeft(13650, 9960).noMaximise());
  windows::registerFactory(QStringLiteral("Form11"), [] { return doc::openDocument<Form11>(); },
                           Frame::topLeft(13650, 9960).noMaximise());
  // The supplier-side settlement dialogs the purchase windows open on F4.
  payments::registerDialog(QStringLiteral("Form68"),
                           [](DocumentWindow* doc) -> SettlementDialog* { return new Form68(doc); });
}
}  // namespace purchasing
