/*
 * Works the cheque and note tabs of the customer card window against database rows, then checks
 * both what the window shows and what the tables hold. Each test writes papers straight into
 * musteriçeki or musterisenedi, chooses the customer, opens tab 3 or 4 and acts through a button
 * or a typed cell. Message boxes end up in msgs_, which keeps earlier texts until cleared, so it
 * is emptied before a step whose silence or number of boxes matters.
 */
#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include "AccountFixture.h"
#include "Invariants.h"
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
  // The second cheque is unpaid too, but its ayrıntı reads "Ciro Edildi", which keeps it out of
  // the list the tab opens with.
  ASSERT_EQ(rows(w->DataGrid4), 1);  // the open cheque only

  // Not selected by the user yet.
  w->Command14->click();
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Tahsil edilecek çeki seçiniz!"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Uyarı"));

  w->Option7->click();
  ASSERT_EQ(rows(w->DataGrid4), 2);
  // Row 1 is the endorsed cheque. Text6 takes the id of the selected row, which proves that the
  // refusal below concerns this paper and not the open one.
  w->DataGrid4->selectRow(1);
  EXPECT_EQ(w->Text6->text(), QString::number(endorsed));
  w->Command14->click();
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Bu Çek üzerinde işlem yapamazsınız"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Hata Bilgi"));

  w->DataGrid4->selectRow(0);
  msgs_->clear();
  w->Command14->click();
  // No box at all may appear: a full collection neither asks for confirmation nor reports success.
  EXPECT_TRUE(msgs_->empty());
  const QSqlRecord r = db::row("SELECT * FROM musteriçeki WHERE id = ?", {cheque});
  EXPECT_EQ(r.value("ayrıntı").toString(), QStringLiteral("Çek Ödendi..."));
  EXPECT_DOUBLE_EQ(r.value("ödeme").toDouble(), 40.0);
  EXPECT_EQ(r.value("ödemetarihi").toString(), db::isoDate(QDate::currentDate()));
  // The remaining total still counts the endorsed cheque: 40 + 70 before the collection, 70 once
  // the 40 is paid.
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
  // The paid note has left the list, so this click meets an empty grid and the answer is that
  // there is no note, not that one should be selected.
  w->Command15->click();
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Tahsil edilecek senet yok!"));
  // Collecting a paper is recorded on the paper's own row; a row in acikhesap as well would count
  // the money twice.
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
  // The update above went past the window, so its grid still offers the cheque as open and accepts
  // the typing; the refusal has to come from the row as stored now.
  typeInto(w->DataGrid4, 0, papers::Amount, "90");
  // The expected text is worked out from the paid row. The query needs no condition because the
  // table holds this one cheque.
  EXPECT_EQ(msgs_->lastText(), *papers::amountEditRefusal(papers::Amount, db::row("SELECT * FROM musteriçeki")));
  EXPECT_EQ(msgs_->lastTitle(), papers::kEditTitle);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT tutarı FROM musteriçeki WHERE id = ?", {cheque}).toDouble(), 40);
  EXPECT_EQ(rows(w->DataGrid4), 0) << "the list of open cheques is read again";
}

// A payment booked by mistake on the card's cheque or note tab is taken back by the tab's own
// button, after a question naming it: the paper is open again, the remainder gone, the balance
// as before. A paper with no payment of its own is refused before the question.
TEST_F(AccountTest, ATabTakesBackAPaymentBookedByMistake) {
  const qint64 c = addCustomer("Ayşe", "Yılmaz");
  const struct {
    const char* table;
    const char* number;
    int tab;
    const char* button;
  } tabs[] = {{"musteriçeki", "çekno", 3, "Command26"}, {"musterisenedi", "senetno", 4, "Command27"}};
  Form4* w = open();
  w->customerChosen(card(c));
  for (const auto& t : tabs) {
    SCOPED_TRACE(t.table);
    const QString table = QString::fromUtf8(t.table);
    const qint64 paper = db::insert(table, {{"musterino", c}, {t.number, "A-1"}, {"tutarı", 500.0},
                                            {"vadetarihi", "2026-02-01"}});
    // A snapshot of the whole table, taken before any payment, to compare with the state after the
    // take-back.
    const auto before = rowsOf(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table));
    w->SSTab1->setCurrentIndex(t.tab);
    auto* grid = t.tab == 3 ? w->DataGrid4 : w->DataGrid6;
    // The paper was inserted after the customer was chosen, so the account is read again before
    // its rows and balance are relied on.
    w->musteri();
    ASSERT_EQ(rows(grid), 1);
    auto* takeBack = w->findChild<QAbstractButton*>(QString::fromUtf8(t.button));
    ASSERT_NE(takeBack, nullptr);
    EXPECT_EQ(takeBack->text(), QStringLiteral("ÖDEMEYİ GERİ AL"));

    grid->selectRow(0);
    msgs_->clear();
    takeBack->click();
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), papers::kNoPaymentText);

    const QString balanceLabel = t.tab == 3 ? "Label35" : "Label36";
    const QString balance = label(w, balanceLabel.toLatin1().constData());
    typeInto(grid, 0, papers::Payment, "400");
    // Paying 400 of 500 splits the paper: one row carries the payment, a second the remaining 100.
    ASSERT_EQ(countOf(table), 2);
    (t.tab == 3 ? w->Option7 : w->Option10)->click();  // every paper, the part-paid one first
    ASSERT_EQ(rows(grid), 2);
    grid->selectRow(0);
    msgs_->clear();
    // The answer must be queued before the click, since the question is put and answered while
    // click() runs.
    msgs_->answerNext(msg::Answer::Yes);
    takeBack->click();
    ASSERT_EQ(msgs_->calls().size(), 1u);
    // The amount is passed in hundredths: 40000 reads as 400,00 in the question.
    EXPECT_EQ(msgs_->lastText(), papers::takeBackQuestion(40000));
    EXPECT_EQ(msgs_->lastText(), QStringLiteral("400,00 YTL tutarındaki ödeme geri alınacak. Emin misiniz?"));
    // Equal snapshots mean that the row of 100 is deleted and the first row is back to 500 under
    // its old id, with every other column restored.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table)), before);
    EXPECT_EQ(rows(grid), 1);
    EXPECT_EQ(label(w, balanceLabel.toLatin1().constData()), balance);
    EXPECT_TRUE(inv::holds());
  }
}
