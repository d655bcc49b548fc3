#pragma once
// The real main window with the sale windows, their pickers and the payment dialogs registered
// behind it, as the program starts them after a login.
#include <QApplication>
#include <QDate>
#include <QMdiArea>

#include "Fixture.h"
#include "catalogue/Windows.h"
#include "data/Session.h"
#include "payments/Windows.h"
#include "platform/WindowRegistry.h"
#include "sales/Form114.h"
#include "sales/Windows.h"
#include "shell/MDIForm1.h"
#include "shell/Windows.h"
#include "treasury/Windows.h"

class MainWindowTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    registerWindows();
    session::login(1);
    main_ = qobject_cast<MDIForm1*>(windows::show(QStringLiteral("MDIForm1")));
    ASSERT_NE(main_, nullptr);
    QApplication::setActiveWindow(main_);
  }
  void TearDown() override {
    closeWorkWindows();
    windows::closeAll();
    pump();
    DbTest::TearDown();
  }

  // The windows behind the main window; a test that needs every folder's registers them all.
  virtual void registerWindows() {
    shell::registerWindows();
    catalogue::registerWindows();
    sales::registerWindows();
    sales::registerPrintChoice();
    payments::registerWindows();
    treasury::registerWindows();
  }

  // A sale and a purchase stored under number 0, the one the correction windows are handed
  // (`düzeltno`): a correction opens only on a stored document.
  static void storeDocumentsToCorrect() {
    db::exec(QStringLiteral("UPDATE düzeltno SET satisno = 0, alisno = 0"));
    const QVariantMap summary{{"ayrıntı", QStringLiteral("Peşin")}, {"toplam", 0.0}, {"kdvtoplam", 0.0},
                              {"iskonto", 0.0}, {"iskontosuztutar", 0.0}, {"tutar", 0.0},
                              {"satistarihi", db::isoDate(QDate::currentDate())}};
    QVariantMap sale = summary, purchase = summary;
    sale.insert(QStringLiteral("satışkodu"), 0);
    purchase.insert(QStringLiteral("girişkodu"), 0);
    db::insert(QStringLiteral("satışayrıntı"), sale);
    db::insert(QStringLiteral("stokgirişayrıntı"), purchase);
  }

  // Closes every window but the main window.
  void closeWorkWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != main_ && w->isVisible()) w->close();
    if (main_) main_->mdiArea->closeAllSubWindows();
    pump();
  }

  MDIForm1* main_ = nullptr;
};
