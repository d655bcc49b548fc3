#include "Windows.h"

#include "Form118.h"
#include "platform/WindowRegistry.h"

namespace corrections {
void registerWindows() {
  windows::registerFactory(QStringLiteral("Form118"), [] { return doc::openDocument<Form118>(); });
}
}  // namespace corrections
