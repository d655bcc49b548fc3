// The treasury's endorsement beside the customer card's cheque tab: a face amount changed on the
// card after the cheque entered the basket stops the endorsement, and the rest of a cheque part
// paid on the card is endorsed for what it carries, the customer's credit and the supplier's
// ledger adding up to the cheque.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include "AccountFixture.h"
#include "Invariants.h"
#include "catalogue/PickerRouting.h"
#include "platform/ActiveRegister.h"
#include "treasury/Form99.h"
#include "treasury/Windows.h"

namespace {
class CardChequeEndorsement : public AccountTest {
 protected:
  qint64 party_ = 0, supplier_ = 0;
  Form4* w_ = nullptr;
  void SetUp() override {
    AccountTest::SetUp();
    treasury::registerWindows();
    party_ = addCustomer("Ayşe", "Yılmaz", 15);
    supplier_ = addCustomer("Deniz", "Toptan", 15);
  }
  qint64 cheque(const char* no, double amount) {
    const qint64 id = db::insert("musteriçeki", {{"musterino", party_}, {"çekno", no}, {"borçlu", "Ayşe"},
                                                 {"tutarı", amount}, {"tarih", "2026-01-02"},
                                                 {"vadetarihi", db::isoDate(QDate::currentDate().addDays(30))}});
    db::insert("acikhesap", {{"musterino", party_}, {"ayrıntı", "Çek Alındı"}, {"aciklama", "Çek Girişi"},
                             {"ödeme", amount}, {"ödemetarihi", "2026-01-02"}, {"ceksenetno", id}});
    return id;
  }
  void showCard() {
    w_ = open();
    w_->customerChosen(card(party_));
    w_->SSTab1->setCurrentIndex(3);
    w_->Option7->click();
  }
  Form99* form99() {
    auto* f = qobject_cast<Form99*>(windows::show("Form99"));
    pump();
    return f;
  }
  static void addToBasket(Form99* f, qint64 id) {
    for (int i = 0; i < f->Adodc1.count(); ++i)
      if (f->Adodc1.value(i, "id").toLongLong() == id) f->DataGrid1->setCurrentIndex(f->DataGrid1->model()->index(i, 0));
    QTest::mouseClick(f->Command3, Qt::LeftButton);
    pump();
  }
  void chooseSupplier(Form99* f) {
    QTest::mouseClick(f->Command13, Qt::LeftButton);
    pump();
    picker::deliverCustomer(ActiveRegister::aktifform, card(supplier_));
    pump();
  }
  int rowOf(QTableView* g, qint64 id) {
    for (int r = 0; r < g->model()->rowCount(); ++r)
      if (g->model()->index(r, 0).data().toString() ==
          db::scalar("SELECT çekno FROM musteriçeki WHERE id = ?", {id}).toString())
        return r;
    return -1;
  }
};
}  // namespace

// "1.200" typed into the card's ÇEK TUTARI while the cheque of 1000 waits in the basket: KAYDET
// names the cheque and writes nothing, the cheque's credit stays 1200.
TEST_F(CardChequeEndorsement, AFaceChangedOnTheCardRefusesTheEndorsement) {
  const qint64 id = cheque("C-1", 1000);
  auto* f = form99();
  ASSERT_NE(f, nullptr);
  addToBasket(f, id);
  EXPECT_EQ(f->Label24->text(), "1000,00");
  chooseSupplier(f);

  showCard();
  ASSERT_EQ(rows(w_->DataGrid4), 1);
  typeInto(w_->DataGrid4, 0, 3, "1.200");
  ASSERT_DOUBLE_EQ(db::scalar("SELECT tutarı FROM musteriçeki WHERE id = ?", {id}).toDouble(), 1200);
  ASSERT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM acikhesap WHERE ceksenetno = ?", {id}).toDouble(), 1200);

  const auto before = rowsOf("SELECT * FROM acikhesap ORDER BY id");
  msgs_->clear();
  QTest::mouseClick(f->Command1, Qt::LeftButton);
  pump();
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_TRUE(msgs_->lastText().contains("C-1")) << msgs_->lastText().toStdString();
  EXPECT_EQ(rowsOf("SELECT * FROM acikhesap ORDER BY id"), before);
  EXPECT_TRUE(db::scalar("SELECT ayrıntı FROM musteriçeki WHERE id = ?", {id}).isNull());
  EXPECT_TRUE(inv::holds());
}

// 100 paid on the card on a cheque of 300: the 200 left is endorsed for 200, the customer keeps the
// credit of 300 (100 collected, 200 passed on), and the card then refuses a payment on the rest.
TEST_F(CardChequeEndorsement, TheRestOfAChequePartPaidOnTheCardIsEndorsedAndTheLedgersAddUp) {
  const qint64 id = cheque("C-2", 300);
  showCard();
  ASSERT_EQ(rows(w_->DataGrid4), 1);
  typeInto(w_->DataGrid4, 0, 5, "100");
  ASSERT_EQ(db::scalar("SELECT ayrıntı FROM musteriçeki WHERE id = ?", {id}).toString(), "Kısmen Ödendi");
  const qint64 rest = db::scalar("SELECT max(id) FROM musteriçeki").toLongLong();
  ASSERT_DOUBLE_EQ(db::scalar("SELECT devreden FROM musteriçeki WHERE id = ?", {rest}).toDouble(), 200);
  EXPECT_TRUE(inv::holds());

  auto* f = form99();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->Adodc1.count(), 1);
  EXPECT_EQ(f->DataGrid1->model()->index(0, 4).data().toString(), "200,00");
  addToBasket(f, rest);
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  EXPECT_EQ(f->Label24->text(), "200,00");
  chooseSupplier(f);
  QTest::mouseClick(f->Command1, Qt::LeftButton);
  pump();
  EXPECT_EQ(msgs_->lastText(), "Çekler Başarıyla Ciro Edildi");
  EXPECT_DOUBLE_EQ(db::scalar("SELECT total(ödeme) FROM acikhesap WHERE musterino = ?", {supplier_}).toDouble(), -200);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT total(ödeme) FROM acikhesap WHERE musterino = ?", {party_}).toDouble(), 300);
  EXPECT_EQ(db::scalar("SELECT ayrıntı FROM musteriçeki WHERE id = ?", {rest}).toString(), "Ciro Edildi");
  EXPECT_TRUE(inv::holds());

  // The card shows the endorsed rest, and refuses a payment on it.
  w_->customerChosen(card(party_));
  w_->Option7->click();
  ASSERT_EQ(rows(w_->DataGrid4), 2);
  msgs_->clear();
  typeInto(w_->DataGrid4, 1, 5, "50");
  EXPECT_EQ(msgs_->lastText(), "Geçmiş Kaydı Değiştiremezsiniz!");
  EXPECT_TRUE(inv::holds());
}
