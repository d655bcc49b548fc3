#include "Windows.h"

#include "Form16.h"
#include "platform/WindowRegistry.h"

namespace returns {
void registerWindows() {
  windows::registerFactory(
      QStringLiteral("Form16"), [] { return new Form16; },
      windows::Frame::dialog(Form16::face().widthTwips, Form16::face().heightTwips).noMaximise());
}
}  // namespace returns
