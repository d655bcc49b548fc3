// The open-account dialogs: rows, the customer choice through the picker, Esc, failures.
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

#include "FakeDocument.h"
#include "Fixture.h"
#include "platform/ActiveRegister.h"
#include "platform/Targets.h"

namespace {
// Drives the two open-account dialogs from opening to confirm, cancel or failure, and checks the
// `acikhesap` rows, the sale and the document that opened them. `Form61` gets its customer from a
// picker, whose answer goes to the window named in `ActiveRegister::aktifform`; `Form71` takes
// customer and invoice number from the document. Opening locks the document, and a successful
// confirm writes the rows, moves the document to the next sale number and unlocks it. Esc unlocks
// it with nothing written, and a refused or failed confirm keeps the dialog open and the document
// locked.
class OpenAccountTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    payments::registerWindows();
    for (int i = 1; i <= 7; ++i)
      addCustomer(QStringLiteral("Ad%1").arg(i), QStringLiteral("Soyad%1").arg(i));
  }

  // Answers the customer picker as Form67 does: to the window named in the register.
  static void chooseCustomer(qint64 no) {
    // Looks up the target by the registered name, so a dialog must have put itself in the register
    // before this is called. A failed assertion leaves only this helper, and the calling test goes
    // on.
    auto* target = windows::findAs<CustomerTarget>(ActiveRegister::aktifform);
    ASSERT_NE(target, nullptr) << ActiveRegister::aktifform.toStdString();
    target->customerChosen(
        db::row(QStringLiteral("SELECT * FROM musteri WHERE müşterino = ?"), {no}));
  }

  static QLineEdit* box(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
  // Reads through the found label directly, so the name must exist in the dialog; `box` instead
  // hands a null pointer to its caller.
  static QString label(QWidget* w, const char* name) { return w->findChild<QLabel*>(name)->text(); }
};

