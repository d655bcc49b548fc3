/*
 * Drives the two return windows, Form14 at the counter and Form19 on a customer's account, by key
 * presses and reads the results back from the database. Returned goods are stored as sale lines
 * with negative quantity and amounts. F2 adds a line, F3 changes the selected one, F12 prints, and
 * F4 finishes: it writes the summary row, for Form19 also a ledger row, and moves the window to
 * the next number. Expected sums follow from the prices set in SetUp or in the test, so a changed
 * price means working them out again.
 */
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include "../sales/SaleWindowFixture.h"
#include "Invariants.h"
#include "platform/ActiveRegister.h"
#include "reports/PrintWindow.h"
#include "reports/Windows.h"
#include "returns/Form14.h"
#include "returns/Form19.h"
#include "returns/Windows.h"
#include "purchasing/Windows.h"

namespace {
// The helpers look lines up by document number, so a test has to keep that number before F4
// replaces it.
class ReturnWindowTest : public SaleWindowTest {
 protected:
  // The base set-up runs first because the rest builds on it. Tea costs 8 on its card, but its
  // stock entry of 5 units was bought at 7; the two costs differ, so a test can tell which one a
  // window takes.
  void SetUp() override {
    SaleWindowTest::SetUp();
    returns::registerWindows();
    reports::registerWindows();
    tea_ = addProduct("Çay", "869", 8, 10, 18);
    db::insert("stokgiriş", {{"alışkodu", 900}, {"stokkodu", tea_}, {"miktar", 5},
                             {"toplam", 35}, {"alışfiyat", 7}});
    db::exec("UPDATE girisno SET alışkodu = 900");  // the entry's number is taken
  }
  void TearDown() override {
    // No test owns the print windows that F12 opens, so they are found by name and deleted before
    // the base clean-up. A name that is not open gives null and is passed over.
    for (const char* name : {"Form54", "Form103"})
      if (QWidget* w = windows::find(QString::fromLatin1(name))) delete w;
    SaleWindowTest::TearDown();
  }
  Form14* counterReturn() { return open<Form14>("Form14"); }
  Form19* returnInvoice() { return open<Form19>("Form19"); }

  // Scans the barcode and types the quantity before F2, as at a till with Check1 off.
  static void addByKeys(doc::DocumentFrame* w, const QString& barcode, const QString& qty) {
    // With Check1 on, a scan would add one unit by itself; off, it loads the product and waits for
    // a quantity.
    w->Check1->setChecked(false);
    scan(w, barcode);
    // Typing adds to what the box holds, so a quantity left from the line before could run into
    // the new one.
    w->Text3->clear();
    type(w->Text3, qty);
    key(w, Qt::Key_F2);
  }
  static QSqlRecord lastLine(qint64 number) {
    // Newest first, so the row read is the line added last.
    return db::row("SELECT * FROM satış WHERE satışkodu = ? ORDER BY id DESC", {number});
  }
  static QSqlRecord summaryOf(qint64 number) {
    return db::row("SELECT * FROM satışayrıntı WHERE satışkodu = ?", {number});
  }
  static int rows(const char* table) {
    // SQL cannot bind a table name as a value, so it goes into the text; the callers pass
    // literals.
    return db::scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromUtf8(table))).toInt();
  }
  static double stock(qint64 code) {
    return db::scalar("SELECT miktar FROM miktar WHERE stokkodu = ?", {code}).toDouble();
  }
  static QWidget* waitFor(const QString& name, int ms = 1500) {
    QElapsedTimer t;
    // qWait keeps the event loop running between looks, so a window opened by a queued event can
    // appear. When the time runs out the result is null, and callers must check it before use.
    t.start();
    while (!windows::find(name) && t.elapsed() < ms) QTest::qWait(20);
    return windows::find(name);
  }
  // A sales return of two units of oil (100 + 18 % each) for a new customer, still open.
  Form19* returnOfTwoOil() {
    // The document comes to 2 × 100 × 1.18 = 236 and is left unfinished, so that each test can
    // decide how F4 goes.
    const qint64 customer = addCustomer("Deniz", "Ak");
    addProduct("Zeytinyağı", "870", 50, 100, 18);
    Form19* w = returnInvoice();
    chooseCustomer(w, customer);
    addByKeys(w, "870", "2");
    return w;
  }
  void chooseCustomer(doc::DocumentFrame* w, qint64 musterino) {
    w->customerChosen(db::row("SELECT * FROM musteri WHERE müşterino = ?", {musterino}));
  }

  qint64 tea_ = 0;
};
}  // namespace

