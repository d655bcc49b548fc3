/*
 * Exercises the collection of one instalment payment against real rows in the taksit table. Rows
 * are set up for one customer, a payment goes through collection::tahsilat inside a transaction,
 * and the table is read back as lines of text and compared whole. A payment larger than its row
 * carries on to the following months' instalments, and a part payment leaves an open row for the
 * rest. The second fixture builds its rows by splitting real debts, to check which debt each paid
 * and remaining amount belongs to.
 */
#include <QSqlQuery>

#include "Fixture.h"
#include "Invariants.h"
#include "accounts/InstalmentCollection.h"
#include "payments/Instalments.h"

using collection::Outcome;

namespace {
struct Inst {
  QString due;
  double amount;
  // Empty is stored as NULL, the mark of an instalment still open.
  QString state = {};
};

class CollectionTest : public DbTest {
 protected:
  // A fixed day, so that the payment date written into paid rows can be spelled out in the
  // expected text.
  const QDate today{2026, 1, 10};
  qint64 party_ = 0;
  // Row ids in the order arranged; pay() takes an index into this list, not a database id.
  QVector<qint64> ids_;

  void SetUp() override {
    DbTest::SetUp();
    party_ = addCustomer("Ayşe", "Yılmaz");
  }
  // Appends to ids_ without clearing it, so a test that arranges more than once must empty the
  // list first.
  void arrange(const QVector<Inst>& rows) {
    for (const Inst& i : rows)
      ids_ << db::insert("taksit", {{"musterino", party_}, {"vadetarihi", i.due},
                                    {"taksittutarı", i.amount},
                                    {"ödemebilgi", i.state.isEmpty() ? QVariant() : QVariant(i.state)}});
  }
  // Every row of the party as "due amount state paid" in the order stored.
  QStringList ledger() const {
    QStringList out;
    // Ordering by id puts the row created for a rest last, even when its due date equals an
    // earlier row's. NULL state and date print as empty text and a NULL payment as "-", so an open
    // row reads "2026-03-15 6.49  - ", trailing space included.
    QSqlQuery q = db::exec("SELECT vadetarihi, taksittutarı, ödemebilgi, ödeme, tarih FROM taksit "
                           "WHERE musterino = ? ORDER BY id", {party_});
    while (q.next())
      out << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(q.value(0).toString(), QString::number(q.value(1).toDouble(), 'f', 2),
                      q.value(2).toString(), q.value(3).isNull() ? "-" : QString::number(q.value(3).toDouble(), 'f', 2),
                      q.value(4).toString());
    return out;
  }
  Outcome pay(int row, double amount) {
    Outcome o = Outcome::NoRow;
    // The transaction is expected to succeed even when the payment is refused; a refusal shows in
    // the Outcome alone.
    EXPECT_TRUE(db::transaction([&] { o = collection::tahsilat(party_, ids_[row], amount, today); }));
    return o;
  }
};
}  // namespace

TEST_F(CollectionTest, WholeKurusAndAllOrNothing) {
  arrange({{"2026-01-15", 10.75}, {"2026-02-15", 10.74}, {"2026-03-15", 10.00}});
  // The split debt behind the three instalments: 10.75 + 10.74 + 10.00 = 31.49.
  const qint64 debt = db::insert("taksit", {{"musterino", party_}, {"borç", 31.49}, {"taksitsayısı", 3},
                                            {"ödemebilgi", "Taksitlere Bölündü"}});
  const QStringList before = ledger();
  // 40 exceeds the 31.49 open in total, so not even the first instalment may be marked paid.
  EXPECT_EQ(pay(0, 40), Outcome::TooMuch);
  EXPECT_EQ(ledger(), before);
  EXPECT_EQ(pay(0, 25), Outcome::Paid);
  // 31.49 - 25 = 6.49, read while the debt row is still in the table.
  EXPECT_DOUBLE_EQ(db::scalar("SELECT bakiyet FROM musteribakiye WHERE musterino = ?", {party_}).toDouble(), 6.49);
  // ledger() would list the debt row too; without it the expected text holds just the instalments.
  db::exec("DELETE FROM taksit WHERE id = ?", {debt});
  // 25 covers 10.75 and 10.74, leaving 3.51 for March, whose other 6.49 becomes a new row with the
  // same due date. The full 25 stands on the row that was paid; the rows reached by the carry have
  // no payment of their own.
  EXPECT_EQ(ledger(), (QStringList{"2026-01-15 10.75 Ödendi... 25.00 2026-01-10",
                                   "2026-02-15 10.74 Ödendi... - 2026-01-10",
                                   "2026-03-15 3.51 Ödendi... - 2026-01-10",
                                   "2026-03-15 6.49  - "}));
  EXPECT_EQ(db::scalar("SELECT count(*) FROM acikhesap").toInt(), 0);
}

