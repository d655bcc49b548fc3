#include "Windows.h"

#include "Form16.h"
#include "platform/WindowRegistry.h"

namespace returns {
void registerWindows() {
  windows::registerFactory(QStringLiteral("Form16"), [] { return new Form16; });
}
}  // namespace returns
