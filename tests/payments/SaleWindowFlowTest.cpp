// The payment dialogs behind the real cash sale and sales invoice: F4 opens them, they book
// their rows and close the sale in one go; while one is open the sale cannot change.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

#include "../sales/SaleWindowFixture.h"
#include "FakeDocument.h"
#include "Fixture.h"
#include "payments/CardDialog.h"
#include "payments/ChequeNoteDialogs.h"
#include "payments/InstalmentDialogs.h"
#include "payments/PosAccounts.h"
#include "platform/ActiveRegister.h"
#include "platform/Targets.h"
#include "sales/Form12.h"
#include "sales/Form3.h"
#include "sales/Windows.h"

namespace {
// The sale windows' own fixture (windows opened by name, picker stand-ins, real keys), with the
// payment dialogs registered behind them.
class SaleWindowFlowTest : public SaleWindowTest {
 protected:
  // The base fixture runs first because everything below it writes to the database that it
  // prepares. The tests rely on exactly this stock: two products and seven customers.
  void SetUp() override {
    SaleWindowTest::SetUp();
    payments::registerWindows();
    // The net price 100 plus 18 % VAT gives the 118 that the tests expect for each scan. The
    // second product has VAT 0, so its total stays a round 1000 for the instalment and cheque
    // sums.
    addProduct(QStringLiteral("Çay"), QStringLiteral("118"), 80, 100, 18);     // 118,00 each
    addProduct(QStringLiteral("Halı"), QStringLiteral("1000"), 700, 1000, 0);  // price with VAT
    // The tests name customers by number and count on Soyad7 being number 7. Customer 7 alone gets
    // 10 as the last value, which is the day of the month on which CashSaleInInstalments expects
    // the due dates.
    for (int i = 1; i <= 7; ++i)
      addCustomer(QStringLiteral("Ad%1").arg(i), QStringLiteral("Soyad%1").arg(i),
                  i == 7 ? 10 : 15);
  }

