// The cheque-and-note dialogs: register rows, ledger rows, balances, the paired amount boxes.
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

#include "FakeDocument.h"
#include "Fixture.h"
#include "payments/ChequeNoteDialogs.h"
#include "platform/ActiveRegister.h"
#include "platform/Targets.h"

namespace {
// Runs the two cheque-and-note dialogs against a FakeDocument and reads back the tables they
// write. Form70 serves a document with no account, so chooseCustomer must follow its opening,
// while Form73 takes the account from the document. fillPapers and expectWorkedExample are shared,
// which holds both dialogs to the same rows apart from the sale, customer and invoice passed in
// Expect. The other tests cover the linked amount boxes, refused input, and an Esc or a database
// error that must leave the tables as they were.
class ChequeNoteDialogTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    payments::registerWindows();
    // The tests count on these customers being numbered 1 to 4 in this order: choosing number 4
    // must give "Ad4 Soyad4".
    for (int i = 1; i <= 4; ++i)
      addCustomer(QStringLiteral("Ad%1").arg(i), QStringLiteral("Soyad%1").arg(i));
  }
  // Plays the customer picker's part: looks up the window named in aktifform and hands it the full
  // musteri row. The dialog must therefore be open first. The ASSERT leaves only this helper, so a
  // calling test runs on after a failure here.
  static void chooseCustomer(qint64 no) {
    auto* target = windows::findAs<CustomerTarget>(ActiveRegister::aktifform);
    ASSERT_NE(target, nullptr);
    target->customerChosen(
        db::row(QStringLiteral("SELECT * FROM musteri WHERE müşterino = ?"), {no}));
  }
  // Selecting first makes the typed text replace what the box holds. Key events pass through the
  // box's own key handling, which setText would bypass.
  static void type(QLineEdit* b, const QString& text) {
    b->setFocus();
    b->selectAll();
    QTest::keyClicks(b, text);
  }
  // Fills the cheque of 500 and the note of 400 of the worked example.
  static void fillPapers(ChequeNoteDialog* d) {
    // 100 down, 500 by cheque and 400 by note add up to the document's 1000, so nothing remains to
    // pay.
    type(d->Text27, QStringLiteral("100"));
    type(d->Text14, QStringLiteral("500"));
    type(d->Text16, QStringLiteral("400"));
    type(d->Text10, QStringLiteral("C-778"));
    type(d->Text1, QStringLiteral("Ziraat"));
    type(d->Text2, QStringLiteral("Izmir"));
    type(d->Text5, QStringLiteral("Konak"));
    type(d->Text6, QStringLiteral("556677"));
    type(d->Text7, QStringLiteral("Mehmet"));
    // The two due dates differ from each other and from the document date, 2024-03-10, so a row
    // filled from the wrong date box fails the check.
    d->DTPicker3->setDate(QDate(2024, 6, 30));
    type(d->Text8, QStringLiteral("S-12"));
    d->DTPicker4->setDate(QDate(2024, 7, 31));
  }
  struct Expect {
    qint64 sale;
    qint64 customer;
    QString debtor;
    // A null value means that faturano must be NULL on that row, as for the cash sale.
    QVariant invoice;  // on the note-received row
  };
  // Reads whole tables without a filter, so it holds only when a single confirmed sale has been
  // booked in the test's database. The size asserts come before the indexing they protect.
  static void expectWorkedExample(const Expect& e) {
    const auto cheques = rowsOf(QStringLiteral("SELECT * FROM musteriçeki"));
    ASSERT_EQ(cheques.size(), 1u);
    const auto& c = cheques[0];
    EXPECT_DOUBLE_EQ(c.value("tutarı").toDouble(), 500);
    EXPECT_EQ(c.value("aciklama"), "Satış - Cari çeki");
    EXPECT_EQ(c.value("satisno").toLongLong(), e.sale);
    EXPECT_EQ(c.value("musterino").toLongLong(), e.customer);
    EXPECT_EQ(c.value("çekno"), "C-778");
    EXPECT_EQ(c.value("bankaadı"), "Ziraat");
    EXPECT_EQ(c.value("bankaili"), "Izmir");
    EXPECT_EQ(c.value("şubesi"), "Konak");
    EXPECT_EQ(c.value("çekhesapno"), "556677");
    EXPECT_EQ(c.value("ciroeden"), "Mehmet");
    EXPECT_EQ(c.value("borçlu"), e.debtor);
    // The paper is dated by the document, not by the day the test runs.
    EXPECT_EQ(c.value("tarih"), "2024-03-10");
    EXPECT_EQ(c.value("vadetarihi"), "2024-06-30");
    // Details that were not entered must be stored as NULL, not as an empty text or a zero.
    for (const char* empty : {"ayrıntı", "ödeme", "ödemetarihi", "devreden", "girisno"})
      EXPECT_TRUE(c.value(empty).isNull()) << empty;

    const auto notes = rowsOf(QStringLiteral("SELECT * FROM musterisenedi"));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_DOUBLE_EQ(notes[0].value("tutarı").toDouble(), 400);
    EXPECT_EQ(notes[0].value("aciklama"), "Satış - Cari senedi");
    EXPECT_EQ(notes[0].value("senetno"), "S-12");
    EXPECT_EQ(notes[0].value("borçlu"), e.debtor);
    EXPECT_EQ(notes[0].value("vadetarihi"), "2024-07-31");
    EXPECT_EQ(notes[0].value("musterino").toLongLong(), e.customer);

    // Ordering by id gives the order of writing, on which the indexes below rest: the debit of
    // 1000, then the credits of 100, 500 and 400.
    const auto ledger = rowsOf(QStringLiteral("SELECT * FROM acikhesap ORDER BY id"));
    ASSERT_EQ(ledger.size(), 4u);
    EXPECT_EQ(ledger[0].value("ayrıntı"), "Satış");
    EXPECT_EQ(ledger[0].value("aciklama"), "Stok Çıkış");
    EXPECT_DOUBLE_EQ(ledger[0].value("tutarı").toDouble(), 1000);
    EXPECT_EQ(ledger[0].value("tarih"), "2024-03-10");
    EXPECT_EQ(ledger[1].value("ayrıntı"), "Tahsilat");
    EXPECT_EQ(ledger[1].value("aciklama"), "Peşinat");
    EXPECT_DOUBLE_EQ(ledger[1].value("ödeme").toDouble(), 100);
    EXPECT_EQ(ledger[2].value("ayrıntı"), "Çek Alındı");
    EXPECT_DOUBLE_EQ(ledger[2].value("ödeme").toDouble(), 500);
    EXPECT_EQ(ledger[2].value("vadetarihi"), "2024-06-30");
    EXPECT_EQ(ledger[3].value("ayrıntı"), "Senet Alındı");
    EXPECT_DOUBLE_EQ(ledger[3].value("ödeme").toDouble(), 400);
    EXPECT_EQ(ledger[3].value("vadetarihi"), "2024-07-31");
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(ledger[i].value("satisno").toLongLong(), e.sale);
      EXPECT_EQ(ledger[i].value("musterino").toLongLong(), e.customer);
      // Only the fourth row, the note received, may carry the invoice number. Both checks are
      // needed because NULL and an empty text give the same toString.
      const QVariant invoice = i == 3 ? e.invoice : QVariant();
      EXPECT_EQ(ledger[i].value("faturano").isNull(), invoice.isNull()) << i;
      EXPECT_EQ(ledger[i].value("faturano").toString(), invoice.toString()) << i;
    }

    // The whole account: 900 owed in papers, nothing on open account.
    const QSqlRecord b =
        db::row(QStringLiteral("SELECT * FROM musteribakiye WHERE musterino = ?"), {e.customer});
    // The papers clear the open account but stay owed until paid: 1000 - 100 - 500 - 400 = 0 open,
    // and 0 + 500 + 400 = 900 in all.
    EXPECT_DOUBLE_EQ(b.value("bakiyeaçık").toDouble(), 0);
    EXPECT_DOUBLE_EQ(b.value("bakiyec").toDouble(), 500);
    EXPECT_DOUBLE_EQ(b.value("bakiyes").toDouble(), 400);
    EXPECT_DOUBLE_EQ(b.value("bakiye").toDouble(), 900);
  }
};