// One line goes through F2, F3 and a grid edit with the quantities 2, 3 and 4. The window shows
// the amounts without sign while the row keeps them negative, and each change has to work out tax
// and total again: 4 × 10 = 40, 18 % of it is 7.20, together 47.20.
TEST_F(ReturnWindowTest, CounterReturnEntersNegativeLinesAndMarksChangedOnes) {
  Form14* w = counterReturn();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "İade Girişi");
  EXPECT_EQ(ActiveRegister::aktifform, "Form14");
  EXPECT_FALSE(w->Combo2->isVisible()) << "no kind box";
  EXPECT_EQ(w->Text22, nullptr) << "no account block";
  EXPECT_EQ(w->findChild<QPushButton*>("Command10")->text(), "X");
  const qint64 number = w->documentNumber();

  w->Check1->setChecked(false);
  scan(w, "869");
  type(w->Text3, "2");
  EXPECT_EQ(w->Label23->text(), "20,00 YTL");
  EXPECT_EQ(w->Label22->text(), "3,60 YTL");
  EXPECT_EQ(w->Label19->text(), "23,60 YTL");
  key(w, Qt::Key_F2);
  QSqlRecord r = lastLine(number);
  EXPECT_DOUBLE_EQ(r.value("miktar").toDouble(), -2);
  EXPECT_DOUBLE_EQ(r.value("toplam").toDouble(), -20);
  EXPECT_DOUBLE_EQ(r.value("kdvtutar").toDouble(), -3.6);
  EXPECT_DOUBLE_EQ(r.value("toplamsatış").toDouble(), -23.6);
  EXPECT_DOUBLE_EQ(r.value("satışfiyat").toDouble(), 10);
  // This window takes the card's cost of 8, not the 7 of the stock entry.
  EXPECT_DOUBLE_EQ(r.value("alışfiyat").toDouble(), 8);
  EXPECT_EQ(r.value("ayrıntı").toString(), "Peşin İade");
  // Taking back 2 units adds to the 5 in stock.
  EXPECT_DOUBLE_EQ(stock(tea_), 7);

  select(w, 0);
  EXPECT_EQ(w->Text3->text(), "2") << "the selected line reads back without sign";
  w->Text3->clear();
  type(w->Text3, "3");
  key(w, Qt::Key_F3);
  EXPECT_EQ(msgs_->lastText(), "Değişiklikler Kaydedildi");
  r = lastLine(number);
  EXPECT_DOUBLE_EQ(r.value("miktar").toDouble(), -3);
  EXPECT_DOUBLE_EQ(r.value("toplam").toDouble(), -30);
  EXPECT_DOUBLE_EQ(r.value("kdvtutar").toDouble(), -5.4);
  EXPECT_DOUBLE_EQ(r.value("toplamsatış").toDouble(), -35.4);
  // F3 leaves its mark here: the "Peşin İade" written by F2 has become "iade".
  EXPECT_EQ(r.value("ayrıntı").toString(), "iade");

  // A grid edit to 4 is stored negative.
  const QModelIndex cell = w->DataGrid5->model()->index(0, 2);
  ASSERT_TRUE(w->DataGrid5->model()->setData(cell, 4));
  pump();  // the grid hands the value on once its editor has closed
  w->güncel();
  r = lastLine(number);
  EXPECT_DOUBLE_EQ(r.value("miktar").toDouble(), -4);
  EXPECT_DOUBLE_EQ(r.value("toplam").toDouble(), -40);
  EXPECT_NEAR(r.value("kdvtutar").toDouble(), -7.2, 1e-9);
  EXPECT_NEAR(r.value("toplamsatış").toDouble(), -47.2, 1e-9);
}

