#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include "AccountFixture.h"
#include "treasury/PartPayment.h"

TEST_F(AccountTest, CollectButtonsPayTheSelectedPaperInFull) {
  const qint64 c = addCustomer("Ayşe", "Yılmaz");
  const qint64 cheque = db::insert("musteriçeki", {{"musterino", c}, {"çekno", "A-1"}, {"tutarı", 40.0},
                                                   {"vadetarihi", "2026-02-01"}});
  const qint64 endorsed = db::insert("musteriçeki", {{"musterino", c}, {"çekno", "A-2"}, {"tutarı", 70.0},
                                                     {"ayrıntı", "Ciro Edildi"}, {"vadetarihi", "2026-03-01"}});
  const qint64 note = db::insert("musterisenedi", {{"musterino", c}, {"senetno", "S-1"}, {"tutarı", 25.0}});
  Form4* w = open();
  w->customerChosen(card(c));
  w->SSTab1->setCurrentIndex(3);
  ASSERT_EQ(rows(w->DataGrid4), 1);  // the open cheque only

  // Not selected by the user yet.
  w->Command14->click();
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Tahsil edilecek çeki seçiniz!"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Uyarı"));

  w->Option7->click();
  ASSERT_EQ(rows(w->DataGrid4), 2);
  w->DataGrid4->selectRow(1);
  EXPECT_EQ(w->Text6->text(), QString::number(endorsed));
  w->Command14->click();
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Bu Çek üzerinde işlem yapamazsınız"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Hata Bilgi"));

  w->DataGrid4->selectRow(0);
  msgs_->clear();
  w->Command14->click();
  EXPECT_TRUE(msgs_->empty());
  const QSqlRecord r = db::row("SELECT * FROM musteriçeki WHERE id = ?", {cheque});
  EXPECT_EQ(r.value("ayrıntı").toString(), QStringLiteral("Çek Ödendi..."));
  EXPECT_DOUBLE_EQ(r.value("ödeme").toDouble(), 40.0);
  EXPECT_EQ(r.value("ödemetarihi").toString(), db::isoDate(QDate::currentDate()));
  EXPECT_EQ(label(w, "Label35"), QStringLiteral("70,00"));

  w->SSTab1->setCurrentIndex(4);
  ASSERT_EQ(rows(w->DataGrid6), 1);
  w->DataGrid6->selectRow(0);
  w->Command15->click();
  EXPECT_EQ(db::scalar("SELECT ayrıntı FROM musterisenedi WHERE id = ?", {note}).toString(),
            QStringLiteral("Senet Ödendi..."));
  EXPECT_EQ(rows(w->DataGrid6), 0);  // gone from the unpaid view
  EXPECT_EQ(label(w, "Label36"), QStringLiteral("0,00"));
  msgs_->clear();
  w->Command15->click();
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Tahsil edilecek senet yok!"));
  EXPECT_EQ(db::scalar("SELECT count(*) FROM acikhesap").toInt(), 0);
}

// A face amount typed on a cheque that another window paid meanwhile is refused with the
// register's message, and the list is read again; nothing changes.
TEST_F(AccountTest, AFaceChangeOnAPaperPaidElsewhereIsRefusedWithTheRegistersMessage) {
  const qint64 c = addCustomer("Ayşe", "Yılmaz");
  const qint64 cheque = db::insert("musteriçeki", {{"musterino", c}, {"çekno", "A-1"}, {"tutarı", 40.0},
                                                   {"vadetarihi", "2026-02-01"}});
  Form4* w = open();
  w->customerChosen(card(c));
  w->SSTab1->setCurrentIndex(3);
  ASSERT_EQ(rows(w->DataGrid4), 1);
  // Paid in the register meanwhile.
  db::exec("UPDATE musteriçeki SET ödeme = 40, ödemetarihi = '2026-01-20', ayrıntı = 'Çek Ödendi...' WHERE id = ?",
           {cheque});
  typeInto(w->DataGrid4, 0, papers::Amount, "90");
  EXPECT_EQ(msgs_->lastText(), *papers::amountEditRefusal(papers::Amount, db::row("SELECT * FROM musteriçeki")));
  EXPECT_EQ(msgs_->lastTitle(), papers::kEditTitle);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT tutarı FROM musteriçeki WHERE id = ?", {cheque}).toDouble(), 40);
  EXPECT_EQ(rows(w->DataGrid4), 0) << "the list of open cheques is read again";
}
