/*
 * Holds the menu as fixed tables, from which the main window builds its buttons and the left-over
 * offer works out who may open a window. Rows are tied together by text: a sub-button's panel must
 * equal a main button's panel and an entry of panels(), and the reset orders must repeat the
 * control names. Each table is built on first use and then stays unchanged, so callers can keep
 * references to its rows.
 */
#include "Menu.h"

namespace menu {

// Fields run name, stem, caption, glyph, right, panel, window. SubButton has its right after panel
// and window instead; all three are plain strings, so a swapped pair would still compile.
const std::vector<MainButton>& mainButtons() {
  static const std::vector<MainButton> b{
      {"Picture2", "stok", "Stok", Glyph::Box, "stok", "Frame4", nullptr},
      {"Picture4", "satis", "Satış", Glyph::Cart, "satis", "Frame3", nullptr},
      {"Picture5", "kasa", "Kasa", Glyph::Cash, "kasa", "Frame13", nullptr},
      {"Picture6", "musteri", "Müşteri", Glyph::Person, "musteri", "Frame5", nullptr},
      {"Picture7", "fatura", "Fatura", Glyph::Document, "fatura", "Frame1", nullptr},
      {"Picture9", "ceksenet", "Çek Senet", Glyph::Cheque, "ceksenet", "Frame2", nullptr},
      {"Picture35", "yetki", "Yetkiler", Glyph::Key, "yetkiler", nullptr, "Form65"},
      {"Picture36", "hakkimizda", "Hakkımızda", Glyph::Info, nullptr, nullptr, "Form119"},
  };
  return b;
}

// Control names are unique, as the main window files buttons by them, but window names aren't:
// Form29 stands under both Frame5 and Frame2. A null right leaves only the main button's right to
// pass. Form14, for example, needs "iade" and, through Frame3, "satis"; Form12 needs just
// "fatura", through Frame1.
const std::vector<SubButton>& subButtons() {
  static const std::vector<SubButton> b{
      {"Picture32", "stokkart", "Stok Kartı", Glyph::Box, "Frame4", "Form31", nullptr, true},
      {"Picture33", "stokgir", "Stok Girişi", Glyph::Truck, "Frame4", "Form2", nullptr, true},
      {"Picture34", "stokrapor", "Giriş Rapor", Glyph::Chart, "Frame4", "Form25", nullptr, true},
      {"Picture38", "canli", "Canlı Stok", Glyph::Pulse, "Frame4", "Form74", nullptr, false},
      {"Picture10", "pesin", "Peşin Satış", Glyph::Cart, "Frame3", "Form3", nullptr, true},
      {"Picture12", "iade", "İade Girişi", Glyph::Return, "Frame3", "Form14", "iade", true},
      {"Picture14", "srapor", "Satış Rapor", Glyph::Chart, "Frame3", "Form26", nullptr, true},
      {"Picture24", "gkasa", "Günlük Kasa", Glyph::Cash, "Frame13", "Form21", nullptr, true},
      {"Picture25", "dkasa", "Detaylı Kasa", Glyph::List, "Frame13", "Form22", nullptr, true},
      {"Picture26", "masrafkart", "Masraf Kartı", Glyph::Document, "Frame13", "Form17", nullptr,
       true},
      {"Picture27", "masrafanaliz", "Masraf Rapor", Glyph::Chart, "Frame13", "Form27", nullptr,
       true},
      {"Picture28", "pos", "Pos Analizi", Glyph::Card, "Frame13", "Form23", nullptr, true},
      {"Picture29", "musterikart", "Müşteri Kartı", Glyph::Person, "Frame5", "Form4", nullptr,
       true},
      {"Picture30", "alacakrapor", "Alacak Rapor", Glyph::Chart, "Frame5", "Form28", nullptr,
       true},
      {"Picture31", "mcekrapor", "Çek Senet Rapor", Glyph::Chart, "Frame5", "Form29", nullptr,
       true},
      {"Picture20", "alisfat", "Alış Faturası", Glyph::Document, "Frame1", "Form11", nullptr,
       true},
      {"Picture21", "satfat", "Satış Faturası", Glyph::Document, "Frame1", "Form12", nullptr,
       false},
      {"Picture22", "iadefat", "Alış İade Fat.", Glyph::Return, "Frame1", "Form15", nullptr, true},
      {"Picture39", "satisiade", "Satış İade Fat.", Glyph::Return, "Frame1", "Form19", nullptr,
       true},
      {"Picture23", "fatrapor", "Fatura Rapor", Glyph::Chart, "Frame1", "Form30", nullptr, true},
      {"Picture15", "kcekim", "Kendi Çekim", Glyph::Cheque, "Frame2", "Form7", nullptr, true},
      {"Picture16", "ksenet", "Kendi Senedim", Glyph::Document, "Frame2", "Form8", nullptr, true},
      {"Picture17", "mcek", "Müşteri Çeki", Glyph::Cheque, "Frame2", "Form9", nullptr, true},
      {"Picture18", "msenet", "Müşteri Senedi", Glyph::Document, "Frame2", "Form10", nullptr,
       true},
      {"Picture19", "cekrapor", "Çek Senet Rapor", Glyph::Chart, "Frame2", "Form29", nullptr,
       true},
      {"Picture37", "cekciro", "Çek Cirolama", Glyph::Pencil, "Frame2", "Form99", nullptr, true},
  };
  return b;
}

// The main window builds one frame per name here and puts sub-buttons into those frames only. A
// panel missing from this list would leave its sub-buttons unbuilt, though altbutonlar() still
// looks them up.
const std::vector<QString>& panels() {
  static const std::vector<QString> p{"Frame4", "Frame3", "Frame13", "Frame5", "Frame1", "Frame2"};
  return p;
}

// The same eight names as mainButtons(), with the last two the other way round. A new main button
// has to be added here too, or its pressed picture would stay.
const std::vector<QString>& mainResetOrder() {
  static const std::vector<QString> o{"Picture2", "Picture4",  "Picture5", "Picture6",
                                      "Picture7", "Picture9", "Picture36", "Picture35"};
  return o;
}

const std::vector<QString>& subResetOrder() {
  static const std::vector<QString> o = [] {
    std::vector<QString> v{"Picture10", "Picture12"};
    // Adds Picture14 to Picture34, 21 names; with the two before and the three after that makes
    // 26, one per sub-button. Picture11 and Picture13 are left out because no row has them.
    for (int n = 14; n <= 34; ++n) v.push_back(QStringLiteral("Picture%1").arg(n));
    v.insert(v.end(), {"Picture37", "Picture38", "Picture39"});
    return v;
  }();
  return o;
}

}  // namespace menu
