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
  // Every embedded definition names the print window that shows it. A print window is a
  // separate window that opens maximised; restored, it takes the size it was designed at.
  const auto printFrame = windows::Frame::maximisedFrom(7740, 7920);
  for (const QString& name : report::available()) {
    QString error;
    const auto def = report::load(name, &error);
    if (!def) {
      qWarning("report definition %s: %s", qPrintable(name), qPrintable(error));
      continue;
    }
    windows::registerFactory(
        def->window, [name]() -> QWidget* { return report::PrintWindow::open(name); },
        windows::Placement::TopLevel, printFrame);
  }
  registerScreens();
  registerReceivableScreens();
  // The print choice lives with the sale windows but routes to the print windows.
  sales::registerPrintChoice();
}
}  // namespace reports
