/*
 * Runs the purchase return window from end to end: lines go in by keys, are changed, printed and
 * finished, and the tests then read the database tables directly. The signs are the heart of it.
 * Boxes and prices show positive values, the stored lines and the summary are negative, and the
 * ledger row is positive because the supplier now owes the money. The window takes its document
 * and invoice numbers from two counters when it opens, and F4 writes ledger, summary and invoice
 * stamp together or not at all.
 */
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>

#include "../purchasing/PurchaseWindowFixture.h"
#include "documents/LineMath.h"
#include "platform/ActiveRegister.h"
#include "reports/PrintWindow.h"
#include "reports/Windows.h"
#include "returns/Form15.h"
#include "returns/Form16.h"
#include "returns/Windows.h"

namespace {
// Goods sent back to a supplier: negative lines in `stokgiriş`, one ledger row that makes the
// supplier owe the shop, a signed summary row.
class PurchaseReturn : public PurchaseWindowTest {
 protected:
  // The counters hold the last number used, so the window opens with 11 and 41. The tea costs 60,
  // sells at 80 and carries 18 % VAT; the amounts expected below all follow from these figures.
  void SetUp() override {
    PurchaseWindowTest::SetUp();
    returns::registerWindows();
    reports::registerWindows();
    db::setCounter("girisno", "alışkodu", 10);
    db::setCounter("faturano", "faturano", 40);
    tea_ = addProduct("Çay 1 kg", "869", 60, 80, 18);
    supplier_ = addCustomer("Yıldız", "Toptan");
  }
  // The dialog and the print window can outlive the test that opened them. They are deleted here,
  // before the base class tears down what they may still use.
  void TearDown() override {
    for (const char* name : {"Form16", "Form102"})
      if (QWidget* w = windows::find(QString::fromLatin1(name))) delete w;
    PurchaseWindowTest::TearDown();
  }
  Form15* purchaseReturn() { return open<Form15>("Form15"); }
  // A return with the supplier chosen and `qty` of tea at 10 % off, entered by keys.
  Form15* returnOf(const QString& qty) {
    Form15* w = purchaseReturn();
    chooseSupplier(w, supplier_);
    load(w, "869");
    enterLine(w, qty, "10", "0");
    // F2 stores the line that the boxes describe; until then nothing of it is in `stokgiriş`.
    key(w, Qt::Key_F2);
    return w;
  }
  // Gives the newest line of the document, as the highest id comes first. With a single line it is
  // simply that line, reread after each change.
  static QSqlRecord line(qint64 number) {
    return db::row("SELECT * FROM stokgiriş WHERE alışkodu = ? ORDER BY id DESC", {number});
  }
  static int rows(const char* table) {
    return db::scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromUtf8(table))).toInt();
  }
  double stock() const {
    return db::scalar("SELECT miktar FROM miktar WHERE stokkodu = ?", {tea_}).toDouble();
  }
  // SQLite's total() gives 0.0 where sum() would give NULL. The return's row leaves `ödeme` null,
  // and with sum() the whole difference would become null.
  double balance() const {
    return db::scalar("SELECT total(tutarı) - total(ödeme) FROM acikhesap WHERE musterino = ?",
                      {supplier_})
        .toDouble();
  }
  // Polls with qWait so that the event loop runs and a delayed window gets its chance to open.
  // Returns null when the time is up, so callers must check the result.
  static QWidget* waitFor(const QString& name, int ms = 1500) {
    QElapsedTimer t;
    t.start();
    while (!windows::find(name) && t.elapsed() < ms) QTest::qWait(20);
    return windows::find(name);
  }

  qint64 tea_ = 0, supplier_ = 0;
};

TEST_F(PurchaseReturn, OpensWithTheNextNumbersAndHidingTakesNone) {
  Form15* w = purchaseReturn();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "İade Faturası (Stok İade) (Alış Faturası iade)");
  EXPECT_EQ(ActiveRegister::aktifform, "Form15");
  EXPECT_EQ(w->Label8->text(), "11");
  EXPECT_EQ(w->Text23->text(), "41");
  EXPECT_FALSE(w->Text23->isReadOnly());
  EXPECT_TRUE(w->Text27->isReadOnly());
  EXPECT_TRUE(w->Text28->isReadOnly());
  EXPECT_EQ(w->Combo2->currentText(), "İade");
  ASSERT_TRUE(w->Command11);
  EXPECT_EQ(w->Command11->text(), "...");

  // Showing a hidden window has to bring back the same instance. A second one would take new
  // numbers and move the counters past 11 and 41.
  w->hide();
  EXPECT_EQ(windows::show("Form15"), w);
  EXPECT_EQ(db::counter("girisno", "alışkodu"), 11);
  EXPECT_EQ(db::counter("faturano", "faturano"), 41);
}

