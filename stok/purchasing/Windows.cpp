#include "Windows.h"

#include "Form11.h"
#include "Form2.h"
#include "Form68.h"
#include "Form69.h"
#include "payments/Windows.h"
#include "platform/WindowRegistry.h"

namespace purchasing {
void registerWindows() {
  using windows::Frame;
  windows::registerFactory(QStringLiteral("Form2"), [] { return doc::openDocument<Form2>(); },
                           Frame::topLeft(13650, 9960).noMaximise());
  windows::registerFactory(QStringLiteral("Form11"), [] { return doc::openDocument<Form11>(); },
                           Frame::topLeft(13650, 9960).noMaximise());
  // The supplier-side settlement dialogs the purchase windows open on F4: the open account,
  // and the payment with papers and endorsed customer cheques.
  payments::registerDialog(QStringLiteral("Form68"),
                           [](DocumentWindow* doc) -> SettlementDialog* { return new Form68(doc); },
                           Frame::dialog(3840, 3360).noMaximise());
  payments::registerDialog(QStringLiteral("Form69"), &Form69::create,
                           Frame::dialog(10065, 10020).noMaximise());
}
}  // namespace purchasing
