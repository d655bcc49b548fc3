#include "Form111.h"
#include "Form112.h"
#include "Form116.h"
#include "Form117.h"
#include "Form66.h"
#include "Form67.h"
#include "Windows.h"
#include "platform/WindowRegistry.h"

namespace catalogue {
void registerPickerWindows() {
  windows::registerFactory(QStringLiteral("Form117"), [] { return new Form117; });
  windows::registerFactory(QStringLiteral("Form116"), [] { return new Form116; });
  windows::registerFactory(QStringLiteral("Form67"), [] { return new Form67; });
  windows::registerFactory(QStringLiteral("Form66"), [] { return new Form66; });
  windows::registerFactory(QStringLiteral("Form111"), [] { return new Form111; });
  windows::registerFactory(QStringLiteral("Form112"), [] { return new Form112; });
}
}  // namespace catalogue