TEST_F(PurchaseReturn, LinesAreStoredNegativeAtPositivePrices) {
  Form15* w = purchaseReturn();
  chooseSupplier(w, supplier_);
  load(w, "869");
  EXPECT_EQ(w->Text27->text(), "60,00");
  EXPECT_EQ(w->Text28->text(), "80,00");
  enterLine(w, "2", "10", "0");
  // 2 x 60 = 120, less 10 % is 108,00; 18 % VAT on that is 19,44, together 127,44. The labels stay
  // positive while the line is being entered; the sign comes in when it is stored.
  EXPECT_EQ(w->Label23->text(), "108,00 YTL");
  EXPECT_EQ(w->Label22->text(), "19,44 YTL");
  EXPECT_EQ(w->Label19->text(), "127,44 YTL");
  key(w, Qt::Key_F2);
  const qint64 n = w->documentNumber();
  QSqlRecord r = line(n);
  EXPECT_DOUBLE_EQ(r.value("miktar").toDouble(), -2);
  EXPECT_DOUBLE_EQ(r.value("toplam").toDouble(), -108);
  EXPECT_DOUBLE_EQ(r.value("kdvtutar").toDouble(), -19.44);
  EXPECT_DOUBLE_EQ(r.value("toplamalış").toDouble(), -127.44);
  EXPECT_DOUBLE_EQ(r.value("alışfiyat").toDouble(), 60);
  EXPECT_DOUBLE_EQ(r.value("satışfiyat").toDouble(), 80);
  EXPECT_DOUBLE_EQ(r.value("iskonto1").toDouble(), 10);
  EXPECT_EQ(r.value("ayrıntı").toString(), "İade");
  EXPECT_EQ(r.value("faturano").toString(), "41");
  // Nothing had been bought before, so sending two back takes the stock from 0 to -2.
  EXPECT_DOUBLE_EQ(stock(), -2);

  // F3 to 3: new negatives, the discount as typed, the card untouched.
  select(w, 0);
  // The box shows the quantity without its sign although -2 is stored, so the user always edits a
  // positive number.
  EXPECT_EQ(w->Text3->text(), "2");
  w->Text3->clear();
  type(w->Text3, "3");
  key(w, Qt::Key_F3);
  r = line(n);
  EXPECT_DOUBLE_EQ(r.value("miktar").toDouble(), -3);
  // -3 x 60 x 0.9 = -162: worked out afresh from the new quantity, not scaled from the old amount
  // by hand.
  EXPECT_DOUBLE_EQ(r.value("toplam").toDouble(), -162);
  EXPECT_DOUBLE_EQ(r.value("iskonto1").toDouble(), 10);
  EXPECT_DOUBLE_EQ(cardPrice(tea_), 60);
  EXPECT_DOUBLE_EQ(cardPrice(tea_, "satışfiyat"), 80);

  // A quantity typed into the grid is stored negative and worked out unrounded.
  db::exec("UPDATE stokgiriş SET alışfiyat = 60.125 WHERE alışkodu = ?", {n});
  // The price was changed behind the window's back, so the lines are reread before the grid is
  // edited.
  w->engine().refreshLines();
  const QModelIndex cell = w->DataGrid5->model()->index(0, 2);
  w->DataGrid5->setCurrentIndex(cell);
  w->DataGrid5->edit(cell);
  // Qt item views parent an open cell editor to the viewport, which is where it can be found.
  auto* editor = w->DataGrid5->viewport()->findChild<QLineEdit*>();
  ASSERT_TRUE(editor);
  editor->selectAll();
  type(editor, "4");
  key(editor, Qt::Key_Return);
  pump();
  r = line(n);
  EXPECT_DOUBLE_EQ(r.value("miktar").toDouble(), -4);
  EXPECT_DOUBLE_EQ(r.value("toplam").toDouble(), -4 * 60.125 * 0.9);
  // -4 x 60.125 x 0.9 = -216.45, and with VAT -255.411. An amount rounded to two places would be
  // -255.41 and fail here.
  EXPECT_DOUBLE_EQ(r.value("toplamalış").toDouble(), -4 * 60.125 * 0.9 * 1.18);
  EXPECT_DOUBLE_EQ(stock(), -4);
}