TEST_F(CollectionTest, AnExactCarryLeavesOnlyTheLastOpen) {
  arrange({{"2026-01-15", 10.75}, {"2026-02-15", 10.74}, {"2026-03-15", 10.00}});
  // 10.75 + 10.74 is exactly 21.49, so the carry must stop without a rest row or a stray fraction
  // reaching March.
  EXPECT_EQ(pay(0, 21.49), Outcome::Paid);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE ödemebilgi IS NULL").toInt(), 1);
  EXPECT_EQ(db::scalar("SELECT vadetarihi FROM taksit WHERE ödemebilgi IS NULL").toString(), "2026-03-15");
}

TEST_F(CollectionTest, OutcomesOfOnePayment) {
  struct Case {
    const char* name;
    QVector<Inst> rows;
    double payment;
    Outcome outcome;
    QStringList after;  // empty: unchanged
  };
  const QVector<Inst> three{{"2026-01-15", 100}, {"2026-02-15", 100}, {"2026-03-15", 100}};
  // A carry needs an instalment in the very next month: with January and March alone, 150 is
  // refused although 200 is open. The day may shift at a short month, so 31 January is followed by
  // 28 February.
  const Case cases[] = {
      {"part", {{"2026-01-15", 100}}, 40, Outcome::Paid,
       {"2026-01-15 40.00 Ödendi... 40.00 2026-01-10", "2026-01-15 60.00  - "}},
      {"exact", {{"2026-01-15", 100}}, 100, Outcome::Paid, {"2026-01-15 100.00 Ödendi... 100.00 2026-01-10"}},
      {"carry 250", three, 250, Outcome::Paid,
       {"2026-01-15 100.00 Ödendi... 250.00 2026-01-10", "2026-02-15 100.00 Ödendi... - 2026-01-10",
        "2026-03-15 50.00 Ödendi... - 2026-01-10", "2026-03-15 50.00  - "}},
      {"carry 300", three, 300, Outcome::Paid,
       {"2026-01-15 100.00 Ödendi... 300.00 2026-01-10", "2026-02-15 100.00 Ödendi... - 2026-01-10",
        "2026-03-15 100.00 Ödendi... - 2026-01-10"}},
      {"400 refused whole", three, 400, Outcome::TooMuch, {}},
      {"gap refused whole", {{"2026-01-15", 100}, {"2026-03-15", 100}}, 150, Outcome::TooMuch, {}},
      {"31st to February", {{"2026-01-31", 100}, {"2026-02-28", 100}, {"2026-03-28", 100}}, 300, Outcome::Paid,
       {"2026-01-31 100.00 Ödendi... 300.00 2026-01-10", "2026-02-28 100.00 Ödendi... - 2026-01-10",
        "2026-03-28 100.00 Ödendi... - 2026-01-10"}},
      {"paid before", {{"2026-01-15", 100, "Ödendi..."}}, 10, Outcome::AlreadyPaid, {}},
      {"nothing", {{"2026-01-15", 100}}, 0, Outcome::NotPositive, {}},
      {"less than nothing", {{"2026-01-15", 100}}, -5, Outcome::NotPositive, {}},
  };
  for (const Case& k : cases) {
    db::exec("DELETE FROM taksit");
    // Otherwise index 0 would still name a row of an earlier case, already deleted.
    ids_.clear();
    arrange(k.rows);
    const QStringList before = ledger();
    EXPECT_EQ(pay(0, k.payment), k.outcome) << k.name;
    EXPECT_EQ(ledger(), k.after.isEmpty() ? before : k.after) << k.name;
  }
}

