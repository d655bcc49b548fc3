/*
 * Drives the returns' invoice number dialog by key presses and clicks, against a test database.
 * Each test seeds the `faturano` counter, opens the window by name and then checks the messages,
 * the window and the counter. An empty number has to be refused on Return, on F4 and on the button
 * alike, and Esc has to close the dialog with nothing written.
 */
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "Fixture.h"
#include "platform/Geometry.h"
#include "platform/WindowRegistry.h"
#include "returns/Form16.h"
#include "returns/Windows.h"
#include "sales/Form13.h"
#include "sales/Windows.h"

namespace {

class ReturnInvoiceNumber : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    sales::registerWindows();
    returns::registerWindows();
  }
  void TearDown() override {
    windows::closeAll();
    pump();
    DbTest::TearDown();
  }
  static void key(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }
};

TEST_F(ReturnInvoiceNumber, IsTheSaleDialogWithItsOwnNameSizeAndWording) {
  db::setCounter("faturano", "faturano", 40);
  auto* d = qobject_cast<Form16*>(windows::show(QStringLiteral("Form16")));
  ASSERT_TRUE(d);
  EXPECT_TRUE(dynamic_cast<Form13*>(d));
  EXPECT_EQ(d->objectName(), "Form16");
  EXPECT_EQ(d->windowTitle(), "Fatura No");
  EXPECT_EQ(windows::frameRect(d).size(), geo::twipsSize(3000, 2250));
  EXPECT_EQ(d->Text2->text(), "40");

  d->Text2->clear();
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_F4}) {
    key(d->Text2, k);
    EXPECT_EQ(msgs_->lastText(), "Bpş Giriş");
    EXPECT_EQ(msgs_->lastTitle(), "Hata");
    EXPECT_TRUE(d->isVisible());
  }
  d->Command3->click();
  EXPECT_EQ(msgs_->lastText(), "Bpş Giriş");
  EXPECT_EQ(db::counter("faturano", "faturano"), 40);

  // The sale dialog keeps its own wording.
  auto* sale = qobject_cast<Form13*>(windows::show(QStringLiteral("Form13")));
  ASSERT_TRUE(sale);
  // Form16 derives from Form13, so the cast above would accept it too; only this check proves that
  // the plain sale dialog was opened.
  EXPECT_FALSE(dynamic_cast<Form16*>(sale));
  EXPECT_EQ(windows::frameRect(sale).size(), geo::twipsSize(3000, 2340));
  sale->Text2->clear();
  key(sale->Text2, Qt::Key_Return);
  EXPECT_EQ(msgs_->lastText(), "Boş Giriş");
}

TEST_F(ReturnInvoiceNumber, EscLeavesTheCounter) {
  db::setCounter("faturano", "faturano", 7);
  auto* d = qobject_cast<Form16*>(windows::show(QStringLiteral("Form16")));
  ASSERT_TRUE(d);
  d->Text2->setText("99");
  // QPointer turns null once the dialog is destroyed, so a dialog that was merely hidden would
  // fail here.
  QPointer<Form16> p(d);
  key(d->Text2, Qt::Key_Escape);
  pump();
  EXPECT_TRUE(p.isNull());
  EXPECT_EQ(db::counter("faturano", "faturano"), 7);
}

}  // namespace
