#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "Fixture.h"
#include "platform/ActiveRegister.h"
#include "platform/Geometry.h"
#include "platform/WindowRegistry.h"
#include "returns/Form16.h"
#include "returns/Windows.h"
// The document window interface is moving to the documents folder.
#if __has_include("documents/DocumentWindow.h")
#include "documents/DocumentWindow.h"
#else
#include "sales/DocumentWindow.h"
#endif
#include "sales/Form13.h"
#include "sales/Windows.h"

namespace {

// Stands in for the purchase-return window: it shows the invoice counter as the window does.
class CounterWindow : public QWidget, public DocumentWindow {
 public:
  explicit CounterWindow(const QString& name) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    windows::track(this);
  }
  QString shown;
  QWidget* documentWidget() override { return this; }
  double payable() const override { return 0; }
  qint64 documentNumber() const override { return 0; }
  QDate documentDate() const override { return {}; }
  void refreshInvoiceNumber() override {
    shown = QString::number(db::counter(QStringLiteral("faturano"), QStringLiteral("faturano")));
  }
  void setCardReturn(const QString&, qint64) override {}
  DocumentSummary summary() const override { return {}; }
  void writeClosing(const QString&) override {}
  void afterClosing() override {}
  void setPaymentDialogOpen(bool) override {}
};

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
  static void type(QWidget* w, const char* text) { QTest::keyClicks(w, QString::fromUtf8(text)); }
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
  EXPECT_FALSE(dynamic_cast<Form16*>(sale));
  EXPECT_EQ(windows::frameRect(sale).size(), geo::twipsSize(3000, 2340));
  sale->Text2->clear();
  key(sale->Text2, Qt::Key_Return);
  EXPECT_EQ(msgs_->lastText(), "Boş Giriş");
}

TEST_F(ReturnInvoiceNumber, SavesTheCounterForThePurchaseReturnWhateverWindowWasNamedLast) {
  db::setCounter("faturano", "faturano", 40);
  auto* ret = new CounterWindow(QStringLiteral("Form15"));
  auto* other = new CounterWindow(QStringLiteral("Form12"));
  ActiveRegister::aktifform = QStringLiteral("Form12");
  auto* d = qobject_cast<Form16*>(windows::show(QStringLiteral("Form16")));
  ASSERT_TRUE(d);

  // Digits only: the counter is a whole number.
  d->Text2->clear();
  type(d->Text2, "12,5a");
  EXPECT_EQ(d->Text2->text(), "125");
  QPointer<Form16> p(d);
  key(d->Text2, Qt::Key_Return);
  pump();
  EXPECT_TRUE(p.isNull());
  EXPECT_EQ(db::counter("faturano", "faturano"), 125);
  EXPECT_EQ(ret->shown, "125");
  EXPECT_TRUE(other->shown.isEmpty());
  EXPECT_TRUE(msgs_->empty());
}

TEST_F(ReturnInvoiceNumber, EscLeavesTheCounter) {
  db::setCounter("faturano", "faturano", 7);
  auto* d = qobject_cast<Form16*>(windows::show(QStringLiteral("Form16")));
  ASSERT_TRUE(d);
  d->Text2->setText("99");
  QPointer<Form16> p(d);
  key(d->Text2, Qt::Key_Escape);
  pump();
  EXPECT_TRUE(p.isNull());
  EXPECT_EQ(db::counter("faturano", "faturano"), 7);
}

}  // namespace
