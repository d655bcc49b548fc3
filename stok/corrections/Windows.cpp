#include "Windows.h"

#include "Form113.h"
#include "Form118.h"
#include "PurchaseCorrectionPolicy.h"
#include "SaleCorrectionPolicy.h"
#include "platform/WindowRegistry.h"

namespace corrections {
void registerWindows() {
  // A child window of fixed size at the top-left corner.
  const doc::Policy& p = correction::saleCorrection();
  windows::registerFactory(QStringLiteral("Form118"), [] { return doc::openDocument<Form118>(); },
                           windows::Frame::topLeft(p.widthTwips, p.heightTwips).noMaximise());
  const doc::Policy& q = correction::purchaseCorrection();
  windows::registerFactory(QStringLiteral("Form113"), [] { return doc::openDocument<Form113>(); },
                           windows::Frame::topLeft(q.widthTwips, q.heightTwips).noMaximise());
}
}  // namespace corrections
