// A shop's market.db from before the program recorded which instalment row took each share of a
// split debt: opening it records every debt's shares once, from the rows as they stand, so that
// deleting, correcting and collecting one debt touch only that debt's rows, whatever the card's
// payment day has become since and however the debt was split.
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "Fixture.h"
#include "Invariants.h"
#include "accounts/InstalmentCollection.h"
#include "accounts/InstalmentGrid.h"
#include "corrections/StoredSale.h"
#include "payments/Instalments.h"

namespace {

using Shares = std::map<qint64, double>;  // instalment row -> share

class OlderFileShares : public DbTest {
 public:
  qint64 customer_ = 0;
  qint64 saleA_ = 0, gridB_ = 0, saleC_ = 0, other_ = 0;  // debt rows
  std::map<qint64, Shares> recorded_;                     // debt row -> its shares as the split made them

 protected:

  static qint64 instalmentSale(qint64 sale, qint64 customer, double debt, double down, int count,
                               const QDate& made) {
    db::insert("satış", {{"satışkodu", sale}, {"ürünisim", "Çay"}, {"miktar", 1}, {"toplam", debt},
                         {"kdvtutar", 0.0}, {"toplamsatış", debt}, {"carino", customer}});
    db::insert("satışayrıntı", {{"satışkodu", sale}, {"ayrıntı", "Taksitli"}, {"toplam", debt},
                                {"kdvtoplam", 0.0}, {"iskontosuztutar", debt}, {"iskonto", 0.0},
                                {"tutar", debt}, {"iskontosuzkar", debt}, {"carino", customer}});
    db::exec("UPDATE satışno SET satışkodu = max(satışkodu, ?)", {sale});
    const qint64 id = instalments::addDebt({customer, made, debt, down, count, sale});
    EXPECT_EQ(instalments::taksitböl(id, made), instalments::SplitResult::Split);
    return id;
  }
  static Shares sharesOf(qint64 debt) {
    Shares out;
    for (const auto& s : instalments::sharesOf(debt)) out[s.row] += s.amount;
    return out;
  }
  static std::map<qint64, double> instalmentRows() {
    std::map<qint64, double> out;
    for (const QVariantMap& r : rowsOf("SELECT id, taksittutarı FROM taksit WHERE vadetarihi IS NOT NULL"))
      out[r["id"].toLongLong()] = r["taksittutarı"].toDouble();
    return out;
  }

  // The file as an older shop brings it: payment day 15 at first; sale A split by the sale
  // dialogs, debt B typed and split in the card's grid (its months merge into A's), then the
  // payment day changed to 5 and sale C split on it; another customer's sale on the same days.
  void SetUp() override {
    DbTest::SetUp();
    customer_ = addCustomer("Ahmet", "Kaya", 15);
    const qint64 second = addCustomer("Ayşe", "Yılmaz", 15);
    ASSERT_TRUE(db::transaction([&] {
      saleA_ = instalmentSale(70, customer_, 300, 0, 3, QDate(2024, 1, 5));  // 15.01, 15.02, 15.03
      other_ = instalmentSale(69, second, 90, 0, 3, QDate(2024, 1, 5));      // the same days
      gridB_ = ledgergrid::newDebt(customer_, 200, QDate(2024, 1, 20));
      ASSERT_EQ(ledgergrid::split(gridB_, "2", QDate(2024, 1, 20)), ledgergrid::Split::Split);  // 15.02, 15.03
      db::exec("UPDATE musteri SET odemegunu = 5 WHERE müşterino = ?", {customer_});
      saleC_ = instalmentSale(71, customer_, 120, 0, 2, QDate(2024, 2, 1));  // 05.03, 05.04
    }));
    ASSERT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE musterino = ? AND vadetarihi IS NOT NULL",
                         {customer_}).toInt(), 5) << "B's months merged into A's";
    handledBefore();
    for (const qint64 d : {saleA_, gridB_, saleC_, other_}) {
      recorded_[d] = sharesOf(d);
      ASSERT_FALSE(recorded_[d].empty());
    }
    // An older file: no record of shares or payments, and the version before them.
    db::exec("DROP TABLE taksitpayı");
    db::exec("DROP TABLE taksittahsilat");
    db::exec("PRAGMA user_version = 1");
    db::close();
    QFile::remove(db::logPath());
    QString error;
    ASSERT_TRUE(db::open(dir_->filePath(db::kFileName), &error)) << error.toStdString();
  }

  // What the shop did on the older file before bringing it.
  virtual void handledBefore() {}

  static qint64 rowDue(qint64 customer, const char* due) {
    return db::scalar("SELECT min(id) FROM taksit WHERE musterino = ? AND vadetarihi = ?", {customer, due})
        .toLongLong();
  }

  // Only the rows that took `debt`'s shares changed, each by its share; every other row as it was.
  void expectOnlyItsRowsLowered(qint64 debt, const std::map<qint64, double>& before) {
    const Shares& mine = recorded_[debt];
    const auto after = instalmentRows();
    for (const auto& [row, amount] : before) {
      SCOPED_TRACE(row);
      const auto share = mine.find(row);
      const double expected = amount - (share == mine.end() ? 0 : share->second);
      if (expected == 0) EXPECT_EQ(after.count(row), 0u);
      else EXPECT_DOUBLE_EQ(after.count(row) ? after.at(row) : -1, expected);
    }
    EXPECT_TRUE(db::row("SELECT id FROM taksit WHERE id = ?", {debt}).isEmpty());
    for (const auto& [other, shares] : recorded_)
      if (other != debt && !db::row("SELECT id FROM taksit WHERE id = ?", {other}).isEmpty())
        EXPECT_EQ(sharesOf(other), shares) << "debt " << other;
  }
};

}  // namespace