TEST_F(CollectionTest, DebtRowsTakeTheDownPaymentOrRefuse) {
  const qint64 debt = db::insert("taksit", {{"musterino", party_}, {"borç", 500.0}, {"ödeme", 100.0}});
  const qint64 split = db::insert("taksit", {{"musterino", party_}, {"borç", 300.0}, {"ödeme", 30.0},
                                             {"taksitsayısı", 3}, {"ödemebilgi", "Taksitlere Bölündü"}});
  // Like pay(), but for a row given by id and with the choice of adding to the down payment or
  // replacing it.
  const auto run = [&](qint64 id, double p, collection::DownPayment d) {
    Outcome o = Outcome::NoRow;
    EXPECT_TRUE(db::transaction([&] { o = collection::tahsilat(party_, id, p, today, d); }));
    return o;
  };
  // The steps build on each other: 100 + 50 = 150, then replaced by 70.
  EXPECT_EQ(run(debt, 50, collection::DownPayment::Add), Outcome::DownPayment);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM taksit WHERE id = ?", {debt}).toDouble(), 150.0);
  EXPECT_EQ(run(debt, 70, collection::DownPayment::Replace), Outcome::DownPayment);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM taksit WHERE id = ?", {debt}).toDouble(), 70.0);
  EXPECT_EQ(run(split, 10, collection::DownPayment::Add), Outcome::SplitDebt);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM taksit WHERE id = ?", {split}).toDouble(), 30.0);
  EXPECT_EQ(run(debt, 10, collection::DownPayment::Add) , Outcome::DownPayment);
  // The row exists but belongs to another customer number, so it is not found.
  EXPECT_EQ(collection::tahsilat(party_ + 1, debt, 10, today), Outcome::NoRow);
  EXPECT_EQ(collection::message(Outcome::SplitDebt).text,
            QStringLiteral("Taksitlerre bölünmüş peşinatı değiştiremezsiniz!"));
  EXPECT_EQ(collection::message(Outcome::TooMuch).title, QStringLiteral("Kritik Uyarı"));
}

namespace {
class RestShares : public CollectionTest {
 protected:
  // The position in this list gives the debt its number in the expected text: the first is d1.
  QVector<qint64> debts_;
  // A debt of `amount` split into `count` monthly instalments, its shares recorded.
  void splitDebt(double amount, int count) {
    EXPECT_TRUE(db::transaction([&] {
      // The id has to be in debts_ before the split, which reads it back from the end of the list.
      // Debts split on the same day share due dates, so their instalments merge: 200 in 2 and 100
      // in 2 give two rows of 150.
      debts_ << instalments::addDebt({party_, today, amount, 0, count, std::nullopt});
      EXPECT_EQ(instalments::taksitböl(debts_.back(), today), instalments::SplitResult::Split);
    }));
  }
  // Every instalment row in the order stored, as "amount state: d<debt> share ...".
  QStringList shares() const {
    QStringList out;
    // Debt rows have no due date and are left out by that condition.
    QSqlQuery rows = db::exec("SELECT id, taksittutarı, ödemebilgi FROM taksit WHERE vadetarihi IS NOT NULL "
                              "AND musterino = ? ORDER BY id", {party_});
    while (rows.next()) {
      QString line = QStringLiteral("%1 %2:").arg(QString::number(rows.value(1).toDouble(), 'f', 2),
                                                  rows.value(2).toString());
      QSqlQuery s = db::exec("SELECT borçid, tutar FROM taksitpayı WHERE taksitid = ? ORDER BY id",
                             {rows.value(0)});
      while (s.next())
        line += QStringLiteral(" d%1 %2").arg(debts_.indexOf(s.value(0).toLongLong()) + 1)
                    .arg(QString::number(s.value(1).toDouble(), 'f', 2));
      out << line;
    }
    return out;
  }
};
}  // namespace

