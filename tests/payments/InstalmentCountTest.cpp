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
  qint64 customer_ = 0;
};
}  // namespace

TEST_F(InstalmentCount, ADialogRefusesACountAbove120AtOnce) {
  for (const char* name : {"Form63", "Form72"}) {
    for (const char* typed : {"121", "99999999", "0"}) {
      SCOPED_TRACE(std::string(name) + " " + typed);
      FakeDocument doc(QString::fromLatin1(name) == QLatin1String("Form63") ? QStringLiteral("Form3")
                                                                             : QStringLiteral("Form12"),
                       1000);
      doc.account = customer_;
      auto* d = doc.open<InstalmentDialog>(QString::fromLatin1(name));
      ASSERT_NE(d, nullptr);
      auto* count = d->findChild<QLineEdit*>(QStringLiteral("Text19"));
      count->setFocus();
      QTest::keyClicks(count, QString::fromLatin1(typed));
      msgs_->clear();
      QTest::keyClick(count, Qt::Key_Return);
      pump();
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
  doc.account = customer_;
  auto* d = doc.open<InstalmentDialog>(QStringLiteral("Form72"));
  ASSERT_NE(d, nullptr);
  auto* count = d->findChild<QLineEdit*>(QStringLiteral("Text19"));
  count->setFocus();
  QTest::keyClicks(count, QStringLiteral("120"));
  QTest::keyClick(count, Qt::Key_Return);
  pump();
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
