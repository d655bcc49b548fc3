#include "Windows.h"

#include "Form11.h"
#include "Form2.h"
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
  // The supplier payment with papers and endorsed customer cheques, opened by the purchase
  // windows' F4 for "Çek - Senet".
  payments::registerDialog(QStringLiteral("Form69"), &Form69::create);
}
}  // namespace purchasing
