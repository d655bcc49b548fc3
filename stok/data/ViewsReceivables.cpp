#include <deque>
#include <string>

#include "ViewGroups.h"

// The receivables, cheque-and-note, invoice and one party's document screens. Parameters come
// from the one-row tables: the region from `bölge` (empty: every region), today from
// `tarihbugün`, the period from `tarihler`, the party from `musterino`, the payment kind from
// `ayrıntı`. Lists are ordered; totals views return one row, zeros when nothing matches.
namespace schema {
namespace {

const char* keep(const std::string& s) {
  static std::deque<std::string> texts;
  texts.push_back(s);
  return texts.back().c_str();
}

const std::string kFrom = "(SELECT bastarihi FROM tarihler ORDER BY id LIMIT 1)";
const std::string kTo = "(SELECT sontarihi FROM tarihler ORDER BY id LIMIT 1)";
const std::string kToday = "(SELECT tarih FROM tarihbugün ORDER BY id LIMIT 1)";
const std::string kRegion = "(SELECT coalesce(bölge, '') FROM bölge ORDER BY id LIMIT 1)";
const std::string kParty = "(SELECT musterino FROM musterino ORDER BY id LIMIT 1)";
const std::string kKind = "(SELECT ayrıntı FROM ayrıntı ORDER BY id LIMIT 1)";

std::string state(const std::string& balance) {
  return "CASE WHEN " + balance + " >= 0 THEN 'Borçlu' ELSE 'Alacaklı' END";
}

// The party fields, four balances with their states, the whole balance and the total of the
// listed balances, from a row source `b` with columns musterino, açık, t, c, s (each already
// rounded).
std::string partyRows(const std::string& source, const std::string& where) {
  // The balances are worked out once per party, not again for every column that shows them.
  return "WITH b AS MATERIALIZED (" + source +
         ") SELECT m.müşterino AS musterino, m.adı AS adı, m.soyadı AS soyadı, m.adres AS adres, "
         "b.açık AS bakiyeaçık, " +
         state("b.açık") +
         " AS duruma, "
         "b.t AS bakiyet, " +
         state("b.t") +
         " AS durumt, "
         "b.c AS bakiyec, " +
         state("b.c") +
         " AS durumc, "
         "b.s AS bakiyes, " +
         state("b.s") +
         " AS durums, "
         "round(b.açık + b.t + b.c + b.s, 2) AS bakiye, " +
         state("round(b.açık + b.t + b.c + b.s, 2)") +
         " AS durum, "
         // Every row carries the total of the listed balances (as the totals view gives it), so
         // that a screen reads the list and its total in one pass over the ledgers.
         "round(total(round(b.açık + b.t + b.c + b.s, 2)) OVER (), 2) AS bakiyem "
         "FROM b JOIN musteri m ON m.müşterino = b.musterino "
         "WHERE (" +
         kRegion + " = '' OR m.bölge = " + kRegion + ")" + where + " ORDER BY m.soyadı, m.adı, m.müşterino";
}

// The open amount of a paper: its face amount, or the carried rest of a remainder row.
const std::string kOpen = "CASE WHEN coalesce(tutarı, 0) <> 0 THEN tutarı ELSE coalesce(devreden, 0) END";
const std::string kOpenPaper = "coalesce(ayrıntı, '') = ''";

void addReceivables(ViewGroup& g) {
  // Every movement: the running balances.
  const std::string all =
      "SELECT musterino, bakiyeaçık AS açık, bakiyet AS t, bakiyec AS c, bakiyes AS s FROM musteribakiye";
  // Overdue as of today: a group's balance less its debits not yet due, kept between 0 and
  // the balance (payments settle the oldest debt first).
  const std::string notDue =
      "SELECT musterino, total(a) AS a, total(t) AS t, total(c) AS c, total(s) AS s FROM ("
      "SELECT musterino, coalesce(tutarı, 0) AS a, 0 AS t, 0 AS c, 0 AS s FROM acikhesap "
      "WHERE vadetarihi >= " +
      kToday + " OR (vadetarihi IS NULL AND tarih >= " + kToday +
      ") "
      "UNION ALL SELECT musterino, 0, coalesce(taksittutarı, 0), 0, 0 FROM taksit "
      "WHERE vadetarihi >= " +
      kToday +
      " AND coalesce(ödemebilgi, '') = '' "
      "UNION ALL SELECT musterino, 0, 0, " +
      kOpen +
      ", 0 FROM musteriçeki "
      "WHERE vadetarihi >= " +
      kToday + " AND " + kOpenPaper + " UNION ALL SELECT musterino, 0, 0, 0, " + kOpen +
      " FROM musterisenedi "
      "WHERE vadetarihi >= " +
      kToday + " AND " + kOpenPaper + ") GROUP BY musterino";
  const auto clamp = [](const std::string& bal, const std::string& nd) {
    return "round(max(min(" + bal + " - coalesce(" + nd + ", 0), max(" + bal + ", 0)), min(" + bal +
           ", 0)), 2)";
  };
  const std::string overdue =
      "WITH k AS MATERIALIZED (SELECT musterino, bakiyeaçık, bakiyet, bakiyec, bakiyes FROM musteribakiye), "
      "n AS MATERIALIZED (" +
      notDue + ") SELECT k.musterino, " + clamp("k.bakiyeaçık", "n.a") + " AS açık, " +
      clamp("k.bakiyet", "n.t") + " AS t, " + clamp("k.bakiyec", "n.c") + " AS c, " +
      clamp("k.bakiyes", "n.s") + " AS s FROM k LEFT JOIN n ON n.musterino = k.musterino";
  // The period: debits dated in it less credits dated in it, for the parties that moved.
  const std::string in = " BETWEEN " + kFrom + " AND " + kTo;
  // One row per ledger row, its debit and its credit netted when both are dated in the period,
  // so that the grouping sorts each row once. A row is read once, from one date index: rows
  // dated in the period by `tarih`, then the others paid in it.
  const auto moves = [&](const std::string& table, const std::string& debit, const std::string& credit,
                         int column, bool paymentDate) {
    const auto branch = [&](const std::string& amount, const std::string& where) {
      std::string cols[4] = {"0", "0", "0", "0"};
      cols[column] = amount;
      return "SELECT musterino, " + cols[0] + " AS a, " + cols[1] + " AS t, " + cols[2] + " AS c, " +
             cols[3] + " AS s FROM " + table + " WHERE " + where;
    };
    const std::string d = "coalesce(" + debit + ", 0)", c = "-coalesce(" + credit + ", 0)";
    if (!paymentDate) return branch(d + " + " + c, "tarih" + in);
    // A debit is dated by `tarih`, else `ödemetarihi`; a credit by `ödemetarihi`, else `tarih`.
    return branch(d + " + CASE WHEN coalesce(ödemetarihi, tarih)" + in + " THEN " + c + " ELSE 0 END",
                  "tarih" + in) +
           " UNION ALL " +
           branch(c + " + CASE WHEN tarih IS NULL THEN " + d + " ELSE 0 END",
                  "ödemetarihi" + in + " AND (tarih IS NULL OR NOT (tarih" + in + "))");
  };
  // A paper's payment taken back (`evrakgerialma`) stays a credit of the period it was paid in
  // and comes back as a debit in the period it was taken back in, as the cash counts it.
  const auto takenBack = [&](const std::string& table, int column) {
    std::string cols[4] = {"0", "0", "0", "0"};
    cols[column] = "CASE WHEN g.tarih" + in + " THEN g.tutar ELSE 0 END - CASE WHEN g.ödemetarihi" + in +
                   " THEN g.tutar ELSE 0 END";
    return "SELECT p.musterino, " + cols[0] + " AS a, " + cols[1] + " AS t, " + cols[2] + " AS c, " + cols[3] +
           " AS s FROM evrakgerialma g JOIN " + table + " p ON p.id = g.evrakid WHERE g.tablo = '" + table +
           "' AND (g.tarih" + in + " OR g.ödemetarihi" + in + ")";
  };
  const std::string period =
      "SELECT musterino, round(total(a), 2) AS açık, round(total(t), 2) AS t, round(total(c), 2) AS c, "
      "round(total(s), 2) AS s FROM (" +
      moves("acikhesap", "tutarı", "ödeme", 0, true) + " UNION ALL " +
      moves("taksit", "borç", "ödeme", 1, false) + " UNION ALL " +
      moves("musteriçeki", "tutarı", "ödeme", 2, true) + " UNION ALL " +
      moves("musterisenedi", "tutarı", "ödeme", 3, true) + " UNION ALL " + takenBack("musteriçeki", 2) +
      " UNION ALL " + takenBack("musterisenedi", 3) + ") WHERE typeof(musterino) = 'integer' GROUP BY musterino";

  const std::string sum = "round(b.açık + b.t + b.c + b.s, 2)";
  const struct {
    const char *list, *totals;
    const std::string* source;
    std::string where;
  } lists[] = {
      {"alacakhepsi", "toplaalacakhepsi", &all, ""},
      {"alacakalacaklı", "toplaalacakalacaklı", &all, " AND " + sum + " < 0"},
      {"alacakborçlu", "toplaalacakborç", &all, " AND " + sum + " > 0"},
      {"alacakvade", "toplaalacakvade", &overdue, " AND " + sum + " <> 0"},
      {"alacakvadealacaklı", "toplaalacakalacaklıvade", &overdue, " AND " + sum + " < 0"},
      {"alacakvadeborçlu", "toplaalacakborçvade", &overdue, " AND " + sum + " > 0"},
      {"alacaktarihler", "toplaalacaktarihler", &period, ""},
      {"alacaktarihleralacak", "toplaalacaktarihleralacak", &period, " AND " + sum + " < 0"},
      {"alacaktarihlerborçlu", "toplaalacaktarihlerborç", &period, " AND " + sum + " > 0"},
  };
  for (const auto& l : lists) {
    g.views.push_back({l.list, keep(partyRows(*l.source, l.where))});
    g.views.push_back(
        {l.totals, keep(std::string("SELECT round(total(bakiye), 2) AS bakiyem FROM ") + l.list)});
  }
}

void addPapers(ViewGroup& g) {
  struct Paper {
    const char* table;
    const char* party;  // party field
    bool own;           // the shop's own paper: no card shows the payee
    bool cheque;
    const char *all, *overdue, *range;
    const char *allTotal, *overdueTotal, *rangeTotal;
  };
  const Paper papers[] = {
      {"çek", "carino", true, true, "kendiçeklerim", "kendiçeklerimvade", "kendiçeklerimtarihler",
       "toplakendiçekim", "toplakendiçekimvade", "toplakendiçekimtarihler"},
      {"senet", "carino", true, false, "kendisenetlerim", "kendisenetlerimvade", "kendisenetlerimtarihler",
       "toplakendisenedim", "toplakendisenedimvade", "toplakendisenedimtarihler"},
      {"musteriçeki", "musterino", false, true, "müşteriçekleri", "müşteriçekivadesigeçenler",
       "müşteriçekitarihler", "toplamüşteriçeki", "toplamüşteriçekivade", "toplamüşteriçekitarihler"},
      {"musterisenedi", "musterino", false, false, "müşterisenetleri", "müşterisenedivadesigeçenler",
       "müşteriseneditarihler", "toplamüşterisenedi", "toplamüşterisenedivade", "toplamüşteriseneditarihler"},
  };
  for (const Paper& p : papers) {
    const std::string t = p.table;
    const std::string name = p.own ? "coalesce(m.adı, x.alacaklı)" : "m.adı";
    const std::string fields =
        "SELECT x.id AS id, x." + std::string(p.party) + " AS musterino, " + name +
        " AS adı, m.soyadı AS soyadı, " + (p.cheque ? "x.çekno AS çekno, " : "x.senetno AS senetno, ") +
        "x.tarih AS tarih, x.vadetarihi AS vadetarihi, x.tutarı AS tutarı, x.devreden AS devreden, "
        "CASE WHEN coalesce(x.tutarı, 0) <> 0 THEN x.tutarı ELSE coalesce(x.devreden, 0) END AS açıktutar" +
        (p.cheque ? std::string(", x.bankaadı AS bankaadı, x.bankaili AS bankaili, x.şubesi AS şubesi, "
                                "x.çekhesapno AS çekhesapno")
                  : std::string()) +
        " FROM " + t + " x LEFT JOIN musteri m ON m.müşterino = x." + p.party +
        " WHERE coalesce(x.ayrıntı, '') = ''";
    const std::string order = " ORDER BY x.vadetarihi, x.id";
    const struct {
      const char *list, *totals;
      std::string where;
    } kinds[] = {
        {p.all, p.allTotal, ""},
        {p.overdue, p.overdueTotal, " AND x.vadetarihi < " + kToday},
        {p.range, p.rangeTotal, " AND x.vadetarihi BETWEEN " + kFrom + " AND " + kTo},
    };
    for (const auto& k : kinds) {
      g.views.push_back({k.list, keep(fields + k.where + order)});
      g.views.push_back(
          {k.totals, keep(std::string("SELECT round(total(açıktutar), 2) AS bakiye FROM ") + k.list)});
    }
  }
}

void addInvoices(ViewGroup& g) {
  const std::string in = " BETWEEN " + kFrom + " AND " + kTo;
  const auto invoices = [&](const char* table, const char* number, const std::string& kind) {
    return std::string("SELECT a.") + number + " AS " + number +
           ", a.satistarihi AS satistarihi, a.faturano AS faturano, m.adı AS adı, m.soyadı AS soyadı, "
           "m.adres AS adres, a.toplam AS toplam, a.kdvtoplam AS kdvtoplam, a.tutar AS tutar, "
           "a.ayrıntı AS ayrıntı, a.carino AS carino FROM " +
           table + " a LEFT JOIN musteri m ON m.müşterino = abs(a.carino) WHERE a.satistarihi" + in + kind;
  };
  const std::string invoiced = " AND coalesce(a.faturano, '') <> ''";
  const struct {
    const char *list, *totals, *table, *number;
    std::string kind;
  } lists[] = {
      {"faturasatış", "toplafaturasatış", "satışayrıntı", "satışkodu",
       invoiced + " AND coalesce(a.ayrıntı, '') NOT IN ('İade', 'Peşin İade')"},
      {"faturasatışiade", "toplafaturasatışiade", "satışayrıntı", "satışkodu", " AND a.ayrıntı = 'İade'"},
      {"faturaalış", "toplafaturaalış", "stokgirişayrıntı", "girişkodu",
       invoiced + " AND coalesce(a.ayrıntı, '') <> 'İade'"},
      {"faturaiade", "toplafaturaiade", "stokgirişayrıntı", "girişkodu", " AND a.ayrıntı = 'İade'"},
  };
  for (const auto& l : lists) {
    g.views.push_back(
        {l.list, keep(invoices(l.table, l.number, l.kind) + " ORDER BY a.satistarihi, a." + l.number)});
    g.views.push_back({l.totals, keep(std::string("SELECT round(total(toplam), 2) AS Toplatoplam, "
                                                  "round(total(kdvtoplam), 2) AS Toplakdvtoplam, "
                                                  "round(total(tutar), 2) AS Toplatutar FROM ") +
                                      l.list)});
  }
}

// One party's documents of one payment kind: the summary row's party, or for a document
// without one its lines' party (a cash sale settled on account stamps only its lines), or the
// party of its instalment debt row (a cash sale settled in instalments stamps neither).
void addPartyDocuments(ViewGroup& g) {
  const auto add = [&](const char* list, const char* totals, const std::string& table,
                       const std::string& number, const std::string& lines, const std::string& lineNumber,
                       const std::string& kar, const std::string& netkar, const std::string& alsoBy) {
    const std::string where = " FROM " + table + " a WHERE a.ayrıntı = " + kKind + " AND a." + number +
                              " IN (SELECT " + number + " FROM " + table + " WHERE carino = " + kParty +
                              " UNION SELECT " + lineNumber + " FROM " + lines + " WHERE carino = " + kParty +
                              alsoBy + ") AND (a.carino = " + kParty + " OR coalesce(a.carino, 0) = 0)";
    g.views.push_back({list, keep("SELECT a." + number + " AS " + number +
                                  ", a.toplam AS toplam, a.kdvtoplam AS kdvtoplam, a.iskonto AS iskonto, "
                                  "a.tutar AS tutar, " +
                                  kar +
                                  " AS iskontosuzkar, a.satistarihi AS satistarihi, "
                                  "a.ayrıntı AS ayrıntı" +
                                  where + " ORDER BY a.satistarihi, a." + number)});
    g.views.push_back(
        {totals, keep("SELECT round(total(a.toplam), 2) AS ttoplam, round(total(a.kdvtoplam), 2) AS "
                      "tkdvtoplam, round(total(a.iskonto), 2) AS tiskonto, round(total(a.tutar), 2) "
                      "AS ttutar, " +
                      netkar + " AS netkar" + where)});
  };
  add("müşteribütünsatış", "toplamüşterisatış", "satışayrıntı", "satışkodu", "satış", "satışkodu",
      "a.iskontosuzkar", "round(total(a.iskontosuzkar) - total(a.iskonto), 2)",
      std::string(" UNION SELECT satışkodu FROM taksit WHERE musterino = ") + kParty +
          " AND vadetarihi IS NULL AND satışkodu IS NOT NULL");
  // Purchases give their own number and earn nothing.
  add("müşteribütünalış", "toplamüşterialış", "stokgirişayrıntı", "girişkodu", "stokgiriş", "alışkodu", "0",
      "0", "");
}

}  // namespace

ViewGroup receivableViews() {
  ViewGroup g;
  addReceivables(g);
  addPapers(g);
  addInvoices(g);
  addPartyDocuments(g);
  g.indexes = {
      "ix_musteri_bolge ON musteri(bölge)",
      "ix_acik_vade_tarih ON acikhesap(vadetarihi, tarih)",
      "ix_acik_tarih_hareket ON acikhesap(tarih, ödemetarihi, musterino, tutarı, ödeme)",
      "ix_acik_odeme_hareket ON acikhesap(ödemetarihi, tarih, musterino, tutarı, ödeme)",
      "ix_taksit_vade ON taksit(vadetarihi)",
      "ix_taksit_tarih_hareket ON taksit(tarih, musterino, borç, ödeme)",
      "ix_mcek_vade ON musteriçeki(vadetarihi)",
      "ix_mcek_tarih_hareket ON musteriçeki(tarih, ödemetarihi, musterino, tutarı, ödeme)",
      "ix_mcek_odeme_hareket ON musteriçeki(ödemetarihi, tarih, musterino, tutarı, ödeme)",
      "ix_msenet_vade ON musterisenedi(vadetarihi)",
      "ix_msenet_tarih_hareket ON musterisenedi(tarih, ödemetarihi, musterino, tutarı, ödeme)",
      "ix_msenet_odeme_hareket ON musterisenedi(ödemetarihi, tarih, musterino, tutarı, ödeme)",
      "ix_cek_vade ON çek(vadetarihi)",
      "ix_senet_vade ON senet(vadetarihi)",
      "ix_satisayrinti_cari ON satışayrıntı(carino)",
      "ix_girisayrinti_cari ON stokgirişayrıntı(carino)",
  };
  return g;
}
}  // namespace schema