  // F4 with the payment kind chosen; returns the dialog it opened.
  template <class D = SettlementDialog>
  static D* finishWith(doc::DocumentFrame* w, const QString& kind, const QString& dialog) {
    // The kind must be chosen before F4, since it decides which dialog opens. The text has to
    // match an entry exactly: findText gives -1 otherwise, and the box would be left with no
    // choice.
    w->Combo2->setCurrentIndex(w->Combo2->findText(kind));
    QTest::keyClick(w->Text1, Qt::Key_F4);
    // The result is null when no such window is open or when it is not a D, so callers check it
    // before they use the dialog's fields.
    return qobject_cast<D*>(windows::find(dialog));
  }
  // Plays the customer picker's answer: the window named in the active register receives the whole
  // customer row. It therefore has to be called while the dialog that wants the customer is the
  // registered one, right after finishWith.
  static void answerPicker(qint64 customer) {
    windows::findAs<CustomerTarget>(ActiveRegister::aktifform)
        ->customerChosen(
            db::row(QStringLiteral("SELECT * FROM musteri WHERE müşterino = ?"), {customer}));
  }
  // Selecting everything first makes the typed keys replace what the box already holds. Real key
  // events are used instead of setText so that whatever reacts to typing runs too.
  static void type(QLineEdit* b, const QString& text) {
    b->setFocus();
    b->selectAll();
    QTest::keyClicks(b, text);
  }
  // Counts the lines of one sale. The condition is pasted into the SQL as it stands, and the
  // default 1 is true for every row, so without a condition all lines of the sale count.
  static int lines(qint64 sale, const QString& where = QStringLiteral("1")) {
    return db::scalar(
               QStringLiteral("SELECT count(*) FROM satış WHERE satışkodu = ? AND %1").arg(where),
               {sale})
        .toInt();
  }
  // Unlike the cash sale, the invoice has its customer before any payment dialog opens. Tests that
  // use it therefore never call answerPicker.
  Form12* invoiceFor(qint64 customer) {
    auto* w = open<Form12>(QStringLiteral("Form12"));
    w->customerChosen(
        db::row(QStringLiteral("SELECT * FROM musteri WHERE müşterino = ?"), {customer}));
    return w;
  }

};

TEST_F(SaleWindowFlowTest, CashSaleOnOpenAccount) {
  auto* w = open<Form3>(QStringLiteral("Form3"));
  // The number is read before the sale is finished, because closing it moves the window on to the
  // next number.
  const qint64 sale = w->documentNumber();
  scan(w, "118");
  EXPECT_DOUBLE_EQ(w->payable(), 118);
  auto* d = finishWith(w, QStringLiteral("Açık Hsp."), QStringLiteral("Form61"));
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(w->paymentDialogOpen());
  QTest::keyClick(d, Qt::Key_F5);
  answerPicker(7);
  type(d->Text27, QStringLiteral("18"));
  d->DTPicker1->setDate(QDate::currentDate().addDays(30));
  QTest::keyClick(d->Text27, Qt::Key_F11);
  pump();

  const auto rows = rowsOf(QStringLiteral("SELECT * FROM acikhesap ORDER BY id"));
  // The debt is booked in full and the down payment as a row of its own: 118 in tutarı and 18 in
  // ödeme, which leaves 100 open. The first row is not reduced to 100.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].value("ayrıntı"), "Satış");
  EXPECT_EQ(rows[0].value("aciklama"), "Stok Çıkış");
  EXPECT_DOUBLE_EQ(rows[0].value("tutarı").toDouble(), 118);
  EXPECT_EQ(rows[0].value("vadetarihi"), db::isoDate(QDate::currentDate().addDays(30)));
  EXPECT_EQ(rows[1].value("ayrıntı"), "Tahsilat");
  EXPECT_EQ(rows[1].value("aciklama"), "Peşinat");
  EXPECT_DOUBLE_EQ(rows[1].value("ödeme").toDouble(), 18);
  for (const auto& r : rows) {
    EXPECT_EQ(r.value("satisno").toLongLong(), sale);
    EXPECT_EQ(r.value("musterino"), 7);
  }
  EXPECT_EQ(
      db::scalar(QStringLiteral("SELECT ayrıntı FROM satışayrıntı WHERE satışkodu = ?"), {sale}),
      "Açık Hsp.");
  // The two counts belong together: one line in all, and that same line carries the customer and
  // the payment kind. Finishing must update the scanned line, not add another.
  EXPECT_EQ(lines(sale), 1);
  EXPECT_EQ(lines(sale, QStringLiteral("carino = 7 AND ayrıntı = 'Açık Hsp.'")), 1);
  EXPECT_EQ(w->Label8->text(), QString::number(sale + 1));
  EXPECT_FALSE(w->paymentDialogOpen());
}

// Here the customer comes from the invoice window, and both ledger rows as well as the sale's
// summary row must carry the invoice number shown before finishing.
TEST_F(SaleWindowFlowTest, InvoiceOnOpenAccount) {
  auto* w = invoiceFor(5);
  const qint64 sale = w->documentNumber();
  const QString invoice = w->invoiceNumber();
  scan(w, "118");
  auto* d = finishWith(w, QStringLiteral("Açık Hsp."), QStringLiteral("Form71"));
  ASSERT_NE(d, nullptr);
  type(d->Text27, QStringLiteral("18"));
  QTest::keyClick(d->Text27, Qt::Key_F11);
  pump();
  const auto rows = rowsOf(QStringLiteral("SELECT * FROM acikhesap ORDER BY id"));
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& r : rows) {
    EXPECT_EQ(r.value("satisno").toLongLong(), sale);
    EXPECT_EQ(r.value("musterino"), 5);
    EXPECT_EQ(r.value("faturano").toString(), invoice);
  }
  EXPECT_EQ(
      db::scalar(QStringLiteral("SELECT faturano FROM satışayrıntı WHERE satışkodu = ?"), {sale})
          .toString(),
      invoice);
  EXPECT_EQ(w->Label8->text(), QString::number(sale + 1));
}

