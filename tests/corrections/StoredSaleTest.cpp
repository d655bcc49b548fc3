/*
 * Checks how a stored sale is told from a return and how its rows are removed, above all its share
 * of instalments merged with those of other sales. The helpers write a sale's rows directly, but
 * debts are split by the real instalments code, so the tests depend on its due dates and merging.
 * handledSince says beforehand whether removal is refused; removeStoredSale runs inside
 * db::transaction, which returns false on a refusal. The last fixture repeats the removal on a
 * database opened without its tables of shares and collections.
 */
#include <QRegularExpression>

#include "Fixture.h"
#include "corrections/StoredSale.h"
#include "payments/Instalments.h"

using namespace correction;

namespace {
class StoredSaleTest : public DbTest {
 protected:
  static void summary(qint64 sale, const char* kind) {
    db::insert("satışayrıntı", {{"satışkodu", sale}, {"ayrıntı", QString::fromUtf8(kind)}, {"tutar", 230}});
  }
  static void saleLine(qint64 sale, const char* kind) {
    db::insert("satış", {{"satışkodu", sale}, {"miktar", 2}, {"toplamsatış", 236},
                         {"ayrıntı", QString::fromUtf8(kind)}});
  }
  // Every row a settled sale leaves: lines, summary, ledger and both papers.
  static void settledSale(qint64 sale, qint64 customer) {
    saleLine(sale, "Çek - Senet");
    summary(sale, "Çek - Senet");
    // The debt equals the two papers below, 100 + 130 = 230, which is also the summary's amount.
    db::insert("acikhesap", {{"satisno", sale}, {"musterino", customer}, {"tutarı", 230}});
    db::insert("musteriçeki", {{"satisno", sale}, {"musterino", customer}, {"tutarı", 100}});
    db::insert("musterisenedi", {{"satisno", sale}, {"musterino", customer}, {"tutarı", 130}});
  }
  // A debt of the sale split by the sale dialogs' rule on the day it was made.
  static void instalmentSale(qint64 sale, qint64 customer, double debt, double down, int count,
                             const QDate& made) {
    instalments::Debt d;
    d.musterino = customer;
    d.tarih = made;
    d.borc = debt;
    d.odeme = down;
    d.taksitsayisi = count;
    d.satiskodu = sale;
    // The debt must be stored first, because the split works from its id.
    const qint64 id = instalments::addDebt(d);
    // A failed ASSERT leaves only this helper, not the test that called it, so later failures in
    // the test may just follow from this one.
    ASSERT_EQ(instalments::taksitböl(id, made), instalments::SplitResult::Split);
  }
  static int count(const char* table, const char* where, qint64 v) {
    return db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                          .arg(QString::fromUtf8(table), QString::fromUtf8(where)),
                      {v})
        .toInt();
  }
  // With no row on that day the result is an invalid QVariant, which a test below uses to tell a
  // deleted instalment from one left at 0.
  static QVariant instalmentOn(qint64 customer, const char* due) {
    return db::scalar("SELECT taksittutarı FROM taksit WHERE musterino = ? AND vadetarihi = ?",
                      {customer, due});
  }
};
}  // namespace

TEST_F(StoredSaleTest, ReturnsAreToldBySummaryOrElseByTheirLines) {
  const struct {
    const char* summaryKind;  // nullptr = no summary row
    const char* lineKind;
    bool isReturn;
  } cases[] = {
      {"Peşin İade", "Peşin İade", true}, {"İade", "İade", true},
      {"Açık Hsp.", "iade", false},       {nullptr, "iade", true},
      {nullptr, "Peşin", false},          {"Peşin", "Peşin", false},
  };
  qint64 sale = 100;
  for (const auto& c : cases) {
    ++sale;
    saleLine(sale, c.lineKind);
    // The summary wins where there is one: "Açık Hsp." over an "iade" line is no return, while the
    // same line without a summary is. The kind is recognised in small letters and within "Peşin
    // İade" too.
    if (c.summaryKind) summary(sale, c.summaryKind);
    EXPECT_EQ(isReturn(sale), c.isReturn) << sale;
  }
  EXPECT_FALSE(isReturn(999)) << "no sale at all";
}

