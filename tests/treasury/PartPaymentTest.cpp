/*
 * Runs two ways of paying a paper against real tables: an amount typed into the grid, which may
 * pay only a part, and a collect step that takes the selected row in full. Each test inserts its
 * rows directly, makes the call inside a transaction and reads the row back by id, so the stored
 * columns are checked as well as the returned kind. Later steps in a test often build on what
 * earlier ones stored, so their order matters.
 */
#include <QSqlQuery>

#include "Fixture.h"
#include "treasury/PartPayment.h"

using papers::GridPayment;
using papers::Pay;

namespace {
class PartPaymentTest : public DbTest {
 protected:
  // Fixed, so the stored payment date can be compared as the literal text 2026-03-02.
  const QDate today{2026, 3, 2};
  // With no state given, ayrıntı is stored as null, which is what makes the cheque open to
  // payment.
  qint64 cheque(double amount, const QVariant& state = {}) {
    return db::insert("musteriçeki", {{"musterino", 7}, {"çekno", "Ç-1"}, {"borçlu", "Ayşe"},
                                      {"bankaadı", "Ziraat"}, {"bankaili", "İzmir"}, {"şubesi", "Konak"},
                                      {"çekhesapno", "55"}, {"ciroeden", "Veli"}, {"tarih", "2026-01-05"},
                                      {"vadetarihi", "2026-04-01"}, {"tutarı", amount}, {"ayrıntı", state}});
  }
  // The result leaves the transaction through the captured r. Refused and excessive amounts must
  // still let the transaction succeed, as it is expected to return true for every kind.
  GridPayment typed(const papers::Family& f, qint64 id, std::optional<double> p) {
    GridPayment r;
    EXPECT_TRUE(db::transaction([&] { r = papers::payInGrid(f, id, p, 7, today); }));
    return r;
  }
  // A table name cannot be a bound parameter, so it goes in through arg, while the id is bound.
  QSqlRecord row(const char* table, qint64 id) {
    return db::row(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(QString::fromUtf8(table)), {id});
  }
};
}  // namespace

TEST_F(PartPaymentTest, APartPaymentOpensARemainderThatCarriesTheRest) {
  const qint64 id = cheque(100);
  const GridPayment r = typed(papers::customerCheques(), id, 60);
  // Stops the test here on failure, because everything below needs a valid remainderId.
  ASSERT_EQ(r.kind, GridPayment::PartPaid);
  QSqlRecord paid = row("musteriçeki", id);
  EXPECT_EQ(paid.value("ayrıntı").toString(), papers::kPartPaid);
  EXPECT_DOUBLE_EQ(paid.value("ödeme").toDouble(), 60.0);
  EXPECT_EQ(paid.value("ödemetarihi").toString(), "2026-03-02");
  QSqlRecord rest = row("musteriçeki", r.remainderId);
  // 100 - 60 = 40 goes into devreden while tutarı stays null, so a remainder's worth is read from
  // a different column than an entered cheque's.
  EXPECT_DOUBLE_EQ(rest.value("devreden").toDouble(), 40.0);
  EXPECT_TRUE(rest.value("tutarı").isNull());
  EXPECT_TRUE(rest.value("ayrıntı").isNull());
  EXPECT_EQ(rest.value("musterino").toLongLong(), 7);
  for (const char* f : {"çekno", "borçlu", "bankaadı", "bankaili", "şubesi", "çekhesapno", "ciroeden",
                        "tarih", "vadetarihi"})
    EXPECT_EQ(rest.value(f), paid.value(f)) << f;

  // On the remainder: more than it carries is emptied, the rest pays it.
  EXPECT_EQ(typed(papers::customerCheques(), r.remainderId, 50).kind, GridPayment::TooMuch);
  // The refused 50 must leave no trace on the row, or the exact 40 could not pay it next.
  EXPECT_TRUE(row("musteriçeki", r.remainderId).value("ödeme").isNull());
  EXPECT_TRUE(row("musteriçeki", r.remainderId).value("ayrıntı").isNull());
  EXPECT_EQ(typed(papers::customerCheques(), r.remainderId, 40).kind, GridPayment::Paid);
  EXPECT_EQ(row("musteriçeki", r.remainderId).value("ayrıntı").toString(), "Çek Ödendi...");
  EXPECT_DOUBLE_EQ(db::scalar("SELECT round(cborç - cödeme, 2) FROM caribakiye WHERE musterino = 7").toDouble(), 0.0);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM acikhesap").toInt(), 0);
}

