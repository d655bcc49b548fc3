/*
 * Runs ledgergrid::split against real `taksit` rows, where one table holds both the debts (`borç`,
 * `ödeme`) and the dated instalments made from them. A test inserts a debt, splits it inside a
 * transaction with a fixed "today", then reads back the dated rows of that customer and the mark
 * left on the debt row. The first test covers amounts and dates, the second the refusals and what
 * they leave in the table.
 */
#include <QSqlQuery>

#include "Fixture.h"
#include "accounts/InstalmentGrid.h"

using ledgergrid::Split;

namespace {
class GridRulesTest : public DbTest {
 protected:
  // Reads the dated rows only, so the debt row itself, which has no `vadetarihi`, stays out of the
  // comparison. A non-empty `ödemebilgi` adds " paid".
  QStringList instalments(qint64 party) {
    QStringList out;
    QSqlQuery q = db::exec("SELECT vadetarihi, taksittutarı, coalesce(ödemebilgi, '') FROM taksit "
                           "WHERE musterino = ? AND vadetarihi IS NOT NULL ORDER BY vadetarihi, id", {party});
    while (q.next())
      out << QStringLiteral("%1 %2%3").arg(q.value(0).toString(), QString::number(q.value(1).toDouble(), 'f', 2),
                                           q.value(2).toString().isEmpty() ? "" : " paid");
    return out;
  }
};
}  // namespace

TEST_F(GridRulesTest, TheGridsSplitHasNoNoticeAndIsExactToTheKurus) {
  struct Case {
    const char* name;
    int day;
    QDate today;
    double debt, down;
    QString count;
    QVector<std::pair<const char*, double>> before;  // open instalments already there (date, amount)
    QStringList after;
  };
  // 100 in 3 gives 33.33 twice and the last takes the remaining 0.01; 900 with 100 down splits
  // 800. The first date is this month's payment day unless that has passed: day 15 seen on the
  // 16th starts a month later. Day 31 is cut to 29 February, and March then keeps 29.
  const Case cases[] = {
      {"100 in 3", 15, {2026, 3, 10}, 100, 0, "3", {},
       {"2026-03-15 33.33", "2026-04-15 33.33", "2026-05-15 33.34"}},
      {"on the day itself", 15, {2026, 3, 15}, 900, 100, "4", {},
       {"2026-03-15 200.00", "2026-04-15 200.00", "2026-05-15 200.00", "2026-06-15 200.00"}},
      {"the day after", 15, {2026, 3, 16}, 30, 0, "1", {}, {"2026-04-15 30.00"}},
      {"December to January", 15, {2026, 12, 20}, 20, 0, "2", {}, {"2027-01-15 10.00", "2027-02-15 10.00"}},
      {"day 31 in a leap year", 31, {2028, 1, 5}, 300, 0, "3", {},
       {"2028-01-31 100.00", "2028-02-29 100.00", "2028-03-29 100.00"}},
      {"merges into open instalments only", 15, {2026, 3, 10}, 300, 0, "3",
       {{"2026-04-15", 200}},
       {"2026-03-15 100.00", "2026-04-15 300.00", "2026-05-15 100.00"}},
  };
  for (const Case& k : cases) {
    const qint64 party = addCustomer("A", k.name, k.day);
    for (const auto& [due, amount] : k.before)
      db::insert("taksit", {{"musterino", party}, {"vadetarihi", QString::fromLatin1(due)}, {"taksittutarı", amount}});
    // A paid instalment on a computed date is not merged into.
    db::insert("taksit", {{"musterino", party}, {"vadetarihi", "2026-05-15"}, {"taksittutarı", 5.0},
                          {"ödemebilgi", "Ödendi..."}});
    const qint64 debt = db::insert("taksit", {{"musterino", party}, {"borç", k.debt}, {"ödeme", k.down}});
    // Starts at a value the test does not expect, so a split that never ran cannot pass.
    Split s = Split::NoRow;
    ASSERT_TRUE(db::transaction([&] { s = ledgergrid::split(debt, k.count, k.today); })) << k.name;
    EXPECT_EQ(s, Split::Split) << k.name;
    QStringList got = instalments(party);
    // Takes out the paid row as it was inserted. Had 33.34 been merged into it, its text would
    // differ, it would stay in the list and the comparison would fail.
    got.removeAll("2026-05-15 5.00 paid");
    EXPECT_EQ(got, k.after) << k.name;
    EXPECT_EQ(db::scalar("SELECT ödemebilgi FROM taksit WHERE id = ?", {debt}).toString(),
              QStringLiteral("Taksitlere Bölündü")) << k.name;
  }
}

TEST_F(GridRulesTest, RefusedSplitsWriteNothingButTheClearedCount) {
  const qint64 p = addCustomer("A", "B");
  const qint64 split = db::insert("taksit", {{"musterino", p}, {"borç", 90.0}, {"taksitsayısı", 3},
                                             {"ödemebilgi", "Taksitlere Bölündü"}});
  const qint64 empty = db::insert("taksit", {{"musterino", p}, {"taksitsayısı", 2}});
  const qint64 over = db::insert("taksit", {{"musterino", p}, {"borç", 50.0}, {"ödeme", 60.0}});
  const qint64 fine = db::insert("taksit", {{"musterino", p}, {"borç", 50.0}});
  const std::tuple<qint64, const char*, Split> cases[] = {
      {split, "2", Split::AlreadySplit}, {empty, "2", Split::NoDebt}, {over, "2", Split::DownAboveDebt},
      {fine, "0", Split::NoCount},       {fine, "1,5", Split::NoCount}, {fine, "", Split::NoCount},
      // A barcode scanned into the cell is no count, whatever digits it holds.
      {fine, "0000000000012", Split::NoCount}, {fine, "0012345678905", Split::NoCount},
      {fine, "1001234567890", Split::NoCount}, {fine, "12AB", Split::NoCount}};
  for (const auto& [id, count, expected] : cases) {
    Split s = Split::Split;
    // The transaction succeeds although the split is refused, so the cleared count is committed.
    ASSERT_TRUE(db::transaction([&] { s = ledgergrid::split(id, count, QDate(2026, 3, 1)); }));
    EXPECT_EQ(s, expected) << count;
  }
  EXPECT_EQ(db::scalar("SELECT taksitsayısı FROM taksit WHERE id = ?", {split}).toInt(), 3);
  // The count of 2 typed on the row without a debt is cleared to NULL, while the row already split
  // keeps its 3.
  EXPECT_TRUE(db::scalar("SELECT taksitsayısı FROM taksit WHERE id = ?", {empty}).isNull());
  EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE vadetarihi IS NOT NULL").toInt(), 0);
  EXPECT_EQ(ledgergrid::message(Split::AlreadySplit).title, QStringLiteral("Kritik Uyarı!"));
}
