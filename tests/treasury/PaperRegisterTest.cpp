/*
 * Drives the paper register on the database alone, without windows. A table of four members
 * supplies policy, party column, sign and entry texts, so one test body covers cheques and notes,
 * received and given. Register writes run inside a transaction, and results are read back with
 * plain SQL from the paper table and from acikhesap, the ledger with the matching entry. The long
 * test takes one paper through save, change, part payment and refused delete, and its later steps
 * rely on the amounts left by the earlier ones.
 */
#include <QSqlQuery>

#include "Fixture.h"
#include "data/RecordSet.h"
#include "payments/SettlementRows.h"
#include "treasury/PaperRegister.h"

using papers::PaperCard;
using papers::PaperRegister;

namespace {
struct Member {
  const char* name;
  papers::PaperPolicy (*policy)();
  const char* partyField;  // the paper's party column
  const char* partyText;   // the card field of the name
  // Papers received from customers and papers given out are booked with opposite signs: a face
  // amount of 100 is expected in ödeme as 100 or as -100.
  double sign;
  const char* entry;
  const char* remark;
};
const Member kMembers[] = {
    {"customer cheques", papers::customerChequeRegister, "musterino", "borçlu", 1, "Çek Alındı", "Çek Girişi"},
    {"customer notes", papers::customerNoteRegister, "musterino", "borçlu", 1, "Senet Alındı", "Senet Girişi"},
    {"own cheques", papers::ownChequeRegister, "carino", "alacaklı", -1, "Çek Verildi", "Çek Girişi"},
    {"own notes", papers::ownNoteRegister, "carino", "alacaklı", -1, "Senet Verildi", "Senet Girişi"},
};

class PaperRegisterTest : public DbTest {
 protected:
  // Fixed, and one day after the card's paper date, so the checks can tell an entry dated by the
  // booking day (2026-03-02) from one dated by the paper (2026-03-01).
  const QDate today{2026, 3, 2};
  static PaperCard card(const Member& m, double amount, const QVariant& party) {
    PaperCard c;
    c.fields = {{"tutarı", amount}, {QString::fromUtf8(m.partyText), "Ahmet Kaya"}};
    c.date = {2026, 3, 1};
    c.due = {2026, 6, 1};
    c.party = party;
    return c;
  }
  template <class F>
  static void inTransaction(F f) {
    ASSERT_TRUE(db::transaction(f));
  }
  static QSqlRecord entry(qint64 id) { return db::row("SELECT * FROM acikhesap WHERE id = ?", {id}); }
};
}  // namespace

TEST_F(PaperRegisterTest, SaveChangeDeleteAndLockThroughEveryMember) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    const PaperRegister reg(m.policy());
    const QString table = reg.policy().family.table;
    qint64 id = 0;
    inTransaction([&] { id = reg.add(card(m, 100, 7), today); });
    const QSqlRecord paper = db::row(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table), {id});
    EXPECT_EQ(paper.value(m.partyField).toLongLong(), 7);
    EXPECT_EQ(paper.value("tarih").toString(), "2026-03-01");
    EXPECT_EQ(paper.value("vadetarihi").toString(), "2026-06-01");
    EXPECT_TRUE(paper.value("ayrıntı").isNull());
    const qint64 e = reg.entryOf(id);
    ASSERT_NE(e, 0);
    QSqlRecord r = entry(e);
    EXPECT_DOUBLE_EQ(r.value("ödeme").toDouble(), 100 * m.sign);
    EXPECT_EQ(r.value("ayrıntı").toString(), m.entry);
    EXPECT_EQ(r.value("aciklama").toString(), m.remark);
    EXPECT_EQ(r.value("ödemetarihi").toString(), "2026-03-02");
    EXPECT_EQ(r.value("vadetarihi").toString(), "2026-06-01");
    EXPECT_EQ(r.value("musterino").toLongLong(), 7);
    // The entry holds its amount in ödeme and its day in ödemetarihi; tutarı and tarih stay null.
    EXPECT_TRUE(r.value("tutarı").isNull());
    EXPECT_TRUE(r.value("tarih").isNull());

    // A change moves the entry with the paper; so does a face amount typed into the grid.
    inTransaction([&] { EXPECT_FALSE(reg.change(id, card(m, 300, 7), card(m, 100, 7), today.addDays(1))); });
    // The same entry id is read again: the change from 100 to 300 must update that row and date it
    // with the day passed in.
    EXPECT_DOUBLE_EQ(entry(e).value("ödeme").toDouble(), 300 * m.sign);
    EXPECT_EQ(entry(e).value("ödemetarihi").toString(), "2026-03-03");
    std::optional<QString> refusal;
    inTransaction([&] { refusal = reg.changeAmount(id, 250, today); });
    EXPECT_FALSE(refusal);
    EXPECT_DOUBLE_EQ(entry(e).value("ödeme").toDouble(), 250 * m.sign);

    // Paid in part: the amount box locks, the face amount can no longer change, Pay refuses.
    papers::GridPayment part;
    inTransaction([&] { part = reg.payInGrid(id, 50, 7, today); });
    // 50 of 250 is paid: the paper keeps ödeme 50 and a new row, remainderId, stands for the other
    // 200. The ledger entry stays at the full 250 booked for the paper.
    ASSERT_EQ(part.kind, papers::GridPayment::PartPaid);
    const auto rowOf = [&](qint64 k) {
      return db::row(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table), {k});
    };
    EXPECT_TRUE(PaperRegister::amountLocked(rowOf(id)));
    EXPECT_TRUE(PaperRegister::amountLocked(rowOf(part.remainderId)));
    inTransaction([&] { refusal = reg.changeAmount(id, 999, today); });
    EXPECT_EQ(refusal, papers::kPastText);
    EXPECT_DOUBLE_EQ(entry(e).value("ödeme").toDouble(), 250 * m.sign);
    papers::Pay pay = papers::Pay::Paid;
    inTransaction([&] { pay = reg.pay(2, id, QString::number(id), today); });
    EXPECT_EQ(pay, papers::Pay::HasState);
    EXPECT_DOUBLE_EQ(rowOf(id).value("ödeme").toDouble(), 50);

    // Lists by view (and, for customers, by party).
    RecordSet rs(table);
    // The split paper is settled and its remainder open, so each of those views holds one row and
    // All holds two.
    reg.list(rs, papers::View::Open, 7);
    EXPECT_EQ(rs.recordCount(), 1);
    reg.list(rs, papers::View::Settled, 7);
    EXPECT_EQ(rs.recordCount(), 1);
    reg.list(rs, papers::View::All, 7);
    EXPECT_EQ(rs.recordCount(), 2);
    reg.list(rs, papers::View::All, 8);
    // Own registers list without regard to the party passed in, so party 8 still gives both rows;
    // customer registers filter by it.
    EXPECT_EQ(rs.recordCount(), reg.policy().customerParty ? 0 : 2);

    // Delete refuses the part-paid paper: it, its remainder and its entry stay together.
    inTransaction([&] { refusal = reg.remove(id); });
    EXPECT_EQ(refusal, papers::kPastText);
    EXPECT_EQ(rowOf(id).value("ayrıntı").toString(), papers::kPartPaid);
    EXPECT_DOUBLE_EQ(entry(e).value("ödeme").toDouble(), 250 * m.sign);
    EXPECT_FALSE(rowOf(part.remainderId).isEmpty());

    // An unsplit paper goes with its entry; a change saved on it then writes nothing and says why.
    qint64 other = 0;
    inTransaction([&] { other = reg.add(card(m, 80, 7), today); });
    const qint64 otherEntry = reg.entryOf(other);
    ASSERT_NE(otherEntry, 0);
    inTransaction([&] { refusal = reg.remove(other); });
    EXPECT_FALSE(refusal);
    EXPECT_TRUE(rowOf(other).isEmpty());
    EXPECT_TRUE(entry(otherEntry).isEmpty());
    inTransaction([&] { refusal = reg.change(other, card(m, 300, 7), card(m, 80, 7), today); });
    EXPECT_EQ(refusal, papers::kChangedMeanwhile);
    EXPECT_TRUE(rowOf(other).isEmpty());
  }
}