// The discount is typed as a positive number and makes the refund smaller: -23.60 + 3.60 = -20.00.
// Print row and summary both keep the sum before the discount in iskontosuztutar and the one after
// it in tutar.
TEST_F(ReturnWindowTest, CounterReturnPrintsAndFinishesAsARefund) {
  Form14* w = counterReturn();
  const qint64 number = w->documentNumber();
  addByKeys(w, "869", "2");
  w->Text9->clear();
  type(w->Text9, "3,6");
  EXPECT_EQ(w->Label9->text(), "-20,00 YTL");
  // The profit of returned goods is the return's loss.
  EXPECT_EQ(w->Command6->text(), "SATIŞ KARI");
  QTest::mouseClick(w->Command6, Qt::LeftButton);
  EXPECT_EQ(w->Command6->text(), "ZARAR GİZLE");
  EXPECT_TRUE(w->Frame5->isVisible());
  // Two units bought at 8 and sold at 10 give -(2 × 2) = -4; neither the tax nor the 3.60 discount
  // enters into it.
  EXPECT_EQ(w->Label25->text(), "-4,00 YTL");
  QTest::mouseClick(w->Command6, Qt::LeftButton);
  // The button starts with the wording of a sale and shows the return's own only after the frame
  // has been opened and closed once.
  EXPECT_EQ(w->Command6->text(), "İADE ZARARI");

  key(w, Qt::Key_F12);
  ASSERT_NE(waitFor("Form54"), nullptr);
  // F12 fills this table while the document is still open; the final summary is written by F4
  // further down.
  const QSqlRecord b = db::row("SELECT * FROM yazsatışayrıntı");
  EXPECT_EQ(b.value("satışkodu").toLongLong(), number);
  EXPECT_EQ(b.value("ayrıntı").toString(), "İade");
  EXPECT_DOUBLE_EQ(b.value("toplam").toDouble(), -20);
  EXPECT_DOUBLE_EQ(b.value("tutar").toDouble(), -20);
  EXPECT_DOUBLE_EQ(b.value("iskontosuztutar").toDouble(), -23.6);

  key(w, Qt::Key_F4);
  const QSqlRecord s = summaryOf(number);
  EXPECT_DOUBLE_EQ(s.value("toplam").toDouble(), -20);
  EXPECT_DOUBLE_EQ(s.value("kdvtoplam").toDouble(), -3.6);
  EXPECT_DOUBLE_EQ(s.value("iskontosuztutar").toDouble(), -23.6);
  EXPECT_DOUBLE_EQ(s.value("iskonto").toDouble(), -3.6);
  EXPECT_DOUBLE_EQ(s.value("tutar").toDouble(), -20);
  EXPECT_EQ(s.value("ayrıntı").toString(), "Peşin İade");
  // No customer account is involved, so finishing must leave the ledger empty.
  EXPECT_EQ(rows("acikhesap"), 0);
  EXPECT_EQ(lastLine(number).value("ayrıntı").toString(), "Peşin İade");
  EXPECT_EQ(w->documentNumber(), number + 1);
  EXPECT_EQ(w->Label8->text(), QString::number(number + 1));
}

// A counter return stores the profit the window shows, with its sign: the profit the returned
// goods had made comes off the day's net profit, and a loss they had made comes back to it.
TEST_F(ReturnWindowTest, CounterReturnStoresItsProfitWithItsSign) {
  struct Case {
    const char* barcode;
    double buy, sell;
    const char* shown;
    double stored;
  };
  // The first product earned 2 when sold, so its return takes 2 away; the second was sold 2 under
  // cost, so its return gives 2 back.
  const Case cases[] = {{"871", 8, 10, "-2,00 YTL", -2}, {"872", 12, 10, "2,00 YTL", 2}};
  Form14* w = counterReturn();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.barcode);
    addProduct(QStringLiteral("Mal %1").arg(k.barcode), k.barcode, k.buy, k.sell, 18);
    // One window serves both cases and F4 moves it on, so the number is read afresh on each pass.
    // The day's profit adds up over the passes and is therefore compared by difference.
    const qint64 number = w->documentNumber();
    const double dayProfit = db::scalar("SELECT snetkar FROM kasa").toDouble();
    addByKeys(w, k.barcode, "1");
    // Command6 switches the frame on and off, and the frame may still be open from the first pass;
    // a click without this check would hide it.
    if (!w->Frame5->isVisible()) QTest::mouseClick(w->Command6, Qt::LeftButton);
    EXPECT_EQ(w->Label25->text(), QString::fromUtf8(k.shown));
    key(w, Qt::Key_F4);
    EXPECT_DOUBLE_EQ(summaryOf(number).value("iskontosuzkar").toDouble(), k.stored);
    EXPECT_NEAR(db::scalar("SELECT snetkar FROM kasa").toDouble() - dayProfit, k.stored, 1e-9);
    EXPECT_TRUE(inv::holds());
  }
}

