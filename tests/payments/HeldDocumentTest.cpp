// A document served by a payment dialog, in the real main window: once the dialog has opened the
// customer picker (and given up its hold on the sale window), the sale window can be reached
// again, yet its lines cannot change until the dialog is done.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSqlRecord>
#include <QTest>

#include "Keys.h"
#include "MainWindowFixture.h"
#include "payments/SettlementDialog.h"
#include "platform/ActiveRegister.h"
#include "platform/Targets.h"
#include "platform/WindowRegistry.h"
#include "sales/Form3.h"

namespace {

class HeldDocumentTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    if (HasFatalFailure()) return;
    tea_ = addProduct(QStringLiteral("Çay"), QStringLiteral("869"), 8, 10, 18);  // 11,80 a unit
    db::insert("stokgiriş", {{"alışkodu", 900}, {"stokkodu", tea_}, {"miktar", 20}});
    customer_ = addCustomer(QStringLiteral("Deniz"), QStringLiteral("Ak"));
    pump();
  }

  static void type(QWidget* w, const QString& text) { QTest::keyClicks(w, text); }
  static void scan(Form3* w) {
    w->Text1->setText(QStringLiteral("869"));
    QTest::keyClick(w->Text1, Qt::Key_Return);
  }
  double stock() const {
    return db::scalar("SELECT miktar FROM miktar WHERE stokkodu = ?", {tea_}).toDouble();
  }
  static QStringList saleLines() {
    QStringList out;
    QSqlQuery q = db::exec("SELECT * FROM satış ORDER BY id");
    while (q.next()) {
      QStringList f;
      for (int i = 0; i < q.record().count(); ++i) f << q.value(i).toString();
      out << f.join('|');
    }
    return out;
  }

  qint64 tea_ = 0, customer_ = 0;
};

TEST_F(HeldDocumentTest, WithThePickerOfThePaymentDialogOpenTheSaleTakesNoChange) {
  auto* w = qobject_cast<Form3*>(windows::show(QStringLiteral("Form3")));
  ASSERT_NE(w, nullptr);
  pump();
  scan(w);
  ASSERT_EQ(w->engine().lineCount(), 1);
  w->Combo2->setCurrentIndex(w->Combo2->findText(QStringLiteral("Açık Hsp.")));
  QTest::keyClick(w->Text1, Qt::Key_F4);
  auto* d = qobject_cast<SettlementDialog*>(windows::find(QStringLiteral("Form61")));
  ASSERT_NE(d, nullptr);
  QTest::keyClick(d, Qt::Key_F5);
  pump();
  QPointer<QWidget> picker = windows::find(QStringLiteral("Form67"));
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(picker->isVisible());
  const QStringList lines = saleLines();
  const double stockBefore = stock();
  ASSERT_DOUBLE_EQ(stockBefore, 19);

  // The quantity typed into the grid, as a user who clicked back into the sale would.
  QApplication::setActiveWindow(w);
  const QModelIndex cell = w->DataGrid5->model()->index(0, 2);
  w->DataGrid5->setFocus();
  w->DataGrid5->setCurrentIndex(cell);
  if (QWidget* editor = testkeys::typeOverCell(w->DataGrid5, QStringLiteral("5")))
    QTest::keyClick(editor, Qt::Key_Return);
  QTest::keyClick(w->DataGrid5, Qt::Key_Return);
  pump();
  EXPECT_EQ(saleLines(), lines);
  // A scan, a quantity and the keys that change lines.
  scan(w);
  type(w->Text3, QStringLiteral("4"));
  QTest::keyClick(w->Text3, Qt::Key_Return);
  for (const Qt::Key k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F7, Qt::Key_F9})
    QTest::keyClick(w->DataGrid5, k);
  QTest::keyClick(w->DataGrid5, Qt::Key_Delete);
  pump();
  EXPECT_EQ(saleLines(), lines);
  EXPECT_DOUBLE_EQ(stock(), stockBefore);
  EXPECT_EQ(w->Label9->text(), QStringLiteral("11,80 YTL"));

  // The dialog books the sale as it was when it opened.
  windows::findAs<CustomerTarget>(ActiveRegister::aktifform)
      ->customerChosen(db::row("SELECT * FROM musteri WHERE müşterino = ?", {customer_}));
  if (picker) picker->close();
  pump();
  QTest::keyClick(d->Text27, Qt::Key_F11);
  pump();
  EXPECT_DOUBLE_EQ(db::scalar("SELECT tutarı FROM acikhesap WHERE ayrıntı = 'Satış'").toDouble(), 11.8);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT total(miktar) FROM satış").toDouble(), 1);
  EXPECT_DOUBLE_EQ(stock(), 19);
  EXPECT_FALSE(w->paymentDialogOpen());
}

}  // namespace
