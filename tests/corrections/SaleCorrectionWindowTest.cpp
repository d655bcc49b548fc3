/*
 * Drives the sale correction window, Form118, with key presses and typed text, then checks its
 * labels, the recorded messages and the database rows. Opening copies the stored sale into
 * satışdüzelt. F3 saves an edited line to that copy, F4 settles the copy back into satış and
 * satışayrıntı, F9 deletes the sale and F12 prints. Tests compare snapshot() with before_ to show
 * that the stored sale did not move. SQL that prepares a sale has to run before correction(),
 * because the window takes its copy while opening.
 */
#include <QDateEdit>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "SaleCorrectionFixture.h"
#include "corrections/StoredSale.h"
#include "payments/Instalments.h"
#include "payments/SettlementDialog.h"
#include "platform/ActiveRegister.h"
#include "reports/PrintWindow.h"
#include "reports/Windows.h"
#include "sales/Form114.h"
#include "sales/Form13.h"

// Opens sale 50, raises the quantity of its line from 2 to 3 with F3 and leaves with Escape. The
// working row and the labels follow the edit, while the stored sale, the product's price and the
// sale counter keep their values.
TEST_F(SaleCorrectionTest, OpensTheSaleOnItsWorkingCopyAndChangesOnlyTheCopy) {
  const qint64 counter = db::counter("satışno", "satışkodu");
  Form118* w = correction();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Satış Düzenleme");
  EXPECT_EQ(w->Label8->text(), "50");
  EXPECT_EQ(w->Text22->text(), QString::number(ahmet_));
  EXPECT_EQ(w->Text24->text(), "Ahmet Kaya");
  EXPECT_EQ(w->Text23->text(), "777");
  EXPECT_EQ(w->Combo2->currentText(), "Açık Hsp.");
  EXPECT_EQ(w->DTPicker1->date(), QDate(2024, 3, 5));
  EXPECT_EQ(w->Text9->text(), "6");
  EXPECT_EQ(w->Label9->text(), "230,00 YTL");
  // A row of sale 9 is already in the working table, and opening sale 50 must leave it there. The
  // copy is therefore kept apart by satışkodu and not by emptying the table.
  EXPECT_EQ(count("SELECT count(*) FROM satışdüzelt WHERE satışkodu = 9"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM satışdüzelt WHERE satışkodu = 50"), 1);

  select(w, 0);
  w->Text3->clear();
  type(w->Text3, "3");
  key(w, Qt::Key_F3);
  EXPECT_EQ(msgs_->lastText(), "Değişiklikler Kaydedildi");
  // 3 × 100 is 300, and 18 % tax adds 54, so the line totals 354. The label checked next shows 348
  // because the sale's discount of 6 comes off the total and not off the line.
  EXPECT_DOUBLE_EQ(row("SELECT toplamsatış FROM satışdüzelt WHERE satışkodu = 50").value(0).toDouble(), 354);
  EXPECT_EQ(w->Label9->text(), "348,00 YTL");
  EXPECT_EQ(snapshot(), before_) << "the stored sale is untouched";
  EXPECT_DOUBLE_EQ(row("SELECT satışfiyat FROM stokkart").value(0).toDouble(), 100);

  key(w, Qt::Key_Escape);
  pump();
  EXPECT_EQ(snapshot(), before_);
  // Correcting reuses the sale's own number, so opening and leaving the window must not use one up
  // from the counter.
  EXPECT_EQ(db::counter("satışno", "satışkodu"), counter);
}

// On an open-account sale F4 first opens the settlement dialog, Form71. Escape there writes
// nothing and returns to the correction, and F11 writes lines, summary and ledger together. The
// sale and invoice counters are read at the start because settling again must not draw new
// numbers.
TEST_F(SaleCorrectionTest, EscapeInTheDialogChangesNothingAndTheConfirmSettlesInOneStep) {
  const qint64 counter = db::counter("satışno", "satışkodu");
  const qint64 invoices = db::counter("faturano", "faturano");
  // The window may be destroyed when it closes, so it is held in a QPointer. That is why later
  // checks accept either a null pointer or a hidden window as closed.
  QPointer<Form118> w = correction();
  select(w, 0);
  w->Text3->clear();
  type(w->Text3, "3");
  key(w, Qt::Key_F3);

  key(w, Qt::Key_F4);
  auto* d = qobject_cast<SettlementDialog*>(windows::find("Form71"));
  ASSERT_NE(d, nullptr);
  QTest::keyClick(d, Qt::Key_Escape);
  pump();
  EXPECT_EQ(snapshot(), before_);
  // Leaving the dialog must not take the correction window with it. The next F4 is pressed on this
  // same window, with the edit still in its working copy.
  ASSERT_FALSE(w.isNull());
  EXPECT_TRUE(w->isVisible());

  key(w, Qt::Key_F4);
  d = qobject_cast<SettlementDialog*>(windows::find("Form71"));
  ASSERT_NE(d, nullptr);
  QTest::keyClick(d, Qt::Key_F11);
  pump();
  // The corrected line replaces the old one: one row with quantity 3, not a second row beside the
  // row with quantity 2.
  EXPECT_EQ(count("SELECT count(*) FROM satış WHERE satışkodu = 50"), 1);
  const QSqlRecord l = row("SELECT * FROM satış WHERE satışkodu = 50");
  EXPECT_DOUBLE_EQ(l.value("miktar").toDouble(), 3);
  EXPECT_EQ(l.value("faturano").toString(), "777");
  EXPECT_EQ(l.value("carino").toLongLong(), ahmet_);
  EXPECT_EQ(l.value("ayrıntı").toString(), "Açık Hsp.");
  EXPECT_EQ(count("SELECT count(*) FROM satışayrıntı WHERE satışkodu = 50"), 1);
  const QSqlRecord s = row("SELECT * FROM satışayrıntı WHERE satışkodu = 50");
  // The summary is worked out afresh from the copy: 300 plus 54 tax less the discount of 6 gives
  // 348. The ledger row checked below has to carry the same amount.
  EXPECT_DOUBLE_EQ(s.value("tutar").toDouble(), 348);
  EXPECT_DOUBLE_EQ(s.value("iskonto").toDouble(), 6);
  EXPECT_DOUBLE_EQ(s.value("kdvtoplam").toDouble(), 54);
  EXPECT_EQ(count("SELECT count(*) FROM acikhesap WHERE satisno = 50"), 1);
  EXPECT_DOUBLE_EQ(row("SELECT tutarı FROM acikhesap WHERE satisno = 50").value(0).toDouble(), 348);
  EXPECT_TRUE(w.isNull() || !w->isVisible()) << "the window closes";
  EXPECT_EQ(db::counter("satışno", "satışkodu"), counter);
  EXPECT_EQ(db::counter("faturano", "faturano"), invoices);
}

// The first F4 fails on purpose while the summary is being inserted, and the second succeeds once
// the trigger is gone. Between them the window must stay open, so that the user can simply try
// again.
TEST_F(SaleCorrectionTest, CashCorrectionWithoutCustomerWritesNoLedgerAndAFailedSummaryChangesNothing) {
  QPointer<Form118> w = correction();
  w->Combo2->setEditText("Peşin");
  // In SQLite, RAISE(ABORT) undoes only the failing statement. An unchanged snapshot therefore
  // shows that whatever the finish had written before this insert was rolled back too.
  db::exec("CREATE TRIGGER f BEFORE INSERT ON satışayrıntı BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
  key(w, Qt::Key_F4);
  pump();
  EXPECT_EQ(snapshot(), before_);
  ASSERT_FALSE(w.isNull());
  EXPECT_TRUE(w->isVisible());

  db::exec("DROP TRIGGER f");
  // With account 0 there is nobody to owe the amount, so the finish leaves no acikhesap row for
  // sale 50, while the lines and the summary both take the new payment kind.
  w->Text22->setText("0");
  key(w, Qt::Key_F4);
  pump();
  EXPECT_EQ(count("SELECT count(*) FROM acikhesap WHERE satisno = 50"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM satışayrıntı WHERE satışkodu = 50 AND ayrıntı = 'Peşin'"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM satış WHERE satışkodu = 50 AND ayrıntı = 'Peşin'"), 1);
  EXPECT_TRUE(w.isNull() || !w->isVisible());
}

// A cheque of this sale that is already marked as paid blocks the correction. F4 answers with a
// message, writes nothing and leaves the window open.
TEST_F(SaleCorrectionTest, HandledPapersRefuseTheCorrection) {
  db::insert("musteriçeki", {{"satisno", 50}, {"musterino", ahmet_}, {"tutarı", 100},
                             {"ayrıntı", "Çek Ödendi..."}});
  // Taken again after the cheque is inserted, so that the later comparison measures what F4 does
  // and not this preparation.
  before_ = snapshot();
  QPointer<Form118> w = correction();
  w->Combo2->setEditText("Peşin");
  key(w, Qt::Key_F4);
  pump();
  EXPECT_EQ(msgs_->lastText(), correction::kHandledSince);
  EXPECT_EQ(msgs_->lastTitle(), "Bilgi");
  EXPECT_EQ(snapshot(), before_);
  EXPECT_EQ(windows::find("Form71"), nullptr);
  ASSERT_FALSE(w.isNull());
  EXPECT_TRUE(w->isVisible());
}

// F9 is pressed three times on one window: without the right, with the right but answered No, and
// answered Yes. Only the last one deletes.
TEST_F(SaleCorrectionTest, DeletingTheSaleNeedsTheRightAndTheAnswerYes) {
  loginWithout({"faturaiptal"});
  QPointer<Form118> w = correction();
  key(w, Qt::Key_F9);
  EXPECT_EQ(msgs_->lastText(), "Yetkili Değilsiniz!");
  EXPECT_EQ(snapshot(), before_);
  // The login changes while the window stays open, so the right has to be looked up when F9 is
  // pressed and not remembered from the opening.
  session::login(1);
  msgs_->answerNext(msg::Answer::No);
  key(w, Qt::Key_F9);
  EXPECT_EQ(msgs_->lastText(), "Kayıt tamamiyle silinecektir! Eminmisiniz!");
  EXPECT_EQ(snapshot(), before_);
  msgs_->answerNext(msg::Answer::Yes);
  key(w, Qt::Key_F9);
  pump();
  EXPECT_TRUE(snapshot().isEmpty());
  // Deleting the sale removes its working rows as well, but just those of sale 50. The row of sale
  // 9 has to survive.
  EXPECT_EQ(count("SELECT count(*) FROM satışdüzelt WHERE satışkodu = 50"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM satışdüzelt WHERE satışkodu = 9"), 1);
  EXPECT_TRUE(w.isNull() || !w->isVisible());
}

// Only the summary row is marked as a return here, the lines keep their kind. The refusal
// therefore rests on satışayrıntı, and the caller gets a null window together with the message.
TEST_F(SaleCorrectionTest, AReturnIsNotOpened) {
  db::exec("UPDATE satışayrıntı SET ayrıntı = 'Peşin İade' WHERE satışkodu = 50");
  EXPECT_EQ(windows::show("Form118"), nullptr);
  EXPECT_EQ(msgs_->lastText(), correction::kReturnRefused);
  EXPECT_EQ(count("SELECT count(*) FROM satışdüzelt WHERE satışkodu = 9"), 1) << "the copy untouched";
}

// F12 writes the totals to yazsatışayrıntı and then offers the print choice, Form114. The line is
// edited first, so the printouts can be told apart from the stored sale: they must show quantity 3
// and not 2.
TEST_F(SaleCorrectionTest, PrintsTheWorkingCopyThroughThePrintChoice) {
  reports::registerWindows();
  Form118* w = correction();
  select(w, 0);
  w->Text3->clear();
  type(w->Text3, "3");
  key(w, Qt::Key_F3);
  ActiveRegister::aktifform = "Form3";  // a window registered since
  key(w, Qt::Key_F12);
  // F12 has to register the correction as the active window again, or the print would follow the
  // window that registered last.
  EXPECT_EQ(ActiveRegister::aktifform, "Form118");
  const QSqlRecord b = row("SELECT * FROM yazsatışayrıntı");
  EXPECT_DOUBLE_EQ(b.value("tutar").toDouble(), 348);
  EXPECT_DOUBLE_EQ(b.value("iskonto").toDouble(), 6);
  // The amount in words is built from the discounted total, 348, and the comparison includes the
  // trailing space.
  EXPECT_EQ(b.value("yalniz").toString(), "Yalnız ÜçYüzKırkSekiz YTL ");
  // Another correction's working rows, open in another copy of the program.
  db::insert("satışdüzelt", {{"satışkodu", 51}, {"ürünisim", "Simit"}, {"miktar", 4},
                             {"toplam", 8}, {"toplamsatış", 8.64}});
  // The receipt and the invoice both list the working copy of this sale as it stands.
  for (const bool invoiceOption : {false, true}) {
    const QString shown = invoiceOption ? "Form101" : "Form121";
    SCOPED_TRACE(shown.toStdString());
    // The first round uses the print choice already requested by the F12 above, so the key is
    // pressed again only for the invoice round.
    if (invoiceOption) key(w, Qt::Key_F12);
    QElapsedTimer t;
    t.start();
    while (!windows::find("Form114") && t.elapsed() < 1500) QTest::qWait(20);
    auto* choice = qobject_cast<Form114*>(windows::find("Form114"));
    ASSERT_NE(choice, nullptr);
    if (invoiceOption) QTest::mouseClick(choice->Option5, Qt::LeftButton);
    QTest::keyClick(choice, Qt::Key_F12);
    pump();
    auto* pw = windows::findAs<report::PrintWindow>(shown);
    ASSERT_NE(pw, nullptr);
    // The report text puts the quantity on the line after the product name, so this matches the
    // edited 3. Simit, checked next, belongs to sale 51 and would show up if the report read
    // satışdüzelt without regard to the sale.
    EXPECT_TRUE(pw->reportText().contains("Çay\n3")) << pw->reportText().toStdString();
    EXPECT_FALSE(pw->reportText().contains("Simit")) << pw->reportText().toStdString();
    pw->close();
    pump();
  }
}

TEST_F(SaleCorrectionTest, ACorrectedReceiptKeepsItsNumberAndGetsOneOnlyThroughTheDialog) {
  // A till receipt: no customer and no invoice number, while invoice 123 went to another sale.
  for (const char* table : {"satış", "satışayrıntı"})
    db::exec(QStringLiteral("UPDATE %1 SET ayrıntı = 'Peşin', carino = 0, faturano = NULL WHERE satışkodu = 50")
                 .arg(QString::fromUtf8(table)));
  db::exec("DELETE FROM acikhesap");
  db::insert("satışayrıntı", {{"satışkodu", 40}, {"ayrıntı", "Açık Hsp."}, {"faturano", "123"},
                              {"carino", ahmet_}, {"satistarihi", "2024-03-01"}});
  // The counter stands at 123, a number that sale 40 already carries. Filling the empty box from
  // the counter would put the same invoice number on two sales.
  db::setCounter("faturano", "faturano", 123);
  QPointer<Form118> w = correction();
  ASSERT_FALSE(w.isNull());
  EXPECT_EQ(w->Text22->text(), "0");
  EXPECT_EQ(w->Text23->text(), "") << "the counter is no number of this sale";
  w->Combo2->setEditText("Peşin");
  key(w, Qt::Key_F4);
  pump();
  ASSERT_TRUE(w.isNull() || !w->isVisible());
  EXPECT_EQ(row("SELECT faturano FROM satışayrıntı WHERE satışkodu = 50").value(0).toString(), "");
  // A missing number may be stored as NULL or as an empty text, and coalesce counts both as no
  // number.
  EXPECT_EQ(count("SELECT count(*) FROM satış WHERE satışkodu = 50 AND coalesce(faturano, '') = ''"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM satışayrıntı WHERE faturano = '123'"), 1) << "one invoice 123";
  EXPECT_EQ(db::counter("faturano", "faturano"), 123);

  // Opened again, the user gives it a number through the invoice-number dialog.
  w = correction();
  ASSERT_FALSE(w.isNull());
  EXPECT_EQ(w->Text23->text(), "");
  w->Command11->click();
  auto* d = windows::findAs<Form13>("Form13");
  ASSERT_TRUE(d);
  d->Text2->setText("124");
  // F4 in the number dialog hands the typed number to Text23 of the correction. It reaches the
  // database only when the correction itself is finished below.
  key(d->Text2, Qt::Key_F4);
  pump();
  EXPECT_EQ(w->Text23->text(), "124");
  w->Combo2->setEditText("Peşin");
  key(w, Qt::Key_F4);
  pump();
  EXPECT_EQ(row("SELECT faturano FROM satışayrıntı WHERE satışkodu = 50").value(0).toString(), "124");

  // A sale that has a number keeps it, with or without a customer.
  db::exec("UPDATE satışayrıntı SET faturano = '777' WHERE satışkodu = 50");
  // The update above touched only satışayrıntı, so the 777 expected in the box can only come from
  // the summary row.
  w = correction();
  ASSERT_FALSE(w.isNull());
  EXPECT_EQ(w->Text23->text(), "777");
}

// Adding a product must not ask for an invoice number when the receipt has none. After the finish
// both lines are stored without a number, and the counter stays at 123.
TEST_F(SaleCorrectionTest, AProductIsAddedToACorrectedReceiptWithoutGivingItANumber) {
  for (const char* table : {"satış", "satışayrıntı"})
    db::exec(QStringLiteral("UPDATE %1 SET ayrıntı = 'Peşin', carino = 0, faturano = NULL WHERE satışkodu = 50")
                 .arg(QString::fromUtf8(table)));
  db::exec("DELETE FROM acikhesap");
  db::setCounter("faturano", "faturano", 123);
  QPointer<Form118> w = correction();
  ASSERT_FALSE(w.isNull());
  ASSERT_EQ(w->Text23->text(), "");
  scan(w, "118");  // Enter in the barcode box adds the line
  EXPECT_EQ(messages("Farura numarasını giriniz!"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM satışdüzelt WHERE satışkodu = 50"), 2);
  w->Combo2->setEditText("Peşin");
  key(w, Qt::Key_F4);
  pump();
  EXPECT_EQ(count("SELECT count(*) FROM satış WHERE satışkodu = 50 AND coalesce(faturano, '') = ''"), 2);
  EXPECT_EQ(db::counter("faturano", "faturano"), 123);
}

TEST_F(SaleCorrectionTest, AnInstalmentOfAnotherSalePaidEarlyLeavesThisSaleFreeToDelete) {
  // Sale 49 split on 15.02, 15.03 and 15.04; its 15.04 instalment paid early; sale 50 then split
  // onto 15.04.
  const auto split = [&](qint64 sale, double debt, int count, const QDate& made) {
    // The debt is recorded first and then split by its id. A failed ASSERT inside the lambda
    // leaves only the lambda, not the test, so the row count checked further down also guards the
    // first split.
    const qint64 id = instalments::addDebt({ahmet_, made, debt, 0, count, sale});
    ASSERT_EQ(instalments::taksitböl(id, made), instalments::SplitResult::Split);
  };
  split(49, 300, 3, QDate(2024, 2, 1));
  db::exec("UPDATE taksit SET ödeme = 100, ödemebilgi = 'Ödendi...', tarih = '2024-02-10' "
           "WHERE vadetarihi = '2024-04-15'");
  // One instalment for the whole 230. It falls due on 15.04, the same day as the paid instalment
  // of sale 49 for the same customer, so a check by customer and date alone would wrongly take
  // sale 50 as handled.
  split(50, 230, 1, QDate(2024, 3, 20));
  const auto sale49 = rowsOf("SELECT * FROM taksit WHERE satışkodu = 49 OR id IN "
                             "(SELECT taksitid FROM taksitpayı WHERE borçid = "
                             "(SELECT id FROM taksit WHERE satışkodu = 49)) ORDER BY id");
  // Four rows: the debt row of sale 49, found by satışkodu, and its three instalments of 100,
  // found through their shares in taksitpayı.
  ASSERT_EQ(sale49.size(), 4u);
  QPointer<Form118> w = correction();
  msgs_->answerNext(msg::Answer::Yes);
  key(w, Qt::Key_F9);
  pump();
  EXPECT_NE(msgs_->lastText(), correction::kHandledSince);
  EXPECT_TRUE(snapshot().isEmpty()) << "sale 50 and its instalment debt are gone";
  // The one row left on this date is the paid instalment of sale 49. Two would mean that the
  // instalment of sale 50 stayed behind, none that the deletion took the wrong row along.
  EXPECT_EQ(count("SELECT count(*) FROM taksit WHERE vadetarihi = '2024-04-15'"), 1);
  EXPECT_EQ(rowsOf("SELECT * FROM taksit WHERE satışkodu = 49 OR id IN (SELECT taksitid FROM taksitpayı "
                   "WHERE borçid = (SELECT id FROM taksit WHERE satışkodu = 49)) ORDER BY id"),
            sale49)
      << "sale 49's rows untouched";
}

namespace {
// Looks for the window every 20 ms while qWait keeps the event loop running, since a window opened
// from a timer could not appear otherwise. Returns null when the time runs out, so callers have to
// check the result.
QWidget* waitForWindow(const QString& name, int ms = 1500) {
  QElapsedTimer t;
  t.start();
  while (!windows::find(name) && t.elapsed() < ms) QTest::qWait(20);
  return windows::find(name);
}
// Sends the move straight to the widget, so the result does not depend on where the real mouse
// pointer is. The handlers have run by the time this returns.
void moveOver(QWidget* over) {
  QMouseEvent e(QEvent::MouseMove, QPointF(1, 1), over->mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(over, &e);
}
// A click on a line of the grid, as the user selects it.
void clickLine(doc::DocumentFrame* w, int row) {
  // visualRect gives viewport coordinates, which is why the click goes to the viewport and not to
  // the grid itself.
  const QRect r = w->DataGrid5->visualRect(w->DataGrid5->model()->index(row, 2));
  QTest::mouseClick(w->DataGrid5->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}
}  // namespace

// With a correction opened after the invoice, the invoice's F12 still prints the invoice: its
// receipt and its invoice list its own lines, not the correction's working copy.
TEST_F(SaleCorrectionTest, TheInvoicePrintsItsOwnLinesWhenACorrectionOpenedAfterIt) {
  reports::registerWindows();
  addProduct("Simit", "s1", 1, 2.5, 8);
  Form12* invoiceWindow = invoice();
  chooseCustomer(invoiceWindow, ahmet_);
  scan(invoiceWindow, "s1");
  ASSERT_EQ(lines(invoiceWindow->documentNumber()), 1);
  ASSERT_NE(correction(), nullptr);
  // Makes sure the correction is now the registered window. Without that, printing the right lines
  // below would prove nothing about the invoice using its own.
  ASSERT_EQ(ActiveRegister::aktifform, "Form118");
  struct Case {
    bool invoiceOption;
    const char* window;
  };
  // The receipt of an invoice opens as Form115, that of a correction as Form121. The check for
  // Form121 further down catches a print that followed the active window instead of the one F12
  // was pressed in.
  for (const Case c : {Case{false, "Form115"}, Case{true, "Form101"}}) {
    SCOPED_TRACE(c.window);
    key(invoiceWindow->Text1, Qt::Key_F12);
    auto* choice = qobject_cast<Form114*>(waitForWindow("Form114", 800));
    ASSERT_NE(choice, nullptr);
    if (c.invoiceOption) QTest::mouseClick(choice->Option5, Qt::LeftButton);
    key(choice, Qt::Key_F12);
    pump();
    auto* pw = qobject_cast<report::PrintWindow*>(waitForWindow(QString::fromLatin1(c.window)));
    ASSERT_NE(pw, nullptr);
    EXPECT_TRUE(pw->reportText().contains("Simit")) << pw->reportText().toStdString();
    EXPECT_FALSE(pw->reportText().contains("Çay")) << pw->reportText().toStdString();
    EXPECT_EQ(windows::find("Form121"), nullptr);
    delete pw;
  }
}

// Selecting a line loads its quantity and both discounts, so F3 keeps the discount: the 2 × 100
// line with 10 % off shows 212,40 and is stored as 212,40.
TEST_F(SaleCorrectionTest, SelectingALineLoadsItsDiscountsAndF3KeepsThem) {
  db::exec("UPDATE satış SET iskonto1 = 10, toplam = 180, kdvtutar = 32.4, toplamsatış = 212.4 "
           "WHERE satışkodu = 50");
  Form118* w = correction();
  ASSERT_NE(w, nullptr);
  // A leftover value is put in the second discount first. If selecting the line skipped a stored
  // discount of 0, the 5 would stay in the box and F3 would save it.
  w->Text21->setText("5");
  clickLine(w, 0);
  EXPECT_EQ(w->Text3->text(), "2");
  EXPECT_EQ(w->Text20->text(), "10");
  EXPECT_EQ(w->Text21->text(), "0");
  EXPECT_EQ(w->Label19->text(), "212,40 YTL");
  key(w, Qt::Key_F3);
  EXPECT_EQ(msgs_->lastText(), "Değişiklikler Kaydedildi");
  const QSqlRecord l = row("SELECT * FROM satışdüzelt WHERE satışkodu = 50");
  EXPECT_DOUBLE_EQ(l.value("iskonto1").toDouble(), 10);
  EXPECT_DOUBLE_EQ(l.value("iskonto2").toDouble(), 0);
  EXPECT_DOUBLE_EQ(l.value("toplamsatış").toDouble(), 212.4);
}

// A comma typed first waits for its digits, so that ",5" is half a unit.
TEST_F(SaleCorrectionTest, ACommaAndFiveIsHalfAUnit) {
  Form118* w = correction();
  clickLine(w, 0);
  w->Text3->setFocus();
  w->Text3->selectAll();
  key(w->Text3, Qt::Key_Backspace);
  // Cleared after the box is emptied, so that only a notice raised by the comma itself can fail
  // the next check.
  msgs_->clear();
  type(w->Text3, ",");
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  EXPECT_EQ(w->Text3->text(), ",");
  type(w->Text3, "5");
  EXPECT_EQ(w->Text3->text(), ",5");
  // 0,5 × 100 is 50, and 18 % tax makes it 59.
  EXPECT_EQ(w->Label19->text(), "59,00 YTL");
  key(w, Qt::Key_F3);
  EXPECT_DOUBLE_EQ(row("SELECT miktar FROM satışdüzelt WHERE satışkodu = 50").value(0).toDouble(), 0.5);
}

// The price history re-arms on a move over the line grid, and opens for the account "0" (a sale
// without a customer); only an empty account number keeps it shut.
TEST_F(SaleCorrectionTest, ThePriceHistoryOpensForAccountZeroAndAMoveOverTheLinesReArmsIt) {
  // A sale without a customer: neither its summary row nor its lines name one.
  db::exec("UPDATE satışayrıntı SET carino = 0 WHERE satışkodu = 50");
  db::exec("UPDATE satış SET carino = NULL WHERE satışkodu = 50");
  // An earlier sale of the same product under account 0, which gives the price history something
  // to list.
  db::insert("satış", {{"satışkodu", 40}, {"stokkodu", tea_}, {"carino", 0}, {"miktar", 1},
                       {"satıştarihi", "2024-01-01"}, {"ürünisim", "Çay"}, {"satışfiyat", 95},
                       {"iskonto1", 0}, {"iskonto2", 0}});
  Form118* w = correction();
  ASSERT_EQ(w->Text22->text(), "0");
  doc::PricePopup* popup = w->priceHistory();
  ASSERT_NE(popup, nullptr);
  w->Check1->setChecked(false);
  scan(w, "118");
  moveOver(w->Label29);
  ASSERT_TRUE(popup->frame()->isVisibleTo(w));
  EXPECT_EQ(popup->grid()->model()->rowCount(), 1);
  // Moving over the lines hides the popup and re-arms it, so the next move over the label can open
  // it a second time.
  moveOver(w->DataGrid5->viewport());
  EXPECT_FALSE(popup->frame()->isVisibleTo(w));
  moveOver(w->Label29);
  EXPECT_TRUE(popup->frame()->isVisibleTo(w));
}

// F12 with the discount box emptied: the box takes "0" and its change handling runs (here the
// profit warning of a line sold below cost) before the buffer is written.
TEST_F(SaleCorrectionTest, F12SetsAnEmptyDiscountToZeroBeforeTheBufferIsWritten) {
  reports::registerWindows();
  // The cost of 150 lies above the price of 100, so the two units lose 100 before any discount. It
  // is set before the window opens, so that the working copy takes it over.
  db::exec("UPDATE satış SET alışfiyat = 150 WHERE satışkodu = 50");
  Form118* w = correction();
  w->Text9->setFocus();
  w->Text9->selectAll();
  key(w->Text9, Qt::Key_Backspace);
  ASSERT_EQ(w->Text9->text(), "");
  // Drops whatever emptying the box may have raised, so the single warning counted below belongs
  // to F12.
  msgs_->clear();
  key(w, Qt::Key_F12);
  EXPECT_EQ(w->Text9->text(), "0");
  EXPECT_EQ(messages("Yaptığınız İskonto Bu Satıştaki Karınızdan Daha Fazladır.İskonto Tutarını "
                     "Düşürmeniz Önerilir Aksi taktirde Bu Satıştan zarar Etmiş olacaksınız!"),
            1);
  // 200 plus 36 tax with nothing taken off. Had the old discount of 6 still counted, this would be
  // 230.
  EXPECT_EQ(w->Label9->text(), "236,00 YTL");
  const QSqlRecord b = row("SELECT * FROM yazsatışayrıntı");
  EXPECT_DOUBLE_EQ(b.value("iskonto").toDouble(), 0);
  EXPECT_DOUBLE_EQ(b.value("tutar").toDouble(), 236);
  // F12 also brings up the print choice a little later. It is waited for and deleted here so that
  // it does not outlive the test.
  if (QWidget* choice = waitForWindow("Form114", 800)) delete choice;
}

// A correction that takes the sale below its cost stores the loss with its sign.
TEST_F(SaleCorrectionTest, ACorrectionBelowCostStoresItsLoss) {
  QPointer<Form118> w = correction();
  select(w, 0);
  w->Text20->setText("50");
  key(w, Qt::Key_F3);
  EXPECT_EQ(msgs_->lastText(), "Değişiklikler Kaydedildi");
  w->Combo2->setEditText("Peşin");
  w->Text22->setText("0");
  // With the sale discount at zero the stored total is the line alone: 100 plus 18 tax gives 118.
  w->Text9->setText("0");
  key(w, Qt::Key_F4);
  pump();
  // 2 × 100 less 50 % is 100, at a cost of 2 × 80.
  EXPECT_DOUBLE_EQ(row("SELECT iskontosuzkar FROM satışayrıntı WHERE satışkodu = 50").value(0).toDouble(), -60);
  EXPECT_DOUBLE_EQ(row("SELECT tutar FROM satışayrıntı WHERE satışkodu = 50").value(0).toDouble(), 118);
}

// Two copies of the program on one file, each correcting its own sale: opening the second
// leaves the first one's working rows alone, and each finishes whole.
TEST_F(SaleCorrectionTest, TwoCorrectionsOpenOnOneFileEachFinishWhole) {
  db::insert("satış", {{"satışkodu", 51}, {"stokkodu", tea_}, {"barkod", "118"},
                       {"ürünisim", "Çay"}, {"birim", "Adet"}, {"kdv", 18}, {"satışfiyat", 100},
                       {"alışfiyat", 80}, {"miktar", 1}, {"iskonto1", 0}, {"iskonto2", 0},
                       {"toplam", 100}, {"kdvtutar", 18}, {"toplamsatış", 118},
                       {"satıştarihi", "2024-03-06"}, {"ayrıntı", "Peşin"}, {"carino", 0}});
  db::insert("satışayrıntı", {{"satışkodu", 51}, {"toplam", 100}, {"kdvtoplam", 18},
                              {"ayrıntı", "Peşin"}, {"satistarihi", "2024-03-06"}, {"iskonto", 0},
                              {"tutar", 118}, {"iskontosuztutar", 118}, {"carino", 0}});
  QPointer<Form118> a = correction();
  ASSERT_EQ(a->Label8->text(), "50");
  // The other copy opens sale 51 on the same file.
  db::exec("UPDATE düzeltno SET satisno = 51");
  // The window takes its sale number from düzeltno when it is constructed. The first window has
  // read 50 already and must keep it, although the table now says 51.
  QPointer<Form118> b = new Form118;
  opened_.push_back(b.data());
  ASSERT_EQ(b->Label8->text(), "51");
  EXPECT_EQ(count("SELECT count(*) FROM satışdüzelt WHERE satışkodu = 50"), 1);

  // A adds a line and finishes in cash.
  scan(a, "118");
  ASSERT_EQ(a->DataGrid5->model()->rowCount(), 2);
  a->Combo2->setEditText("Peşin");
  msgs_->clear();
  key(a, Qt::Key_F4);
  pump();
  EXPECT_EQ(messages("Zaten Kayıt Eklememişsiniz!"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM satış WHERE satışkodu = 50 AND ayrıntı = 'Peşin'"), 2);
  // The two units of the old line and the scanned one make 3. The discount of 6 still applies,
  // which gives the 348 checked next.
  EXPECT_DOUBLE_EQ(row("SELECT total(miktar) FROM satış WHERE satışkodu = 50").value(0).toDouble(), 3);
  EXPECT_DOUBLE_EQ(row("SELECT tutar FROM satışayrıntı WHERE satışkodu = 50").value(0).toDouble(), 348);

  // B changes its line and finishes in cash.
  ASSERT_FALSE(b.isNull());
  // Finishing the first correction must clear away only its own working rows. If it emptied the
  // table, this window would have nothing left to settle.
  ASSERT_EQ(b->DataGrid5->model()->rowCount(), 1);
  select(b, 0);
  b->Text3->clear();
  type(b->Text3, "2");
  key(b, Qt::Key_F3);
  b->Combo2->setEditText("Peşin");
  msgs_->clear();
  key(b, Qt::Key_F4);
  pump();
  EXPECT_EQ(messages("Zaten Kayıt Eklememişsiniz!"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM satış WHERE satışkodu = 51"), 1);
  EXPECT_DOUBLE_EQ(row("SELECT miktar FROM satış WHERE satışkodu = 51").value(0).toDouble(), 2);
  // Sale 51 has no discount, so two units come to 200 plus 36 tax.
  EXPECT_DOUBLE_EQ(row("SELECT tutar FROM satışayrıntı WHERE satışkodu = 51").value(0).toDouble(), 236);
  EXPECT_EQ(count("SELECT count(*) FROM satış WHERE satışkodu = 50"), 2) << "A's sale untouched";
}
