#pragma once
// The real main window with the sale windows, their pickers and the payment dialogs registered
// behind it, as the program starts them after a login.
#include <QApplication>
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

  // Closes every window but the main window.
  void closeWorkWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != main_ && w->isVisible()) w->close();
    if (main_) main_->mdiArea->closeAllSubWindows();
    pump();
  }

  MDIForm1* main_ = nullptr;
};