// A cash sale refuses F9 to a user without satisiptal. A counter return has to let changing,
// deleting, cancelling and closing through without that refusal.
TEST_F(ReturnWindowTest, CounterReturnNeedsNoSaleRights) {
  loginWithout({"satisdegis", "satissil", "satisiptal"});
  Form14* w = counterReturn();
  const qint64 number = w->documentNumber();
  addByKeys(w, "869", "2");
  addByKeys(w, "869", "1");
  select(w, 0);
  w->Text3->clear();
  type(w->Text3, "3");
  key(w, Qt::Key_F3);
  EXPECT_EQ(messages("Yetkili Değilsiniz!"), 0);
  // F7 takes out the selected line only, so one of the two is left for F9 to clear.
  select(w, 1);
  key(w, Qt::Key_F7);
  EXPECT_EQ(lines(number), 1);
  key(w, Qt::Key_F9);
  EXPECT_EQ(lines(number), 0);
  addByKeys(w, "869", "1");
  QPointer<Form14> guard(w);
  // The answer must be waiting before the key is pressed, because the question comes up while
  // Escape is being handled.
  msgs_->answerNext(msg::Answer::No);
  key(w, Qt::Key_Escape);
  pump();
  EXPECT_EQ(msgs_->lastTitle(), "İade Satış Uyarı");
  EXPECT_EQ(lines(number), 0);
  // Closing may delete the window or just hide it; the guarded pointer lets both outcomes pass.
  EXPECT_TRUE(guard.isNull() || !guard->isVisible());
  EXPECT_EQ(messages("Yetkili Değilsiniz!"), 0);
}

// Both answers are tried because neither may change a thing: text, focus, list and document stay
// as they were.
TEST_F(ReturnWindowTest, CounterReturnDownArrowWithNothingListedAsksForAProduct) {
  Form14* w = counterReturn();
  const qint64 number = w->documentNumber();
  QLineEdit* name = w->Combo1->lineEdit();
  for (const msg::Answer answer : {msg::Answer::Ok, msg::Answer::Cancel}) {
    SCOPED_TRACE(answer == msg::Answer::Ok ? "Ok" : "Cancel");
    name->setFocus();
    name->clear();
    type(name, "zzz");  // matches no product
    ASSERT_EQ(w->List1->count(), 0);
    // Whether an empty list stays open is not fixed here; only a change caused by the key counts.
    const bool listShown = w->List1->isVisible();
    msgs_->clear();
    msgs_->answerNext(answer);
    key(name, Qt::Key_Down);
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->last().text, "Lütfen ürün seçiniz!");
    EXPECT_EQ(msgs_->last().title, "Bilgi");
    EXPECT_EQ(msgs_->last().icon, msg::Icon::None);
    EXPECT_EQ(msgs_->last().buttons, msg::Buttons::OkCancel);
    EXPECT_EQ(w->List1->isVisible(), listShown);
    // An editable combo box and its line edit share the focus, so either one is accepted.
    EXPECT_TRUE(w->focusWidget() == w->Combo1 || w->focusWidget() == name);
    EXPECT_EQ(name->text(), "zzz");
    EXPECT_EQ(lines(number), 0);
  }

  // With a product listed the arrow goes into the list and says nothing.
  name->clear();
  type(name, "ç");
  ASSERT_GT(w->List1->count(), 0);
  msgs_->clear();
  key(name, Qt::Key_Down);
  EXPECT_TRUE(msgs_->empty());
  EXPECT_EQ(w->focusWidget(), w->List1);
}

