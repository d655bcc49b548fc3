// An instalment count is a whole number from 1 to 120, in every dialog that splits and in the rule.
#include <QLineEdit>
#include <QTest>

#include "FakeDocument.h"
#include "Fixture.h"
#include "Invariants.h"
#include "payments/InstalmentDialogs.h"
#include "payments/Instalments.h"

namespace {
class InstalmentCount : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    payments::registerWindows();
    customer_ = addCustomer(QStringLiteral("Zeynep"), QStringLiteral("Yılmaz"), 10);
  }
  void TearDown() override {
    EXPECT_EQ(inv::instalments() + inv::balances(), QStringList());
    DbTest::TearDown();
  }
  // The document a dialog serves: the cash sale for Form63, the invoice for Form72.
  static QString documentOf(const char* dialog) {
    return qstrcmp(dialog, "Form63") == 0 ? QStringLiteral("Form3") : QStringLiteral("Form12");
  }
  InstalmentDialog* openOn(FakeDocument& doc, const char* dialog) {
    doc.account = customer_;
    return doc.open<InstalmentDialog>(QString::fromLatin1(dialog));
  }
  static QLineEdit* countBox(QWidget* d) { return d->findChild<QLineEdit*>(QStringLiteral("Text19")); }
  // Types (or scans) into the count box and ends with Enter.
  static void enterCount(QLineEdit* count, const QString& text) {
    count->setFocus();
    QTest::keyClicks(count, text);
    QTest::keyClick(count, Qt::Key_Return);
    pump();
  }
  qint64 customer_ = 0;
};
}  // namespace

TEST_F(InstalmentCount, ADialogRefusesACountAbove120AtOnce) {
  for (const char* name : {"Form63", "Form72"}) {
    for (const char* typed : {"121", "99999999", "0"}) {
      SCOPED_TRACE(std::string(name) + " " + typed);
      FakeDocument doc(documentOf(name), 1000);
      auto* d = openOn(doc, name);
      ASSERT_NE(d, nullptr);
      msgs_->clear();
      enterCount(countBox(d), QString::fromLatin1(typed));
      EXPECT_EQ(msgs_->lastText(), QStringLiteral("Taksit sayısını girmediniz!"));
      EXPECT_EQ(countOf(QStringLiteral("taksit")), 0);
      EXPECT_TRUE(doc.closings.empty());
      EXPECT_TRUE(d->isVisible());
      d->close();
      pump();
    }
  }
}

TEST_F(InstalmentCount, ADialogSplitsInto120) {
  FakeDocument doc(QStringLiteral("Form12"), 1200);
  auto* d = openOn(doc, "Form72");
  ASSERT_NE(d, nullptr);
  enterCount(countBox(d), QStringLiteral("120"));
  EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE vadetarihi IS NOT NULL").toInt(), 120);
}

TEST_F(InstalmentCount, TheSplitRefusesACountBeyond120AndWritesNothing) {
  for (const int n : {121, 99999999}) {
    ASSERT_TRUE(db::transaction([&] {
      const qint64 debt = instalments::addDebt({customer_, QDate(2026, 1, 5), 500, 0, n, std::nullopt});
      EXPECT_EQ(instalments::taksitböl(debt, QDate(2026, 1, 5)), instalments::SplitResult::NoCount);
      EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE vadetarihi IS NOT NULL").toInt(), 0);
      db::exec("DELETE FROM taksit");
    }));
  }
}

// A barcode scanned into the count box types its code and Enter: a code that is not a count is
// refused whole, whatever its first digits or the digits between its letters (or its point, which
// the box drops like every number box) would make, and the box is emptied for the next entry;
// nothing is booked and the sale stays open.
TEST_F(InstalmentCount, AScanIntoTheCountIsRefusedWholeAndBooksNothing) {
  const char* scans[] = {"1001234567890", "0012345678905", "0000000000012", "1234",
                         "12AB",          "A12",           "1-2",           "ABC",
                         "1.2",           "1,2"};
  for (const char* name : {"Form63", "Form72"}) {
    FakeDocument doc(documentOf(name), 1000);
    auto* d = openOn(doc, name);
    ASSERT_NE(d, nullptr);
    QLineEdit* count = countBox(d);
    for (const char* scan : scans) {
      SCOPED_TRACE(std::string(name) + " " + scan);
      msgs_->clear();
      enterCount(count, QString::fromLatin1(scan));
      EXPECT_EQ(msgs_->lastText(), QStringLiteral("Taksit sayısını girmediniz!"));
      EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE satışkodu = ?", {doc.number}).toInt(), 0);
      EXPECT_TRUE(doc.closings.empty());
      EXPECT_TRUE(d->isVisible());
      EXPECT_EQ(count->text(), QString()) << "the refused entry is gone";
      EXPECT_EQ(d->focusWidget(), count);
    }
    // The next entry is read on its own: a count typed after the refusals books.
    const qint64 sale = doc.number;
    enterCount(count, QStringLiteral("4"));
    EXPECT_EQ(db::scalar("SELECT taksitsayısı FROM taksit WHERE satışkodu = ?", {sale}).toInt(), 4);
    EXPECT_EQ(doc.closings.size(), 1u);
  }
}

// Within three digits a leading zero is only a zero: "012" typed by hand is twelve.
TEST_F(InstalmentCount, ALeadingZeroWithinThreeDigitsIsTheCount) {
  EXPECT_EQ(instalments::readCount(QStringLiteral("012")), 12);
  EXPECT_EQ(instalments::readCount(QStringLiteral("06")), 6);
  EXPECT_EQ(instalments::readCount(QStringLiteral(" 120 ")), 120);
  for (const char* refused : {"", "0", "000", "0012", "121", "1,5", "+3", "12A", "١٢"})
    EXPECT_EQ(instalments::readCount(QString::fromUtf8(refused)), std::nullopt) << refused;
  FakeDocument doc(QStringLiteral("Form12"), 1200);
  auto* d = openOn(doc, "Form72");
  ASSERT_NE(d, nullptr);
  enterCount(countBox(d), QStringLiteral("012"));
  EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE vadetarihi IS NOT NULL").toInt(), 12);
}
