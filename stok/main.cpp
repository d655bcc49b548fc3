// Start-up: open market.db in the working folder, register the windows, show the login.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#include "catalogue/Windows.h"
#include "data/Database.h"
#include "payments/Windows.h"
#include "platform/Msg.h"
#include "platform/WindowRegistry.h"
#include "reports/Windows.h"
#include "sales/Windows.h"
#include "shell/Windows.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Denvo Ticari"));

  QString error;
  if (!db::open(db::kFileName, &error)) {
    msg::critical(nullptr, error, QStringLiteral("Veritabanı Hatası"));
    return 1;
  }
  shell::registerWindows();
  catalogue::registerWindows();
  sales::registerWindows();
  payments::registerWindows();
  reports::registerWindows();

  // The login window comes with the shell; until then the empty main frame.
  if (!windows::show(QStringLiteral("Form1"))) {
    auto* frame = new QMainWindow;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowTitle(QStringLiteral("Denvo Ticari"));
    auto* area = new QMdiArea(frame);
    frame->setCentralWidget(area);
    windows::setMdiArea(area);
    frame->showMaximized();
  }
  const int rc = app.exec();
  db::close();
  return rc;
}
