// Hostile text in the number boxes of the sale windows and the invoice number dialog, typed
// and pasted: each refused with the box's own message, nothing stored, the window still usable.
#include <QApplication>
#include <QClipboard>
#include <QPushButton>

#include "SaleWindowFixture.h"
#include "platform/ActiveRegister.h"
#include "sales/Form13.h"

namespace {
class NumberBoxes : public SaleWindowTest {
 protected:
  static void paste(QLineEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  }
  static int summaries() { return db::scalar("SELECT count(*) FROM satışayrıntı").toInt(); }
  static QString nines(int n) { return QString(n, '9'); }
};

TEST_F(NumberBoxes, QuantityOutOfRangeIsRefusedLikeAMalformedOne) {
  addProduct("Çay", "8690000000017", 7, 10, 18);
  addProduct("Pahalı", "8690000000024", 1, 900000000, 18);
  const qint64 ahmet = addCustomer("Ahmet", "Yılmaz");
  for (const QString name : {"Form3", "Form12"}) {
    SCOPED_TRACE(name.toStdString());
    auto* w = open<doc::DocumentFrame>(name);
    if (auto* inv = dynamic_cast<Form12*>(w)) chooseCustomer(inv, ahmet);
    const qint64 n = w->documentNumber();
    w->Check1->setChecked(false);
    scan(w, "8690000000017");
    ASSERT_EQ(w->focusWidget(), w->Text3);

    // Typed: the eighth nine leaves the quantity range; it is said by Enter, not at the key (the
    // digits of a scan may still be coming).
    msgs_->clear();
    type(w->Text3, "99999999");
    EXPECT_EQ(messages("Hatalı Miktar Girişi"), 0);
    key(w->Text3, Qt::Key_Return);
    EXPECT_EQ(messages("Hatalı Miktar Girişi"), 1);
    EXPECT_EQ(msgs_->lastTitle(), "Hata");
    EXPECT_EQ(w->Text3->text(), "");

    // Pasted: a 1 with 310 zeros, 308 nines; F2 refuses it.
    for (const QString& big : {"1" + QString(310, '0'), nines(308)}) {
      msgs_->clear();
      paste(w->Text3, big);
      key(w->Text1, Qt::Key_F2);
      EXPECT_EQ(messages("Hatalı Miktar Girişi"), 1);
      EXPECT_EQ(w->Text3->text(), "");
      EXPECT_EQ(lines(n), 0);
    }

    // A sign, an emoji or a zero-width space never enters; the box keeps its text.
    w->Text3->setText("3");
    for (const QString& bad : {QString("-5"), QString("48😀5"), QString("4") + QChar(0x200B)}) {
      paste(w->Text3, bad);
      EXPECT_EQ(w->Text3->text(), "3") << bad.toStdString();
    }
    w->Text3->end(false);
    QTest::sendKeyEvent(QTest::Click, w->Text3, Qt::Key_unknown, QString("😀"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, w->Text3, Qt::Key_unknown, QString(QChar(0xFEFF)),
                        Qt::NoModifier);
    EXPECT_EQ(w->Text3->text(), "3");
    EXPECT_EQ(lines(n), 0);

    // A line worth more than the amount range holds is refused before it is written.
    w->Text3->clear();
    w->Text1->clear();
    scan(w, "8690000000024");
    ASSERT_EQ(w->Label29->text(), "Pahalı");
    msgs_->clear();
    type(w->Text3, "1");
    EXPECT_EQ(messages("Hatalı Miktar Girişi"), 0);
    key(w->Text1, Qt::Key_F2);
    EXPECT_EQ(messages("Hatalı Miktar Girişi"), 1);
    EXPECT_EQ(lines(n), 0);

    // Still usable: a plain quantity sells.
    w->Text1->clear();
    scan(w, "8690000000017");
    type(w->Text3, "2");
    key(w->Text3, Qt::Key_Return);
    ASSERT_EQ(lines(n), 1);
    EXPECT_DOUBLE_EQ(db::scalar("SELECT miktar FROM satış WHERE satışkodu = ?", {n}).toDouble(), 2);
    EXPECT_DOUBLE_EQ(
        db::scalar("SELECT toplamsatış FROM satış WHERE satışkodu = ?", {n}).toDouble(), 23.6);
  }
}

TEST_F(NumberBoxes, DiscountOutOfRangeIsRefusedAtTheFinish) {
  addProduct("Çay", "8690000000017", 7, 10, 18);
  Form3* w = cashSale();
  scan(w, "8690000000017");
  ASSERT_EQ(w->Label9->text(), "11,80 YTL");
  msgs_->clear();
  paste(w->Text9, nines(309));
  EXPECT_EQ(w->Label9->text(), "11,80 YTL");
  key(w->Text9, Qt::Key_F4);
  EXPECT_EQ(msgs_->lastText(), "Hatalı İskonto Girişi");
  EXPECT_EQ(summaries(), 0);
  w->Text9->setText("1000000000");
  key(w->Text9, Qt::Key_F4);
  EXPECT_EQ(msgs_->lastText(), "Hatalı İskonto Girişi");
  EXPECT_EQ(summaries(), 0);

  // A pasted "-50" does not become 50.
  w->Text9->setText("1");
  paste(w->Text9, "-50");
  EXPECT_EQ(w->Text9->text(), "1");
  EXPECT_EQ(w->Label9->text(), "10,80 YTL");
  key(w->Text9, Qt::Key_F4);
  ASSERT_EQ(summaries(), 1);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT iskonto FROM satışayrıntı").toDouble(), 1);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT tutar FROM satışayrıntı").toDouble(), 10.8);
}

