#include "Windows.h"

#include "Form12.h"
#include "Form13.h"
#include "Form3.h"
#include "platform/WindowRegistry.h"

namespace sales {
void registerWindows() {
  windows::registerFactory(QStringLiteral("Form3"), [] { return doc::openDocument<Form3>(); });
  windows::registerFactory(QStringLiteral("Form12"), [] { return doc::openDocument<Form12>(); });
  windows::registerFactory(QStringLiteral("Form13"), [] { return new Form13; });
}
}  // namespace sales