TEST_F(PaperRegisterTest, AFailedEntryLeavesNoPaper) {
  // The trigger aborts each insert into acikhesap, so add fails at its entry. The transaction must
  // then report false and leave the member's paper table empty.
  db::exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON acikhesap BEGIN SELECT RAISE(ABORT, 'disk'); END");
  for (const Member& m : kMembers) {
    const PaperRegister reg(m.policy());
    EXPECT_FALSE(db::transaction([&] { reg.add(card(m, 100, 7), today); })) << m.name;
    EXPECT_EQ(db::scalar(QStringLiteral("SELECT count(*) FROM %1").arg(reg.policy().family.table)).toInt(), 0);
  }
}

TEST_F(PaperRegisterTest, PapersTakenWithASaleGoWithTheirCredit) {
  settlement::Sale sale;
  sale.number = 41;
  sale.date = today;
  sale.total = 500;
  sale.customer = 7;
  settlement::Paper cheque{200, "Ç-9", today, today.addMonths(2)}, note{100, "S-4", today, today.addMonths(1)};
  // One sale writes both papers and the ledger rows together, so the entries removed below were
  // not made by PaperRegister::add.
  inTransaction([&] { settlement::append(settlement::chequeNoteRows(sale, 0, cheque, note, "Ahmet Kaya")); });
  for (const Member& m : {kMembers[0], kMembers[1]}) {
    const PaperRegister reg(m.policy());
    const qint64 id = db::scalar(QStringLiteral("SELECT id FROM %1").arg(reg.policy().family.table)).toLongLong();
    ASSERT_NE(reg.entryOf(id), 0) << m.name;
    inTransaction([&] { reg.remove(id); });
    EXPECT_EQ(db::scalar("SELECT count(*) FROM acikhesap WHERE ayrıntı = ?", {m.entry}).toInt(), 0) << m.name;
  }
  // The sale's own row must outlive the two credits: removing a paper takes back just the entry
  // that belongs to it.
  EXPECT_EQ(db::scalar("SELECT count(*) FROM acikhesap WHERE ayrıntı = 'Satış'").toInt(), 1);
}

TEST_F(PaperRegisterTest, CustomerSearchTakesTenNamesByPrefix) {
  addCustomer("Ahmet", "Kaya");
  addCustomer("Mehmet", "Kara");
  for (int i = 0; i < 12; ++i) addCustomer(QStringLiteral("Ali%1").arg(i), "Yılmaz");
  const PaperRegister reg(papers::customerChequeRegister());
  // Two surnames begin with Ka and one with Kay. Fourteen customers are added, but the empty
  // search stops at ten, and % is taken as a plain character, not as a wildcard.
  EXPECT_EQ(reg.searchCustomers("Ka", "").size(), 2);
  EXPECT_EQ(reg.searchCustomers("Kay", "").size(), 1);
  EXPECT_EQ(reg.searchCustomers("", "").size(), 10);
  EXPECT_EQ(reg.searchCustomers("%", "").size(), 0);
}
