#include "Windows.h"

#include "Form14.h"
#include "Form19.h"
#include "platform/WindowRegistry.h"

namespace returns {
void registerWindows() {
  windows::registerFactory(QStringLiteral("Form14"), [] { return doc::openDocument<Form14>(); });
  windows::registerFactory(QStringLiteral("Form19"), [] { return doc::openDocument<Form19>(); });
}
}  // namespace returns
