// A share of 0 takes nothing back and never counts as handled: two sales of one customer on the
// same due dates, the first paid down in full by an earlier split that wrote rows and shares of
// 0,00, can each be corrected.
#include "Fixture.h"
#include "Invariants.h"
#include "corrections/StoredSale.h"
#include "payments/Instalments.h"

using namespace correction;

namespace {
class StoredSaleZeroShares : public DbTest {
 protected:
  qint64 sale(qint64 number, qint64 customer, double total, double down, int count, const QDate& day) {
    qint64 debt = 0;
    EXPECT_TRUE(db::transaction([&] {
      db::insert("satışayrıntı", {{"satışkodu", number}, {"ayrıntı", "Taksitli"}, {"tutar", total}});
      debt = instalments::addDebt({customer, day, total, down, count, number});
      EXPECT_EQ(instalments::taksitböl(debt, day), instalments::SplitResult::Split);
    }));
    return debt;
  }
  // What an earlier split wrote for a debt paid down in full: rows and shares of 0,00.
  static void zeroRows(qint64 debt, qint64 customer, const QDate& day, int count) {
    for (const QDate& due : instalments::dueDates(instalments::firstDueDate(day, 15), count)) {
      const qint64 row =
          db::insert("taksit", {{"musterino", customer}, {"vadetarihi", db::isoDate(due)}, {"taksittutarı", 0.0}});
      db::insert("taksitpayı", {{"borçid", debt}, {"taksitid", row}, {"tutar", 0.0}});
    }
  }
};
}  // namespace

TEST_F(StoredSaleZeroShares, TheSecondCorrectionIsNotRefused) {
  const QDate day = QDate::currentDate();
  const qint64 c = addCustomer("Ahmet", "Kaya", 15);
  zeroRows(sale(41, c, 100, 100, 2, day), c, day, 2);
  sale(42, c, 100, 0, 2, day);  // merges into the rows of 0,00
  EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE vadetarihi IS NOT NULL").toInt(), 2);

  // The second sale corrected first empties the shared rows, and they go.
  EXPECT_FALSE(handledSince(42));
  ASSERT_TRUE(db::transaction([] { removeStoredSale(42); }));
  EXPECT_FALSE(handledSince(41));
  ASSERT_TRUE(db::transaction([] { removeStoredSale(41); }));
  EXPECT_EQ(countOf("taksit"), 0);
  EXPECT_EQ(inv::instalments() + inv::balances(), QStringList());
}

TEST_F(StoredSaleZeroShares, AShareOf0OnAPaidRowIsNotHandled) {
  const QDate day = QDate::currentDate();
  const qint64 c = addCustomer("Ahmet", "Kaya", 15);
  zeroRows(sale(41, c, 100, 100, 2, day), c, day, 2);
  sale(42, c, 100, 0, 2, day);
  const qint64 first = db::scalar("SELECT min(id) FROM taksit WHERE vadetarihi IS NOT NULL").toLongLong();
  db::exec("UPDATE taksit SET ödeme = 50, ödemebilgi = 'Ödendi...', tarih = ? WHERE id = ?", {db::isoDate(day), first});
  db::insert("taksittahsilat", {{"taksitid", first}, {"musterino", c}, {"tarih", db::isoDate(day)}, {"tutar", 50.0}});
  EXPECT_TRUE(handledSince(42)) << "its own share was paid";
  EXPECT_FALSE(handledSince(41));
  ASSERT_TRUE(db::transaction([] { removeStoredSale(41); }));
  EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE satışkodu = 41").toInt(), 0);
  EXPECT_EQ(inv::instalments() + inv::balances(), QStringList());
}
