// The rules every file must keep: a small shop whose rows agree passes them all, and each rule
// reports a breach planted in it, naming the row.
#include <QStringList>

#include "Fixture.h"
#include "Invariants.h"

namespace {

// Starts each test from the same consistent shop. The rows are written as plain SQL, so a test can
// store values that contradict each other as easily as values that agree.
class InvariantsTest : public DbTest {
 protected:
  // The base set-up comes first because the calls after it need the open database. The product and
  // the customer must come before kShop, whose rows refer to both by the literal number 1, and
  // kShop runs in array order. It does not write stoktoplam or caribakiye, though the cases below
  // alter both.
  void SetUp() override {
    DbTest::SetUp();
    addProduct(QStringLiteral("Çay"), QStringLiteral("111"), 5, 10);
    addCustomer(QStringLiteral("Ali"), QStringLiteral("Veli"));
    for (const char* sql : kShop) db::exec(QString::fromUtf8(sql));
  }
  // Runs the statements in the given order, in whatever transaction the caller has open. It opens
  // none itself, so outside db::transaction the changes stay for the rest of the test.
  static void run(const QStringList& statements) {
    for (const QString& s : statements) db::exec(s);
  }

  // A purchase of 10 and a sale of 2 with their summaries; an instalment sale of 100 with 10
  // down in 2 instalments, the second paid, and a debt of 30 with 5 down not split; a paid
  // cheque and a cheque of 210 paid 50 with its remainder of 160, each with its entry.
  static constexpr const char* kShop[] = {
      "INSERT INTO stokgiriş (alışkodu, stokkodu, miktar, alışfiyat, toplam, kdvtutar, toplamalış) "
      "VALUES (1, 1, 10, 5, 50, 9, 59)",
      "INSERT INTO stokgirişayrıntı (girişkodu, ayrıntı, toplam, kdvtoplam, iskontosuztutar, iskonto, "
      "tutar) VALUES (1, 'Peşin', 50, 9, 59, 0, 59)",
      "UPDATE girisno SET alışkodu = 1",
      "INSERT INTO satış (satışkodu, stokkodu, miktar, alışfiyat, toplam, kdvtutar, toplamsatış) "
      "VALUES (1, 1, 2, 5, 16.95, 3.05, 20)",
      "INSERT INTO satışayrıntı (satışkodu, ayrıntı, toplam, kdvtoplam, iskontosuztutar, iskonto, tutar, "
      "iskontosuzkar) VALUES (1, 'Peşin', 16.95, 3.05, 20, 1, 19, 6.95)",
      "UPDATE satışno SET satışkodu = 2",
      "INSERT INTO taksit (id, musterino, tarih, borç, ödeme, taksitsayısı, ödemebilgi) "
      "VALUES (1, 1, '2026-12-01', 100, 10, 2, 'Taksitlere Bölündü')",
      "INSERT INTO taksit (id, musterino, vadetarihi, taksittutarı) VALUES (2, 1, '2027-01-15', 45)",
      "INSERT INTO taksit (id, musterino, vadetarihi, taksittutarı, ödeme, ödemebilgi, tarih) "
      "VALUES (3, 1, '2027-02-15', 45, 45, 'Ödendi...', '2026-12-10')",
      "INSERT INTO taksit (id, musterino, tarih, borç, ödeme) VALUES (4, 1, '2026-12-02', 30, 5)",
      "INSERT INTO taksitpayı (borçid, taksitid, tutar) VALUES (1, 2, 45), (1, 3, 45)",
      "INSERT INTO taksittahsilat (taksitid, musterino, tarih, tutar) VALUES (1, 1, '2026-12-01', 10), "
      "(3, 1, '2026-12-10', 45), (4, 1, '2026-12-02', 5)",
      "INSERT INTO musteriçeki (id, musterino, çekno, tutarı, ödeme, ödemetarihi, ayrıntı) "
      "VALUES (1, 1, 'A1', 100, 100, '2026-12-05', 'Çek Ödendi...')",
      "INSERT INTO musteriçeki (id, musterino, çekno, vadetarihi, tutarı, ödeme, ödemetarihi, ayrıntı) "
      "VALUES (2, 1, 'B2', '2027-03-01', 210, 50, '2026-12-06', 'Kısmen Ödendi')",
      "INSERT INTO musteriçeki (id, musterino, çekno, vadetarihi, devreden) "
      "VALUES (3, 1, 'B2', '2027-03-01', 160)",
      "INSERT INTO acikhesap (musterino, ödemetarihi, ödeme, ayrıntı, ceksenetno) "
      "VALUES (1, '2026-11-20', 100, 'Çek Alındı', 1), (1, '2026-11-21', 210, 'Çek Alındı', 2)",
  };
};

// This is the baseline for the planted breaches, which prove something only if the untouched shop
// passes. Its numbers fit together: the split debt leaves 100 - 10 = 90, shared as 45 + 45; the
// sale's gross is 16.95 + 3.05 = 20, payable 20 - 1 = 19; its profit is 16.95 - 2 * 5 = 6.95; the
// cheque leaves 210 - 50 = 160. The sale counter stands at 2 with 1 as the highest sale, so a
// counter may run ahead of its documents.
TEST_F(InvariantsTest, AShopWhoseRowsAgreeKeepsEveryRule) { EXPECT_TRUE(inv::holds()); }

// A file whose remainder of the first part payment was deleted stays whole: the next link of the
// chain stands after the first payment, carries less than it left and is booked by its entry.
TEST_F(InvariantsTest, ARemainderDeletedFromAChainOfPartPaymentsIsNoBreach) {
  // Row 3 carried 160; paying 10 of it passes 150 on to row 4, and then row 3 goes. Row 2 still
  // says 210 - 50 = 160 was left, while the row that now follows it carries 150. The rule must
  // accept less than the rest, though not more, as the case with 170 shows below. Rows 2 and 4
  // share the number B2 and the due date.
  run({"UPDATE musteriçeki SET ödeme = 10, ödemetarihi = '2026-12-07', ayrıntı = 'Kısmen Ödendi' WHERE id = 3",
       "INSERT INTO musteriçeki (id, musterino, çekno, vadetarihi, devreden) VALUES (4, 1, 'B2', '2027-03-01', 150)",
       "DELETE FROM musteriçeki WHERE id = 3"});
  EXPECT_TRUE(inv::holds());
}

// Table-driven: a new rule needs one more entry in cases, written against the rows of kShop. Each
// plant should disturb as little as possible, so that the expected rule is the one that answers.
TEST_F(InvariantsTest, EachRuleReportsTheRowThatBreaksIt) {
  struct Case {
    const char* what;
    // Run in order, so a plant may first remove rows that depend on the one it is really after, as
    // the deleted split debt does with its receipts and shares.
    QStringList plant;
    QString rule;   // the start of the breach reported
    QString names;  // what the breach line names
  };
  // Some of the numbers behind the plants: lowering cheque 2 to 150 leaves 150 - 50 = 100, but row
  // 3 carries 160, so the remainder is named. A discount of 25 on 20 gives -5, so a stored 5 has
  // lost its sign. The counter return gives -10 - (-12) = 2, not -2. The late line raises the
  // sale's net to 16.95 + 8.47 = 25.42 while its summary still says 16.95.
  const Case cases[] = {
      {"stock total off its movements", {"UPDATE stoktoplam SET giren = giren + 1"},
       "stock: stoktoplam", "product=1"},
      {"a balance off its ledger", {"UPDATE caribakiye SET acikborc = acikborc + 5"},
       "balances: caribakiye.acikborc", "party=1"},
      {"money taken without its entry", {"DELETE FROM taksittahsilat WHERE tutar = 45"},
       "instalments: money taken", "party=1"},
      {"a share lost", {"UPDATE taksitpayı SET tutar = 40 WHERE taksitid = 2"},
       "instalments: a split debt's recorded shares", "debt_row=1"},
      {"an open instalment off its debt", {"UPDATE taksit SET taksittutarı = 50 WHERE id = 2"},
       "instalments: a party's instalment balance", "party=1"},
      {"a split debt deleted with its instalments left open",
       {"DELETE FROM taksittahsilat WHERE taksitid = 1", "DELETE FROM taksitpayı WHERE borçid = 1",
        "DELETE FROM taksit WHERE id = 1"},
       "instalments: a party's instalment balance", "party=1"},
      {"a cheque paid above its amount", {"UPDATE musteriçeki SET ödeme = 120 WHERE id = 1"},
       "papers: musteriçeki paid more than its amount", "row=1"},
      {"a paid cheque whose amount grew", {"UPDATE musteriçeki SET tutarı = 150 WHERE id = 1"},
       "papers: musteriçeki paid or endorsed without its whole amount", "row=1"},
      {"a paid cheque without its date", {"UPDATE musteriçeki SET ödemetarihi = NULL WHERE id = 1"},
       "papers: musteriçeki paid or endorsed without its whole amount paid or its date", "row=1"},
      {"a payment without a state", {"UPDATE musteriçeki SET ayrıntı = NULL WHERE id = 1"},
       "papers: musteriçeki holds a payment without a state", "row=1"},
      {"a part-paid cheque whose amount was lowered", {"UPDATE musteriçeki SET tutarı = 150 WHERE id = 2"},
       "papers: musteriçeki part payment", "remainder_row=3"},
      {"a remainder that carries more than the rest", {"UPDATE musteriçeki SET devreden = 170 WHERE id = 3"},
       "papers: musteriçeki part payment", "remainder_row=3"},
      {"a part payment of the whole amount", {"UPDATE musteriçeki SET ödeme = 210 WHERE id = 2"},
       "papers: musteriçeki part payment", "row=2"},
      {"an own note paid above its amount",
       {"INSERT INTO senet (senetno, tutarı, ödeme, ödemetarihi, ayrıntı) VALUES ('S', 10, 12, "
        "'2026-12-01', 'Senet Ödendi...')"},
       "papers: senet paid more than its amount", "number=S"},
      {"two summary rows for one sale",
       {"INSERT INTO satışayrıntı (satışkodu, ayrıntı, toplam, kdvtoplam, iskontosuztutar, iskonto, tutar, "
        "iskontosuzkar) SELECT satışkodu, ayrıntı, toplam, kdvtoplam, iskontosuztutar, iskonto, tutar, "
        "iskontosuzkar FROM satışayrıntı"},
       "documents: satışayrıntı holds more than one summary row", "document=1"},
      {"a line booked after the finish",
       {"INSERT INTO satış (satışkodu, stokkodu, miktar, alışfiyat, toplam, kdvtutar, toplamsatış) "
        "VALUES (1, 1, 1, 5, 8.47, 1.53, 10)"},
       "documents: a satışayrıntı row's totals", "document=1"},
      {"a line without its document",
       {"INSERT INTO satış (stokkodu, ürünisim, miktar, toplam) VALUES (1, 'Çay', 1, 10)"},
       "documents: a line of satış belongs to no document", "product=Çay"},
      {"a discount above the total stored without sign",
       {"UPDATE satışayrıntı SET iskonto = 25, tutar = 5"},
       "documents: a satışayrıntı row's payable", "document=1"},
      {"a counter return whose discount exceeds it",
       {"INSERT INTO satış (satışkodu, stokkodu, miktar, alışfiyat, toplam, kdvtutar, toplamsatış) "
        "VALUES (2, 1, -1, 5, -8.47, -1.53, -10)",
        "INSERT INTO satışayrıntı (satışkodu, ayrıntı, toplam, kdvtoplam, iskontosuztutar, iskonto, tutar, "
        "iskontosuzkar) VALUES (2, 'Peşin İade', -8.47, -1.53, -10, -12, -2, -3.47)"},
       "documents: a satışayrıntı row's payable", "document=2"},
      {"a purchase payable off its lines", {"UPDATE stokgirişayrıntı SET tutar = 60"},
       "documents: a stokgirişayrıntı row's payable", "document=1"},
      {"a loss stored as a profit", {"UPDATE satışayrıntı SET iskontosuzkar = -6.95"},
       "documents: a sale's stored profit", "document=1"},
      {"a paid cheque without its entry", {"DELETE FROM acikhesap WHERE ceksenetno = 1"},
       "paper entries: musteriçeki with a history has no \"Çek Alındı\" entry", "row=1"},
      {"a paid remainder whose part-paid cheque lost its entry",
       {"UPDATE musteriçeki SET ödeme = 160, ödemetarihi = '2026-12-08', ayrıntı = 'Çek Ödendi...' WHERE id = 3",
        "DELETE FROM acikhesap WHERE ceksenetno = 2"},
       "paper entries: musteriçeki remainder with a history", "row=3"},
      {"an entry whose cheque was deleted",
       {"INSERT INTO acikhesap (musterino, ödemetarihi, ödeme, ayrıntı, ceksenetno) "
        "VALUES (1, '2026-12-01', 75, 'Çek Verildi', 9)"},
       "paper entries: \"Çek Verildi\" entry names a çek row that is not there", "paper=9"},
      {"a collection booked to party 0",
       {"INSERT INTO acikhesap (musterino, ödemetarihi, ödeme, ayrıntı) VALUES (0, '2026-12-01', 100, 'Tahsilat')"},
       "ledger parties: acikhesap row booked to party 0", "party=0"},
      {"a carry-over booked to a party whose card is gone",
       {"INSERT INTO acikhesap (musterino, tarih, tutarı, ayrıntı) VALUES (9, '2026-12-01', -250, 'Devir')"},
       "ledger parties: a party without a card has an open account", "party=9"},
      {"a sale counter below its sales", {"UPDATE satışno SET satışkodu = 0"},
       "counters: satışno", "highest=1"},
      {"an entry counter below its entries", {"UPDATE girisno SET alışkodu = 0"},
       "counters: girisno", "highest=1"},
  };
  for (const Case& c : cases) {
    // Adds the case's description to any failure in this round, including those raised inside the
    // lambda; the line number alone would be the same for all cases.
    SCOPED_TRACE(c.what);
    // Planted and checked inside a transaction that is then rolled back.
    EXPECT_FALSE(db::transaction([&] {
      run(c.plant);
      const QStringList found = inv::all();
      // One matching line is enough, because a plant can break several rules at once: a late sale
      // line changes the totals and also the profit the lines give. Both texts must be in the same
      // line, or one rule's message could be paired with another rule's row. The second test is a
      // plain substring search, so "row=3" also matches inside "remainder_row=3".
      bool reported = false;
      for (const QString& line : found)
        reported = reported || (line.startsWith(c.rule) && line.contains(c.names));
      // The checks in this lambda must stay EXPECT. A failing ASSERT would return from the lambda
      // before the throw, and the transaction would end normally with the breach still in it.
      EXPECT_TRUE(reported) << "found: " << found.join('\n').toStdString();
      // holds() has to agree with all(): a breach in the list must also turn the yes-or-no answer
      // to false.
      EXPECT_FALSE(inv::holds());
      // The throw is the normal way out of the lambda. It makes db::transaction roll back and
      // return false, which the EXPECT_FALSE around the call waits for.
      throw DbError(QStringLiteral("undo the planted breach"));
    }));
    // Shows that the rollback restored the shop, so that the next case starts without this one's
    // breach and the order of the cases does not matter.
    EXPECT_TRUE(inv::holds());
  }
}

// Returns keep their own sign rules: a counter return pays back gross less discount as a
// negative payable, a return invoice adds its discount to the gross it takes back.
TEST_F(InvariantsTest, ReturnsFollowTheirKindsSignRules) {
  // Payable is gross less the stored discount for all three, and the kinds differ in the
  // discount's sign. The counter return stores -1: -10 - (-1) = -9. The return invoice stores 1:
  // -10 - 1 = -11. The purchase return stores 2: -11.8 - 2 = -13.8. Profit on a return is -8.47 -
  // (-1 * 5) = -3.47. Both counters are raised to the new highest numbers, 3 and 2, since the
  // counter rules would otherwise report them.
  run({"INSERT INTO satış (satışkodu, stokkodu, miktar, alışfiyat, toplam, kdvtutar, toplamsatış) "
       "VALUES (2, 1, -1, 5, -8.47, -1.53, -10), (3, 1, -1, 5, -8.47, -1.53, -10)",
       "INSERT INTO satışayrıntı (satışkodu, ayrıntı, toplam, kdvtoplam, iskontosuztutar, iskonto, tutar, "
       "iskontosuzkar) VALUES (2, 'Peşin İade', -8.47, -1.53, -10, -1, -9, -3.47), "
       "(3, 'İade', -8.47, -1.53, -10, 1, -11, -3.47)",
       "UPDATE satışno SET satışkodu = 3",
       "INSERT INTO stokgiriş (alışkodu, stokkodu, miktar, alışfiyat, toplam, kdvtutar, toplamalış) "
       "VALUES (2, 1, -2, 5, -10, -1.8, -11.8)",
       "INSERT INTO stokgirişayrıntı (girişkodu, ayrıntı, toplam, kdvtoplam, iskontosuztutar, iskonto, "
       "tutar) VALUES (2, 'İade', -10, -1.8, -11.8, 2, -13.8)",
       "UPDATE girisno SET alışkodu = 2"});
  EXPECT_TRUE(inv::holds());
}

}  // namespace