// The rest of a part payment takes the shares the payment did not reach, so that it goes only with
// its debts: the payment settles the row's oldest parts first (what no share names, then the
// shares as they were recorded), and each debt's shares still add up to it.
TEST_F(RestShares, ARestTakesTheSharesThePaymentDidNotReach) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, int>> debts;
    double unnamed;  // an older part of the first row that no share names
    double payment;
    QStringList after;
  };
  // With 120 paid on a row of 150, d1's 100 is settled first and d2 gets 20, so the rest of 30 is
  // d2's alone. With 30 unnamed in a row of 130, paying 20 touches no share: the rest of 110 still
  // carries d1's full 100. Paying 40 uses up the 30 and takes 10 from d1, leaving 90.
  const Case cases[] = {
      {"one debt, 40 of 100", {{300, 3}}, 0, 40,
       {"40.00 Ödendi...: d1 40.00", "100.00 : d1 100.00", "100.00 : d1 100.00", "60.00 : d1 60.00"}},
      {"two merged debts, 40 of 150", {{200, 2}, {100, 2}}, 0, 40,
       {"40.00 Ödendi...: d1 40.00", "150.00 : d1 100.00 d2 50.00", "110.00 : d1 60.00 d2 50.00"}},
      {"two merged debts, 100 of 150", {{200, 2}, {100, 2}}, 0, 100,
       {"100.00 Ödendi...: d1 100.00", "150.00 : d1 100.00 d2 50.00", "50.00 : d2 50.00"}},
      {"two merged debts, 120 of 150", {{200, 2}, {100, 2}}, 0, 120,
       {"120.00 Ödendi...: d1 100.00 d2 20.00", "150.00 : d1 100.00 d2 50.00", "30.00 : d2 30.00"}},
      {"an older part first, 20 of 130", {{300, 3}}, 30, 20,
       {"20.00 Ödendi...:", "100.00 : d1 100.00", "100.00 : d1 100.00", "110.00 : d1 100.00"}},
      {"an older part first, 40 of 130", {{300, 3}}, 30, 40,
       {"40.00 Ödendi...: d1 10.00", "100.00 : d1 100.00", "100.00 : d1 100.00", "90.00 : d1 90.00"}},
      {"a carry ending in part", {{300, 3}}, 0, 250,
       {"100.00 Ödendi...: d1 100.00", "100.00 Ödendi...: d1 100.00", "50.00 Ödendi...: d1 50.00",
        "50.00 : d1 50.00"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (const char* t : {"taksit", "taksitpayı", "taksittahsilat"}) db::exec(QStringLiteral("DELETE FROM %1").arg(t));
    debts_.clear();
    for (const auto& [amount, count] : k.debts) splitDebt(amount, count);
    // The first instalment of the first debt. splitDebt() does not fill ids_, so the row is looked
    // up here and pay() cannot be used.
    const qint64 first = db::scalar("SELECT min(id) FROM taksit WHERE vadetarihi IS NOT NULL").toLongLong();
    if (k.unnamed != 0) {
      // An older debt merged into the first row before shares were recorded; its row is gone.
      db::exec("UPDATE taksit SET taksittutarı = taksittutarı + ? WHERE id = ?", {k.unnamed, first});
    }
    Outcome o = Outcome::NoRow;
    ASSERT_TRUE(db::transaction([&] { o = collection::tahsilat(party_, first, k.payment, today); }));
    EXPECT_EQ(o, Outcome::Paid);
    EXPECT_EQ(shares(), k.after);
    // Skipped when an unnamed part was added, because the first row then holds more than its debts
    // and shares account for.
    if (k.unnamed == 0) EXPECT_TRUE(inv::holds());
  }
}
