/*
 * Checks how a stored purchase is told from a return, how it is removed, and that removal is
 * refused once its own papers were handled. The helpers insert rows straight into the tables, so a
 * test starts from a known purchase without any window. Removal runs inside db::transaction, whose
 * result says whether it went through, while purchaseHandledSince answers beforehand. Row counts
 * by purchase number then show what went and what stayed.
 */
#include "Fixture.h"
#include "corrections/StoredPurchase.h"

using namespace correction;

namespace {
class StoredPurchaseTest : public DbTest {
 protected:
  static void summary(qint64 n, const char* kind) {
    db::insert("stokgirişayrıntı", {{"girişkodu", n}, {"ayrıntı", QString::fromUtf8(kind)}, {"tutar", 140}});
  }
  // The amounts fit the default quantity: 2 x 60 = 120, 18% tax on it is 21.6, together 141.6.
  // They are constants, so another qty would change the quantity column alone.
  static void line(qint64 n, const char* kind, double qty = 2) {
    db::insert("stokgiriş", {{"alışkodu", n}, {"stokkodu", 7}, {"ürünisim", "Vida"}, {"miktar", qty},
                             {"alışfiyat", 60}, {"kdv", 18}, {"toplam", 120}, {"kdvtutar", 21.6},
                             {"toplamalış", 141.6}, {"alıştarihi", "2024-03-04"},
                             {"ayrıntı", QString::fromUtf8(kind)}, {"faturano", "F-55"}, {"carino", 3}});
  }
  // Every row a purchase settled by papers leaves, with an endorsed customer cheque.
  static void settledPurchase(qint64 n) {
    line(n, "Çek - Senet");
    summary(n, "Çek - Senet");
    // The debt equals the three papers below, 40 + 50 + 50 = 140, and is negative here, whereas a
    // sale's ledger row is positive.
    db::insert("acikhesap", {{"girisno", n}, {"musterino", 3}, {"tutarı", -140}});
    db::insert("çek", {{"girisno", n}, {"carino", 3}, {"çekno", "K-1"}, {"tutarı", 40}});
    db::insert("senet", {{"girisno", n}, {"carino", 3}, {"senetno", "S-1"}, {"tutarı", 50}});
    db::insert("musteriçeki", {{"musterino", 9}, {"çekno", "M-9"}, {"tutarı", 50}, {"girisno", n},
                               {"ödeme", 50}, {"ödemetarihi", "2024-03-04"}, {"ayrıntı", "Ciro Edildi"},
                               {"ciroeden", "Kendim ciroladım"}, {"aciklama", "Verilen Cari=Mehmet Demir"},
                               {"devreden", 0}});
  }
  static int count(const char* table, const char* where, qint64 v) {
    // Table and column names cannot be bound as parameters, so they are put into the text; the
    // value alone is bound.
    return db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                          .arg(QString::fromUtf8(table), QString::fromUtf8(where)),
                      {v})
        .toInt();
  }
};
}  // namespace

TEST_F(StoredPurchaseTest, ReturnsAreToldBySummaryOrElseByTheirLines) {
  const struct {
    const char* summaryKind;  // nullptr = no summary row
    const char* lineKind;
    bool isReturn;
  } cases[] = {
      {"İade", "İade", true},   {"Peşin", "İade", false}, {nullptr, "İade", true},
      {nullptr, "Peşin", false}, {"Açık Hsp.", "Açık Hsp.", false},
  };
  qint64 n = 100;
  for (const auto& c : cases) {
    ++n;
    line(n, c.lineKind);
    // Without this row the lines decide. With it the summary wins: "Peşin" over an "İade" line is
    // no return.
    if (c.summaryKind) summary(n, c.summaryKind);
    EXPECT_EQ(isPurchaseReturn(n), c.isReturn) << n;
  }
  EXPECT_FALSE(isPurchaseReturn(999)) << "no purchase at all";
}

TEST_F(StoredPurchaseTest, RemovalTakesEveryRowAndGivesEndorsedChequesBack) {
  settledPurchase(40);
  settledPurchase(41);
  EXPECT_FALSE(purchaseHandledSince(40));
  ASSERT_TRUE(db::transaction([] { removeStoredPurchase(40); }));
  // The first entry names std::pair so that the element type can be deduced; the braces after it
  // convert to the same type.
  for (const auto& [table, field] : {std::pair{"stokgiriş", "alışkodu"}, {"stokgirişayrıntı", "girişkodu"},
                                     {"acikhesap", "girisno"}, {"çek", "girisno"}, {"senet", "girisno"},
                                     {"musteriçeki", "girisno"}}) {
    EXPECT_EQ(count(table, field, 40), 0) << table;
    EXPECT_EQ(count(table, field, 41), 1) << table << " of the other purchase";
  }
  // The customer's cheque is not deleted, it only loses its link to the purchase. The lowest id is
  // the cheque of purchase 40, which was settled first.
  const QSqlRecord m9 = db::row(
      "SELECT ayrıntı, girisno, ödeme, ödemetarihi, ciroeden, aciklama, tutarı, musterino "
      "FROM musteriçeki ORDER BY id LIMIT 1");
  for (const char* emptied : {"ayrıntı", "girisno", "ödeme", "ödemetarihi", "ciroeden", "aciklama"})
    EXPECT_TRUE(m9.value(emptied).isNull()) << emptied;
  EXPECT_DOUBLE_EQ(m9.value("tutarı").toDouble(), 50);
  EXPECT_EQ(m9.value("musterino").toLongLong(), 9);
}

TEST_F(StoredPurchaseTest, HandledOwnPapersRefuseAndChangeNothing) {
  for (const char* table : {"çek", "senet"}) {
    // The endorsed cheque outlives the refused removal of the round before, and a second one would
    // make the count below 2.
    db::exec("DELETE FROM musteriçeki");
    settledPurchase(40);
    // One table is changed per round, so a cheque or a note alone must be enough to refuse.
    db::exec(QStringLiteral("UPDATE %1 SET ayrıntı = 'Kısmen Ödendi' WHERE girisno = 40")
                 .arg(QString::fromUtf8(table)));
    EXPECT_TRUE(purchaseHandledSince(40)) << table;
    EXPECT_FALSE(db::transaction([] { removeStoredPurchase(40); })) << table;
    EXPECT_EQ(count("stokgiriş", "alışkodu", 40), 1);
    EXPECT_EQ(count("acikhesap", "girisno", 40), 1);
    EXPECT_EQ(count("musteriçeki", "girisno", 40), 1) << "the endorsement stays";
    db::exec("DELETE FROM stokgiriş");
    db::exec("DELETE FROM stokgirişayrıntı");
    db::exec("DELETE FROM acikhesap");
    db::exec("DELETE FROM çek");
    db::exec("DELETE FROM senet");
  }
}
