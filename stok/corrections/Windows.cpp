#include "Windows.h"

#include "Form118.h"
#include "SaleCorrectionPolicy.h"
#include "platform/WindowRegistry.h"

namespace corrections {
void registerWindows() {
  // A child window of fixed size at the top-left corner.
  const doc::Policy& p = correction::saleCorrection();
  windows::registerFactory(QStringLiteral("Form118"), [] { return doc::openDocument<Form118>(); },
                           windows::Frame::topLeft(p.widthTwips, p.heightTwips).noMaximise());
}
}  // namespace corrections
