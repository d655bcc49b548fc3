#include <deque>
#include <string>
#include <vector>

#include "ViewGroups.h"

// The stock-entry, sales and expense report screens. Every list reads its period from
// `tarihler` (a start after the end lists nothing) and is ordered by date, then number; every
// totals view returns one row, zeros when nothing matches. Amounts are read as stored: returns
// are stored negative, so "all" is the sum of the kinds.
namespace schema {
namespace {

// View bodies are made from a few shapes; the texts must outlive the schema code.
const char* keep(const std::string& s) {
  static std::deque<std::string> texts;
  texts.push_back(s);
  return texts.back().c_str();
}

const std::string kPeriod =
    " BETWEEN (SELECT bastarihi FROM tarihler ORDER BY id LIMIT 1)"
    " AND (SELECT sontarihi FROM tarihler ORDER BY id LIMIT 1)";

// `ayrıntı` condition of one kind ("" = every row).
std::string kindClause(const std::string& kinds) {
  return kinds.empty() ? std::string() : " AND ayrıntı IN (" + kinds + ")";
}

struct Kind {
  const char* list;
  const char* totals;
  const char* kinds;  // quoted texts of `ayrıntı`, empty for every row
};

// One summary row per document of the kind; `kar` is the profit column as listed, `netkar` its
// total less the discounts.
void addDocuments(ViewGroup& g, const std::vector<Kind>& kinds, const std::string& table,
                  const std::string& number, const std::string& kar, const std::string& netkar) {
  for (const Kind& k : kinds) {
    const std::string where = " FROM " + table + " WHERE satistarihi" + kPeriod + kindClause(k.kinds);
    g.views.push_back({k.list, keep("SELECT " + number + ", toplam, kdvtoplam, iskonto, tutar, " + kar +
                                    ", satistarihi, ayrıntı" + where + " ORDER BY satistarihi, " + number)});
    g.views.push_back(
        {k.totals, keep("SELECT round(total(toplam), 2) AS ttoplam, round(total(kdvtoplam), 2) AS "
                        "tkdvtoplam, round(total(iskonto), 2) AS tiskonto, round(total(tutar), 2) "
                        "AS ttutar, " +
                        netkar + " AS netkar" + where)});
  }
}

void addSales(ViewGroup& g) {
  addDocuments(g,
               {{"satışdetaypeşin", "toplasatışpeşin", "'Peşin'"},
                {"satışdetaykredikart", "toplasatışkredikartı", "'Kredi Kartı'"},
                {"satışdetayaçıkhesap", "toplasatışaçıkhsp", "'Açık Hsp.'"},
                {"satışdetaytaksitli", "toplasatıştaksitli", "'Taksitli'"},
                {"satışdetayçeksenet", "toplasatışçeksenet", "'Çek - Senet'"},
                {"satışdetayiade", "toplasatışiade", "'Peşin İade', 'İade'"},
                {"satışdetaytarihler", "toplasatışhepsi", ""}},
               "satışayrıntı", "satışkodu", "iskontosuzkar",
               "round(total(iskontosuzkar) - total(iskonto), 2)");
}

void addPurchases(ViewGroup& g) {
  // Purchases earn nothing: profit fields are 0.
  addDocuments(g,
               {{"girişdetaypeşin", "toplagirişpeşin", "'Peşin'"},
                {"girişdetayaçıkhsp", "toplagirişaçık", "'Açık Hsp.'"},
                {"girişdetayçeksenet", "toplagirişçeksenet", "'Çek - Senet'"},
                {"girişdetayiade", "toplagirişiade", "'İade'"},
                {"girişdetayhepsi", "toplagirişhepsi", ""}},
               "stokgirişayrıntı", "girişkodu", "0 AS iskontosuzkar", "0");
}

// One product's lines of finished documents: a document still open at the till or in the
// stock entry has no summary row yet and is not counted.
void addProductLines(ViewGroup& g) {
  const std::string sales =
      " FROM satış s WHERE s.stokkodu = (SELECT stokkodu FROM stokkod ORDER BY id LIMIT 1)"
      " AND s.satıştarihi" +
      kPeriod + " AND EXISTS (SELECT 1 FROM satışayrıntı a WHERE a.satışkodu = s.satışkodu)";
  g.views.push_back(
      {"satışüründetay", keep("SELECT s.satışkodu, s.stokkodu, s.barkod, s.ürünisim, s.miktar, s.birim, "
                              "s.satışfiyat, s.kdv, s.toplam, s.kdvtutar, s.toplamsatış, s.satıştarihi" +
                              sales + " ORDER BY s.satıştarihi, s.satışkodu, s.id")});
  g.views.push_back(
      {"toplasatışürün", keep("SELECT round(total(s.miktar), 6) AS tmiktar, round(total(s.toplam), 2) "
                              "AS ttoplam, round(total(s.kdvtutar), 2) AS tkdvtutar, "
                              "round(total(s.toplamsatış), 2) AS ttoplamsatış" +
                              sales)});
  const std::string entries =
      " FROM stokgiriş g WHERE g.stokkodu = (SELECT stokkodu FROM stokkod ORDER BY id LIMIT 1)"
      " AND g.alıştarihi" +
      kPeriod + " AND EXISTS (SELECT 1 FROM stokgirişayrıntı a WHERE a.girişkodu = g.alışkodu)";
  g.views.push_back(
      {"stoküründetaytarihler", keep("SELECT g.alışkodu, g.stokkodu, g.barkod, g.ürünisim, g.birim, g.kdv, "
                                     "g.alışfiyat, g.satışfiyat, g.miktar, g.toplamalış, g.alıştarihi" +
                                     entries + " ORDER BY g.alıştarihi, g.alışkodu, g.id")});
  g.views.push_back({"toplastokürün", keep("SELECT round(total(g.miktar), 6) AS tmiktar, "
                                           "round(total(g.toplamalış), 2) AS ttoplam" +
                                           entries)});
}

void addExpenses(ViewGroup& g) {
  const std::string all = " FROM masraf WHERE tarih" + kPeriod;
  // A type typed into the expense window carries no number; it belongs to the type of that name.
  const std::string type =
      all +
      " AND (kartno = (SELECT kartno FROM masrafkartno ORDER BY id LIMIT 1) OR (kartno IS NULL "
      "AND masraftipi = (SELECT t.masraftipi FROM masraftipi t WHERE t.id = "
      "(SELECT kartno FROM masrafkartno ORDER BY id LIMIT 1))))";
  const std::string fields = "SELECT id, tarih, masraftipi, kartno, masraftutarı, açıklama";
  g.views.push_back({"masrafdetay", keep(fields + all + " ORDER BY tarih, id")});
  g.views.push_back(
      {"masraftoplamtarihler", keep("SELECT round(total(masraftutarı), 2) AS masraftoplam" + all)});
  g.views.push_back({"masraftipidetay", keep(fields + type + " ORDER BY tarih, id")});
  g.views.push_back(
      {"masrafkarttoplamtarihler", keep("SELECT round(total(masraftutarı), 2) AS masraftoplam" + type)});
}

}  // namespace

ViewGroup reportViews() {
  ViewGroup g;
  addSales(g);
  addPurchases(g);
  addProductLines(g);
  addExpenses(g);
  g.indexes = {
      "ix_satis_stok_tarih ON satış(stokkodu, satıştarihi)",
      "ix_giris_stok_tarih ON stokgiriş(stokkodu, alıştarihi)",
      "ix_masraf_kart_tarih ON masraf(kartno, tarih)",
      "ix_masraf_tip_tarih ON masraf(masraftipi, tarih)",
  };
  return g;
}
}  // namespace schema
