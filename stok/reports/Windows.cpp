#include "Windows.h"

#include <QDebug>

#include "PrintWindow.h"
#include "ReportDefinition.h"
#include "ReceivableScreens.h"
#include "ReportScreens.h"
#include "platform/WindowRegistry.h"
#include "sales/Form114.h"

namespace reports {
void registerWindows() {
  // Every embedded definition names the print window that shows it.
  for (const QString& name : report::available()) {
    QString error;
    const auto def = report::load(name, &error);
    if (!def) {
      qWarning("report definition %s: %s", qPrintable(name), qPrintable(error));
      continue;
    }
    windows::registerFactory(
        def->window, [name]() -> QWidget* { return report::PrintWindow::open(name); },
        windows::Placement::TopLevel);
  }
  registerScreens();
  registerReceivableScreens();
  // The print choice lives with the sale windows but routes to the print windows.
  sales::registerPrintChoice();
}
}  // namespace reports