// Form14 answers the same key with a message and Form19 must stay silent, so the two cannot simply
// share this handling.
TEST_F(ReturnWindowTest, SalesReturnInvoiceDownArrowWithNothingListedSaysNothing) {
  Form19* w = returnInvoice();
  QLineEdit* name = w->Combo1->lineEdit();
  name->setFocus();
  type(name, "zzz");
  ASSERT_EQ(w->List1->count(), 0);
  msgs_->clear();
  key(name, Qt::Key_Down);
  EXPECT_TRUE(msgs_->empty());
}

// Takes a whole account return of 2 × 100 plus 18 % = 236 to its end, then a second one in the
// same window. Line, summary, ledger and customer balance carry the amount as negative, while the
// print side carries it as positive.
TEST_F(ReturnWindowTest, SalesReturnInvoiceCreditsTheCustomer) {
  const qint64 customer = addCustomer("Deniz", "Ak");
  const qint64 oil = addProduct("Zeytinyağı", "870", 50, 100, 18);
  // Four units for 240 make a cost of 60 against 50 on the card. The line has to take 60, unlike
  // the counter return, which takes the card's cost.
  db::insert("stokgiriş", {{"alışkodu", 901}, {"stokkodu", oil}, {"miktar", 4}, {"toplam", 240},
                           {"alışfiyat", 60}});
  Form19* w = returnInvoice();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "İade Faturası(Cari İade)/Satış iade faturası");
  EXPECT_EQ(w->Text23->text(), "?");
  EXPECT_FALSE(w->Text23->isReadOnly());
  EXPECT_TRUE(w->Text27->isReadOnly());
  EXPECT_FALSE(w->Text28->isReadOnly());
  EXPECT_EQ(w->findChild<QPushButton*>("Command11"), nullptr) << "no invoice-number dialog";
  EXPECT_EQ(w->Combo2->count(), 1);
  EXPECT_EQ(w->Combo2->currentText(), "İade");
  const qint64 number = w->documentNumber();
  chooseCustomer(w, customer);
  addByKeys(w, "870", "2");
  QSqlRecord r = lastLine(number);
  EXPECT_DOUBLE_EQ(r.value("miktar").toDouble(), -2);
  EXPECT_DOUBLE_EQ(r.value("toplamsatış").toDouble(), -236);
  EXPECT_DOUBLE_EQ(r.value("alışfiyat").toDouble(), 60);
  EXPECT_EQ(w->Label9->text(), "-236,00 YTL");

  key(w, Qt::Key_F12);
  // The cast gives null when no window came up in time and also when it is of another class, so
  // one assertion covers both.
  auto* pw = qobject_cast<report::PrintWindow*>(waitFor("Form103"));
  ASSERT_NE(pw, nullptr);
  EXPECT_TRUE(pw->reportText().contains("Zeytinyağı\n2\nAdet\n100,00")) << pw->reportText().toStdString();
  const QSqlRecord b = db::row("SELECT * FROM yazsatışayrıntı");
  EXPECT_DOUBLE_EQ(b.value("tutar").toDouble(), 236);
  EXPECT_EQ(b.value("carino").toLongLong(), customer);

  // The number typed here reaches the stored lines on finishing; until then they hold "?".
  w->Text23->setText("R-7");
  key(w, Qt::Key_F4);
  r = lastLine(number);
  EXPECT_EQ(r.value("faturano").toString(), "R-7");
  EXPECT_EQ(r.value("ayrıntı").toString(), "İade");
  EXPECT_EQ(rows("acikhesap"), 1);
  const QSqlRecord a = db::row("SELECT * FROM acikhesap");
  EXPECT_DOUBLE_EQ(a.value("tutarı").toDouble(), -236);
  EXPECT_EQ(a.value("ayrıntı").toString(), "İade");
  EXPECT_EQ(a.value("aciklama").toString(), "Satış İade");
  // The customer is new, so the balance is this one credit.
  EXPECT_DOUBLE_EQ(
      db::scalar("SELECT bakiye FROM musteribakiye WHERE musterino = ?", {customer}).toDouble(), -236);
  const QSqlRecord s = summaryOf(number);
  EXPECT_DOUBLE_EQ(s.value("tutar").toDouble(), -236);
  EXPECT_DOUBLE_EQ(s.value("iskonto").toDouble(), 0);
  EXPECT_DOUBLE_EQ(s.value("iskontosuztutar").toDouble(), -236);
  EXPECT_EQ(w->documentNumber(), number + 1);
  EXPECT_EQ(w->Text22->text(), QString::number(customer)) << "the account block stays";
  EXPECT_EQ(w->Text23->text(), "R-7");

  // The next return, with a discount of 20.
  const qint64 next = w->documentNumber();
  // No customer is chosen again: the account block kept from the first return serves the second.
  addByKeys(w, "870", "2");
  w->Text9->clear();
  type(w->Text9, "20");
  // Here the typed 20 is taken off the negative total, -236 - 20 = -256, and stored as 20. The
  // counter return adds its discount to the total and stores it as negative, so the two signs must
  // not be mixed up.
  EXPECT_EQ(w->Label9->text(), "-256,00 YTL");
  key(w, Qt::Key_F4);
  EXPECT_DOUBLE_EQ(summaryOf(next).value("tutar").toDouble(), -256);
  EXPECT_DOUBLE_EQ(summaryOf(next).value("iskonto").toDouble(), 20);
}

