// The supplier payment's endorsement beside the cheque register: a face amount changed in the
// register's grid after the cheque entered the basket stops the save, and the rest of a cheque part
// paid in the grid is endorsed for what it carries.
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>

#include "../payments/FakeDocument.h"
#include "Invariants.h"
#include "PaperWindowsFixture.h"
#include "purchasing/Form69.h"
#include "purchasing/Windows.h"
#include "treasury/PartPayment.h"

namespace {
class SupplierEndorsement : public PaperWindowsTest {
 protected:
  qint64 supplier = 0;
  void SetUp() override {
    PaperWindowsTest::SetUp();
    payments::registerWindows();
    purchasing::registerWindows();
    supplier = addCustomer("Deniz", "Toptan");
  }
  static void search(Form69* d, const QString& surname) {
    QTest::keyClick(d->Text27, Qt::Key_F5);
    d->Text9->setFocus();
    QTest::keyClicks(d->Text9, surname);
    QTest::keyClick(d->Text9, Qt::Key_Down);
    QTest::keyClick(d->List1, Qt::Key_Return);
    pump();
  }
  static bool addInBasket(Form69* d, const QString& no) {
    auto* m = d->DataGrid1->model();
    for (int r = 0; r < m->rowCount(); ++r)
      if (m->index(r, 0).data().toString() == no) {
        d->DataGrid1->setCurrentIndex(m->index(r, 0));
        QTest::keyClick(d->DataGrid1, Qt::Key_F2);
        pump();
        return true;
      }
    return false;
  }
  // A cheque of Kaya's with its register entry, as the card's Save books it.
  // The fixture's cheques come with their entry.
  qint64 chequeWithEntry(const char* number, double amount) { return addCheque(number, amount); }
  // The supplier payment of the purchase `doc` from Deniz Toptan, Kaya's cheques listed.
  Form69* payment(FakeDocument& doc) {
    doc.account = supplier;
    doc.name = "Deniz Toptan";
    auto* d = doc.open<Form69>(QStringLiteral("Form69"));
    if (d) search(d, "Kaya");
    return d;
  }
  // The register with Kaya made current by the surname search (the picker may be another test's).
  PaperWindow* form9() {
    auto* w = open<PaperWindow>("Form9");
    type(box(w, "Text9"), "Kay");
    w->findChild<QRadioButton*>("Option7")->click();
    return w;
  }
};
}  // namespace

// "1.200" typed into ÇEK TUTARI while the cheque of 1000 waits in the basket: the save names the
// cheque and writes nothing.
TEST_F(SupplierEndorsement, AChequeGivenAnotherFaceInTheRegisterGridStopsTheSave) {
  const qint64 id = chequeWithEntry("G-1", 1000);
  FakeDocument doc(QStringLiteral("Form11"), 1000);
  auto* d = payment(doc);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(addInBasket(d, "G-1"));
  EXPECT_EQ(d->Label24->text(), "1000,00");

  auto* w = form9();
  typeInGrid(w, id, papers::Amount, "1.200");
  ASSERT_DOUBLE_EQ(paper("musteriçeki", id).value("tutarı").toDouble(), 1200);
  w->close();
  pump();

  const auto before = rowsOf("SELECT * FROM acikhesap ORDER BY id");
  msgs_->clear();
  d->activateWindow();
  QTest::keyClick(d->Text27, Qt::Key_F11);
  pump();
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_TRUE(msgs_->lastText().contains("G-1")) << msgs_->lastText().toStdString();
  EXPECT_EQ(rowsOf("SELECT * FROM acikhesap ORDER BY id"), before);
  EXPECT_TRUE(paper("musteriçeki", id).value("ayrıntı").isNull());
  EXPECT_TRUE(doc.closings.empty());
  EXPECT_TRUE(inv::holds());
}

// "2.000" paid on a cheque of 2500 leaves 500, which the supplier payment lists and endorses for
// what it carries; the customer keeps the credit of the whole cheque.
TEST_F(SupplierEndorsement, TheRestOfAChequePartPaidInTheGridIsEndorsedForWhatItCarries) {
  const qint64 id = chequeWithEntry("P-1", 2500);
  auto* w = form9();
  typeInGrid(w, id, papers::Payment, "2.000");
  ASSERT_DOUBLE_EQ(paper("musteriçeki", id).value("ödeme").toDouble(), 2000);
  const qint64 rest = saved("musteriçeki");
  ASSERT_DOUBLE_EQ(paper("musteriçeki", rest).value("devreden").toDouble(), 500);
  w->close();
  pump();
  EXPECT_TRUE(inv::holds());

  FakeDocument doc(QStringLiteral("Form11"), 500);
  auto* d = payment(doc);
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->DataGrid1->model()->rowCount(), 1);
  EXPECT_EQ(d->DataGrid1->model()->index(0, 2).data().toString(), "500,00");
  ASSERT_TRUE(addInBasket(d, "P-1"));
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  EXPECT_EQ(d->Label24->text(), "500,00");
  QTest::keyClick(d->Text27, Qt::Key_F11);
  pump();
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  EXPECT_EQ(paper("musteriçeki", rest).value("ayrıntı").toString(), "Ciro Edildi");
  EXPECT_DOUBLE_EQ(paper("musteriçeki", rest).value("ödeme").toDouble(), 500);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT total(ödeme) FROM acikhesap WHERE musterino = ? AND ayrıntı = 'Çek Verildi'",
                              {supplier}).toDouble(), -500);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT total(ödeme) FROM acikhesap WHERE musterino = ?", {kaya}).toDouble(), 2500);
  EXPECT_TRUE(inv::papers().isEmpty()) << inv::papers().join('\n').toStdString();
  EXPECT_TRUE(inv::balances().isEmpty()) << inv::balances().join('\n').toStdString();
}