TEST_F(SaleWindowFlowTest, EscLeavesTheSaleOpenAndALaterFinishWorks) {
  for (const bool cash : {true, false}) {
    SCOPED_TRACE(cash ? "Form61" : "Form71");
    // The cast gives both branches of the conditional one common type; a Form3 pointer and a
    // Form12 pointer would not convert to each other.
    doc::DocumentFrame* w =
        cash ? static_cast<doc::DocumentFrame*>(open<Form3>(QStringLiteral("Form3"))) : invoiceFor(2);
    const qint64 sale = w->documentNumber();
    scan(w, "118");
    scan(w, "118");
    const QString dialog = cash ? QStringLiteral("Form61") : QStringLiteral("Form71");
    auto* d = finishWith(w, QStringLiteral("Açık Hsp."), dialog);
    ASSERT_NE(d, nullptr);
    if (cash) answerPicker(3);
    type(d->Text27, QStringLiteral("5"));
    QTest::keyClick(d->Text27, Qt::Key_Escape);
    pump();
    EXPECT_EQ(windows::find(dialog), nullptr);
    EXPECT_EQ(countOf(QStringLiteral("acikhesap")), 0);
    EXPECT_EQ(countOf(QStringLiteral("satışayrıntı")), 0);
    // Scanning the same product twice makes two lines, not one line with quantity 2, and Esc must
    // leave both in place.
    EXPECT_EQ(lines(sale), 2);
    // The customer picked in the abandoned dialog must not have reached the lines. Only the cash
    // sale is checked, since the invoice had its customer before the dialog opened.
    if (cash) EXPECT_EQ(lines(sale, QStringLiteral("carino IS NOT NULL")), 0);
    EXPECT_EQ(w->documentNumber(), sale);
    EXPECT_FALSE(w->paymentDialogOpen());

    scan(w, "118");  // the sale takes lines again
    EXPECT_EQ(lines(sale), 3);
    d = finishWith(w, QStringLiteral("Açık Hsp."), dialog);
    ASSERT_NE(d, nullptr);
    if (cash) answerPicker(3);
    QTest::keyClick(d->Text27, Qt::Key_F11);
    pump();
    // Three lines of 118 make 354. The query has no condition, so it depends on the ledger holding
    // nothing from the earlier pass.
    EXPECT_DOUBLE_EQ(db::scalar(QStringLiteral("SELECT tutarı FROM acikhesap")).toDouble(), 354);
    EXPECT_EQ(w->documentNumber(), sale + 1);
    // Both tables are emptied because the next pass expects to count 0 rows in them after its own
    // Esc.
    db::exec(QStringLiteral("DELETE FROM acikhesap"));
    db::exec(QStringLiteral("DELETE FROM satışayrıntı"));
  }
}