TEST_F(OpenAccountTest, CashSaleOnOpenAccountWithDownPaymentAndDueDate) {
  FakeDocument doc(QStringLiteral("Form3"), 118);
  // Kept before the confirm, because `doc.number` moves on to the next sale once this one is
  // booked.
  const qint64 sale = doc.number;
  auto* d = doc.open(QStringLiteral("Form61"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Açık Hesap Cari Seçimi"));
  EXPECT_EQ(ActiveRegister::aktifform, QStringLiteral("Form61"));
  EXPECT_TRUE(doc.locked);
  EXPECT_EQ(d->windowModality(), Qt::WindowModal);
  EXPECT_EQ(label(d, "Label8"), QStringLiteral("118,00"));
  EXPECT_EQ(d->findChild<QDateEdit*>("DTPicker1")->date(), doc.date);

  chooseCustomer(7);
  EXPECT_EQ(label(d, "Label6"), QStringLiteral("7"));
  EXPECT_EQ(box(d, "Text13")->text(), QStringLiteral("Ad7"));
  EXPECT_EQ(box(d, "Text12")->text(), QStringLiteral("Soyad7"));
  EXPECT_EQ(doc.saleCustomer, 0) << "the customer reaches the sale only on confirm";

  QLineEdit* down = box(d, "Text27");
  down->setFocus();
  // The box starts with "0", so it is selected for the typed 18 to replace it. The remainder label
  // then shows 118 - 18 = 100.
  down->selectAll();
  QTest::keyClicks(down, QStringLiteral("18"));
  EXPECT_EQ(label(d, "Label5"), QStringLiteral("100,00"));
  d->findChild<QDateEdit*>("DTPicker1")->setDate(QDate(2024, 4, 30));
  QTest::keyClick(down, Qt::Key_F11);
  pump();

  const auto rows = rowsOf(QStringLiteral("SELECT * FROM acikhesap ORDER BY id"));
  // The debit for the full 118 comes first and the collection of 18 second. Each fills its own
  // amount column and leaves the other null, so the balance is the difference of the two columns.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["ayrıntı"], "Satış");
  EXPECT_EQ(rows[0]["aciklama"], "Stok Çıkış");
  EXPECT_DOUBLE_EQ(rows[0]["tutarı"].toDouble(), 118);
  // The booking date is the document's, while the due date is the one picked in the dialog. They
  // differ here so that a mix-up would show.
  EXPECT_EQ(rows[0]["tarih"], "2024-03-10");
  EXPECT_EQ(rows[0]["vadetarihi"], "2024-04-30");
  EXPECT_TRUE(rows[0]["ödeme"].isNull());
  EXPECT_EQ(rows[1]["ayrıntı"], "Tahsilat");
  EXPECT_EQ(rows[1]["aciklama"], "Peşinat");
  EXPECT_DOUBLE_EQ(rows[1]["ödeme"].toDouble(), 18);
  EXPECT_EQ(rows[1]["ödemetarihi"], "2024-03-10");
  EXPECT_TRUE(rows[1]["tutarı"].isNull());
  for (const auto& r : rows) {
    EXPECT_EQ(r["satisno"].toLongLong(), sale);
    EXPECT_EQ(r["musterino"].toLongLong(), 7);
    // A cash sale carries no invoice number, unlike the invoice test below, where both rows must
    // have it.
    EXPECT_TRUE(r["faturano"].isNull());
  }
  EXPECT_EQ(
      db::scalar(QStringLiteral("SELECT ayrıntı FROM satışayrıntı WHERE satışkodu = ?"), {sale}),
      "Açık Hsp.");
  // The customer is also written to the stored sale line, not only to the account rows.
  EXPECT_EQ(
      db::scalar(QStringLiteral("SELECT count(*) FROM satış WHERE satışkodu = ? AND carino = 7"),
                 {sale}),
      1);
  EXPECT_EQ(doc.number, sale + 1) << "the next sale number is shown";
  EXPECT_EQ(doc.afterClosings, 1);
  EXPECT_FALSE(doc.locked);
  EXPECT_EQ(windows::find(QStringLiteral("Form61")), nullptr);
  EXPECT_NE(ActiveRegister::aktifform, QStringLiteral("Form61")) << "the register is handed back";
}

TEST_F(OpenAccountTest, InvoiceOnOpenAccountTakesCustomerAndInvoiceNumberFromTheDocument) {
  FakeDocument doc(QStringLiteral("Form12"), 250.5);
  doc.account = -5;  // read without sign
  doc.invoice = QStringLiteral("A-1043");
  const qint64 sale = doc.number;
  auto* d = doc.open(QStringLiteral("Form71"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Açık Hesap Cariye Ekleme"));
  QLineEdit* down = box(d, "Text27");
  down->selectAll();
  // Typed with a decimal comma and stored as 50.5. The debit still holds the full 250.5.
  QTest::keyClicks(down, QStringLiteral("50,5"));
  // Confirms with the button here; the other tests use F11, and both must lead to the same
  // booking.
  QTest::mouseClick(d->findChild<QPushButton*>("Command2"), Qt::LeftButton);
  pump();

  const auto rows = rowsOf(QStringLiteral("SELECT * FROM acikhesap ORDER BY id"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_DOUBLE_EQ(rows[0]["tutarı"].toDouble(), 250.5);
  EXPECT_DOUBLE_EQ(rows[1]["ödeme"].toDouble(), 50.5);
  for (const auto& r : rows) {
    EXPECT_EQ(r["satisno"].toLongLong(), sale);
    EXPECT_EQ(r["musterino"].toLongLong(), 5);
    EXPECT_EQ(r["faturano"], "A-1043");
  }
  EXPECT_EQ(doc.closings, std::vector<QString>{QStringLiteral("Açık Hsp.")});
  EXPECT_EQ(doc.number, sale + 1);
}

TEST_F(OpenAccountTest, NoDownPaymentWritesOnlyTheDebit) {
  FakeDocument doc(QStringLiteral("Form12"), 100);
  doc.account = 2;
  auto* d = doc.open(QStringLiteral("Form71"));
  box(d, "Text27")->clear();  // an emptied box reads "0" again
  EXPECT_EQ(box(d, "Text27")->text(), QStringLiteral("0"));
  EXPECT_EQ(label(d, "Label5"), QStringLiteral("100,00"));
  QTest::keyClick(box(d, "Text27"), Qt::Key_F11);
  pump();
  // A down payment of 0 adds no collection row, so only the debit for 100 is stored.
  EXPECT_EQ(countOf(QStringLiteral("acikhesap")), 1);
}

TEST_F(OpenAccountTest, EscWritesNothingAndTheSaleFinishesLater) {
  for (const QString name : {QStringLiteral("Form61"), QStringLiteral("Form71")}) {
    SCOPED_TRACE(name.toStdString());
    // Each dialog is opened by its own kind of document. Only `Form71` gets an account number,
    // since `Form61` has its customer chosen through the picker.
    FakeDocument doc(name == QStringLiteral("Form61") ? QStringLiteral("Form3")
                                                      : QStringLiteral("Form12"));
    doc.account = name == QStringLiteral("Form71") ? 3 : 0;
    const qint64 sale = doc.number;
    auto* d = doc.open(name);
    if (name == QStringLiteral("Form61")) chooseCustomer(3);
    // Enters an amount before Esc, so the cancel has something to discard. The reopened dialog
    // must show 0 again.
    QTest::keyClicks(box(d, "Text27"), QStringLiteral("5"));
    QTest::keyClick(box(d, "Text27"), Qt::Key_Escape);
    pump();
    EXPECT_EQ(windows::find(name), nullptr);
    EXPECT_EQ(countOf(QStringLiteral("acikhesap")), 0);
    EXPECT_EQ(countOf(QStringLiteral("satışayrıntı")), 0);
    // The sale line is still stored and has no customer, so the cancel neither deletes the sale
    // nor ties it to anyone.
    EXPECT_EQ(db::scalar(QStringLiteral(
                             "SELECT count(*) FROM satış WHERE satışkodu = ? AND carino IS NULL"),
                         {sale}),
              1);
    EXPECT_EQ(doc.saleCustomer, 0);
    EXPECT_TRUE(doc.closings.empty());
    EXPECT_FALSE(doc.locked);
    EXPECT_EQ(doc.number, sale);

    // A later finish works, with a fresh dialog.
    d = doc.open(name);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(box(d, "Text27")->text(), QStringLiteral("0"));
    if (name == QStringLiteral("Form61")) {
      EXPECT_TRUE(box(d, "Text13")->text().isEmpty());
      chooseCustomer(3);
    }
    QTest::keyClick(box(d, "Text27"), Qt::Key_F11);
    pump();
    // The fresh dialog has a down payment of 0, so finishing writes a single debit row.
    EXPECT_EQ(countOf(QStringLiteral("acikhesap")), 1);
    EXPECT_EQ(doc.number, sale + 1);
    // The second round expects empty tables after its own Esc, so the rows booked here are removed
    // first.
    db::exec(QStringLiteral("DELETE FROM acikhesap"));
    db::exec(QStringLiteral("DELETE FROM satışayrıntı"));
    doc.close();
    pump();
  }
}

// A missing customer is only an information message, while a bad down payment below is critical.
// In both cases the dialog stays open for another try.
TEST_F(OpenAccountTest, ConfirmWithoutCustomerIsRefused) {
  FakeDocument doc;
  auto* d = doc.open(QStringLiteral("Form61"));
  QTest::keyClick(box(d, "Text27"), Qt::Key_F11);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Cari Seçimi Yapınız!"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Hata"));
  EXPECT_EQ(msgs_->last().icon, msg::Icon::Information);
  EXPECT_EQ(countOf(QStringLiteral("acikhesap")), 0);
  EXPECT_EQ(windows::find(QStringLiteral("Form61")), d);
  EXPECT_TRUE(doc.locked);
}

struct DownCase {
  const char* typed;
  const char* message;  // nullptr: accepted
};

// Both limits belong to the range: 118,01 exceeds the total by one kuruş and is refused, while 118
// pays it in full and is accepted. Text that is not a single number gets a different message from
// a number out of range.
TEST_F(OpenAccountTest, DownPaymentMustBeAnAmountBetweenZeroAndTheTotal) {
  const DownCase cases[] = {
      {"-1", "Peşinat 0'dan küçük veya toplam tutardan büyük olamaz!"},
      {"118,01", "Peşinat 0'dan küçük veya toplam tutardan büyük olamaz!"},
      {"1,2,3", "Peşinat hatalı girildi!"},
      {",", "Peşinat hatalı girildi!"},
      {"abc", "Peşinat hatalı girildi!"},
      {"118", nullptr},
  };
  for (const DownCase& c : cases) {
    SCOPED_TRACE(c.typed);
    FakeDocument doc(QStringLiteral("Form3"), 118);
    auto* d = doc.open(QStringLiteral("Form61"));
    chooseCustomer(1);
    box(d, "Text27")->setText(QString::fromUtf8(c.typed));  // pasted, past the key filter
    // Cleared after the setup, so the checks see only what F11 produced; the accepted case needs
    // the list to be empty.
    msgs_->clear();
    QTest::keyClick(box(d, "Text27"), Qt::Key_F11);
    pump();
    if (c.message) {
      EXPECT_EQ(msgs_->lastText(), QString::fromUtf8(c.message));
      EXPECT_EQ(msgs_->last().icon, msg::Icon::Critical);
      EXPECT_EQ(countOf(QStringLiteral("acikhesap")), 0);
      EXPECT_NE(windows::find(QStringLiteral("Form61")), nullptr);
      // A refused confirm leaves the dialog open, so it is dismissed before the document closes.
      // The accepted one has already closed itself.
      QTest::keyClick(box(d, "Text27"), Qt::Key_Escape);
    } else {
      EXPECT_TRUE(msgs_->empty());
      // Even when the down payment covers the whole 118, both the debit and the collection are
      // written.
      EXPECT_EQ(countOf(QStringLiteral("acikhesap")), 2);
      db::exec(QStringLiteral("DELETE FROM acikhesap"));
    }
    doc.close();
    pump();
  }
}

// The box drops each wrong key on its own and keeps the rest: from 1a2-,5x the letters and the
// minus go, leaving 12,5.
TEST_F(OpenAccountTest, DownPaymentBoxTakesOnlyAmountKeys) {
  FakeDocument doc;
  auto* d = doc.open(QStringLiteral("Form61"));
  QLineEdit* down = box(d, "Text27");
  down->selectAll();
  QTest::keyClicks(down, QStringLiteral("1a2-,5x"));
  EXPECT_EQ(down->text(), QStringLiteral("12,5"));
}

// Makes the write to the summary table fail and checks that the booking is all or nothing: no
// account rows, no mark on the sale, no used-up sale number.
TEST_F(OpenAccountTest, FailureInTheSummaryWriteLeavesNothingAndTheSaleOpen) {
  FakeDocument doc(QStringLiteral("Form3"), 118);
  const qint64 sale = doc.number;
  auto* d = doc.open(QStringLiteral("Form61"));
  chooseCustomer(7);
  box(d, "Text27")->setText(QStringLiteral("18"));
  // Set up after the dialog is open and filled, so the failure hits the confirm alone. The trigger
  // it creates is named after the table and is dropped by that name below.
  failInsertsInto(QStringLiteral("satışayrıntı"));
  QTest::keyClick(box(d, "Text27"), Qt::Key_F11);
  pump();
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Hata"));
  EXPECT_TRUE(msgs_->lastText().contains(QStringLiteral("hiçbir değişiklik yazılmadı")));
  EXPECT_EQ(countOf(QStringLiteral("acikhesap")), 0);
  EXPECT_EQ(countOf(QStringLiteral("satışayrıntı")), 0);
  EXPECT_EQ(db::scalar(QStringLiteral(
                "SELECT count(*) FROM satış WHERE carino IS NOT NULL OR ayrıntı IS NOT NULL")),
            0);
  // The counter must still hold this sale's number, so that the retry books the same sale and only
  // then moves on.
  EXPECT_EQ(db::counter(QStringLiteral("satışno"), QStringLiteral("satışkodu")), sale);
  EXPECT_EQ(doc.saleCustomer, 0) << "the customer handed over is taken back";
  EXPECT_EQ(doc.afterClosings, 0);
  EXPECT_EQ(windows::find(QStringLiteral("Form61")), d) << "the dialog stays open";
  EXPECT_TRUE(doc.locked);

  // Once the fault is gone the same dialog confirms.
  db::exec(QStringLiteral("DROP TRIGGER fail_satışayrıntı"));
  QTest::keyClick(box(d, "Text27"), Qt::Key_F11);
  pump();
  EXPECT_EQ(countOf(QStringLiteral("acikhesap")), 2);
  EXPECT_EQ(doc.number, sale + 1);
}

TEST_F(OpenAccountTest, PickerOpensFromF5AndAnswersThisDialog) {
  int pickers = 0;
  windows::registerFactory(QStringLiteral("Form67"), [&pickers] {
    ++pickers;
    auto* w = new QWidget;
    // Closing the picker then also deletes it, so the later button click has to build a new one
    // and the counter reaches 2.
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
  });
  FakeDocument doc;
  auto* d = doc.open(QStringLiteral("Form61"));
  ActiveRegister::aktifform = QStringLiteral("Form3");  // someone else wrote the register meanwhile
  QTest::keyClick(box(d, "Text27"), Qt::Key_F5);
  EXPECT_EQ(pickers, 1);
  // F5 must write this dialog's name again before the picker answers, otherwise the choice would
  // go to `Form3`.
  EXPECT_EQ(ActiveRegister::aktifform, QStringLiteral("Form61"));
  chooseCustomer(4);
  windows::find(QStringLiteral("Form67"))->close();
  // Deletion on close is deferred to the event loop, so events are run before the picker is asked
  // for again.
  pump();
  EXPECT_EQ(label(d, "Label6"), QStringLiteral("4"));
  QTest::mouseClick(d->findChild<QPushButton*>("Command1"), Qt::LeftButton);
  EXPECT_EQ(pickers, 2);
}
}  // namespace

namespace {
// In the main frame the sale is a work window inside the frame: a dialog modal to it holds the
// whole frame, so the customer picker opens as a window of its own over the dialog, usable while
// the dialog stays modal.
TEST_F(OpenAccountTest, PickerInTheMainFrameStaysUsable) {
  // Owns the area and everything placed in it until the end of the test, so `doc` needs no delete
  // of its own.
  auto frame = std::make_unique<QMainWindow>();
  auto* area = new QMdiArea(frame.get());
  frame->setCentralWidget(area);
  // Tells the window code about the area, so that opening a picker could place it inside the
  // frame. The test shows that it becomes a separate window instead.
  windows::setMdiArea(area);
  frame->show();
  windows::registerFactory(QStringLiteral("Form67"), [] { return new QWidget; });

  // Allocated on the heap because the sub-window created by `addSubWindow` becomes its parent and
  // deletes it.
  auto* doc = new FakeDocument;
  area->addSubWindow(doc)->show();
  auto* d = doc->open(QStringLiteral("Form61"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowModality(), Qt::WindowModal);
  QTest::keyClick(d->findChild<QLineEdit*>("Text27"), Qt::Key_F5);
  QWidget* picker = windows::find(QStringLiteral("Form67"));
  ASSERT_NE(picker, nullptr);
  // A widget inside the area would be blocked together with the frame by the modal dialog. A
  // window of its own that belongs to the dialog is not.
  EXPECT_TRUE(picker->isWindow());
  EXPECT_EQ(picker->parentWidget(), d) << "owned by the dialog, so kept in front of it";
  EXPECT_EQ(d->windowModality(), Qt::WindowModal);
  EXPECT_TRUE(d->isVisible());
  EXPECT_TRUE(doc->locked) << "the sale stays locked meanwhile";
  chooseCustomer(2);
  // This factory's widget is not set to delete itself on close, so the test removes it. The dialog
  // must remain visible and modal afterwards.
  delete picker;
  pump();
  EXPECT_EQ(d->windowModality(), Qt::WindowModal);
  EXPECT_TRUE(d->isVisible());
  // Confirms after the picker is gone, which shows that the chosen customer reached the dialog and
  // that the dialog still takes keys.
  QTest::keyClick(d->findChild<QLineEdit*>("Text27"), Qt::Key_F11);
  pump();
  EXPECT_EQ(doc->closings, std::vector<QString>{QStringLiteral("Açık Hsp.")});
  // Closes the windows while the area still exists, then clears the pointer to it before `frame`
  // is destroyed at the end of the test. Otherwise the window code would keep pointing at a
  // deleted area.
  windows::closeAll();
  windows::setMdiArea(nullptr);
}
}  // namespace
