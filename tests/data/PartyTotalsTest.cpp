#include <QRandomGenerator>

#include "Fixture.h"

// The balance views read running totals kept by triggers; whatever is written to the ledgers
// (added, changed, moved to another party, deleted) they must equal sums over the raw rows.
using PartyTotalsTest = DbTest;

namespace {
double rawBalance(qint64 party) {
  return db::scalar(
             "SELECT round((SELECT total(borç) - total(ödeme) FROM taksit WHERE musterino = ?) + "
             "(SELECT total(tutarı) - total(ödeme) FROM musteriçeki WHERE musterino = ?) + "
             "(SELECT total(tutarı) - total(ödeme) FROM musterisenedi WHERE musterino = ?) + "
             "(SELECT total(tutarı) - total(ödeme) FROM acikhesap WHERE musterino = ?), 2)",
             {party, party, party, party})
      .toDouble();
}
double rawInstalments(qint64 party) {
  return db::scalar("SELECT round(total(taksittutarı), 2) FROM taksit WHERE musterino = ? AND "
                    "vadetarihi IS NOT NULL",
                    {party})
      .toDouble();
}
}  // namespace

TEST_F(PartyTotalsTest, BalancesFollowEveryInsertChangeMoveAndDelete) {
  QList<qint64> parties;
  for (int i = 0; i < 4; ++i) parties << addCustomer(QString("Ad%1").arg(i), "Soyad");
  QRandomGenerator rnd(42);
  const QStringList ledgers{"acikhesap", "musteriçeki", "musterisenedi", "taksit"};
  auto amount = [&] { return rnd.bounded(100000) / 100.0; };
  for (int step = 0; step < 400; ++step) {
    const QString t = ledgers[rnd.bounded(ledgers.size())];
    const qint64 party = parties[rnd.bounded(parties.size())];
    const int op = rnd.bounded(4);
    const qint64 anyId = db::scalar(QString("SELECT id FROM %1 ORDER BY random() LIMIT 1").arg(t))
                             .toLongLong();
    if (op == 0 || anyId == 0) {
      if (t == "taksit")
        db::insert(t, {{"musterino", party}, {"borç", amount()}, {"ödeme", amount()},
                       {"taksittutarı", amount()},
                       {"vadetarihi", rnd.bounded(2) ? QVariant("2027-01-15") : QVariant()}});
      else
        db::insert(t, {{"musterino", party}, {"tutarı", amount()}, {"ödeme", amount()}});
    } else if (op == 1) {
      db::exec(QString("UPDATE %1 SET ödeme = ? WHERE id = ?").arg(t), {amount(), anyId});
    } else if (op == 2) {
      db::exec(QString("UPDATE %1 SET musterino = ? WHERE id = ?").arg(t), {party, anyId});
    } else {
      db::exec(QString("DELETE FROM %1 WHERE id = ?").arg(t), {anyId});
    }
    if (t == "taksit" && op == 1)
      db::exec("UPDATE taksit SET vadetarihi = NULL WHERE id = ?", {anyId});
  }
  for (qint64 p : parties) {
    const QSqlRecord one = db::row("SELECT bakiye, taksittutar FROM musteribakiye WHERE musterino = ?", {p});
    EXPECT_DOUBLE_EQ(one.value("bakiye").toDouble(), rawBalance(p)) << p;
    EXPECT_DOUBLE_EQ(one.value("taksittutar").toDouble(), rawInstalments(p)) << p;
    EXPECT_DOUBLE_EQ(
        db::scalar("SELECT bakiye FROM alacakhepsilisteleme WHERE müşterino = ?", {p}).toDouble(),
        rawBalance(p))
        << p;
  }
}

TEST_F(PartyTotalsTest, PartyWithoutMovementsIsListedAtZero) {
  const qint64 p = addCustomer("Yeni", "Müşteri");
  const QSqlRecord r = db::row("SELECT bakiye, durum FROM alacakhepsilisteleme WHERE müşterino = ?", {p});
  ASSERT_FALSE(r.isEmpty());
  EXPECT_DOUBLE_EQ(r.value("bakiye").toDouble(), 0);
  EXPECT_EQ(r.value("durum").toString(), QStringLiteral("Borçlu"));
}

TEST_F(PartyTotalsTest, ExistingLedgerRowsAreCountedWhenTheTotalsTableIsNew) {
  const qint64 p = addCustomer("Eski", "Kayıt");
  db::insert("acikhesap", {{"musterino", p}, {"tutarı", 250}, {"ödeme", 100}});
  // A file made before the totals existed: drop them, reopen, and the totals are rebuilt.
  db::exec("DROP TABLE caribakiye");
  db::close();
  QString error;
  ASSERT_TRUE(db::open(dir_->filePath(db::kFileName), &error)) << error.toStdString();
  EXPECT_DOUBLE_EQ(
      db::scalar("SELECT bakiye FROM alacakhepsilisteleme WHERE müşterino = ?", {p}).toDouble(), 150);
}