TEST_F(StoredSaleTest, RemovalTakesEveryRowOfTheSaleAndNoOther) {
  const qint64 c = addCustomer("Ahmet", "Kaya");
  settledSale(50, c);
  settledSale(51, c);
  EXPECT_FALSE(handledSince(50));
  ASSERT_TRUE(db::transaction([] { removeStoredSale(50); }));
  for (const auto& [table, field] : {std::pair{"satış", "satışkodu"}, {"satışayrıntı", "satışkodu"},
                                     {"acikhesap", "satisno"}, {"musteriçeki", "satisno"},
                                     {"musterisenedi", "satisno"}}) {
    EXPECT_EQ(count(table, field, 50), 0) << table;
    EXPECT_EQ(count(table, field, 51), 1) << table;
  }
}

TEST_F(StoredSaleTest, InstalmentDebtIsTakenBackFromMergedInstalments) {
  const qint64 c = addCustomer("Ahmet", "Kaya", 15);
  const QDate made(2024, 3, 1);  // first due date: 15.03
  instalmentSale(51, c, 50, 0, 1, made);
  // (230 - 30) / 2 gives 100 on 15.03 and on 15.04. The first joins the 50 of sale 51, making 150
  // in one row; the second stands alone.
  instalmentSale(50, c, 230, 30, 2, made);
  ASSERT_DOUBLE_EQ(instalmentOn(c, "2024-03-15").toDouble(), 150);
  ASSERT_DOUBLE_EQ(instalmentOn(c, "2024-04-15").toDouble(), 100);
  saleLine(50, "Taksitli");
  ASSERT_TRUE(db::transaction([] { removeStoredSale(50); }));
  // One taksit row per sale carries its code, however many instalments it was split into, so this
  // count does not follow the number of due dates.
  EXPECT_EQ(count("taksit", "satışkodu", 50), 0);
  EXPECT_EQ(count("taksit", "satışkodu", 51), 1);
  // 150 less the 100 of sale 50 leaves exactly what sale 51 put there.
  EXPECT_DOUBLE_EQ(instalmentOn(c, "2024-03-15").toDouble(), 50);
  EXPECT_FALSE(instalmentOn(c, "2024-04-15").isValid()) << "a row left at 0 goes";
  EXPECT_EQ(count("satış", "satışkodu", 50), 0);
}

TEST_F(StoredSaleTest, HandledPapersOrInstalmentsRefuseAndChangeNothing) {
  const struct {
    const char* what;
    const char* sql;  // what happened since the sale was settled
  } cases[] = {
      {"cheque paid", "UPDATE musteriçeki SET ayrıntı = 'Çek Ödendi...'"},
      {"note endorsed", "UPDATE musterisenedi SET ayrıntı = 'Kısmen Ödendi'"},
      {"instalment paid", "UPDATE taksit SET ödeme = 100, ödemebilgi = 'Ödendi' "
                          "WHERE vadetarihi = '2024-04-15'"},
      {"instalment lowered by hand", "UPDATE taksit SET taksittutarı = 40 "
                                     "WHERE vadetarihi = '2024-04-15'"},
      {"instalment gone", "DELETE FROM taksit WHERE vadetarihi = '2024-04-15'"},
  };
  for (const auto& c : cases) {
    // The updates in the cases mostly pick rows by due date or not at all, and the counts below
    // expect 1, so nothing of the round before may remain.
    db::exec("DELETE FROM taksit");
    for (const char* t : {"satış", "satışayrıntı", "acikhesap", "musteriçeki", "musterisenedi"})
      db::exec(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(t)));
    const qint64 customer = addCustomer("Ahmet", "Kaya", 15);
    settledSale(50, customer);
    // Leaves 100 due on 15.03 and 100 on 15.04. The instalment cases touch the second one: paid,
    // lowered to 40 and so below the sale's share, or deleted.
    instalmentSale(50, customer, 230, 30, 2, QDate(2024, 3, 1));
    db::exec(QString::fromUtf8(c.sql));
    EXPECT_TRUE(handledSince(50)) << c.what;
    QString error;
    EXPECT_FALSE(db::transaction([] { removeStoredSale(50); }, &error)) << c.what;
    // The text shows that the removal itself refused, and that the transaction did not fail for
    // some other database error.
    EXPECT_EQ(error, kHandledSince) << c.what;
    EXPECT_EQ(count("satış", "satışkodu", 50), 1) << c.what;
    EXPECT_EQ(count("acikhesap", "satisno", 50), 1) << c.what;
    EXPECT_EQ(count("taksit", "satışkodu", 50), 1) << c.what;
  }
}

