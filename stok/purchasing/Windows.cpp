#include "Windows.h"

#include "Form11.h"
#include "Form2.h"
#include "platform/WindowRegistry.h"

namespace purchasing {
void registerWindows() {
  windows::registerFactory(QStringLiteral("Form2"), [] { return doc::openDocument<Form2>(); });
  windows::registerFactory(QStringLiteral("Form11"), [] { return doc::openDocument<Form11>(); });
}
}  // namespace purchasing