TEST_F(OlderFileShares, OpeningTheFileRecordsEveryDebtsSharesOnceAsTheSplitMadeThem) {
  for (const auto& [debt, shares] : recorded_) EXPECT_EQ(sharesOf(debt), shares) << "debt " << debt;
  EXPECT_TRUE(inv::holds());
  EXPECT_TRUE(lastLogLine().contains("4 debts of 2 customers")) << lastLogLine().toStdString();
  // Once: opening the file again records nothing more.
  const qint64 shares = countOf("taksitpayı");
  db::close();
  QFile::remove(db::logPath());
  ASSERT_TRUE(db::open(dir_->filePath(db::kFileName)));
  EXPECT_EQ(countOf("taksitpayı"), shares);
  EXPECT_TRUE(lastLogLine().isEmpty());
}

TEST_F(OlderFileShares, DeletingOrCorrectingEachDebtTakesOnlyItsOwnRows) {
  const QString file = keepCopy("older.db");
  const struct {
    const char* what;
    qint64 OlderFileShares::*debt;
    bool grid;  // deleted in the card's grid, else removed as a correction removes its sale
  } cases[] = {
      {"sale A corrected", &OlderFileShares::saleA_, false},
      {"sale A deleted in the grid", &OlderFileShares::saleA_, true},
      {"grid debt B deleted", &OlderFileShares::gridB_, true},
      {"sale C corrected", &OlderFileShares::saleC_, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restoreCopy(file);
    const qint64 debt = this->*c.debt;
    const auto before = instalmentRows();
    const qint64 sale = db::scalar("SELECT satışkodu FROM taksit WHERE id = ?", {debt}).toLongLong();
    EXPECT_FALSE(sale != 0 && correction::handledSince(sale)) << "nothing was paid on it";
    auto removal = ledgergrid::Removal::Handled;
    ASSERT_TRUE(db::transaction([&] {
      if (c.grid) removal = ledgergrid::deleteRow(debt, QDate(2024, 2, 10));
      else correction::removeStoredSale(sale, QDate(2024, 2, 10));
    }));
    if (c.grid) EXPECT_EQ(removal, ledgergrid::Removal::Deleted);
    expectOnlyItsRowsLowered(debt, before);
    EXPECT_TRUE(inv::holds());
  }
}

// An instalment of a debt is never deleted alone, whichever debt it came from.
TEST_F(OlderFileShares, AnInstalmentIsNotDeletedAlone) {
  for (const auto& [row, amount] : instalmentRows()) {
    SCOPED_TRACE(row);
    auto removal = ledgergrid::Removal::Deleted;
    ASSERT_TRUE(db::transaction([&] { removal = ledgergrid::deleteRow(row, QDate(2024, 2, 10)); }));
    EXPECT_EQ(removal, ledgergrid::Removal::PartOfDebt);
    EXPECT_DOUBLE_EQ(db::scalar("SELECT taksittutarı FROM taksit WHERE id = ?", {row}).toDouble(), amount);
  }
  EXPECT_TRUE(inv::holds());
}

// A collection on one debt's instalment makes that debt handled, and only that one: the others
// are still taken back in full, and the one paid keeps its rows.
TEST_F(OlderFileShares, ACollectionHoldsOnlyTheDebtItPaid) {
  const qint64 firstOfA = recorded_[saleA_].begin()->first;   // 15.01, A's alone
  const qint64 lastOfC = recorded_[saleC_].rbegin()->first;   // 05.04, C's alone
  const QString file = keepCopy("older.db");
  const struct {
    const char* what;
    qint64 row;
    qint64 OlderFileShares::*paid;
  } cases[] = {{"A's first month paid", firstOfA, &OlderFileShares::saleA_},
               {"C's last month paid", lastOfC, &OlderFileShares::saleC_}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restoreCopy(file);
    const qint64 customer = customer_;
    const double amount = db::scalar("SELECT taksittutarı FROM taksit WHERE id = ?", {c.row}).toDouble();
    auto outcome = collection::Outcome::NoRow;
    ASSERT_TRUE(db::transaction(
        [&] { outcome = collection::tahsilat(customer, c.row, amount, QDate(2024, 2, 10)); }));
    ASSERT_EQ(outcome, collection::Outcome::Paid);
    const qint64 paidDebt = this->*c.paid;
    const qint64 paidSale = db::scalar("SELECT satışkodu FROM taksit WHERE id = ?", {paidDebt}).toLongLong();
    EXPECT_TRUE(correction::handledSince(paidSale));
    // Every other debt of the customer is still taken back in full, one after the other.
    for (const qint64 debt : {saleA_, gridB_, saleC_}) {
      if (debt == paidDebt) continue;
      SCOPED_TRACE(debt);
      const auto before = instalmentRows();
      auto removal = ledgergrid::Removal::Handled;
      ASSERT_TRUE(db::transaction([&] { removal = ledgergrid::deleteRow(debt, QDate(2024, 2, 10)); }));
      EXPECT_EQ(removal, ledgergrid::Removal::Deleted);
      expectOnlyItsRowsLowered(debt, before);
    }
    EXPECT_EQ(sharesOf(paidDebt), recorded_[paidDebt]);
    EXPECT_TRUE(inv::holds());
  }
}

namespace {
// Collections before the file was brought: 150 on the merged 15.02 (A's 100, then 50 of B's, the
// rest of B's left open on a row of its own) and 90 on C's 05.03 (its 60, then 30 carried to
// 05.04, whose rest stays open).
class OlderFilePaidShares : public OlderFileShares {
 protected:
  void handledBefore() override {
    const qint64 merged = rowDue(customer_, "2024-02-15"), c = rowDue(customer_, "2024-03-05");
    ASSERT_TRUE(db::transaction([&] {
      ASSERT_EQ(collection::tahsilat(customer_, merged, 150, QDate(2024, 2, 15)), collection::Outcome::Paid);
      ASSERT_EQ(collection::tahsilat(customer_, c, 90, QDate(2024, 3, 5)), collection::Outcome::Paid);
    }));
  }
};
}  // namespace

TEST_F(OlderFilePaidShares, SharesFallOnThePaidRowsAndTheRestsAsThePaymentsLeftThem) {
  ASSERT_EQ(recorded_[gridB_].size(), 3u) << "B's 15.02 lies on the paid row and on the rest";
  for (const auto& [debt, shares] : recorded_) EXPECT_EQ(sharesOf(debt), shares) << "debt " << debt;
  EXPECT_TRUE(inv::holds());
  // Paid, each of them is held; the other customer's sale is not.
  for (const qint64 sale : {70, 71}) EXPECT_TRUE(correction::handledSince(sale)) << sale;
  auto removal = ledgergrid::Removal::Deleted;
  ASSERT_TRUE(db::transaction([&] { removal = ledgergrid::deleteRow(gridB_, QDate(2024, 3, 10)); }));
  EXPECT_EQ(removal, ledgergrid::Removal::Handled);
  EXPECT_FALSE(correction::handledSince(69));
}

// A debt whose months the rows no longer hold (an instalment deleted alone by hand before the file
// was brought) takes what its customer's rows still hold, in order of due date, and the log names
// it; the other debts keep their own months.
TEST(OlderFileBrokenShares, ADebtNoRunOfMonthsHoldsTakesWhatIsLeftInOrderAndTheLogSaysSo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(db::kFileName);
  ASSERT_TRUE(db::open(file));
  const qint64 c = db::insert("musteri", {{"adı", "Ali"}, {"odemegunu", 15}});
  const auto debt = [&](const char* made, double amount, int count) {
    return db::insert("taksit", {{"musterino", c}, {"tarih", made}, {"borç", amount}, {"taksitsayısı", count},
                                 {"ödemebilgi", "Taksitlere Bölündü"}});
  };
  const auto month = [&](const char* due, double amount) {
    return db::insert("taksit", {{"musterino", c}, {"vadetarihi", due}, {"taksittutarı", amount}});
  };
  const qint64 whole = debt("2024-01-05", 100, 2);  // 15.01 and 15.02 of 50
  const qint64 broken = debt("2024-01-06", 300, 3);  // 15.03 was deleted alone
  const qint64 a = month("2024-01-15", 50), b = month("2024-02-15", 50), d = month("2024-04-15", 100),
               e = month("2024-05-15", 100);
  db::exec("PRAGMA user_version = 1");
  db::close();
  QFile::remove(dir.filePath(db::kLogName));
  ASSERT_TRUE(db::open(file));
  const auto sharesOf = [](qint64 id) {
    std::vector<std::pair<qint64, double>> out;
    for (const auto& s : instalments::sharesOf(id)) out.emplace_back(s.row, s.amount);
    return out;
  };
  EXPECT_EQ(sharesOf(whole), (std::vector<std::pair<qint64, double>>{{a, 50}, {b, 50}}));
  EXPECT_EQ(sharesOf(broken), (std::vector<std::pair<qint64, double>>{{d, 100}, {e, 100}}));
  QFile log(dir.filePath(db::kLogName));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("instalment debt row %1 (customer %2): no run of months").arg(broken).arg(c)))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("instalment debt row %1 (customer %2): 100.00 of its amount is held by no row")
                                .arg(broken)
                                .arg(c)))
      << text.toStdString();
  db::close();
}
