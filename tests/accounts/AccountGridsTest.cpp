/*
 * Drives the customer card's instalment and cheque grids end to end: a value goes into a cell, and
 * the test then reads the message shown, the database rows and sometimes a label. Most edits pass
 * through a real cell editor by way of key presses, while others call cellEdited directly with a
 * ledger, row, column and text. Tab 2 holds DataGrid1 over the taksit table, tab 3 holds DataGrid4
 * over musteriçeki. Each test stores what it needs, opens the card for one party and picks the tab
 * and option before it addresses rows by position, because the option decides which rows are
 * listed.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>

#include "AccountFixture.h"
#include "Keys.h"
#include "platform/GridRoles.h"
#include "NumberTexts.h"
#include "accounts/AccountViews.h"
#include "accounts/InstalmentGrid.h"
#include "data/Session.h"
#include "payments/Instalments.h"

using account::Ledger;

namespace {
// Shared ground for the grid tests: one customer per test and a card window that a test opens
// itself, once its rows are stored.
class AccountGrids : public AccountTest {
 protected:
  qint64 party_ = 0;
  Form4* w_ = nullptr;
  // The base set-up has to run before the customer is added. The 15 given here is the same number
  // the split test passes to firstDueDate, so the two must change together.
  void SetUp() override {
    AccountTest::SetUp();
    party_ = addCustomer("Ayşe", "Yılmaz", 15);
  }
  // Opens a card and loads the party into it. Rows inserted after this call are not counted on to
  // be in the grid; tests that change the tables behind it call customerChosen again.
  void show() {
    w_ = open();
    w_->customerChosen(card(party_));
  }
  // Reads the row afresh on each call, so an assertion sees what is stored and not what the grid
  // displays. A deleted row comes back as an empty record, which the deletion test checks with
  // isEmpty.
  QSqlRecord taksit(qint64 id) { return db::row("SELECT * FROM taksit WHERE id = ?", {id}); }
};
}  // namespace

TEST_F(AccountGrids, ATypedChequePaymentPartPaysAndTheRemainderIsCollected) {
  const qint64 cheque = db::insert("musteriçeki", {{"musterino", party_}, {"çekno", "A-1"}, {"borçlu", "Ayşe"},
                                                   {"bankaadı", "Ziraat"}, {"tutarı", 100.0},
                                                   {"tarih", "2026-01-02"}, {"vadetarihi", "2026-05-01"}});
  show();
  w_->SSTab1->setCurrentIndex(3);
  w_->Option7->click();
  ASSERT_EQ(rows(w_->DataGrid4), 1);
  // Column 5 is the payment. 60 on a cheque of 100 closes the first row as part paid and creates a
  // second row whose devreden is 100 - 60 = 40.
  typeInto(w_->DataGrid4, 0, 5, "60");
  EXPECT_EQ(db::scalar("SELECT ayrıntı FROM musteriçeki WHERE id = ?", {cheque}).toString(), QStringLiteral("Kısmen Ödendi"));
  // The party has just this one cheque, so the row with a different id can only be the remainder.
  // It must repeat the cheque number and due date, as it stands for the same paper.
  const QSqlRecord rest = db::row("SELECT * FROM musteriçeki WHERE id <> ?", {cheque});
  ASSERT_FALSE(rest.isEmpty());
  EXPECT_DOUBLE_EQ(rest.value("devreden").toDouble(), 40.0);
  EXPECT_EQ(rest.value("musterino").toLongLong(), party_);
  EXPECT_EQ(rest.value("çekno").toString(), QStringLiteral("A-1"));
  EXPECT_EQ(rest.value("vadetarihi").toString(), QStringLiteral("2026-05-01"));
  ASSERT_EQ(rows(w_->DataGrid4), 2);

  msgs_->clear();
  // Row 1 is the remainder. 50 would fit the original 100 but exceeds the 40 still carried, so the
  // limit is taken from devreden here.
  w_->cellEdited(Ledger::Cheques, 1, 5, "50");
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Çek Tutarından Daha Büyük Bir Ödeme Yapılamaz. Lütfen Düzeltiniz!"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Hatalı Giriş"));
  w_->cellEdited(Ledger::Cheques, 1, 4, "5");
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Çekten Devreden Tutar Otomatik Hesaplanmaktadır. Kaydı Değiştiremezsiniz!"));
  // Row 0 already has a payment, so its face amount is frozen; the check on tutarı below proves
  // that the 500 was not written.
  w_->cellEdited(Ledger::Cheques, 0, 3, "500");
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Geçmiş Kaydı Değiştiremezsiniz!"));
  EXPECT_DOUBLE_EQ(db::scalar("SELECT tutarı FROM musteriçeki WHERE id = ?", {cheque}).toDouble(), 100.0);

  w_->DataGrid4->selectRow(1);
  msgs_->clear();
  // The button collects the selected row in full: no amount is typed, and the remainder ends with
  // ödeme 40, its whole devreden.
  w_->Command14->click();
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  const QSqlRecord paid = db::row("SELECT * FROM musteriçeki WHERE id = ?", {rest.value("id")});
  EXPECT_EQ(paid.value("ayrıntı").toString(), QStringLiteral("Çek Ödendi..."));
  EXPECT_DOUBLE_EQ(paid.value("ödeme").toDouble(), 40.0);
  EXPECT_EQ(label(w_, "Label35"), QStringLiteral("0,00"));
  // The cheque was inserted without a ledger entry, and neither the part payment nor the final
  // collection may add one.
  EXPECT_EQ(db::scalar("SELECT count(*) FROM acikhesap").toInt(), 0);
}

TEST_F(AccountGrids, DebtEntrySplitAndPaymentInTheInstalmentGrid) {
  show();
  w_->SSTab1->setCurrentIndex(2);
  w_->Option2->click();
  ASSERT_EQ(w_->DataGrid1->model()->rowCount(), 1);  // the empty new line
  // Typing the debt amount into the blank line is what creates the record, with the party and
  // today's date filled in. The table was empty before, so the query below needs no WHERE clause.
  typeInto(w_->DataGrid1, 0, 1, "100");
  const qint64 debt = db::scalar("SELECT id FROM taksit").toLongLong();
  ASSERT_NE(debt, 0);
  EXPECT_DOUBLE_EQ(taksit(debt).value("borç").toDouble(), 100.0);
  EXPECT_EQ(taksit(debt).value("musterino").toLongLong(), party_);
  EXPECT_EQ(taksit(debt).value("tarih").toString(), db::isoDate(QDate::currentDate()));

  // Counts that are not whole numbers of at least 1 are refused; 3 splits to the kuruş.
  for (const char* bad : {"0", "x", "-2"}) {
    msgs_->clear();
    // The edit is handed over directly, so the refusal is tested at the card and does not depend
    // on what a cell editor would let through.
    w_->cellEdited(Ledger::Instalments, 0, 3, bad);
    EXPECT_EQ(msgs_->lastText(), QStringLiteral("Taksit sayısını girmediniz!")) << bad;
  }
  w_->cellEdited(Ledger::Instalments, 0, 3, "3");
  // The expected due dates come from the same functions that the payment day feeds, so the test
  // holds on whatever day it runs.
  const auto dates = instalments::dueDates(instalments::firstDueDate(QDate::currentDate(), 15, {0}), 3);
  // The debt row has no vadetarihi, so this condition leaves only the instalments.
  QSqlQuery q = db::exec("SELECT vadetarihi, taksittutarı FROM taksit WHERE vadetarihi IS NOT NULL ORDER BY vadetarihi");
  QStringList got;
  while (q.next()) got << q.value(0).toString() + " " + QString::number(q.value(1).toDouble(), 'f', 2);
  // 100 / 3 is rounded to 33.33; three of those make 99.99, and the last instalment takes the
  // missing 0.01 so that the sum is exactly 100.
  EXPECT_EQ(got, (QStringList{db::isoDate(dates[0]) + " 33.33", db::isoDate(dates[1]) + " 33.33",
                              db::isoDate(dates[2]) + " 33.34"}));
  EXPECT_EQ(taksit(debt).value("ödemebilgi").toString(), QStringLiteral("Taksitlere Bölündü"));

  msgs_->clear();
  // Once split, the debt is locked: neither a new count nor a new amount may reach it, or the
  // instalments would no longer add up to it.
  w_->cellEdited(Ledger::Instalments, 0, 3, "2");
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Taksitlere Bölünmüş Borcu Tekrar Taksitlendiremezsiniz!"));
  EXPECT_EQ(taksit(debt).value("taksitsayısı").toInt(), 3);
  w_->cellEdited(Ledger::Instalments, 0, 1, "200");
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Taksitlerre bölünmüş borcu değiştiremezsiniz!"));
  EXPECT_DOUBLE_EQ(taksit(debt).value("borç").toDouble(), 100.0);

  // A payment typed on the first instalment.
  w_->Option1->click();
  // The split debt itself is absent from this list; the three rows are its instalments.
  ASSERT_EQ(rows(w_->DataGrid1), 3);
  // 20 is less than the 33.33 due, so one row is marked paid and the remainder becomes a row of
  // its own.
  w_->cellEdited(Ledger::Instalments, 0, 2, "20");
  EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE ödemebilgi = 'Ödendi...'").toInt(), 1);
  EXPECT_EQ(rows(w_->DataGrid1), 3);  // the rest of the first stays open beside the others

  // BORÇ on an instalment row: No changes nothing, Yes adds a debt of the party.
  msgs_->answerNext(msg::Answer::No);
  // The queued No covers one question only. The same edit further down queues nothing, and the
  // default answer then lets the new debt through.
  w_->cellEdited(Ledger::Instalments, 0, 1, "70");
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Yeni Satış Eklemek İstermisiniz!"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Satış Yap"));
  EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE borç = 70").toInt(), 0);
  w_->cellEdited(Ledger::Instalments, 0, 1, "70");
  EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE borç = 70 AND musterino = ?", {party_}).toInt(), 1);
}

TEST_F(AccountGrids, DeletingASalesDebtRowTakesTheSaleOrNothing) {
  // The code 41 ties together the sale, its detail row and the debt. Deleting the debt from the
  // grid has to remove all three or none.
  db::insert("satışayrıntı", {{"satışkodu", 41}, {"tutar", 300.0}});
  db::insert("satış", {{"satışkodu", 41}, {"ürünisim", "Çay"}});
  const qint64 debt = db::insert("taksit", {{"musterino", party_}, {"borç", 300.0}, {"satışkodu", 41},
                                            {"taksitsayısı", 3}, {"ödemebilgi", "Taksitlere Bölündü"}});
  const qint64 inst = db::insert("taksit", {{"musterino", party_}, {"vadetarihi", "2027-01-15"}, {"taksittutarı", 300.0}});
  db::insert("taksitpayı", {{"borçid", debt}, {"taksitid", inst}, {"tutar", 300.0}});  // one share of 300
  // This instalment has no taksitpayı row, so nothing links it to the debt and it must survive the
  // deletion.
  const qint64 other = db::insert("taksit", {{"musterino", party_}, {"vadetarihi", "2027-02-15"}, {"taksittutarı", 50.0}});
  show();
  w_->SSTab1->setCurrentIndex(2);
  w_->Option2->click();
  // The clerk's musterisatiptal is 0, which is what makes the first Delete fail. The card is
  // already open at login, so the right is checked when the key is pressed.
  const qint64 clerk = db::insert("yetkiler", {{"kadi", "kasiyer"}, {"musterisatiptal", 0}});
  session::login(static_cast<int>(clerk));
  w_->DataGrid1->setFocus();
  // Delete acts on the current row. Row 0 is the debt, which has no due date and is listed ahead
  // of the dated instalments.
  w_->DataGrid1->setCurrentIndex(w_->DataGrid1->model()->index(0, 0));
  QTest::keyClick(w_->DataGrid1, Qt::Key_Delete);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Yetkili Değilsiniz!"));
  EXPECT_FALSE(taksit(debt).isEmpty());
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satış").toInt(), 1);
  // The later key presses run with nobody logged in, and the last of them does delete.
  session::logout();

  // A failure in the last step leaves all three.
  db::exec("CREATE TRIGGER engel BEFORE DELETE ON taksit BEGIN SELECT RAISE(ABORT, 'engel'); END");
  msgs_->clear();
  QTest::keyClick(w_->DataGrid1, Qt::Key_Delete);
  // The trigger aborts the DELETE on taksit. The failure is reported once, and the sale rows still
  // being there shows that the steps share one transaction.
  EXPECT_EQ(msgs_->calls().size(), 1u);
  EXPECT_FALSE(taksit(debt).isEmpty());
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satışayrıntı").toInt(), 1);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satış").toInt(), 1);
  // With the trigger gone, the same key on the same row succeeds, so the failed attempt left the
  // grid usable.
  db::exec("DROP TRIGGER engel");

  QTest::keyClick(w_->DataGrid1, Qt::Key_Delete);
  EXPECT_TRUE(taksit(debt).isEmpty());
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satışayrıntı").toInt(), 0);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satış").toInt(), 0);
  EXPECT_TRUE(taksit(inst).isEmpty());  // its instalment goes with it
  EXPECT_FALSE(taksit(other).isEmpty());

  // F7 in the grid asks the card's question once.
  msgs_->clear();
  msgs_->answerNext(msg::Answer::No);
  db::exec("DELETE FROM taksit");
  // The table was emptied behind the grid's back; choosing the customer again reloads it before
  // the key is sent.
  w_->customerChosen(card(party_));
  QTest::keyClick(w_->DataGrid1, Qt::Key_F7);
  EXPECT_EQ(msgs_->calls().size(), 1u);
}

TEST_F(AccountGrids, ADebtOrAPapersAmountIsAbove0AndCarriesNoSign) {
  const qint64 cheque = db::insert("musteriçeki", {{"musterino", party_}, {"çekno", "A-1"}, {"borçlu", "Ayşe"},
                                                   {"tutarı", 100.0}, {"tarih", "2026-01-02"},
                                                   {"vadetarihi", "2026-05-01"}});
  // ceksenetno holds the cheque's id. Through it a change of the cheque's face amount finds the
  // credit that was booked for it.
  const qint64 entry = db::insert("acikhesap", {{"musterino", party_}, {"ayrıntı", "Çek Alındı"},
                                                {"aciklama", "Çek Girişi"}, {"ödeme", 100.0},
                                                {"ödemetarihi", "2026-01-02"}, {"ceksenetno", cheque}});
  show();
  // Inputs that must be refused, each with its tab, grid and column. \"+5\" is above 0 by value
  // and is refused for its sign alone.
  const struct {
    int tab;
    QTableView* grid;
    int column;
    const char* text;
  } refused[] = {{2, w_->DataGrid1, 1, "-100"}, {2, w_->DataGrid1, 1, "0"}, {2, w_->DataGrid1, 1, "+5"},
                 {3, w_->DataGrid4, 3, "-50"},  {3, w_->DataGrid4, 3, "0"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.text);
    w_->SSTab1->setCurrentIndex(c.tab);
    msgs_->clear();
    typeInto(c.grid, 0, c.column, QString::fromLatin1(c.text));
    EXPECT_EQ(msgs_->lastText(), QStringLiteral("Tutar hatalı girildi!"));
    EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Hata"));
    // Both tables are checked on each round, so a refused debt may not leave a taksit row and a
    // refused face amount may touch neither the cheque nor its credit.
    EXPECT_EQ(countOf("taksit"), 0);
    EXPECT_DOUBLE_EQ(db::scalar("SELECT tutarı FROM musteriçeki WHERE id = ?", {cheque}).toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM acikhesap WHERE id = ?", {entry}).toDouble(), 100.0);
  }
  EXPECT_EQ(label(w_, "Label31"), QStringLiteral("0,00"));

  // The rule the grid hands on to refuses such a debt as well.
  ASSERT_TRUE(db::transaction([&] {
    // Calls the rule without the grid, so the check on the amount does not rest on the cell's text
    // check alone.
    EXPECT_EQ(ledgergrid::debtEntry(party_, 0, -100, QDate::currentDate()), ledgergrid::Debt::NotPositive);
  }));
  EXPECT_EQ(countOf("taksit"), 0);

  // A positive amount goes in, the paper and its credit together.
  w_->SSTab1->setCurrentIndex(3);
  // One edit moves two rows from 100 to 150. If only the cheque changed, the customer's credit
  // would no longer match the paper.
  typeInto(w_->DataGrid4, 0, 3, "150");
  EXPECT_DOUBLE_EQ(db::scalar("SELECT tutarı FROM musteriçeki WHERE id = ?", {cheque}).toDouble(), 150.0);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM acikhesap WHERE id = ?", {entry}).toDouble(), 150.0);
}

// Each text of the number table typed into the cheque tab's face amount and payment: the value
// the one reader makes of it is stored, or the cell says why not and nothing is written.
TEST_F(AccountGrids, TypedAmountsReadAsTurkishWritesThem) {
  show();
  w_->SSTab1->setCurrentIndex(3);
  for (const numbertexts::Case& c : numbertexts::kCases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    // An amount counts as accepted only if the text was read as a number and that number is above
    // 0; a readable 0 belongs to the refused group.
    const bool taken = c.amount && *c.amount > 0;
    // Each text gets a new cheque, because a payment closes the row to further edits and would
    // spoil the next round. The face of 20000000 leaves room for the payments in the table.
    db::exec("DELETE FROM musteriçeki");
    const qint64 cheque = db::insert("musteriçeki", {{"musterino", party_}, {"çekno", "T-1"}, {"borçlu", "Ayşe"},
                                                     {"tutarı", 20000000.0}, {"vadetarihi", "2026-05-01"}});
    w_->customerChosen(card(party_));
    ASSERT_EQ(rows(w_->DataGrid4), 1);
    // Looks the cheque up by id each time, so the remainder row that a part payment adds is never
    // read by mistake.
    const auto field = [&](const char* name) {
      return db::row("SELECT * FROM musteriçeki WHERE id = ?", {cheque}).value(QString::fromUtf8(name));
    };

    msgs_->clear();
    typeInto(w_->DataGrid4, 0, 3, text);
    if (taken) {
      EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
      EXPECT_DOUBLE_EQ(field("tutarı").toDouble(), *c.amount);
      // Puts the large face back before the payment is tried. Otherwise the payment would equal
      // the face and settle the cheque, and the status would not be part paid.
      typeInto(w_->DataGrid4, 0, 3, "20000000");
    } else {
      // Exactly one message: the refusal may be neither silent nor repeated.
      ASSERT_EQ(msgs_->calls().size(), 1u);
      EXPECT_EQ(msgs_->lastText(), QStringLiteral("Tutar hatalı girildi!"));
      EXPECT_DOUBLE_EQ(field("tutarı").toDouble(), 20000000.0);
    }

    msgs_->clear();
    typeInto(w_->DataGrid4, 0, 5, text);
    if (taken) {
      EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
      EXPECT_DOUBLE_EQ(field("ödeme").toDouble(), *c.amount);
      EXPECT_EQ(field("ayrıntı").toString(), QStringLiteral("Kısmen Ödendi"));
    } else {
      ASSERT_EQ(msgs_->calls().size(), 1u);
      // A payment of 0 or below is a number the rule refuses; any other text is no amount at all.
      const bool number = c.amount || text.startsWith('-');
      EXPECT_EQ(msgs_->lastText(), number ? QStringLiteral("Ödeme tutarı 0'dan büyük olmalıdır!")
                                          : QStringLiteral("Tutar hatalı girildi!"));
      // Null, not 0: a refused payment must leave the row as if nobody had typed in it.
      EXPECT_TRUE(field("ödeme").isNull());
      EXPECT_TRUE(field("ayrıntı").isNull());
    }
  }
}

TEST_F(AccountGrids, AciklamaIsTypedIntoTheInstalmentGridAndKept) {
  const qint64 debt = db::insert("taksit", {{"musterino", party_}, {"borç", 300.0}, {"tarih", "2026-01-02"}});
  show();
  w_->SSTab1->setCurrentIndex(2);
  w_->Option2->click();
  ASSERT_EQ(rows(w_->DataGrid1), 1);
  // Column 7 is the remark. It is checked in the table and in the model, so the grid must show the
  // new text without the customer being chosen again.
  typeInto(w_->DataGrid1, 0, 7, "Kira borcu");
  EXPECT_EQ(taksit(debt).value("aciklama").toString(), QStringLiteral("Kira borcu"));
  EXPECT_EQ(w_->DataGrid1->model()->index(0, 7).data().toString(), QStringLiteral("Kira borcu"));
  EXPECT_DOUBLE_EQ(taksit(debt).value("borç").toDouble(), 300.0) << "nothing else of the row changes";
  EXPECT_TRUE(msgs_->empty());
}

TEST_F(AccountGrids, EscapeInACellDropsWhatWasTypedAndClosesTheWindow) {
  const qint64 debt = db::insert("taksit", {{"musterino", party_}, {"borç", 300.0}, {"tarih", "2026-01-02"}});
  // One numeric and one text column, since the typed value must be dropped in both.
  for (const auto& [column, typed] : {std::pair{1, "500"}, {7, "Kira"}}) {
    show();
    // Closing may destroy the window, so the pointer has to be one that turns null by itself; a
    // plain pointer could dangle at the visibility check.
    QPointer<Form4> w = w_;
    w->SSTab1->setCurrentIndex(2);
    w->Option2->click();
    ASSERT_EQ(rows(w->DataGrid1), 1);
    EditableGrid* g = w->DataGrid1;
    // Focus moves only within an active window, and the editor is found below through focusWidget.
    QApplication::setActiveWindow(g->window());
    (void)QTest::qWaitForWindowActive(g->window());
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, column));
    QTest::keyClick(g, Qt::Key_F2);  // a cell opens only on purpose
    QWidget* editor = QApplication::focusWidget();
    // If the grid still has the focus, no cell was opened and the keys below would test something
    // else.
    ASSERT_NE(editor, g);
    // Selects the old content so that the typed text replaces it: with 300 in the cell, 500 would
    // otherwise be added to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    for (const char* c = typed; *c; ++c) QTest::keyClick(editor, *c);
    // Esc is the window's key wherever the focus is; what was typed in the cell goes with it.
    QTest::keyClick(editor, Qt::Key_Escape);
    // Lets pending events run, as the window may close or be deleted only after the key press has
    // returned.
    pump(10);
    EXPECT_TRUE(w.isNull() || !w->isVisible()) << column;
    EXPECT_DOUBLE_EQ(taksit(debt).value("borç").toDouble(), 300.0) << column;
    EXPECT_TRUE(taksit(debt).value("aciklama").isNull()) << column;
    EXPECT_TRUE(msgs_->empty());
  }
}

// A double click in the instalment grid is the row's sale, not an edit: on a debt typed in by hand
// it shows the notice and opens no cell; the row's amounts stay.
TEST_F(AccountGrids, ADoubleClickInTheInstalmentGridShowsTheSaleAndOpensNoCell) {
  show();
  w_->SSTab1->setCurrentIndex(2);
  w_->Option2->click();
  // A debt typed in by hand has no sale behind it, which is the case the notice is about.
  typeInto(w_->DataGrid1, 0, 1, "100");
  const qint64 debt = db::scalar("SELECT id FROM taksit").toLongLong();
  ASSERT_NE(debt, 0);
  QAbstractItemView* g = w_->DataGrid1;
  QApplication::setActiveWindow(g->window());
  pump();
  msgs_->clear();
  // visualRect gives viewport coordinates, so the clicks are sent to the viewport and not to the
  // grid itself.
  const QRect cell = g->visualRect(g->model()->index(0, 1));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
  pump();
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Bu Satış Kaydı Yok Veya Elle Satış Yapılmış!"));
  // The single click before the double click must not bring up a notice of its own.
  EXPECT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(static_cast<EditableGrid*>(g)->openEditor(), nullptr) << "no cell opens";
  EXPECT_DOUBLE_EQ(taksit(debt).value("borç").toDouble(), 100.0);
}

// A person clicks an instalment's ÖDEME cell and types the payment: the first key opens the cell
// and Enter hands the payment to the collection rule.
TEST_F(AccountGrids, APaymentTypedIntoAClickedInstalmentCellIsCollected) {
  const qint64 inst = db::insert("taksit", {{"musterino", party_}, {"vadetarihi", "2027-01-15"}, {"taksittutarı", 100.0}});
  show();
  w_->SSTab1->setCurrentIndex(2);
  w_->Option2->click();
  EditableGrid* g = w_->DataGrid1;
  // Finds the row by its record key instead of assuming a position. -1 means not found and stops
  // the test before a click lands on a wrong cell.
  int row = -1;
  for (int r = 0; r < g->model()->rowCount(); ++r)
    if (g->model()->index(r, 0).data(grid::RecordKeyRole).toLongLong() == inst) row = r;
  ASSERT_GE(row, 0);
  QApplication::setActiveWindow(g->window());
  pump();
  const QRect cell = g->visualRect(g->model()->index(row, 2));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
  pump();
  // A click selects the cell but leaves the focus on the grid; only the first typed key opens an
  // editor.
  ASSERT_EQ(QApplication::focusWidget(), g);
  msgs_->clear();
  QWidget* editor = testkeys::typeOverCell(g, "40");
  ASSERT_NE(editor, nullptr) << "the first key opens the cell";
  QTest::keyClick(editor, Qt::Key_Return);
  pump(10);
  // 40 is stored on the instalment's own row, although 100 was due; the last message is printed in
  // case the rule refused it.
  EXPECT_DOUBLE_EQ(taksit(inst).value("ödeme").toDouble(), 40.0) << msgs_->lastText().toStdString();
}

// The walk of a person who was typing elsewhere in the card: a click on the ÖDEME cell of a row,
// "40" and Enter. Each kind of row does what it allows, and says so where it refuses; the empty
// last line is no debt, so its ÖDEME cell takes no typing and nothing is stored from it.
TEST_F(AccountGrids, APaymentTypedIntoAClickedCellFollowsTheKindOfRow) {
  enum class Row { OpenInstalment, PaidInstalment, Debt, NewLine };
  struct Case {
    Row row;
    double paymentAfter;  // the row's ödeme afterwards
    const char* word;     // the message shown, or nullptr
  } const cases[] = {
      {Row::OpenInstalment, 40.0, nullptr},
      {Row::PaidInstalment, 100.0, "Ödeme Yapılmış Değiştiremezsiniz!"},
      {Row::Debt, 40.0, nullptr},
      {Row::NewLine, 0.0, nullptr},
  };
  for (const Case& c : cases) {
    db::exec("DELETE FROM taksit");
    // Stays 0 for the new line, which has no record to look up.
    qint64 id = 0;
    if (c.row == Row::OpenInstalment)
      id = db::insert("taksit", {{"musterino", party_}, {"vadetarihi", "2027-01-15"}, {"taksittutarı", 100.0}});
    else if (c.row == Row::PaidInstalment)
      id = db::insert("taksit", {{"musterino", party_}, {"vadetarihi", "2027-01-15"}, {"taksittutarı", 100.0},
                                 {"ödeme", 100.0}, {"tarih", "2026-12-01"}, {"ödemebilgi", "Ödendi..."}});
    else if (c.row == Row::Debt)
      id = db::insert("taksit", {{"musterino", party_}, {"tarih", "2026-12-01"}, {"borç", 300.0}});
    show();
    QPointer<Form4> w = w_;
    w->SSTab1->setCurrentIndex(2);
    w->Option2->click();
    EditableGrid* g = w->DataGrid1;
    // The new line has no key, so it is taken as the last row; the other kinds start at -1 and are
    // searched by key until one matches.
    int row = c.row == Row::NewLine ? g->model()->rowCount() - 1 : -1;
    for (int r = 0; row < 0 && r < g->model()->rowCount(); ++r)
      if (g->model()->index(r, 0).data(grid::RecordKeyRole).toLongLong() == id) row = r;
    ASSERT_GE(row, 0) << static_cast<int>(c.row);
    QApplication::setActiveWindow(w->window());
    pump();
    // Puts the focus outside the grid first, so that the click itself has to bring it there.
    w->Text5->setFocus(Qt::MouseFocusReason);
    pump();
    const qint64 rowsBefore = db::scalar("SELECT count(*) FROM taksit").toLongLong();
    msgs_->clear();
    const QRect cell = g->visualRect(g->model()->index(row, 2));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    pump();
    ASSERT_EQ(QApplication::focusWidget(), g) << static_cast<int>(c.row);
    // The receiver is looked up again for each key: \"4\" goes to the grid and may open an editor,
    // and \"0\" must then go to that editor.
    for (const char* k = "40"; *k; ++k) QTest::keyClick(QApplication::focusWidget(), *k);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump(10);
    if (c.word) {
      EXPECT_EQ(msgs_->lastText(), QString::fromUtf8(c.word));
    } else {
      EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
    }
    // paymentAfter is not used for the new line, as there is no row to read; an unchanged row
    // count and a closed cell stand in for it.
    if (c.row == Row::NewLine) {
      EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit").toLongLong(), rowsBefore) << "nothing stored";
      EXPECT_EQ(g->openEditor(), nullptr) << "the cell stays closed";
    } else {
      EXPECT_DOUBLE_EQ(taksit(id).value("ödeme").toDouble(), c.paymentAfter) << static_cast<int>(c.row);
    }
    // Each round opens its own card, so the old one is closed first; the guarded pointer is null
    // if it has already gone.
    if (w) w->close();
    pump();
  }
}
