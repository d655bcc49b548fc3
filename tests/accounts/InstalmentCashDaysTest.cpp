// Money taken on instalments reaches the cash summaries on the day it came in, and a past day's
// figures never change after the fact.
#include <QDateEdit>
#include <QLabel>

#include "Fixture.h"
#include "accounts/InstalmentCollection.h"
#include "accounts/InstalmentGrid.h"
#include "treasury/CashSummary.h"

namespace {
class InstalmentCashDays : public DbTest {
 protected:
  // "NAKİT KASA", the total of "Firmat Tahsilatları" and its "Taksit Tahsilat" of one day, as
  // the daily cash summary shows them after "Sorgula".
  static QStringList figures(const QDate& day) {
    CashSummary w(CashSummary::Span::Day);
    w.DTPicker1->setDate(day);
    w.sorgula();
    return {w.labelOf(QStringLiteral("nakitkasa"))->text(), w.labelOf(QStringLiteral("tahsilatlar"))->text(),
            w.labelOf(QStringLiteral("tödeme"))->text()};
  }
  static QStringList received(const char* amount) {
    const QString a = QString::fromLatin1(amount);
    return {a, a, a};
  }
};
}  // namespace

TEST_F(InstalmentCashDays, EachDayShowsTheMoneyReceivedThatDay) {
  const qint64 party = addCustomer("Ayşe", "Yılmaz", 15);
  const QDate day1(2026, 3, 2);
  const QDate day3 = day1.addDays(2), day4 = day1.addDays(3), day5 = day1.addDays(4);
  QMap<QDate, QStringList> seen;  // each day's figures, read on that day

  qint64 debt = 0;
  ASSERT_TRUE(db::transaction([&] {
    EXPECT_EQ(ledgergrid::debtEntry(party, 0, 300, day1), ledgergrid::Debt::Saved);
    debt = db::scalar("SELECT max(id) FROM taksit").toLongLong();
  }));
  seen[day1] = figures(day1);
  EXPECT_EQ(seen[day1], received("0,00"));

  // Day 3: 25 down (the collection dialog's "Taksit"), then the debt amount typed again.
  ASSERT_TRUE(db::transaction([&] {
    EXPECT_EQ(collection::tahsilat(party, debt, 25, day3, collection::DownPayment::Add),
              collection::Outcome::DownPayment);
  }));
  EXPECT_EQ(figures(day3), received("25,00"));
  EXPECT_EQ(figures(day1), received("0,00"));
  ASSERT_TRUE(db::transaction([&] {
    EXPECT_EQ(ledgergrid::debtEntry(party, debt, 325, day3), ledgergrid::Debt::Saved);
  }));
  seen[day3] = figures(day3);
  EXPECT_EQ(seen[day3], received("25,00"));

  // Day 4: split into three instalments of 100 (15.03, 15.04, 15.05); no money moves.
  ASSERT_TRUE(db::transaction([&] {
    EXPECT_EQ(ledgergrid::split(debt, QStringLiteral("3"), day4), ledgergrid::Split::Split);
  }));
  seen[day4] = figures(day4);
  EXPECT_EQ(seen[day4], received("0,00"));

  // Day 5: the first instalment collected.
  const qint64 first = db::scalar("SELECT id FROM taksit WHERE vadetarihi = '2026-03-15'").toLongLong();
  ASSERT_TRUE(db::transaction([&] {
    EXPECT_EQ(collection::tahsilat(party, first, 100, day5), collection::Outcome::Paid);
  }));
  seen[day5] = figures(day5);
  EXPECT_EQ(seen[day5], received("100,00"));

  // Read again later, every day shows what it showed on the day.
  for (auto it = seen.cbegin(); it != seen.cend(); ++it)
    EXPECT_EQ(figures(it.key()), it.value()) << it.key().toString(Qt::ISODate).toStdString();
  EXPECT_EQ(figures(day1.addDays(1)), received("0,00"));
}

TEST_F(InstalmentCashDays, ADownPaymentTypedAgainOrADeletedRowMovesOnlyTodaysFigures) {
  const qint64 party = addCustomer("Ayşe", "Yılmaz", 15);
  const QDate day1(2026, 3, 2), day2(2026, 3, 3), day3(2026, 3, 4);
  qint64 debt = 0;
  ASSERT_TRUE(db::transaction([&] {
    ledgergrid::debtEntry(party, 0, 300, day1);
    debt = db::scalar("SELECT max(id) FROM taksit").toLongLong();
    // The grid's payment cell replaces the down payment with what was typed.
    collection::tahsilat(party, debt, 40, day1);
  }));
  ASSERT_TRUE(db::transaction([&] { collection::tahsilat(party, debt, 30, day2); }));
  EXPECT_EQ(figures(day1), received("40,00"));
  EXPECT_EQ(figures(day2), received("-10,00")) << "10 given back on the day it was typed again";
  ASSERT_TRUE(db::transaction([&] { ledgergrid::deleteRow(debt, day3); }));
  EXPECT_EQ(figures(day1), received("40,00"));
  EXPECT_EQ(figures(day2), received("-10,00"));
  EXPECT_EQ(figures(day3), received("-30,00"));
}
