// Start-up: open market.db in the working folder, register the windows, show the login.
// After a successful login the login window opens the main window; closing the main
// window closes every window of the program, and the program ends.
#include "data/Application.h"
#include "data/Database.h"
#include "platform/Msg.h"
#include "platform/QtTurkish.h"
#include "platform/WindowRegistry.h"
#include "reports/Windows.h"

int main(int argc, char** argv) {
  Application app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Denvo Ticari"));
  QApplication::setApplicationVersion(QStringLiteral("2.3"));
  // Without the translation Qt's own texts stay in English; the program still works.
  qtturkish::install(app);

  QString error;
  if (!db::open(db::kFileName, &error)) {
    msg::critical(nullptr, error, QStringLiteral("Veritabanı Hatası"));
    return 1;
  }
  reports::registerEveryWindow();

  windows::show(QStringLiteral("Form1"));
  const int rc = app.exec();
  db::close();
  return rc;
}