TEST_F(PartPaymentTest, RefusedPaymentsAndAmountEdits) {
  const qint64 open = cheque(100), endorsed = cheque(100, "Ciro Edildi");
  struct Case {
    qint64 id;
    std::optional<double> payment;
    GridPayment::Kind kind;
  };
  // The order matters: the cases share one open cheque, so the one that pays it comes last.
  // 100.001 rounds to 100.00 and therefore pays in full instead of counting as too much.
  const Case cases[] = {{endorsed, 10, GridPayment::Refused}, {open, 0, GridPayment::Refused},
                        {open, -5, GridPayment::Refused},     {open, std::nullopt, GridPayment::Nothing},
                        {open, 100.001, GridPayment::Paid}};
  for (const Case& k : cases) EXPECT_EQ(typed(papers::customerCheques(), k.id, k.payment).kind, k.kind);
  EXPECT_EQ(papers::amountEditRefusal(papers::Carried, row("musteriçeki", open)), papers::kCarriedText);
  EXPECT_EQ(papers::amountEditRefusal(papers::Amount, row("musteriçeki", endorsed)), papers::kPastText);
  // Uses a fresh cheque, since the loop above has already paid the first one.
  EXPECT_FALSE(papers::amountEditRefusal(papers::Amount, row("musteriçeki", cheque(5))));
}

TEST_F(PartPaymentTest, WholeKurusOnTheFamilyMembers) {
  // 0,1 + 0,2 is not 0,3 in doubles; in kuruş it is.
  const qint64 note = db::insert("senet", {{"senetno", "S-1"}, {"alacaklı", "Toptancı"}, {"tutarı", 0.3},
                                           {"tarih", "2026-01-01"}});
  // In doubles 0.3 - 0.1 gives 0.19999999999999998, so a later 0.2 would look like too much. In
  // kuruş it is 30 - 10 = 20, and the 0.2 typed below settles it exactly.
  const GridPayment part = typed(papers::ownNotes(), note, 0.1);
  ASSERT_EQ(part.kind, GridPayment::PartPaid);
  QSqlRecord rest = row("senet", part.remainderId);
  EXPECT_DOUBLE_EQ(rest.value("devreden").toDouble(), 0.2);
  EXPECT_EQ(rest.value("tarih").toString(), "2026-03-02");  // own notes stamp the day
  EXPECT_EQ(rest.value("alacaklı").toString(), "Toptancı");
  EXPECT_EQ(typed(papers::ownNotes(), part.remainderId, 0.2).kind, GridPayment::Paid);

  const qint64 own = db::insert("çek", {{"carino", 3}, {"çekno", "K-1"}, {"alacaklı", "Bayi"}, {"tutarı", 10.0}});
  const GridPayment r = typed(papers::ownCheques(), own, 4);
  // This table names its party in carino, not musterino, and the remainder must keep it too.
  EXPECT_EQ(row("çek", r.remainderId).value("carino").toLongLong(), 3);
}

TEST_F(PartPaymentTest, PayCollectsOnlyTheSelectedOpenRow) {
  const qint64 open = cheque(100), endorsed = cheque(100, "Ciro Edildi");
  // Inserted without tutarı, so there is nothing to collect.
  const qint64 empty = db::insert("musterisenedi", {{"musterino", 7}});
  const auto run = [&](const papers::Family& f, int rows, qint64 id, const QString& selected) {
    Pay p = Pay::NoRows;
    EXPECT_TRUE(db::transaction([&] { p = papers::pay(f, rows, id, selected, today); }));
    return p;
  };
  EXPECT_EQ(run(papers::customerCheques(), 0, 0, ""), Pay::NoRows);
  // The selection matches the row here, so only its state can be the reason for the refusal.
  EXPECT_EQ(run(papers::customerCheques(), 2, endorsed, QString::number(endorsed)), Pay::HasState);
  // The row is open, but the selected text names the other cheque.
  EXPECT_EQ(run(papers::customerCheques(), 2, open, QString::number(endorsed)), Pay::NotSelected);
  EXPECT_EQ(run(papers::customerNotes(), 1, empty, QString::number(empty)), Pay::NoAmount);
  EXPECT_EQ(papers::payMessage(papers::customerNotes(), Pay::NoAmount).first,
            QStringLiteral("Bu Senet üzerinde işlem yapamazsınız"));
  // Works only because the mismatched attempt above left the cheque open.
  EXPECT_EQ(run(papers::customerCheques(), 2, open, QString::number(open)), Pay::Paid);
  const QSqlRecord r = row("musteriçeki", open);
  EXPECT_EQ(r.value("ayrıntı").toString(), "Çek Ödendi...");
  EXPECT_DOUBLE_EQ(r.value("ödeme").toDouble(), 100.0);
  EXPECT_EQ(r.value("ödemetarihi").toString(), "2026-03-02");
  EXPECT_EQ(papers::payMessage(papers::customerCheques(), Pay::NotSelected),
            std::make_pair(QStringLiteral("Tahsil edilecek çeki seçiniz!"), QStringLiteral("Uyarı")));
}
