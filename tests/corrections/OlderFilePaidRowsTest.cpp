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

// How the older program marked the sale's February instalment paid on 8 February: collected on
// its own row, or reached by an overpayment of January's that carried on (the row then holds no
// amount of its own, only its day and state).
enum class PaidBy { OwnPayment, CarriedOver };

struct Case {
  PaidBy by;
  qint64 customer = 0, typed = 0, sale = 0, paidRow = 0;
  Shares typedShares, saleShares;
};

TEST_F(DbTest, AnOlderFilesRowPaidBeforeASplitStaysWithTheDebtItPaid) {
  Case cases[] = {{PaidBy::OwnPayment}, {PaidBy::CarriedOver}};
  int number = 70;
  for (Case& c : cases) {
    SCOPED_TRACE(number);
    c.customer = addCustomer("Ahmet", QStringLiteral("Kaya%1").arg(number), 15);
    ASSERT_TRUE(db::transaction([&] {
      c.typed = ledgergrid::newDebt(c.customer, 50, QDate(2024, 1, 2));  // typed first, split later
      db::insert("satış", {{"satışkodu", number}, {"ürünisim", "Çay"}, {"miktar", 1}, {"toplam", 300},
                           {"kdvtutar", 0.0}, {"toplamsatış", 300}, {"carino", c.customer}});
      db::insert("satışayrıntı", {{"satışkodu", number}, {"ayrıntı", "Taksitli"}, {"toplam", 300},
                                  {"kdvtoplam", 0.0}, {"iskontosuztutar", 300}, {"iskonto", 0.0}, {"tutar", 300},
                                  {"iskontosuzkar", 300}, {"carino", c.customer}});
      db::exec("UPDATE satışno SET satışkodu = max(satışkodu, ?)", {number});
      c.sale = instalments::addDebt({c.customer, QDate(2024, 1, 5), 300, 0, 3, number});
      ASSERT_EQ(instalments::taksitböl(c.sale, QDate(2024, 1, 5)), instalments::SplitResult::Split);  // 15.01-15.03
      const auto rowOn = [&](const char* due) {
        return db::scalar("SELECT id FROM taksit WHERE musterino = ? AND vadetarihi = ?", {c.customer, due})
            .toLongLong();
      };
      c.paidRow = rowOn("2024-02-15");
      if (c.by == PaidBy::OwnPayment) {
        db::exec("UPDATE taksit SET ödeme = taksittutarı, ödemebilgi = 'Ödendi...', tarih = '2024-02-08' "
                 "WHERE id = ?",
                 {c.paidRow});
      } else {
        db::exec("UPDATE taksit SET ödeme = 200, ödemebilgi = 'Ödendi...', tarih = '2024-02-08' WHERE id = ?",
                 {rowOn("2024-01-15")});
        db::exec("UPDATE taksit SET ödemebilgi = 'Ödendi...', tarih = '2024-02-08' WHERE id = ?", {c.paidRow});
      }
      // Two days later the typed debt is raised and split from February: its 15.02 is a row of
      // its own beside the paid one, its 15.03 is taken into the sale's open row.
      ASSERT_EQ(ledgergrid::debtEntry(c.customer, c.typed, 200, QDate(2024, 2, 10)), ledgergrid::Debt::Saved);
      ASSERT_EQ(ledgergrid::split(c.typed, "2", QDate(2024, 2, 10)), ledgergrid::Split::Split);
    }));
    c.typedShares = sharesOf(c.typed), c.saleShares = sharesOf(c.sale);
    ASSERT_EQ(c.saleShares.count(c.paidRow), 1u);
    ASSERT_EQ(c.typedShares.count(c.paidRow), 0u);
    ASSERT_TRUE(correction::handledSince(number));
    ++number;
  }

  // The same file as the older program left it.
  db::exec("DROP TABLE taksitpayı");
  db::exec("DROP TABLE taksittahsilat");
  db::exec("PRAGMA user_version = 1");
  db::close();
  QString error;
  ASSERT_TRUE(db::open(dir_->filePath(db::kFileName), &error)) << error.toStdString();

  number = 70;
  for (const Case& c : cases) {
    SCOPED_TRACE(number);
    EXPECT_EQ(sharesOf(c.sale), c.saleShares);
    EXPECT_EQ(sharesOf(c.typed), c.typedShares);
    EXPECT_TRUE(correction::handledSince(number++)) << "the sale whose instalment was paid cannot be taken back";
  }
  EXPECT_TRUE(inv::holds());
}

}  // namespace