TEST_F(ReturnWindowTest, SalesReturnPriceBoxWritesOnlyATypedPrice) {
  const qint64 customer = addCustomer("Deniz", "Ak");
  // The cost has a third decimal, so writing it back from a text with two decimals would change it
  // and fail the check below. The typed 90 goes to the card and to the line.
  const qint64 oil = addProduct("Zeytinyağı", "870", 60.125, 100, 18);
  Form19* w = returnInvoice();
  chooseCustomer(w, customer);
  w->Check1->setChecked(false);
  scan(w, "870");
  w->Text28->clear();
  type(w->Text28, "90");
  w->Text3->clear();
  type(w->Text3, "1");
  key(w, Qt::Key_F2);
  const QSqlRecord card = db::row("SELECT * FROM stokkart WHERE stokkodu = ?", {oil});
  EXPECT_DOUBLE_EQ(card.value("satışfiyat").toDouble(), 90);
  EXPECT_DOUBLE_EQ(card.value("alışfiyat").toDouble(), 60.125);
  EXPECT_DOUBLE_EQ(lastLine(w->documentNumber()).value("satışfiyat").toDouble(), 90);
}

TEST_F(ReturnWindowTest, SalesReturnWorksItsAmountsFromThePriceItStores) {
  // Sold by the invoice at 1,2345 a unit: 100 units were 123,45, and come back as 123,45.
  const qint64 customer = addCustomer("Deniz", "Ak");
  addProduct("Vida", "871", 1, 1.2345, 0);
  Form19* w = returnInvoice();
  chooseCustomer(w, customer);
  // The steps of addByKeys are written out because the boxes have to be read between them.
  w->Check1->setChecked(false);
  scan(w, "871");
  EXPECT_EQ(w->Text28->text(), "1,2345");
  w->Text3->clear();
  type(w->Text3, "100");
  // A price first cut to 1,23 would give 123,00. All four decimals have to enter the product, and
  // only the result is shown with two.
  EXPECT_EQ(w->Text6->text(), "123,45");
  key(w, Qt::Key_F2);
  const QSqlRecord r = lastLine(w->documentNumber());
  EXPECT_DOUBLE_EQ(r.value("satışfiyat").toDouble(), 1.2345);
  EXPECT_DOUBLE_EQ(r.value("toplam").toDouble(), -123.45);
  EXPECT_DOUBLE_EQ(r.value("toplamsatış").toDouble(), -123.45);
  EXPECT_EQ(w->Label9->text(), "-123,45 YTL");
  // Worked out again from the line, it stays the same.
  select(w, 0);
  w->güncel();
  EXPECT_NEAR(lastLine(w->documentNumber()).value("toplamsatış").toDouble(), -123.45, 1e-9);
  EXPECT_EQ(w->Label9->text(), "-123,45 YTL");
}