TEST_F(ChequeNoteDialogTest, CashSalePaidWithDownPaymentChequeAndNote) {
  FakeDocument doc(QStringLiteral("Form3"), 1000);
  // Kept now because a successful confirm moves doc.number on to the next sale.
  const qint64 sale = doc.number;
  auto* d = doc.open<Form70>(QStringLiteral("Form70"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Çek Senet Al"));
  EXPECT_EQ(ActiveRegister::aktifform, QStringLiteral("Form70"));
  for (const char* p : {"DTPicker1", "DTPicker2", "DTPicker3", "DTPicker4"})
    EXPECT_EQ(d->findChild<QDateEdit*>(p)->date(), doc.date) << p;
  chooseCustomer(4);
  EXPECT_EQ(d->Text4->text(), QStringLiteral("Ad4 Soyad4"));
  EXPECT_EQ(d->findChild<QLabel*>("Label4")->text(), QStringLiteral("4"));
  fillPapers(d);
  // Neither Text3 nor Text15 was typed into: they follow Text14 and Text16 and show two decimals.
  // Label5 is the rest, 1000 - 100 - 500 - 400.
  EXPECT_EQ(d->Text3->text(), QStringLiteral("500,00"));
  EXPECT_EQ(d->Text15->text(), QStringLiteral("400,00"));
  EXPECT_EQ(d->Label5->text(), QStringLiteral("0,00"));
  // Choosing a customer changes the dialog only; the sale gets the customer on confirm.
  EXPECT_EQ(doc.saleCustomer, 0);
  QTest::keyClick(d->Text8, Qt::Key_F11);
  pump();

  expectWorkedExample({sale, 4, QStringLiteral("Ad4 Soyad4"), QVariant()});
  EXPECT_EQ(
      db::scalar(QStringLiteral("SELECT ayrıntı FROM satışayrıntı WHERE satışkodu = ?"), {sale}),
      "Çek - Senet");
  // The document's account is 0, so writeClosing can find 4 only in saleCustomer. This proves that
  // the dialog passes the customer on before the closing is written.
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT carino FROM satış WHERE satışkodu = ?"), {sale}), 4);
  EXPECT_EQ(doc.number, sale + 1);
  EXPECT_FALSE(doc.locked);
  EXPECT_EQ(windows::find(QStringLiteral("Form70")), nullptr);
}

// The account, name and invoice come from the document here, so no customer is chosen in the
// dialog. The button is clicked instead of F11 to cover the other way to confirm.
TEST_F(ChequeNoteDialogTest, InvoicePaidWithDownPaymentChequeAndNote) {
  FakeDocument doc(QStringLiteral("Form12"), 1000);
  doc.account = 4;
  doc.invoice = QStringLiteral("F-220");
  doc.name = QStringLiteral("Ad4 Soyad4");
  const qint64 sale = doc.number;
  auto* d = doc.open<Form73>(QStringLiteral("Form73"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Cari çek senet ekleme"));
  EXPECT_EQ(d->findChild<QLabel*>("Label4"), nullptr);
  fillPapers(d);
  QTest::mouseClick(d->Command2, Qt::LeftButton);
  pump();
  expectWorkedExample({sale, 4, QStringLiteral("Ad4 Soyad4"), QStringLiteral("F-220")});
  EXPECT_EQ(doc.closings, std::vector<QString>{QStringLiteral("Çek - Senet")});
}

// Text14 and Text3 hold one cheque amount and Text16 and Text15 one note amount; an edit in either
// box of a pair must reach the other, and the register and the ledger must store the same figure.
TEST_F(ChequeNoteDialogTest, OneAmountPerPaper) {
  FakeDocument doc(QStringLiteral("Form12"), 1000);
  doc.account = 1;
  auto* d = doc.open<Form73>(QStringLiteral("Form73"));
  type(d->Text14, QStringLiteral("150"));
  EXPECT_EQ(d->Text3->text(), QStringLiteral("150,00"));
  type(d->Text3, QStringLiteral("140"));  // overwriting the face amount moves the credit too
  EXPECT_EQ(d->Text14->text(), QStringLiteral("140"));
  // The rest follows an edit made through the second box as well: 1000 - 140 = 860.
  EXPECT_EQ(d->Label5->text(), QStringLiteral("860,00"));
  // An emptied box falls back to 0 instead of staying blank, and its partner follows, so the old
  // 140 cannot linger.
  d->Text14->clear();
  EXPECT_EQ(d->Text14->text(), QStringLiteral("0"));
  EXPECT_EQ(d->Text3->text(), QStringLiteral("0,00"));
  // The comma is the decimal sign: 75,5 typed here is stored as 75.5 below.
  type(d->Text15, QStringLiteral("75,5"));
  EXPECT_EQ(d->Text16->text(), QStringLiteral("75,5"));
  type(d->Text14, QStringLiteral("140"));
  QTest::keyClick(d->Text14, Qt::Key_F11);
  pump();
  EXPECT_DOUBLE_EQ(db::scalar(QStringLiteral("SELECT tutarı FROM musteriçeki")).toDouble(), 140);
  EXPECT_DOUBLE_EQ(
      db::scalar(QStringLiteral("SELECT ödeme FROM acikhesap WHERE ayrıntı = 'Çek Alındı'"))
          .toDouble(),
      140);
  EXPECT_DOUBLE_EQ(db::scalar(QStringLiteral("SELECT tutarı FROM musterisenedi")).toDouble(), 75.5);
  EXPECT_DOUBLE_EQ(
      db::scalar(QStringLiteral("SELECT ödeme FROM acikhesap WHERE ayrıntı = 'Senet Alındı'"))
          .toDouble(),
      75.5);
}

// A cheque number without an amount makes no paper. Zero amounts add no credit rows either, so the
// ledger holds just the sale's debit.
TEST_F(ChequeNoteDialogTest, NoPaperWritesOnlyTheDebit) {
  FakeDocument doc(QStringLiteral("Form12"), 300);
  doc.account = 2;
  auto* d = doc.open<Form73>(QStringLiteral("Form73"));
  type(d->Text10, QStringLiteral("unused"));
  QTest::keyClick(d->Text10, Qt::Key_F11);
  pump();
  EXPECT_EQ(countOf(QStringLiteral("acikhesap")), 1);
  EXPECT_EQ(countOf(QStringLiteral("musteriçeki")), 0);
  EXPECT_EQ(countOf(QStringLiteral("musterisenedi")), 0);
}

struct AmountCase {
  const char* box;
  const char* text;
  const char* message;
};

TEST_F(ChequeNoteDialogTest, AmountsThatAreNotAmountsAreRefused) {
  // Both boxes of a pair lead to the same message. The down payment case exceeds the total of 1000
  // by a single kuruş, the smallest step over the limit.
  const AmountCase cases[] = {
      {"Text14", "1,2,3", "Cari Çeki hatalı girildi!"},
      {"Text3", "abc", "Cari Çeki hatalı girildi!"},
      {"Text16", ",", "Cari Senet hatalı girildi!"},
      {"Text15", "-5", "Cari Senet 0'dan küçük olamaz!"},
      {"Text14", "-1", "Cari Çeki 0'dan küçük olamaz!"},
      {"Text27", "1000,01", "Peşinat 0'dan küçük veya toplam tutardan büyük olamaz!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    FakeDocument doc(QStringLiteral("Form3"), 1000);
    auto* d = doc.open<Form70>(QStringLiteral("Form70"));
    chooseCustomer(1);
    // setText goes round the key filter, so the check on confirm has to catch the bad text by
    // itself.
    d->findChild<QLineEdit*>(c.box)->setText(QString::fromUtf8(c.text));  // pasted
    // Cleared after the text is set, so that lastText below can come only from the confirm.
    msgs_->clear();
    QTest::keyClick(d->Text27, Qt::Key_F11);
    pump();
    EXPECT_EQ(msgs_->lastText(), QString::fromUtf8(c.message));
    for (const char* t : {"acikhesap", "musteriçeki", "musterisenedi", "satışayrıntı"})
      EXPECT_EQ(countOf(QString::fromUtf8(t)), 0) << t;
    EXPECT_EQ(windows::find(QStringLiteral("Form70")), d);
    // Dialog and document are closed in each round because the next one opens windows under the
    // same names.
    QTest::keyClick(d->Text27, Qt::Key_Escape);
    pump();
    doc.close();
  }
}

TEST_F(ChequeNoteDialogTest, NoCustomerIsRefused) {
  FakeDocument doc;
  auto* d = doc.open<Form70>(QStringLiteral("Form70"));
  QTest::keyClick(d->Text27, Qt::Key_F11);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Cari Seçimi Yapmadınız!"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Hata"));
  EXPECT_EQ(countOf(QStringLiteral("acikhesap")), 0);
}

// Uses one document twice: first Esc after everything is filled in, then a confirm that breaks off
// halfway.
TEST_F(ChequeNoteDialogTest, EscAndAFailureMidConfirmLeaveNothing) {
  FakeDocument doc(QStringLiteral("Form3"), 1000);
  const qint64 sale = doc.number;
  auto* d = doc.open<Form70>(QStringLiteral("Form70"));
  chooseCustomer(4);
  fillPapers(d);
  QTest::keyClick(d->Text27, Qt::Key_Escape);
  pump();
  EXPECT_EQ(doc.saleCustomer, 0) << "Esc hands no customer to the sale";
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT count(*) FROM satış WHERE carino IS NOT NULL")), 0);

  // A failure after the register rows and some ledger rows are written.
  d = doc.open<Form70>(QStringLiteral("Form70"));
  chooseCustomer(4);
  fillPapers(d);
  // The note credit is the last of the four ledger rows, so the papers and the earlier ledger rows
  // are already written when the trigger aborts. Empty tables afterwards show that the whole
  // confirm is one transaction.
  db::exec(QStringLiteral(
      "CREATE TRIGGER fail_note_credit BEFORE INSERT ON acikhesap "
      "WHEN NEW.ayrıntı = 'Senet Alındı' BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
  QTest::keyClick(d->Text27, Qt::Key_F11);
  pump();
  for (const char* t : {"acikhesap", "musteriçeki", "musterisenedi", "satışayrıntı"})
    EXPECT_EQ(countOf(QString::fromUtf8(t)), 0) << t;
  // The sale line itself was there before the dialog and must survive, so its stamped columns are
  // checked instead of the row count.
  EXPECT_EQ(db::scalar(QStringLiteral(
                "SELECT count(*) FROM satış WHERE carino IS NOT NULL OR ayrıntı IS NOT NULL")),
            0);
  // These two live in the document object, where a database rollback cannot restore them.
  EXPECT_EQ(doc.saleCustomer, 0);
  EXPECT_EQ(doc.number, sale);
  EXPECT_EQ(windows::find(QStringLiteral("Form70")), d);
  // The dialog is still open after the failure, so it must still hold the document.
  EXPECT_TRUE(doc.locked);
}
}  // namespace
