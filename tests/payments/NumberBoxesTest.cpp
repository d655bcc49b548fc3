// Hostile text in the amount boxes of the payment dialogs, typed and pasted: refused with the
// box's message, nothing written, the dialog still usable.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "FakeDocument.h"
#include "Fixture.h"
#include "payments/ChequeNoteDialogs.h"
#include "payments/InstalmentDialogs.h"
#include "platform/ActiveRegister.h"
#include "platform/Targets.h"

namespace {
// Feeds out-of-range and malformed text to the amount boxes of two payment dialogs and checks the
// message, the database and the dialog afterwards. Each test opens its dialog through a
// `FakeDocument` that carries the sale total, fills boxes with `paste` or `type`, confirms by key
// and then compares `written` with the row count expected. Bad characters are stopped on entry,
// while digits that are too large enter the box and are refused on confirm. Messages are cleared
// before a confirm so that the text read belongs to that attempt.
class PaymentNumberBoxes : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    payments::registerWindows();
    customer_ = addCustomer(QStringLiteral("Ahmet"), QStringLiteral("Yılmaz"));
  }
  // Goes through Ctrl+V, so the box's own input checks run, which `setText` would not guarantee.
  // Selecting everything first makes accepted text replace the old content.
  static void paste(QLineEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  }
  static void type(QLineEdit* b, const QString& text) {
    b->setFocus();
    b->selectAll();
    QTest::keyClicks(b, text);
  }
  // Sums the rows of the tables that a payment could reach, so one number shows whether anything
  // was stored. A test that seeds one of them must compare with a count taken earlier.
  static int written() {
    return countOf(QStringLiteral("musteriçeki")) + countOf(QStringLiteral("musterisenedi")) +
           countOf(QStringLiteral("acikhesap")) + countOf(QStringLiteral("satışayrıntı")) +
           countOf(QStringLiteral("taksit"));
  }
  qint64 customer_ = 0;
};

