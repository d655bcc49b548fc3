// The instalment split: first due date, monthly steps, kuruş-exact amounts, merging, refusals.
#include <QSqlRecord>

#include "FakeDocument.h"
#include "Fixture.h"
#include "payments/Instalments.h"

namespace {
using namespace instalments;

// Checks how a sale debt becomes monthly instalments, first through table-driven tests of the
// date, payment-day and amount calculations, then by running `taksitböl` against a test database.
// A debt and its instalments share the `taksit` table; a row with a `vadetarihi` is an instalment,
// and the debt row has none. The database tests add a customer, store a debt through `debt`, split
// it by its id and read the result back with `instalments`. The customer must exist first, because
// the payment day comes from that record.
struct FirstDueCase {
  QDate today;
  int day;
  int notice;
  QDate expected;
};

// The first date falls in the current month while today's day is at most the payment day minus the
// notice, otherwise in the next month. With day 15 and notice 10 the limit is 5, so 5 March gives
// 15 March and 6 March gives 15 April. With notice 0 the payment day itself still counts.
TEST(InstalmentDates, FirstDueDate) {
  const FirstDueCase cases[] = {
      {{2024, 3, 5}, 15, 10, {2024, 3, 15}},  // 5 is not later than 15 - 10
      {{2024, 3, 6}, 15, 10, {2024, 4, 15}},
      {{2023, 12, 20}, 5, 10, {2024, 1, 5}},  // into January of the next year
      {{2024, 3, 1}, 10, 10, {2024, 4, 10}},  // a day of 10 or less: always next month
      {{2024, 3, 1}, 1, 10, {2024, 4, 1}},
      {{2024, 1, 1}, 30, 10, {2024, 1, 30}},
      {{2024, 2, 1}, 31, 10, {2024, 2, 29}},  // a shorter month ends the day
      {{2023, 1, 25}, 31, 10, {2023, 2, 28}},
      // the customer account's grid: no notice
      {{2024, 3, 15}, 15, 0, {2024, 3, 15}},
      {{2024, 3, 16}, 15, 0, {2024, 4, 15}},
      {{2024, 12, 16}, 15, 0, {2025, 1, 15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString() + " day " + std::to_string(c.day));
    EXPECT_EQ(firstDueDate(c.today, c.day, SplitRules{c.notice}), c.expected);
  }
}

// Each date is stepped from the one before it, not from the first. Once February cuts 30 January
// to the 28th, March and April stay on the 28th instead of returning to the 30th.
TEST(InstalmentDates, MonthlyStepsKeepAShortenedDay) {
  EXPECT_EQ(dueDates({2023, 1, 30}, 4),
            (std::vector<QDate>{{2023, 1, 30}, {2023, 2, 28}, {2023, 3, 28}, {2023, 4, 28}}));
  EXPECT_EQ(dueDates({2024, 1, 30}, 3),
            (std::vector<QDate>{{2024, 1, 30}, {2024, 2, 29}, {2024, 3, 29}}));
  EXPECT_EQ(dueDates({2024, 1, 31}, 3),
            (std::vector<QDate>{{2024, 1, 31}, {2024, 2, 29}, {2024, 3, 29}}));
  EXPECT_EQ(dueDates({2024, 11, 15}, 3),
            (std::vector<QDate>{{2024, 11, 15}, {2024, 12, 15}, {2025, 1, 15}}));
}

// Whole numbers from 1 to 31 are kept, whether stored as text or as a number. Null, empty text,
// words and numbers outside that range fall back to 15.
TEST(InstalmentDates, PaymentDayFromTheCard) {
  const std::pair<QVariant, int> cases[] = {
      {QVariant(), 15}, {QString(), 15}, {QStringLiteral("10"), 10}, {5, 5}, {31, 31}, {0, 15},
      {32, 15},         {-3, 15},        {QStringLiteral("on"), 15}};
  for (const auto& [stored, day] : cases)
    EXPECT_EQ(paymentDay(stored), day) << stored.toString().toStdString();
}

struct AmountCase {
  double debt, down;
  int count;
  std::vector<double> expected;
};

// The down payment comes off first, then each share is rounded to the kuruş and the last one takes
// what is left. For 200 in 3 the share is 66.67, two of them make 133.34, and the last is 66.66,
// so the final amount can be smaller or larger than the others.
TEST(InstalmentAmounts, ExactToTheKurus) {
  const AmountCase cases[] = {
      {1000, 100, 3, {300, 300, 300}},    {100, 0, 3, {33.33, 33.33, 33.34}},
      {200, 0, 3, {66.67, 66.67, 66.66}}, {10, 0, 1, {10}},
      {0.05, 0, 3, {0.02, 0.02, 0.01}},   {100, 100, 2, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.debt) + " in " + std::to_string(c.count));
    const auto got = amounts(c.debt, c.down, c.count);
    // The assertion ends the test on a size mismatch, so the loop below cannot index past the end
    // of `expected`.
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.expected[i]) << i;
  }
  // Adds in whole kuruş so that binary fractions cannot blur the sum. For n = 7, six shares of
  // 14286 and a last one of 14284 give exactly 100000.
  for (int n = 1; n <= 99; ++n) {
    long long sum = 0;
    for (double a : amounts(1000, 0, n)) sum += std::llround(a * 100);
    EXPECT_EQ(sum, 100000) << n;
  }
  EXPECT_TRUE(amounts(100, 0, 0).empty());
}

