#include "Form120.h"
#include "Form31.h"
#include "Form74.h"
#include "ProductLines.h"
#include "Windows.h"
#include "platform/WindowRegistry.h"

namespace catalogue {
void registerCardWindows() {
  windows::registerFactory(QStringLiteral("Form31"), [] { return new Form31; });
  windows::registerFactory(QStringLiteral("Form120"), [] { return new Form120; });
  windows::registerFactory(QStringLiteral("Form74"), [] { return new Form74; });
  windows::registerFactory(QStringLiteral("Form77"), [] { return new Form77; });
  // The purchases list opens outside the main window.
  windows::registerFactory(QStringLiteral("Form104"), [] { return new Form104; },
                           windows::Placement::TopLevel);
}
}  // namespace catalogue
