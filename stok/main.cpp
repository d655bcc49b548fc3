// Start-up: open market.db in the working folder, register the windows, show the login.
// After a successful login the login window opens the main window; closing the main
// window closes every window of the program, and the program ends.
#include <QApplication>

#include "accounts/Windows.h"
#include "catalogue/Windows.h"
#include "corrections/Windows.h"
#include "data/Database.h"
#include "documents/Windows.h"
#include "payments/Windows.h"
#include "platform/Msg.h"
#include "platform/QtTurkish.h"
#include "platform/WindowRegistry.h"
#include "purchasing/Windows.h"
#include "reports/Windows.h"
#include "returns/Windows.h"
#include "sales/Windows.h"
#include "shell/Windows.h"
#include "treasury/Windows.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Denvo Ticari"));
  QApplication::setApplicationVersion(QStringLiteral("2.3"));
  // Without the translation Qt's own texts stay in English; the program still works.
  qtturkish::install(app);

  QString error;
  if (!db::open(db::kFileName, &error)) {
    msg::critical(nullptr, error, QStringLiteral("Veritabanı Hatası"));
    return 1;
  }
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
  reports::registerWindows();

  windows::show(QStringLiteral("Form1"));
  const int rc = app.exec();
  db::close();
  return rc;
}