class InstalmentSplitTest : public DbTest {
 protected:
  // Stores an unsplit debt dated `today` and returns its row id, which is what `taksitböl` takes.
  // `borc` is the full debt and `odeme` the down payment, not yet subtracted.
  qint64 debt(qint64 customer, double borc, double odeme, int count) {
    return addDebt({customer, today, borc, odeme, count, qint64(77)});
  }
  // The `vadetarihi` filter leaves out debt rows. Sorting by id after the date fixes the order of
  // two rows due on the same day, which the merge test relies on.
  std::vector<QVariantMap> instalments(qint64 customer) {
    return rowsOf(
        QStringLiteral("SELECT vadetarihi, taksittutarı, ödemebilgi FROM taksit "
                       "WHERE musterino = ? AND vadetarihi IS NOT NULL ORDER BY vadetarihi, id"),
        {customer});
  }
  // The 20th is past payment day 15, so splits made with this date start on 15 April.
  QDate today{2024, 3, 20};
};

TEST_F(InstalmentSplitTest, SplitsTheDebtOnThePaymentDayAndMarksIt) {
  const qint64 m = addCustomer(QStringLiteral("Ali"), QStringLiteral("Kaya"), 15);
  const qint64 id = debt(m, 1000, 100, 3);
  EXPECT_EQ(taksitböl(id, today), SplitResult::Split);
  const auto rows = instalments(m);
  ASSERT_EQ(rows.size(), 3u);
  const char* dates[] = {"2024-04-15", "2024-05-15", "2024-06-15"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[i]["vadetarihi"], dates[i]);
    EXPECT_DOUBLE_EQ(rows[i]["taksittutarı"].toDouble(), 300);
    EXPECT_TRUE(rows[i]["ödemebilgi"].isNull());
  }
  const QSqlRecord d = db::row(QStringLiteral("SELECT * FROM taksit WHERE id = ?"), {id});
  // The split is recorded on the debt row itself, in the same column that is null on an open
  // instalment. The instalment count stays at 3.
  EXPECT_EQ(d.value("ödemebilgi"), kSplitMark);
  EXPECT_EQ(d.value("taksitsayısı"), 3);
  // Instalment rows carry nothing but the customer, the due date and the amount.
  EXPECT_EQ(
      db::scalar(QStringLiteral("SELECT count(*) FROM taksit WHERE vadetarihi IS NOT NULL AND "
                                "(tarih IS NOT NULL OR satışkodu IS NOT NULL OR borç IS NOT NULL "
                                "OR ödeme IS NOT NULL OR taksitsayısı IS NOT NULL)")),
      0);
}

// The customer is inserted without a payment day. 2 March is within the limit of 15 - 10 = 5, so
// the single instalment is due in the same month.
TEST_F(InstalmentSplitTest, EmptyPaymentDayCountsAsFifteen) {
  const qint64 m = db::insert(QStringLiteral("musteri"), {{"adı", "Veli"}});
  ASSERT_EQ(taksitböl(debt(m, 100, 0, 1), {2024, 3, 2}), SplitResult::Split);
  EXPECT_EQ(instalments(m)[0]["vadetarihi"], "2024-03-15");
}