TEST_F(PaymentNumberBoxes, PaperAmountsOutOfRangeAreRefused) {
  FakeDocument doc(QStringLiteral("Form12"), 1000);
  doc.account = customer_;
  auto* d = doc.open<Form73>(QStringLiteral("Form73"));
  ASSERT_NE(d, nullptr);
  struct Case {
    QLineEdit* box;
    QString text;
    const char* message;
  };
  // The values lie on both sides of what a double can hold: 308 nines is just under 1e308 and
  // still finite, while 309 nines overflows. The plain 1000000000 shows that the dialog's own
  // limit is far lower.
  const Case cases[] = {
      {d->Text14, QString(308, '9'), "Cari Çeki hatalı girildi!"},
      {d->Text3, QString(308, '9'), "Cari Çeki hatalı girildi!"},
      {d->Text16, "1000000000", "Cari Senet hatalı girildi!"},
      {d->Text15, QString(309, '9'), "Cari Senet hatalı girildi!"},
      {d->Text27, QString(309, '9'), "Peşinat hatalı girildi!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    paste(c.box, c.text);
    // The digits are accepted by the box, so the refusal comes from F11 and not from the paste.
    EXPECT_EQ(c.box->text(), c.text);
    msgs_->clear();
    QTest::keyClick(c.box, Qt::Key_F11);
    pump();
    EXPECT_EQ(msgs_->lastText(), QString::fromUtf8(c.message));
    EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Hata"));
    EXPECT_EQ(written(), 0);
    EXPECT_EQ(windows::find(QStringLiteral("Form73")), d);
    // Resets the box, otherwise its bad value would still be there when the next box is tested and
    // could produce the wrong message.
    c.box->setText(QStringLiteral("0"));
  }

  // A sign, an emoji, a zero-width space: refused whole, typed or pasted.
  d->Text14->setText(QStringLiteral("150"));
  for (const QString& bad : {QString("-50"), QString("5😀"), QString("5") + QChar(0x200B)}) {
    paste(d->Text14, bad);
    EXPECT_EQ(d->Text14->text(), QStringLiteral("150")) << bad.toStdString();
  }
  // Drops the selection and puts the cursor at the end, so an accepted character would be appended
  // to 150. The emoji needs its own key event because it takes two UTF-16 units, while `keyClicks`
  // sends one character at a time.
  d->Text14->end(false);
  QTest::sendKeyEvent(QTest::Click, d->Text14, Qt::Key_unknown, QStringLiteral("😀"),
                      Qt::NoModifier);
  QTest::keyClick(d->Text14, Qt::Key_Minus);
  EXPECT_EQ(d->Text14->text(), QStringLiteral("150"));
  // The loop left this box at 0 and nothing here writes to it since, so it follows `Text14`.
  EXPECT_EQ(d->Text3->text(), QStringLiteral("150,00"));

  // Still usable: the same dialog books the cheque.
  QTest::keyClick(d->Text14, Qt::Key_F11);
  pump();
  EXPECT_EQ(countOf(QStringLiteral("musteriçeki")), 1);
  EXPECT_DOUBLE_EQ(db::scalar(QStringLiteral("SELECT tutarı FROM musteriçeki")).toDouble(), 150);
}

TEST_F(PaymentNumberBoxes, InstalmentDownPaymentAndCountAreRefused) {
  FakeDocument doc(QStringLiteral("Form3"), 1000);
  auto* d = doc.open<Form63>(QStringLiteral("Form63"));
  ASSERT_NE(d, nullptr);
  auto* down = d->findChild<QLineEdit*>("Text22");
  auto* count = d->findChild<QLineEdit*>("Text19");
  paste(count, QStringLiteral("-3"));
  // The refused paste leaves the box as it was, which is empty, rather than keeping the 3 without
  // its sign.
  EXPECT_EQ(count->text(), QString());
  type(count, QStringLiteral("3"));
  paste(down, QString(309, '9'));
  msgs_->clear();
  QTest::keyClick(down, Qt::Key_F11);
  pump();
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Peşinat hatalı girildi!"));
  // The count of 3 is valid, yet the bad down payment alone stops both the debt and its
  // instalments.
  EXPECT_EQ(written(), 0);

  type(down, QStringLiteral("100"));
  QTest::keyClick(count, Qt::Key_Return);
  pump();
  EXPECT_EQ(countOf(QStringLiteral("taksit")) > 0, true);
  // The `borç` filter picks the debt row out of the instalments in the same table. It holds the
  // full 1000, without the down payment of 100 taken off.
  const double debt =
      db::scalar(QStringLiteral("SELECT borç FROM taksit WHERE borç IS NOT NULL")).toDouble();
  EXPECT_DOUBLE_EQ(debt, 1000);
}

TEST_F(PaymentNumberBoxes, ABalanceBeyondTheAmountRangeIsRefusedAndNothingWritten) {
  db::insert(QStringLiteral("acikhesap"), {{"musterino", customer_},
                                           {"ayrıntı", "Satış"},
                                           {"aciklama", "Devir"},
                                           {"tutarı", 999999500.0},
                                           {"tarih", "2024-01-02"}});
  // The seeded opening balance already counts as one row, so the check after the refusal compares
  // with this value and not with 0.
  const int before = written();
  FakeDocument doc(QStringLiteral("Form12"), 1000);
  doc.account = customer_;
  auto* d = doc.open<Form73>(QStringLiteral("Form73"));
  ASSERT_NE(d, nullptr);
  msgs_->clear();
  // Confirms with no down payment entered: 999999500 + 1000 = 1000000500, which is beyond the
  // range although the sale amount alone is fine.
  QTest::keyClick(d->Text27, Qt::Key_F11);
  pump();
  EXPECT_TRUE(msgs_->lastText().contains(QStringLiteral("Tutar hatalı girildi!")))
      << msgs_->lastText().toStdString();
  EXPECT_EQ(written(), before);
  EXPECT_TRUE(doc.closings.empty());
  EXPECT_EQ(windows::find(QStringLiteral("Form73")), d);

  // With a down payment the balance stays in range: booked.
  d->Text27->setText(QStringLiteral("600"));
  QTest::keyClick(d->Text27, Qt::Key_F11);
  pump();
  EXPECT_EQ(doc.closings.size(), 1u);
  // The down payment is counted before the range is judged: 999999500 + 1000 - 600 = 999999900.
  EXPECT_DOUBLE_EQ(db::scalar(QStringLiteral("SELECT bakiye FROM musteribakiye WHERE musterino = ?"),
                              {customer_})
                       .toDouble(),
                   999999900);
}

}  // namespace
