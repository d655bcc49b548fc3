#include "Windows.h"

#include <QDebug>

#include "PrintWindow.h"
#include "ReportDefinition.h"
#include "ReceivableScreens.h"
#include "ReportScreens.h"
#include "accounts/Windows.h"
#include "catalogue/Windows.h"
#include "corrections/Windows.h"
#include "documents/Windows.h"
#include "payments/Windows.h"
#include "platform/WindowRegistry.h"
#include "purchasing/Windows.h"
#include "returns/Windows.h"
#include "sales/Form114.h"
#include "sales/Windows.h"
#include "shell/Windows.h"
#include "treasury/Windows.h"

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

void registerEveryWindow() {
  shell::registerWindows();
  catalogue::registerWindows();
  documents::registerWindows();
  sales::registerWindows();
  payments::registerWindows();
  purchasing::registerWindows();
  treasury::registerWindows();
  accounts::registerWindows();
  returns::registerWindows();
  corrections::registerWindows();
  registerWindows();
}
}  // namespace reports