TEST_F(NumberBoxes, InvoiceLineDiscountOutOfRangeIsRefused) {
  addProduct("Çay", "8690000000017", 7, 10, 18);
  Form12* w = invoice();
  chooseCustomer(w, addCustomer("Ahmet", "Yılmaz"));
  const qint64 n = w->documentNumber();
  w->Check1->setChecked(false);
  scan(w, "8690000000017");
  type(w->Text3, "1");
  msgs_->clear();
  paste(w->Text20, nines(309));
  // The discount box waits for a readable discount; the quantity stays, and the add refuses
  // the discount by its own name.
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  EXPECT_EQ(w->Text3->text(), "1");
  key(w->Text3, Qt::Key_Return);
  EXPECT_EQ(messages("Hatalı İskonto Girişi"), 1);
  EXPECT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(lines(n), 0);

  // Mended, the next line is right.
  w->Text20->setText("10");
  w->Text3->clear();
  type(w->Text3, "1");
  key(w->Text3, Qt::Key_Return);
  ASSERT_EQ(lines(n), 1);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT toplam FROM satış WHERE satışkodu = ?", {n}).toDouble(), 9);
}

TEST_F(NumberBoxes, InvoiceNumberTakesWholeNumbersFromOneToTheCounterRange) {
  db::setCounter("faturano", "faturano", 99);
  Form12* w = invoice();
  w->Command11->click();
  auto* d = windows::findAs<Form13>("Form13");
  ASSERT_TRUE(d);
  opened_.push_back(d);

  for (const char* bad : {"9223372036854775807", "99999999999999999999", "1000000000", "0"}) {
    d->Text2->clear();
    type(d->Text2, bad);
    key(d->Text2, Qt::Key_Return);
    EXPECT_EQ(msgs_->lastText(), "Hatalı giriş!") << bad;
    EXPECT_EQ(msgs_->lastTitle(), "Hata");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(db::counter("faturano", "faturano"), 100);
  }
  d->Text2->setText("12");
  paste(d->Text2, "-5");
  EXPECT_EQ(d->Text2->text(), "12");
  paste(d->Text2, "2,5");
  EXPECT_EQ(d->Text2->text(), "12");

  d->Text2->clear();
  key(d->Text2, Qt::Key_Return);
  EXPECT_EQ(msgs_->lastText(), "Boş Giriş");

  paste(d->Text2, "999999999");
  QPointer<Form13> p(d);
  key(d->Text2, Qt::Key_Return);
  pump();
  EXPECT_TRUE(p.isNull());
  EXPECT_EQ(db::counter("faturano", "faturano"), 999999999);
  EXPECT_EQ(w->Text23->text(), "999999999");
}

}  // namespace