namespace {
// The open and paid instalment rows of a customer, as "due amount state", in due-date order.
QStringList instalmentRows(qint64 customer) {
  QStringList out;
  // Rows without a due date are not instalments to list. The id settles the order where a paid and
  // an open row share a day.
  for (const QVariantMap& r : rowsOf("SELECT vadetarihi, taksittutarı, ödemebilgi FROM taksit WHERE "
                                     "musterino = ? AND vadetarihi IS NOT NULL ORDER BY vadetarihi, id",
                                     {customer}))
    out << r["vadetarihi"].toString() + ' ' + QString::number(r["taksittutarı"].toDouble(), 'f', 2) +
               ' ' + r["ödemebilgi"].toString();
  // An open row has no state and would end in a space; cutting it lets the tests write "2024-03-15
  // 100.00".
  return out.replaceInStrings(QRegularExpression(" $"), QString());
}
}  // namespace

TEST_F(StoredSaleTest, ACorrectedSaleTakesBackItsOwnInstalmentsAfterThePaymentDayChanged) {
  const qint64 c = addCustomer("Ahmet", "Kaya", 15);
  // Made on the payment day itself, so the first instalment falls a month later, on 15.03 and not
  // 15.02.
  instalmentSale(50, c, 230, 30, 2, QDate(2024, 2, 15));  // 15.03, 15.04
  // From here new splits fall on the 20th, while the rows of sale 50 stay on the 15th. Removal
  // therefore cannot find them by working the due dates out again from the customer's present
  // payment day.
  db::exec("UPDATE musteri SET odemegunu = 20 WHERE müşterino = ?", {c});
  instalmentSale(51, c, 120, 0, 2, QDate(2024, 3, 1));  // 20.03, 20.04
  const QStringList sale51{"2024-03-20 60.00", "2024-04-20 60.00"};
  ASSERT_EQ(instalmentRows(c), (QStringList{"2024-03-15 100.00", "2024-03-20 60.00", "2024-04-15 100.00",
                                            "2024-04-20 60.00"}));
  EXPECT_FALSE(handledSince(50));
  ASSERT_TRUE(db::transaction([] { removeStoredSale(50, QDate(2024, 3, 5)); }));
  EXPECT_EQ(instalmentRows(c), sale51) << "sale 51's instalments untouched";
  EXPECT_EQ(count("taksit", "satışkodu", 50), 0);

  // Settled again, each sale's rows are exactly what its own split wrote.
  instalmentSale(50, c, 200, 0, 1, QDate(2024, 3, 5));  // 20.03, merged into sale 51's row
  EXPECT_EQ(instalmentRows(c), (QStringList{"2024-03-20 260.00", "2024-04-20 60.00"}));
  // Takes 60 out of the merged 260 and leaves 200; the row of 20.04 held nothing but sale 51's 60
  // and goes.
  ASSERT_TRUE(db::transaction([] { removeStoredSale(51, QDate(2024, 3, 6)); }));
  EXPECT_EQ(instalmentRows(c), (QStringList{"2024-03-20 200.00"}));
  ASSERT_TRUE(db::transaction([] { removeStoredSale(50, QDate(2024, 3, 6)); }));
  EXPECT_TRUE(instalmentRows(c).isEmpty());
  EXPECT_EQ(countOf("taksitpayı"), 0) << "no record of a share outlives its rows";
}