TEST_F(InstalmentSplitTest, OpenInstalmentOnTheSameDayIsMergedAPaidOneIsNot) {
  const qint64 m = addCustomer(QStringLiteral("Ali"), QStringLiteral("Kaya"), 15);
  const qint64 other = addCustomer(QStringLiteral("Ayşe"), QStringLiteral("Demir"), 15);
  // earlier rows: an open one of this customer, a paid one of this customer, an open one of another
  db::insert(QStringLiteral("taksit"),
             {{"musterino", m}, {"vadetarihi", "2024-05-15"}, {"taksittutarı", 200.0}});
  db::insert(QStringLiteral("taksit"), {{"musterino", m},
                                        {"vadetarihi", "2024-06-15"},
                                        {"taksittutarı", 50.0},
                                        {"ödemebilgi", "Ödendi..."}});
  db::insert(QStringLiteral("taksit"),
             {{"musterino", other}, {"vadetarihi", "2024-04-15"}, {"taksittutarı", 10.0}});

  // Splits 300 into 100 for each of April, May and June, so every earlier row meets a new
  // instalment on its own date.
  ASSERT_EQ(taksitböl(debt(m, 300, 0, 3), today), SplitResult::Split);
  const auto rows = instalments(m);
  // April is new, May is the open row grown from 200 to 300, and June has two rows: the paid 50
  // and a new open 100.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0]["vadetarihi"], "2024-04-15");
  EXPECT_DOUBLE_EQ(rows[0]["taksittutarı"].toDouble(), 100);
  EXPECT_EQ(rows[1]["vadetarihi"], "2024-05-15");
  EXPECT_DOUBLE_EQ(rows[1]["taksittutarı"].toDouble(), 300);  // merged
  EXPECT_EQ(rows[2]["vadetarihi"], "2024-06-15");
  EXPECT_EQ(rows[2]["ödemebilgi"], "Ödendi...");
  EXPECT_DOUBLE_EQ(rows[2]["taksittutarı"].toDouble(), 50);  // paid: left alone
  EXPECT_EQ(rows[3]["vadetarihi"], "2024-06-15");
  EXPECT_DOUBLE_EQ(rows[3]["taksittutarı"].toDouble(), 100);
  EXPECT_DOUBLE_EQ(instalments(other)[0]["taksittutarı"].toDouble(), 10);

  // A second sale starting on the same day grows the open rows and adds only the month beyond.
  ASSERT_EQ(taksitböl(debt(m, 400, 0, 4), today), SplitResult::Split);
  // Adds 100 to each of four months: April 100 + 100, May 300 + 100, June 100 + 100 and a new July
  // row of 100. The paid June row is filtered out.
  const auto after =
      rowsOf(QStringLiteral("SELECT vadetarihi, total(taksittutarı) AS t FROM taksit "
                            "WHERE musterino = ? AND ödemebilgi IS NULL AND vadetarihi IS NOT NULL "
                            "GROUP BY vadetarihi ORDER BY vadetarihi"),
             {m});
  ASSERT_EQ(after.size(), 4u);
  const double expected[] = {200, 400, 200, 100};
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(after[i]["t"].toDouble(), expected[i]) << i;
  // The grouped totals would look the same with several open rows on one date, so this count shows
  // there is one per month.
  EXPECT_EQ(db::scalar(QStringLiteral(
                           "SELECT count(*) FROM taksit WHERE musterino = ? AND ödemebilgi IS NULL "
                           "AND vadetarihi IS NOT NULL"),
                       {m}),
            4);
}

TEST_F(InstalmentSplitTest, RefusalsLeaveTheInstalmentsAlone) {
  const qint64 m = addCustomer(QStringLiteral("Ali"), QStringLiteral("Kaya"), 15);
  const qint64 split = debt(m, 300, 0, 3);
  ASSERT_EQ(taksitböl(split, today), SplitResult::Split);
  // Taken after the valid split, so the comparison further down covers dates, amounts and payment
  // marks through all four refusals.
  const auto before = instalments(m);

  EXPECT_EQ(taksitböl(split, today), SplitResult::AlreadySplit);
  // A repeated split is refused but still clears the instalment count on the debt row. The first
  // split leaves the count in place.
  EXPECT_TRUE(
      db::scalar(QStringLiteral("SELECT taksitsayısı FROM taksit WHERE id = ?"), {split}).isNull());

  // A zero debt gets no split mark, so it is not taken for an already split one.
  const qint64 empty = debt(m, 0, 0, 3);
  EXPECT_EQ(taksitböl(empty, today), SplitResult::NoDebt);
  EXPECT_TRUE(
      db::scalar(QStringLiteral("SELECT ödemebilgi FROM taksit WHERE id = ?"), {empty}).isNull());

  EXPECT_EQ(taksitböl(debt(m, 300, 0, 0), today), SplitResult::NoCount);
  EXPECT_EQ(taksitböl(999999, today), SplitResult::NoDebtRow);
  EXPECT_EQ(instalments(m), before);

  EXPECT_EQ(refusal(SplitResult::AlreadySplit).text,
            QStringLiteral("Taksitlere Bölünmüş Borcu Tekrar Taksitlendiremezsiniz!"));
  EXPECT_EQ(refusal(SplitResult::AlreadySplit).title, QStringLiteral("Kritik Uyarı!"));
  EXPECT_EQ(refusal(SplitResult::NoDebt).text,
            QStringLiteral("Borç Tutarı Girilmeden Taksitlendirme Yapılamaz"));
  EXPECT_EQ(refusal(SplitResult::NoDebt).title, QStringLiteral("Kritik Uyarı"));
}

TEST_F(InstalmentSplitTest, InstalmentBalanceIsTheDebtLessTheDownPayment) {
  const qint64 m = addCustomer(QStringLiteral("Ali"), QStringLiteral("Kaya"), 15);
  // The first debt gives seven uneven amounts that add up to 1000. The second adds 90 in three
  // shares of 30, which merge into the first three months.
  ASSERT_EQ(taksitböl(debt(m, 1000, 0, 7), today), SplitResult::Split);
  ASSERT_EQ(taksitböl(debt(m, 100, 10, 3), today), SplitResult::Split);
  db::setParameter(QStringLiteral("musterino"), {{"musterino", m}});
  const QSqlRecord b =
      db::row(QStringLiteral("SELECT * FROM musteribakiye WHERE musterino = ?"), {m});
  EXPECT_DOUBLE_EQ(b.value("bakiyet").toDouble(), 1090);
  // The summed amounts are compared in whole kuruş, since adding decimal fractions as doubles can
  // leave a tiny remainder.
  EXPECT_EQ(std::llround(b.value("taksittutar").toDouble() * 100), 109000);
}
}  // namespace