TEST_F(PurchaseReturn, PrintsSignedAndFinishesOnTheSuppliersAccount) {
  Form15* w = returnOf("2");
  const qint64 n = w->documentNumber();
  w->Text9->setText("10");
  // The discount is subtracted from a total that is already negative: -127,44 - 10 = -137,44. It
  // therefore makes the amount larger, not smaller.
  EXPECT_EQ(w->Label9->text(), "-137,44 YTL");
  EXPECT_EQ(w->Label37->text(), "Yalnız YüzOtuzYedi YTL KırkDört YKr ");
  EXPECT_TRUE(msgs_->empty()) << "10 is below the profit of the goods";

  // F12 fills `yazsatışayrıntı` for the report with the signed figures, while the discount stays
  // positive as typed. The document itself is still open afterwards, and F4 below finishes it
  // under the same number.
  key(w, Qt::Key_F12);
  const QSqlRecord b = db::row("SELECT * FROM yazsatışayrıntı");
  EXPECT_EQ(b.value("satışkodu").toLongLong(), n);
  EXPECT_DOUBLE_EQ(b.value("tutar").toDouble(), -137.44);
  EXPECT_DOUBLE_EQ(b.value("iskontosuztutar").toDouble(), -127.44);
  EXPECT_DOUBLE_EQ(b.value("toplam").toDouble(), -108);
  EXPECT_DOUBLE_EQ(b.value("iskonto").toDouble(), 10);
  EXPECT_EQ(b.value("faturano").toString(), "41");
  EXPECT_EQ(b.value("carino").toLongLong(), supplier_);
  EXPECT_EQ(b.value("yalniz").toString(), "Yalnız YüzOtuzYedi YTL KırkDört YKr ");
  EXPECT_FALSE(windows::find("Form102")) << "the print window follows after its delay";
  auto* pw = qobject_cast<report::PrintWindow*>(waitFor("Form102"));
  ASSERT_TRUE(pw);
  EXPECT_TRUE(pw->reportText().contains("Çay 1 kg\n-2")) << pw->reportText().toStdString();
  EXPECT_TRUE(pw->reportText().contains("-137,44 YTL"));
  EXPECT_TRUE(pw->reportText().contains("Yalnız YüzOtuzYedi YTL KırkDört YKr"));

  key(w, Qt::Key_F4);
  const QSqlRecord a = db::row("SELECT * FROM acikhesap");
  EXPECT_EQ(rows("acikhesap"), 1);
  // The ledger takes the size of the amount: +137.44 in `tutarı` with no payment raises the
  // supplier's balance. The summary row below keeps -137.44 for the same document.
  EXPECT_DOUBLE_EQ(a.value("tutarı").toDouble(), 137.44);
  EXPECT_TRUE(a.value("ödeme").isNull());
  EXPECT_EQ(a.value("ayrıntı").toString(), "İade");
  EXPECT_EQ(a.value("aciklama").toString(), "Alış iade");
  EXPECT_EQ(a.value("girisno").toLongLong(), n);
  EXPECT_TRUE(a.value("satisno").isNull());
  EXPECT_EQ(a.value("faturano").toString(), "41");
  EXPECT_DOUBLE_EQ(balance(), 137.44);
  const QSqlRecord s = db::row("SELECT * FROM stokgirişayrıntı WHERE girişkodu = ?", {n});
  EXPECT_DOUBLE_EQ(s.value("tutar").toDouble(), -137.44);
  EXPECT_DOUBLE_EQ(s.value("iskonto").toDouble(), 10);
  EXPECT_DOUBLE_EQ(s.value("iskontosuztutar").toDouble(), -127.44);
  EXPECT_DOUBLE_EQ(s.value("toplam").toDouble(), -108);
  EXPECT_EQ(s.value("carino").toLongLong(), supplier_);
  EXPECT_EQ(line(n).value("ayrıntı").toString(), "İade");
  // After the finish the window is ready for the next return: a new document number, but empty
  // supplier and invoice boxes. The invoice number is not counted on by itself; it has to be set
  // anew.
  EXPECT_EQ(w->Label8->text(), QString::number(n + 1));
  for (QLineEdit* b : {w->Text22, w->Text23, w->Text24, w->Text25, w->Text26})
    EXPECT_TRUE(b->text().isEmpty()) << b->objectName().toStdString();
  EXPECT_TRUE(w->Text27->text().isEmpty());
  EXPECT_EQ(db::counter("faturano", "faturano"), 41) << "the invoice counter stays";
}

