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
    const qint64 id = instalments::addDebt(d);
    ASSERT_EQ(instalments::taksitböl(id, made), instalments::SplitResult::Split);
  }
  static int count(const char* table, const char* where, qint64 v) {
    return db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                          .arg(QString::fromUtf8(table), QString::fromUtf8(where)),
                      {v})
        .toInt();
  }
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
  instalmentSale(50, c, 230, 30, 2, made);
  ASSERT_DOUBLE_EQ(instalmentOn(c, "2024-03-15").toDouble(), 150);
  ASSERT_DOUBLE_EQ(instalmentOn(c, "2024-04-15").toDouble(), 100);
  saleLine(50, "Taksitli");
  ASSERT_TRUE(db::transaction([] { removeStoredSale(50); }));
  EXPECT_EQ(count("taksit", "satışkodu", 50), 0);
  EXPECT_EQ(count("taksit", "satışkodu", 51), 1);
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
    db::exec("DELETE FROM taksit");
    for (const char* t : {"satış", "satışayrıntı", "acikhesap", "musteriçeki", "musterisenedi"})
      db::exec(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(t)));
    const qint64 customer = addCustomer("Ahmet", "Kaya", 15);
    settledSale(50, customer);
    instalmentSale(50, customer, 230, 30, 2, QDate(2024, 3, 1));
    db::exec(QString::fromUtf8(c.sql));
    EXPECT_TRUE(handledSince(50)) << c.what;
    QString error;
    EXPECT_FALSE(db::transaction([] { removeStoredSale(50); }, &error)) << c.what;
    EXPECT_EQ(error, kHandledSince) << c.what;
    EXPECT_EQ(count("satış", "satışkodu", 50), 1) << c.what;
    EXPECT_EQ(count("acikhesap", "satisno", 50), 1) << c.what;
    EXPECT_EQ(count("taksit", "satışkodu", 50), 1) << c.what;
  }
}
