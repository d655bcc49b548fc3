// The header of a corrected document comes back as it was stored. A document of every kind a
// correction takes (the sale's cash, card, open-account, cheque-and-note and instalment kinds, a
// cash sale that names no customer; the purchase's cash, open-account, own-paper, endorsed-cheque
// and old-stock kinds) is stored with every header field filled: its date, kind, discount, party,
// invoice number, tax office and tax number (typed into the document, so the party card, which has
// none, cannot give them back), and a card sale's terminal and charge kind. It is corrected with
// nothing changed, or with one quantity changed, and confirmed: every header column of its summary
// and its lines stays, and so does every other stored row but what follows from the quantity.
// (The header tables hold no address, user or time of day.)
#include "UnchangedCorrectionFixture.h"

namespace {

const QMap<QString, QStringList> kCashLedger{{"acikhesap", {"tutarı", "ödeme"}}};
const QMap<QString, QStringList> kDebit{{"acikhesap", {"tutarı"}}};

// The discount is left at 0 where the case's papers pay the whole total.
const Case kHeaderCases[] = {
    {"peşin satış, carisiz, vergi bilgileri yazılmış", Side::Sale, "Peşin", {}, true, 6},
    {"peşin satış, carili", Side::Sale, "Peşin", kCashLedger, false, 6},
    {"kartla satış, 2. hesap, taksitli çekim", Side::Sale, "Kredi Kartı", {}, false, 6},
    {"açık hesap satış", Side::Sale, "Açık Hsp.", kDebit, false, 6},
    {"çek ve senetle satış", Side::Sale, "Çek - Senet", kDebit, false, 0},
    {"taksitli satış", Side::Sale, "Taksitli",
     {{"taksit", {"borç", "taksittutarı"}}, {"taksitpayı", {"*"}}, {"taksittahsilat", {"*"}}},
     false, 6},
    {"peşin alış", Side::Purchase, "Peşin", kCashLedger, false, 1.6},
    {"açık hesap alış", Side::Purchase, "Açık Hsp.", kDebit, false, 1.6},
    {"kendi çek ve senedimle alış", Side::Purchase, "Çek - Senet", kDebit, false, 1.6},
    {"müşteri çekleri ciro edilerek alış", Side::Purchase, "Çek - Senet", kDebit, false, 1.6,
     Endorsed::BesideOwnCheque},
    {"depodaki eski stok", Side::Purchase, "Depodaki Eski Stok", {}, false, 1.6},
};

class CorrectionHeader : public UnchangedCorrection {
 protected:
  // The document's summary and lines: every column but the row key and the amounts a changed
  // quantity must change.
  static snap::Snapshot header(Side side) {
    const QString lines = side == Side::Sale ? "satış" : "stokgiriş";
    const QString summary = side == Side::Sale ? "satışayrıntı" : "stokgirişayrıntı";
    QList<snap::Table> tables;
    for (const snap::Table& t : snap::leavingOut(quantityFollows(side, {})))
      if (t.name == lines || t.name == summary) tables << t;
    return snap::take(tables);
  }

  // The stored summary row's header fields, as the case stored them.
  void expectFilled(const Case& c) {
    const bool sale = c.side == Side::Sale;
    const QSqlRecord s = sale ? db::row("SELECT * FROM satışayrıntı WHERE satışkodu = 50")
                              : db::row("SELECT * FROM stokgirişayrıntı WHERE girişkodu = 40");
    ASSERT_FALSE(s.isEmpty());
    EXPECT_EQ(s.value("vergidaire").toString(), kTaxOffice);
    EXPECT_EQ(s.value("vergino").toString(), kTaxNo);
    EXPECT_EQ(s.value("faturano").toString(), sale ? "777" : "F-55");
    EXPECT_EQ(s.value("carino").toLongLong(), c.noParty ? 0 : sale ? ahmet_ : mehmet_);
    EXPECT_EQ(s.value("ayrıntı").toString(), QString::fromUtf8(c.kind));
    EXPECT_DOUBLE_EQ(s.value("iskonto").toDouble(), c.discount);
    EXPECT_FALSE(s.value("satistarihi").toString().isEmpty());
    if (QString::fromUtf8(c.kind) == "Kredi Kartı") {
      EXPECT_EQ(s.value("posno").toLongLong(), 2);
      EXPECT_FALSE(s.value("cekimtürü").toString().isEmpty());
    }
  }
};

}  // namespace

TEST_F(CorrectionHeader, EveryStoredHeaderFieldComesBackWhetherAQuantityChangedOrNot) {
  for (const bool changeOne : {false, true}) {
    for (const Case& c : kHeaderCases) {
      SCOPED_TRACE(std::string(c.what) + (changeOne ? ", bir miktar değişti" : ", değişiklik yok"));
      clearDocuments();
      storeCase(c);
      if (HasFatalFailure()) return;
      expectFilled(c);
      const snap::Snapshot head = header(c.side);
      const QList<snap::Table> kept =
          changeOne ? snap::leavingOut(quantityFollows(c.side, c.follows)) : snap::storedTables();
      const snap::Snapshot before = snap::take(kept);
      correctUnchanged(c, changeOne);
      if (HasFatalFailure()) return;
      EXPECT_EQ(snap::diff(head, header(c.side)), QStringList{});
      EXPECT_EQ(snap::diff(before, snap::take(kept)), QStringList{});
      expectFilled(c);
      EXPECT_TRUE(inv::holds());
    }
  }
}

// A line added the day before its sale was finished keeps its day when its quantity is corrected,
// as the lines left untouched keep theirs.
TEST_F(CorrectionHeader, AChangedLineKeepsItsStoredDay) {
  for (const Case& c : {kHeaderCases[1], kHeaderCases[6]}) {
    SCOPED_TRACE(c.what);
    clearDocuments();
    storeCase(c);
    if (HasFatalFailure()) return;
    const bool sale = c.side == Side::Sale;
    const QString lines = sale ? "satış" : "stokgiriş";
    const QString day = sale ? "satıştarihi" : "alıştarihi";
    const QString summary = sale ? "satışayrıntı" : "stokgirişayrıntı";
    db::exec(QStringLiteral("UPDATE %1 SET %2 = date(%2, '-1 day')").arg(lines, day));
    const QString lineDay = db::scalar(QStringLiteral("SELECT %1 FROM %2").arg(day, lines)).toString();
    const QString summaryDay = db::scalar(QStringLiteral("SELECT satistarihi FROM %1").arg(summary)).toString();
    correctUnchanged(c, true);
    if (HasFatalFailure()) return;
    EXPECT_EQ(db::scalar(QStringLiteral("SELECT miktar FROM %1").arg(lines)).toDouble(), 3);
    EXPECT_EQ(db::scalar(QStringLiteral("SELECT %1 FROM %2").arg(day, lines)).toString(), lineDay);
    EXPECT_EQ(db::scalar(QStringLiteral("SELECT satistarihi FROM %1").arg(summary)).toString(), summaryDay);
  }
}