TEST_F(PurchaseReturn, InvoiceNumberDialogSetsTheNumberOfTheOpenReturn) {
  Form15* w = returnOf("1");
  w->Command11->click();
  auto* d = windows::findAs<Form16>("Form16");
  ASSERT_TRUE(d);
  d->Text2->clear();
  key(d->Text2, Qt::Key_Return);
  EXPECT_EQ(msgs_->lastText(), "Bpş Giriş");
  EXPECT_EQ(msgs_->lastTitle(), "Hata");
  type(d->Text2, "12,5");
  // The box takes digits only, so the comma is dropped while typing and 12,5 becomes 125.
  EXPECT_EQ(d->Text2->text(), "125");
  // It serves this window whatever window was named last.
  ActiveRegister::aktifform = QStringLiteral("Form11");
  QPointer<Form16> p(d);
  key(d->Text2, Qt::Key_Return);
  pump();
  EXPECT_TRUE(p.isNull());
  EXPECT_EQ(db::counter("faturano", "faturano"), 125);
  EXPECT_EQ(w->Text23->text(), "125");

  // The number is kept before F4, because the finish moves the window on to the next document.
  const qint64 n = w->documentNumber();
  key(w, Qt::Key_F4);
  EXPECT_EQ(db::scalar("SELECT faturano FROM stokgirişayrıntı WHERE girişkodu = ?", {n}).toString(),
            "125");
  // The line was stored while the number was still 41; the finish stamps it with the one set
  // since.
  EXPECT_EQ(line(n).value("faturano").toString(), "125");

  // The next return needs its own number.
  chooseSupplier(w, supplier_);
  load(w, "869");
  enterLine(w, "1", "0", "0");
  key(w, Qt::Key_F2);
  // The finish left the invoice box empty, so F2 refuses the line and stores nothing until a
  // number is given.
  EXPECT_EQ(msgs_->lastText(), "Farura numarasını giriniz!");
  EXPECT_EQ(msgs_->lastTitle(), "Fatura Eksik giriş");
  EXPECT_EQ(purchaseLines(w->documentNumber()), 0);
}

// Without this right the lines can be dropped neither by F9 nor by leaving with Esc. Finishing
// needs no such right, so F4 remains the way out.
TEST_F(PurchaseReturn, WithoutTheCancelRightTheReturnStaysToBeFinished) {
  loginWithout({"faturaiptal"});
  Form15* w = returnOf("2");
  const qint64 n = w->documentNumber();
  key(w, Qt::Key_F9);
  EXPECT_EQ(msgs_->lastText(), "Yetkili Değilsiniz!");
  EXPECT_EQ(msgs_->lastTitle(), "Engelleme");
  EXPECT_EQ(purchaseLines(n), 1);

  // The answer is queued beforehand, since a question would come up while the key press is still
  // being handled.
  msgs_->answerNext(msg::Answer::No);
  QPointer<Form15> p(w);
  key(w, Qt::Key_Escape);
  pump();
  ASSERT_FALSE(p.isNull());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(msgs_->lastText(), "Yetkili Değilsiniz!");
  EXPECT_EQ(purchaseLines(n), 1);
  EXPECT_EQ(rows("stokgirişayrıntı"), 0);

  key(w, Qt::Key_F4);
  EXPECT_EQ(rows("stokgirişayrıntı"), 1);
  EXPECT_EQ(rows("acikhesap"), 1);
}

