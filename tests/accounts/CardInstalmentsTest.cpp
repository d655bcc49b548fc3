// The instalment tab of the customer card: counts, deletions that take a split debt back, and
// collections that land on a row that can take the money.
#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include "AccountFixture.h"
#include "LedgerChecks.h"
#include "accounts/AccountViews.h"
#include "payments/Instalments.h"

using account::Ledger;

namespace {
class CardInstalments : public AccountTest {
 protected:
  qint64 party_ = 0;
  Form4* w_ = nullptr;
  void SetUp() override {
    AccountTest::SetUp();
    party_ = addCustomer("Ayşe", "Yılmaz", 15);
  }
  void TearDown() override {
    EXPECT_TRUE(instalmentsHold());
    AccountTest::TearDown();
  }
  void show(account::View v = account::View::AllInstalments) {
    w_ = open();
    w_->customerChosen(card(party_));
    w_->SSTab1->setCurrentIndex(2);
    w_->selectView(v);
  }
  static int instalmentRows() {
    return db::scalar("SELECT count(*) FROM taksit WHERE vadetarihi IS NOT NULL").toInt();
  }
};
}  // namespace

TEST_F(CardInstalments, TheGridRefusesACountBeyond120AtOnce) {
  const qint64 debt = db::insert("taksit", {{"musterino", party_}, {"borç", 500.0}, {"tarih", "2026-01-05"}});
  show();
  for (const char* typed : {"121", "99999999"}) {
    SCOPED_TRACE(typed);
    msgs_->clear();
    typeInto(w_->DataGrid1, 0, 3, QString::fromLatin1(typed));
    EXPECT_EQ(msgs_->lastText(), QStringLiteral("Taksit sayısını girmediniz!"));
    EXPECT_EQ(instalmentRows(), 0);
    EXPECT_TRUE(db::row("SELECT taksitsayısı FROM taksit WHERE id = ?", {debt}).value(0).isNull());
  }
  typeInto(w_->DataGrid1, 0, 3, "120");
  EXPECT_EQ(instalmentRows(), 120);
}
