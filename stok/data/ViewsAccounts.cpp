#include "ViewGroups.h"

namespace schema {
// The customer card's ledgers with their state as one flag: a row is open (`açık` = 1) while its
// state is empty, Null or "", as the instalment split reads it. A cheque or note also carries
// what is still open on it: its face amount (or the amount carried to it by a part payment)
// less what was paid, while it is open.
//
// A party's invoices: summary rows with an invoice number, returns left out; the party is the
// column `carino`, so a list reads its own party through the index on it.
ViewGroup accountViews() {
  return {{
              {"hesaptaksit",
               "SELECT *, CASE WHEN ödemebilgi IS NULL OR ödemebilgi = '' THEN 1 ELSE 0 END AS açık "
               "FROM taksit"},
              {"hesapçek",
               "SELECT *, CASE WHEN ayrıntı IS NULL OR ayrıntı = '' THEN 1 ELSE 0 END AS açık, "
               "CASE WHEN ayrıntı IS NULL OR ayrıntı = '' "
               "THEN round(coalesce(tutarı, devreden, 0) - coalesce(ödeme, 0), 2) ELSE 0 END "
               "AS kalan FROM musteriçeki"},
              {"hesapsenet",
               "SELECT *, CASE WHEN ayrıntı IS NULL OR ayrıntı = '' THEN 1 ELSE 0 END AS açık, "
               "CASE WHEN ayrıntı IS NULL OR ayrıntı = '' "
               "THEN round(coalesce(tutarı, devreden, 0) - coalesce(ödeme, 0), 2) ELSE 0 END "
               "AS kalan FROM musterisenedi"},
              {"faturamusteri",
               "SELECT a.satışkodu AS satışkodu, a.carino AS carino, a.satistarihi AS satistarihi, "
               "a.faturano AS faturano, m.adı AS adı, m.soyadı AS soyadı, m.adres AS adres, "
               "a.toplam AS toplam, a.kdvtoplam AS kdvtoplam, a.tutar AS tutar FROM satışayrıntı a "
               "LEFT JOIN musteri m ON m.müşterino = a.carino WHERE a.faturano IS NOT NULL "
               "AND a.faturano <> '' AND coalesce(a.ayrıntı, '') NOT IN ('İade', 'Peşin İade')"},
              {"fatuamusterialis",
               "SELECT a.girişkodu AS girişkodu, a.carino AS carino, a.satistarihi AS satistarihi, "
               "a.faturano AS faturano, m.adı AS adı, m.soyadı AS soyadı, m.adres AS adres, "
               "a.toplam AS toplam, a.kdvtoplam AS kdvtoplam, a.tutar AS tutar "
               "FROM stokgirişayrıntı a LEFT JOIN musteri m ON m.müşterino = a.carino "
               "WHERE a.faturano IS NOT NULL AND a.faturano <> '' "
               "AND coalesce(a.ayrıntı, '') NOT IN ('İade', 'Peşin İade')"},
              {"toplafaturamusteri",
               "SELECT carino, round(total(toplam), 2) AS Toplatoplam, "
               "round(total(kdvtoplam), 2) AS Toplakdvtoplam, round(total(tutar), 2) AS Toplatutar "
               "FROM faturamusteri GROUP BY carino"},
              {"toplafaturamusterialış",
               "SELECT carino, round(total(toplam), 2) AS Toplatoplam, "
               "round(total(kdvtoplam), 2) AS Toplakdvtoplam, round(total(tutar), 2) AS Toplatutar "
               "FROM fatuamusterialis GROUP BY carino"},
          },
          {"ix_satisayrinti_cari ON satışayrıntı(carino, satistarihi)",
           "ix_girisayrinti_cari ON stokgirişayrıntı(carino, satistarihi)"}};
}
}  // namespace schema