TEST_F(PurchaseReturn, OnlyIadeSettles) {
  Form15* w = returnOf("2");
  const qint64 n = w->documentNumber();
  bool dialog = false;
  // Stands in for the payment dialog and only notes that it was called, so the test can prove that
  // no refused kind gets that far.
  payment::setOpener([&](DocumentWindow*, const QString&) { return dialog = true; });
  w->Combo2->setEditText("Seçiniz");
  key(w, Qt::Key_F4);
  EXPECT_EQ(msgs_->lastText(), "Ödeme Şeklini Seçiniz");
  EXPECT_TRUE(msgs_->lastTitle().isEmpty());
  // The purchase kinds are none of a return's: refused as any other text.
  for (const char* kind : {"Açık Hsp.", "Çek - Senet", "Peşin", "Depodaki Eski Stok"}) {
    // Without clearing, the message of the round before would satisfy the check for this one.
    msgs_->clear();
    w->Combo2->setEditText(QString::fromUtf8(kind));
    key(w, Qt::Key_F4);
    EXPECT_EQ(msgs_->lastText(), "Ödeme Şeklini Seçiniz") << kind;
  }
  EXPECT_FALSE(dialog);
  EXPECT_EQ(rows("acikhesap"), 0);
  EXPECT_EQ(rows("stokgirişayrıntı"), 0);
  EXPECT_EQ(line(n).value("ayrıntı").toString(), "İade");
  EXPECT_EQ(w->documentNumber(), n);

  // F9 empties the lines and keeps the number, the supplier and the invoice number.
  key(w, Qt::Key_F9);
  EXPECT_EQ(purchaseLines(n), 0);
  EXPECT_EQ(w->documentNumber(), n);
  EXPECT_EQ(w->Text22->text(), QString::number(supplier_));
  EXPECT_EQ(w->Text23->text(), "41");
}

TEST_F(PurchaseReturn, ADiscountAboveTheProfitOfTheGoodsIsWarnedOf) {
  Form15* w = returnOf("2");  // the goods had made 2 x 20 x 1,18 = 47,20
  // 47 lies just under the profit of 47,20 and 48 just over it. The warning only informs: the
  // discount stays in the box and counts, giving -127,44 - 48 = -175,44.
  w->Text9->setText("47");
  EXPECT_TRUE(msgs_->empty());
  w->Text9->setText("48");
  EXPECT_EQ(msgs_->lastTitle(), "Dikkat");
  EXPECT_EQ(w->Text9->text(), "48");
  EXPECT_EQ(w->Label9->text(), "-175,44 YTL");
}

TEST_F(PurchaseReturn, AFailedFinishWritesNothing) {
  Form15* w = returnOf("2");
  const qint64 n = w->documentNumber();
  // 77 differs from the 41 stored with the line, so a stamp that survived the failure would show.
  w->Text23->setText("77");
  // The trigger makes the summary insert fail in the middle of the finish. Anything written by
  // then has to be rolled back, and the window has to keep its number and its boxes so that the
  // user can try again.
  db::exec("CREATE TRIGGER f BEFORE INSERT ON stokgirişayrıntı BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
  key(w, Qt::Key_F4);
  EXPECT_EQ(line(n).value("faturano").toString(), "41") << "no stamp";
  EXPECT_EQ(rows("acikhesap"), 0);
  EXPECT_EQ(rows("stokgirişayrıntı"), 0);
  EXPECT_EQ(w->documentNumber(), n);
  EXPECT_EQ(db::counter("girisno", "alışkodu"), n);
  EXPECT_EQ(w->Text23->text(), "77");
}

// Zero lira leaves an empty word between two spaces, and zero kuruş drops the YKr part.
// 21474836.48 is 2147483648 kuruş, one more than a signed 32-bit integer can hold, so a narrower
// type would overflow here.
TEST(PurchaseReturnWords, ReadTheAbsoluteAmountInSixtyFourBits) {
  const struct {
    double payable;
    const char* words;
  } cases[] = {
      {-100, "Yalnız Yüz YTL "},
      {0, "Yalnız  YTL "},
      {-137.44, "Yalnız YüzOtuzYedi YTL KırkDört YKr "},
      {-21474836.48, "Yalnız YirmiBirMilyonDörtYüzYetmişDörtBinSekizYüzOtuzAltı YTL KırkSekiz YKr "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(doc::amountInWords(c.payable), QString::fromUtf8(c.words)) << c.payable;
  EXPECT_EQ(Form15::YazıIle(3000000000LL), "ÜçMilyar");
}

}  // namespace