TEST_F(SaleWindowFlowTest, TheSaleCannotChangeWhileItsDialogIsOpen) {
  auto* w = open<Form3>(QStringLiteral("Form3"));
  const qint64 sale = w->documentNumber();
  scan(w, "118");
  auto* d = finishWith(w, QStringLiteral("Açık Hsp."), QStringLiteral("Form61"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowModality(), Qt::WindowModal);
  EXPECT_EQ(d->parentWidget(), w);
  scan(w, "118");
  QTest::keyClick(w->Text1, Qt::Key_F4);
  QTest::keyClick(w->Text1, Qt::Key_F9);
  // Window modality does not stop a close() called from code, so the sale window itself has to
  // refuse while its dialog is open.
  w->close();
  pump();
  EXPECT_EQ(lines(sale), 1);
  EXPECT_TRUE(w->isVisible());
  // Comparing with d, and not just with null, shows that the second F4 neither replaced the dialog
  // nor closed it.
  EXPECT_EQ(windows::find(QStringLiteral("Form61")), d);
  EXPECT_EQ(countOf(QStringLiteral("satışayrıntı")), 0);
}

TEST_F(SaleWindowFlowTest, CardSaleAfterAnOpenAccountSale) {
  for (int i = 1; i <= 3; ++i)
    pos::add({0, QStringLiteral("Banka %1").arg(i), {}, {}, {}, QStringLiteral("H%1").arg(i)});
  auto* w = open<Form3>(QStringLiteral("Form3"));
  scan(w, "118");
  auto* d = finishWith(w, QStringLiteral("Açık Hsp."), QStringLiteral("Form61"));
  answerPicker(1);
  QTest::keyClick(d, Qt::Key_F11);
  pump();
  ASSERT_EQ(countOf(QStringLiteral("satışayrıntı")), 1);

  // Form61 is closed by now, so the register names a window that no longer exists. The card sale
  // must still reach its own sale.
  ActiveRegister::aktifform = QStringLiteral("Form61");  // as the register may still read
  const qint64 sale = w->documentNumber();
  // Counted after the open-account sale, so that the comparison at the end shows the card sale
  // adding nothing to the ledger.
  const qint64 ledger = countOf(QStringLiteral("acikhesap"));
  scan(w, "118");
  auto* card = finishWith<Form64>(w, QStringLiteral("Kredi Kartı"), QStringLiteral("Form64"));
  ASSERT_NE(card, nullptr);
  // Rows count from 0, so row 2 is the third terminal added, which is why posno 3 is expected
  // below.
  card->DataGrid1->setCurrentIndex(card->DataGrid1->model()->index(2, 0));
  card->Option2->click();
  QTest::keyClick(card->DataGrid1, Qt::Key_F11);
  pump();
  const QSqlRecord s =
      db::row(QStringLiteral("SELECT * FROM satışayrıntı WHERE satışkodu = ?"), {sale});
  EXPECT_EQ(s.value("ayrıntı"), "Kredi Kartı");
  EXPECT_EQ(s.value("cekimtürü"), "taksitliçekim");
  EXPECT_EQ(s.value("posno"), 3);
  EXPECT_EQ(countOf(QStringLiteral("acikhesap")), ledger);
  EXPECT_EQ(w->documentNumber(), sale + 1);
}

TEST_F(SaleWindowFlowTest, FailureInTheSummaryWriteLeavesTheSaleOpen) {
  auto* w = open<Form3>(QStringLiteral("Form3"));
  const qint64 sale = w->documentNumber();
  scan(w, "118");
  auto* d = finishWith(w, QStringLiteral("Açık Hsp."), QStringLiteral("Form61"));
  answerPicker(7);
  type(d->Text27, QStringLiteral("18"));
  // The failure is set up only after the dialog is open and filled in, so it strikes during the
  // F11 booking. The ledger rows, the changes to the line and the sale counter must then all be
  // undone together.
  failInsertsInto(QStringLiteral("satışayrıntı"));
  QTest::keyClick(d->Text27, Qt::Key_F11);
  pump();
  EXPECT_TRUE(msgs_->lastText().contains(QStringLiteral("hiçbir değişiklik yazılmadı")));
  EXPECT_EQ(countOf(QStringLiteral("acikhesap")), 0);
  EXPECT_EQ(lines(sale), 1);
  // In SQL a comparison with NULL is not true, so this also requires ayrıntı to hold some other
  // text, not merely to be empty.
  EXPECT_EQ(lines(sale, QStringLiteral("carino IS NULL AND ayrıntı <> 'Açık Hsp.'")), 1);
  // The stored counter is checked as well as the window's number: if only one of them moved on,
  // the next sale would get a wrong number.
  EXPECT_EQ(db::counter(QStringLiteral("satışno"), QStringLiteral("satışkodu")), sale);
  EXPECT_EQ(w->documentNumber(), sale);
  EXPECT_EQ(windows::find(QStringLiteral("Form61")), d);

  // Given up: the sale then finishes in cash without the customer it was offered.
  QTest::keyClick(d->Text27, Qt::Key_Escape);
  pump();
  // The trigger has to go before the next F4, because a cash sale would otherwise run into the
  // same refused insert.
  db::exec(QStringLiteral("DROP TRIGGER fail_satışayrıntı"));
  w->Combo2->setCurrentIndex(w->Combo2->findText(QStringLiteral("Peşin")));
  QTest::keyClick(w->Text1, Qt::Key_F4);
  EXPECT_EQ(lines(sale, QStringLiteral("carino IS NULL AND ayrıntı = 'Peşin'")), 1);
}

TEST_F(SaleWindowFlowTest, CashSaleInInstalments) {
  auto* w = open<Form3>(QStringLiteral("Form3"));
  const qint64 sale = w->documentNumber();
  scan(w, "1000");
  auto* d = finishWith<Form63>(w, QStringLiteral("Taksitli"), QStringLiteral("Form63"));
  ASSERT_NE(d, nullptr);
  // Typing the surname is enough to select the customer here; Label5 then shows the number, and no
  // picker is answered.
  type(d->Text1, QStringLiteral("Soyad7"));
  EXPECT_EQ(d->Label5->text(), QStringLiteral("7"));
  type(d->Text22, QStringLiteral("100"));
  type(d->Text19, QStringLiteral("3"));
  QTest::keyClick(d->Text19, Qt::Key_Return);
  pump();
  // The table taksit holds both kinds of row: the debt has borç filled, the instalments have
  // vadetarihi filled. Each query picks its kind by that field.
  const auto debt = rowsOf(QStringLiteral("SELECT * FROM taksit WHERE borç IS NOT NULL"));
  ASSERT_EQ(debt.size(), 1u);
  EXPECT_DOUBLE_EQ(debt[0].value("borç").toDouble(), 1000);
  EXPECT_DOUBLE_EQ(debt[0].value("ödeme").toDouble(), 100);
  EXPECT_EQ(debt[0].value("taksitsayısı"), 3);
  EXPECT_EQ(debt[0].value("satışkodu").toLongLong(), sale);
  EXPECT_EQ(debt[0].value("ödemebilgi"), "Taksitlere Bölündü");
  const auto parts = rowsOf(
      QStringLiteral("SELECT vadetarihi, taksittutarı FROM taksit WHERE vadetarihi IS NOT NULL "
                     "ORDER BY vadetarihi"));
  ASSERT_EQ(parts.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    // The first instalment falls in the next month, on customer 7's day: a sale in March is due on
    // 10 April, 10 May and 10 June. addMonths shortens the day when a month is too short, so
    // starting on the 31st skips no month.
    const QDate m = QDate::currentDate().addMonths(k + 1);
    EXPECT_EQ(parts[k].value("vadetarihi"), db::isoDate(QDate(m.year(), m.month(), 10)));
    // The down payment comes off before the split: (1000 - 100) / 3 = 300.
    EXPECT_DOUBLE_EQ(parts[k].value("taksittutarı").toDouble(), 300);
  }
  EXPECT_EQ(countOf(QStringLiteral("acikhesap")), 0);
  EXPECT_EQ(
      db::scalar(QStringLiteral("SELECT ayrıntı FROM satışayrıntı WHERE satışkodu = ?"), {sale}),
      "Taksitli");
  EXPECT_EQ(w->documentNumber(), sale + 1);
}

TEST_F(SaleWindowFlowTest, RefusedSplitLeavesTheSaleOpen) {
  auto* w = invoiceFor(3);
  const qint64 sale = w->documentNumber();
  scan(w, "118");
  auto* d = finishWith<Form72>(w, QStringLiteral("Taksitli"), QStringLiteral("Form72"));
  ASSERT_NE(d, nullptr);
  // Zero instalments cannot be split, so the dialog must refuse with its message, book nothing and
  // stay open for another number.
  type(d->Text19, QStringLiteral("0"));
  QTest::keyClick(d->Text19, Qt::Key_Return);
  pump();
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Taksit sayısını girmediniz!"));
  EXPECT_EQ(countOf(QStringLiteral("taksit")), 0);
  EXPECT_EQ(countOf(QStringLiteral("satışayrıntı")), 0);
  EXPECT_EQ(w->documentNumber(), sale);
  EXPECT_EQ(lines(sale), 1);
  EXPECT_TRUE(w->paymentDialogOpen());
}

TEST_F(SaleWindowFlowTest, SalePaidWithChequeAndNote) {
  // Both passes use customer 4 and nothing is deleted between them. Rows are therefore looked up
  // by sale number, while the customer's balance adds up over the two sales.
  for (const bool cash : {true, false}) {
    SCOPED_TRACE(cash ? "Form70" : "Form73");
    doc::DocumentFrame* w =
        cash ? static_cast<doc::DocumentFrame*>(open<Form3>(QStringLiteral("Form3"))) : invoiceFor(4);
    const qint64 sale = w->documentNumber();
    const QString invoice = w->invoiceNumber();
    scan(w, "1000");
    auto* d =
        finishWith<ChequeNoteDialog>(w, QStringLiteral("Çek - Senet"),
                                     cash ? QStringLiteral("Form70") : QStringLiteral("Form73"));
    ASSERT_NE(d, nullptr);
    if (cash) answerPicker(4);
    EXPECT_EQ(d->Text4->text(), QStringLiteral("Ad4 Soyad4"));
    // 100 down, a cheque of 500 and a note of 400 cover the 1000 exactly.
    type(d->Text27, QStringLiteral("100"));
    type(d->Text14, QStringLiteral("500"));
    type(d->Text16, QStringLiteral("400"));
    type(d->Text10, QStringLiteral("C1"));
    type(d->Text1, QStringLiteral("Akbank"));
    d->DTPicker3->setDate(QDate::currentDate().addMonths(2));
    QTest::keyClick(d->Text27, Qt::Key_F11);
    pump();

    const QSqlRecord c =
        db::row(QStringLiteral("SELECT * FROM musteriçeki WHERE satisno = ?"), {sale});
    EXPECT_DOUBLE_EQ(c.value("tutarı").toDouble(), 500);
    EXPECT_EQ(c.value("musterino"), 4);
    EXPECT_EQ(c.value("borçlu"), "Ad4 Soyad4");
    EXPECT_EQ(c.value("aciklama"), "Satış - Cari çeki");
    EXPECT_DOUBLE_EQ(
        db::scalar(QStringLiteral("SELECT tutarı FROM musterisenedi WHERE satisno = ?"), {sale})
            .toDouble(),
        400);
    const auto ledger =
        rowsOf(QStringLiteral("SELECT * FROM acikhesap WHERE satisno = ? ORDER BY id"), {sale});
    // One row for the debt and one each for the down payment, the cheque and the note. The id
    // order matters, since the checks below pick rows by position.
    ASSERT_EQ(ledger.size(), 4u);
    EXPECT_DOUBLE_EQ(ledger[0].value("tutarı").toDouble(), 1000);
    EXPECT_EQ(ledger[2].value("vadetarihi"), db::isoDate(QDate::currentDate().addMonths(2)));
    EXPECT_EQ(ledger[3].value("ayrıntı"), "Senet Alındı");
    EXPECT_EQ(ledger[3].value("faturano").toString(), cash ? QString() : invoice);
    const QSqlRecord b = db::row(QStringLiteral("SELECT * FROM musteribakiye WHERE musterino = 4"));
    // The open account is settled, 1000 - 100 - 500 - 400 = 0, but bakiye still counts the cheque
    // and the note: 900 after the first sale and 1800 after the second.
    EXPECT_DOUBLE_EQ(b.value("bakiyeaçık").toDouble(), 0);
    EXPECT_DOUBLE_EQ(b.value("bakiye").toDouble(), cash ? 900 : 1800);
    EXPECT_EQ(
        db::scalar(QStringLiteral("SELECT ayrıntı FROM satışayrıntı WHERE satışkodu = ?"), {sale}),
        "Çek - Senet");
    EXPECT_EQ(lines(sale, QStringLiteral("carino = 4")), 1);
    EXPECT_EQ(w->documentNumber(), sale + 1);
  }
}
}  // namespace
