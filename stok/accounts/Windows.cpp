#include "Windows.h"

#include "Form4.h"
#include "platform/WindowRegistry.h"

namespace accounts {
void registerWindows() {
  windows::registerFactory(QStringLiteral("Form4"), [] { return new Form4; });
}
}  // namespace accounts