TEST_F(StoredSaleTest, AnInstalmentPaidEarlyOnAnotherSaleDoesNotBlockTheLaterSale) {
  const qint64 c = addCustomer("Ahmet", "Kaya", 15);
  instalmentSale(60, c, 300, 0, 3, QDate(2024, 2, 1));  // 15.02, 15.03, 15.04
  // The last of sale 60's three instalments of 100 is paid before sale 61 exists.
  db::exec("UPDATE taksit SET ödeme = 100, ödemebilgi = 'Ödendi...', tarih = '2024-02-10' "
           "WHERE vadetarihi = '2024-04-15'");
  instalmentSale(61, c, 80, 0, 1, QDate(2024, 3, 20));  // 15.04: a new open row beside the paid one
  EXPECT_TRUE(handledSince(60)) << "sale 60's own instalment was paid";
  // Both sales have a row on 15.04, but the paid one holds no share of sale 61, so it must not
  // count against it.
  EXPECT_FALSE(handledSince(61));
  ASSERT_TRUE(db::transaction([] { removeStoredSale(61, QDate(2024, 3, 21)); }));
  EXPECT_EQ(instalmentRows(c),
            (QStringList{"2024-02-15 100.00", "2024-03-15 100.00", "2024-04-15 100.00 Ödendi..."}));
  EXPECT_EQ(count("taksit", "satışkodu", 60), 1);
}

// A file written before the split recorded its shares: the same rows, without the record of
// shares and payments; opening it upgrades it.
class StoredSaleBeforeUpgradeTest : public StoredSaleTest {
 protected:
  // The rows are written by today's code and then stripped of the two tables. The upgrade runs
  // when a file is opened, so the database has to be closed and opened again.
  void makeOld() {
    db::exec("DROP TABLE taksitpayı");
    db::exec("DROP TABLE taksittahsilat");
    db::close();
    QString error;
    ASSERT_TRUE(db::open(dir_->filePath(db::kFileName), &error)) << error.toStdString();
  }
  static double collectedOn(const char* day) {
    // The figures of kasa follow the stored date range, so it is set before the read; the same day
    // at both ends narrows it to that day. The range stays set afterwards.
    db::setParameter("tarihler", {{"bastarihi", day}, {"sontarihi", day}});
    return db::scalar("SELECT tödeme FROM kasa").toDouble();
  }
};

TEST_F(StoredSaleBeforeUpgradeTest, AnEarlierFileCorrectsAndDeletesByTheSharesRecordedWhenOpened) {
  const qint64 c = addCustomer("Ahmet", "Kaya", 15);
  instalmentSale(51, c, 50, 0, 1, QDate(2024, 3, 1));    // 15.03
  instalmentSale(50, c, 230, 30, 2, QDate(2024, 3, 1));  // 15.03 (merged), 15.04
  const qint64 other = addCustomer("Ayşe", "Yılmaz", 15);
  // A collection belonging to no sale: it must show in the day's takings after the upgrade, yet
  // add no share to the count below.
  db::insert("taksit", {{"musterino", other}, {"vadetarihi", "2024-03-15"}, {"taksittutarı", 40},
                        {"ödeme", 40}, {"tarih", "2024-03-12"}, {"ödemebilgi", "Ödendi..."}});
  makeOld();
  // Sale 51's 50 and sale 50's first 100 on the merged 15.03, sale 50's second on 15.04.
  EXPECT_EQ(countOf("taksitpayı"), 3);
  EXPECT_DOUBLE_EQ(collectedOn("2024-03-01"), 30) << "the down payment stays on its day";
  EXPECT_DOUBLE_EQ(collectedOn("2024-03-12"), 40) << "the collection stays on its day";

  EXPECT_FALSE(handledSince(50));
  ASSERT_TRUE(db::transaction([] { removeStoredSale(50, QDate(2024, 3, 20)); }));
  // The merged row falls from 150 to sale 51's 50, and the row of 15.04 goes, as in a file that
  // recorded its shares from the start.
  EXPECT_EQ(instalmentRows(c), (QStringList{"2024-03-15 50.00"}));
  EXPECT_EQ(count("taksit", "satışkodu", 50), 0);
  EXPECT_DOUBLE_EQ(collectedOn("2024-03-01"), 30) << "a past day never changes";
  EXPECT_DOUBLE_EQ(collectedOn("2024-03-20"), -30) << "the down payment goes back on the day of the correction";

  // The date condition passes over the customer's rows that are not instalments, so only the
  // remaining 50 is marked paid.
  db::exec("UPDATE taksit SET ödeme = 50, ödemebilgi = 'Ödendi...' WHERE musterino = ? AND vadetarihi IS NOT NULL",
           {c});
  EXPECT_TRUE(handledSince(51)) << "a paid instalment refuses, as before";
}