// The box accepts typed text beyond its single entry "İade". F4 must refuse such a kind before it
// writes a row or opens a payment dialog.
TEST_F(ReturnWindowTest, SalesReturnLeavesOtherTypedKindsOpen) {
  Form19* w = returnOfTwoOil();
  const qint64 number = w->documentNumber();
  bool opened = false;
  // Records that it was called; the assignment also yields the true that it returns.
  payment::setOpener([&](DocumentWindow*, const QString&) { return opened = true; });
  w->Combo2->setEditText("Açık Hsp.");
  key(w, Qt::Key_F4);
  EXPECT_EQ(msgs_->lastText(), "Ödeme Şeklini Seçiniz");
  EXPECT_FALSE(opened);
  EXPECT_EQ(rows("acikhesap"), 0);
  EXPECT_EQ(rows("satışayrıntı"), 0);
  EXPECT_EQ(w->documentNumber(), number);
  EXPECT_EQ(lines(number), 1);
}

TEST_F(ReturnWindowTest, SalesReturnWhoseLedgerWriteFailsChangesNothing) {
  Form19* w = returnOfTwoOil();
  const qint64 number = w->documentNumber();
  w->Text23->setText("R-8");
  // The trigger makes SQLite refuse the ledger insert. RAISE(ABORT) undoes that one statement
  // only, so whatever F4 wrote before it has to be rolled back by the program for the checks below
  // to hold.
  db::exec("CREATE TRIGGER f BEFORE INSERT ON acikhesap BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
  key(w, Qt::Key_F4);
  EXPECT_EQ(lastLine(number).value("faturano").toString(), "?") << "no stamp";
  EXPECT_EQ(rows("satışayrıntı"), 0);
  EXPECT_EQ(rows("acikhesap"), 0);
  EXPECT_EQ(w->documentNumber(), number);
  EXPECT_EQ(db::counter("satışno", "satışkodu"), number);
}

// Three documents are open before the first is finished, and the sale is opened last. Totals held
// in common would give the returns the sale's figures instead of 2 × 11.80 and 1 × 11.80.
TEST_F(ReturnWindowTest, EachReturnKeepsItsOwnTotalsAfterAnotherSaleWindowOpens) {
  Form14* counter = counterReturn();
  const qint64 c = counter->documentNumber();
  addByKeys(counter, "869", "2");
  const qint64 customer = addCustomer("Deniz", "Ak");
  Form19* invoice = returnInvoice();
  const qint64 i = invoice->documentNumber();
  chooseCustomer(invoice, customer);
  addByKeys(invoice, "869", "1");
  Form3* sale = cashSale();
  addByKeys(sale, "869", "5");
  key(counter, Qt::Key_F4);
  key(invoice, Qt::Key_F4);
  EXPECT_DOUBLE_EQ(summaryOf(c).value("iskontosuztutar").toDouble(), -23.6);
  EXPECT_DOUBLE_EQ(summaryOf(i).value("iskontosuztutar").toDouble(), -11.8);
  EXPECT_EQ(counter->Label28->text(), "0,00 YTL");
}

// The question asked when a window holding lines is closed carries no icon in the purchase and
// return windows.
TEST_F(ReturnWindowTest, TheClosingQuestionShowsNoIcon) {
  // SetUp does not register the purchase windows, and they must be known before they can be opened
  // by name.
  purchasing::registerWindows();
  for (const char* name : {"Form2", "Form11", "Form15", "Form14", "Form19"}) {
    SCOPED_TRACE(name);
    QPointer<doc::DocumentFrame> w = open<doc::DocumentFrame>(QString::fromLatin1(name));
    ASSERT_FALSE(w.isNull());
    const doc::LineTable& t = w->policy().lines;
    // The windows may keep their lines in different tables, so the policy supplies table and key
    // column and the row is written directly, without typing.
    db::insert(t.table, {{t.key, w->documentNumber()}, {"stokkodu", tea_}, {"miktar", 1}});
    msgs_->clear();
    msgs_->answerNext(msg::Answer::No);
    key(w, Qt::Key_Escape);
    ASSERT_FALSE(msgs_->empty());
    // The closing question comes first. Answering No may bring up another message, so the last
    // call could be the wrong one to check.
    const msg::Call& question = msgs_->calls().front();
    EXPECT_EQ(question.text, "Değişiklikleri Kaydetmek İstermisiniz!");
    EXPECT_EQ(question.buttons, msg::Buttons::YesNoEscCancels);
    EXPECT_EQ(question.icon, msg::Icon::None);
    pump();
    // The pointer is null if closing has already deleted the window, and deleting null does
    // nothing.
    delete w.data();
  }
}
