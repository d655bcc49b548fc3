// An older file's split debts get their shares when it is first opened; an instalment paid
// before a debt was split cannot be that debt's, since a split only ever takes in open rows.
// A debt typed in the card before a sale and split after the sale's instalment of the same
// month was paid keeps its own new row, and the sale keeps the one paid.
#include <QFile>
#include <map>

#include "Fixture.h"
#include "Invariants.h"
#include "accounts/InstalmentGrid.h"
#include "corrections/StoredSale.h"
#include "payments/Instalments.h"

namespace {

using Shares = std::map<qint64, double>;  // instalment row -> share

Shares sharesOf(qint64 debt) {
  Shares out;
  for (const auto& s : instalments::sharesOf(debt)) out[s.row] += s.amount;
  return out;
}

TEST_F(DbTest, AnOlderFilesRowPaidBeforeASplitStaysWithTheDebtItPaid) {
  const qint64 customer = addCustomer("Ahmet", "Kaya", 15);
  qint64 typed = 0, sale = 0, paidRow = 0;
  ASSERT_TRUE(db::transaction([&] {
    typed = ledgergrid::newDebt(customer, 50, QDate(2024, 1, 2));  // typed first, split later
    db::insert("satış", {{"satışkodu", 70}, {"ürünisim", "Çay"}, {"miktar", 1}, {"toplam", 300},
                         {"kdvtutar", 0.0}, {"toplamsatış", 300}, {"carino", customer}});
    db::insert("satışayrıntı", {{"satışkodu", 70}, {"ayrıntı", "Taksitli"}, {"toplam", 300}, {"kdvtoplam", 0.0},
                                {"iskontosuztutar", 300}, {"iskonto", 0.0}, {"tutar", 300},
                                {"iskontosuzkar", 300}, {"carino", customer}});
    db::exec("UPDATE satışno SET satışkodu = max(satışkodu, 70)");
    sale = instalments::addDebt({customer, QDate(2024, 1, 5), 300, 0, 3, 70});
    ASSERT_EQ(instalments::taksitböl(sale, QDate(2024, 1, 5)), instalments::SplitResult::Split);  // 15.01-15.03
    // The sale's February instalment collected on 8 February, as the older program did it.
    paidRow = db::scalar("SELECT id FROM taksit WHERE musterino = ? AND vadetarihi = '2024-02-15'", {customer})
                  .toLongLong();
    db::exec("UPDATE taksit SET ödeme = taksittutarı, ödemebilgi = 'Ödendi...', tarih = '2024-02-08' WHERE id = ?",
             {paidRow});
    // Two days later the typed debt is raised and split from February: its 15.02 is a row of
    // its own beside the paid one, its 15.03 is taken into the sale's open row.
    ASSERT_EQ(ledgergrid::debtEntry(customer, typed, 200, QDate(2024, 2, 10)), ledgergrid::Debt::Saved);
    ASSERT_EQ(ledgergrid::split(typed, "2", QDate(2024, 2, 10)), ledgergrid::Split::Split);
  }));
  const Shares typedShares = sharesOf(typed), saleShares = sharesOf(sale);
  ASSERT_EQ(saleShares.count(paidRow), 1u);
  ASSERT_EQ(typedShares.count(paidRow), 0u);
  ASSERT_TRUE(correction::handledSince(70));

  // The same file as the older program left it.
  db::exec("DROP TABLE taksitpayı");
  db::exec("DROP TABLE taksittahsilat");
  db::exec("PRAGMA user_version = 1");
  db::close();
  QString error;
  ASSERT_TRUE(db::open(dir_->filePath(db::kFileName), &error)) << error.toStdString();

  EXPECT_EQ(sharesOf(sale), saleShares);
  EXPECT_EQ(sharesOf(typed), typedShares);
  EXPECT_TRUE(correction::handledSince(70)) << "the sale whose instalment was paid cannot be taken back";
  EXPECT_TRUE(inv::holds());
}

}  // namespace
