/*
 * Describes the stock entry, sales and expense report screens as data and registers a factory for
 * each under its window name. A factory builds the ScreenConfig, gives it to a new ReportScreen
 * and starts it. The strings are names of database views, fields and windows, so a wrong one shows
 * up when the screen runs and not when it is compiled. A query points to its grid and panel by
 * their position in c.grids and c.panels, so reordering those lists means changing the queries
 * too.
 */
#include "ReportScreens.h"

#include "platform/WindowRegistry.h"

namespace reports {
namespace {

// Set up during static initialisation, so the screen functions must not be called from another
// file's static initialiser: the format could still be empty, and a total with an empty format is
// shown as stored.
const QString kYtl = QStringLiteral("0.00 YTL");

// Numbers are aligned left like text. Without a format the grid shows the value as stored.
Column col(const QString& field, const QString& caption, const QString& format = {}) {
  return {field, caption, format, Qt::AlignLeft | Qt::AlignVCenter};
}

// The label name is left empty, so buildResults() names the value label after the field, and
// totalLabel() finds it by that.
Total total(const QString& caption, const QString& field, const QString& format) {
  return {caption, field, format, QString(), QString()};
}

// The entry and sales lists differ in the number field and two captions. The rest is shared, so
// the list views of both must offer these field names, `satistarihi` included, even where the
// caption speaks of a purchase. That field is spelled differently from `satıştarihi` in the
// product list of the sales screen.
QVector<Column> documentColumns(const QString& numberCaption, const QString& numberField,
                                const QString& dateCaption) {
  return {col(numberField, numberCaption),
          col(QStringLiteral("toplam"), QStringLiteral("TOPLAM TUTAR"), kYtl),
          col(QStringLiteral("kdvtoplam"), QStringLiteral("KDV TOPLAM"), kYtl),
          col(QStringLiteral("iskonto"), QStringLiteral("İSKONTO"), kYtl),
          col(QStringLiteral("tutar"), QStringLiteral("TUTAR"), kYtl),
          col(QStringLiteral("iskontosuzkar"), QStringLiteral("İSKONTOSUZ KAR"), kYtl),
          col(QStringLiteral("satistarihi"), dateCaption),
          col(QStringLiteral("ayrıntı"), QStringLiteral("AYRINTI"))};
}

// "TOPLAM", "KDV", "İSKONTO", "NET KAR", "TOPLAM TUTAR" of a document list.
TotalsPanel documentTotals() {
  // These fields are read from the totals view of the chosen option, so each totals view used with
  // this panel has to supply all five.
  return {QStringLiteral("Frame2"),
          {total(QStringLiteral("TOPLAM"), QStringLiteral("ttoplam"), kYtl),
           total(QStringLiteral("KDV"), QStringLiteral("tkdvtoplam"), kYtl),
           total(QStringLiteral("İSKONTO"), QStringLiteral("tiskonto"), kYtl),
           total(QStringLiteral("NET KAR"), QStringLiteral("netkar"), kYtl),
           total(QStringLiteral("TOPLAM TUTAR"), QStringLiteral("ttutar"), kYtl)}};
}

// The literals hold Turkish letters, hence fromUtf8(). Options made here write the report dates
// and add no further parameter rows. totalsInList keeps its default of false, so their totals come
// from the totals view. grid and panel default to 0, the document list and its totals.
Option option(const char* name, const char* caption, const char* list, const char* totals, const char* window,
              int grid = 0, int panel = 0) {
  return {QString::fromUtf8(name),
          QString::fromUtf8(caption),
          Query{QString::fromUtf8(list), QString::fromUtf8(totals), grid, panel, QString::fromUtf8(window)},
          true,
          {}};
}

// ReportScreen::handOff() compares this table name to decide whether to drop the chosen product
// after a hand-off, so the two must stay the same. The barcode message is a parameter because the
// screens word it differently.
catalogue::NameSearchSource products(const QString& unknownBarcode) {
  return {QStringLiteral("stokkart"),
          QStringLiteral("stokkodu"),
          QStringLiteral("ürünisim"),
          QStringLiteral("barkod"),
          unknownBarcode,
          QStringLiteral("bilgi")};
}

}  // namespace

// The pickers start at the current date and refreshAtOpening keeps its default, so the window
// opens with the "Option4" list for today alone.
ScreenConfig stockEntryScreen() {
  ScreenConfig c = screenConfig(QStringLiteral("Form25"), QStringLiteral("Stok Giriş Raporlar"),
                                QStringLiteral("Frame3"), QStringLiteral("Stok Griş Raporları"));
  c.options = {
      option("Option4", "Peşin Girişler", "girişdetaypeşin", "toplagirişpeşin", "Form33"),
      option("Option5", "Açık Hesap Girişler", "girişdetayaçıkhsp", "toplagirişaçık", "Form34"),
      option("Option6", "Çek Senet Girişler", "girişdetayçeksenet", "toplagirişçeksenet", "Form78"),
      option("Option1", "Stok Giriş İadeler", "girişdetayiade", "toplagirişiade", "Form32"),
      option("Option3", "Stok Giriş Hepsi", "girişdetayhepsi", "toplagirişhepsi", "Form79"),
  };
  // Five options make a column of three and one of two: "Option1", fourth in the list, heads the
  // second column. The list order sets the place, not the number in the name.
  c.optionsPerColumn = 3;
  c.firstOption = QStringLiteral("Option4");
  // The 1, 1 in the query selects the second grid and the second panel below, so an analysis swaps
  // the document list for the product list. The next report refresh swaps it back.
  c.analysis = Analysis{QStringLiteral("Frame1"),
                        QStringLiteral("Stok Ürün Girişleri"),
                        QStringLiteral("Ürün İsmi"),
                        products(QStringLiteral("bu Barkodlu Ürün Yok!")),
                        QStringLiteral("stokkod"),
                        QStringLiteral("stokkodu"),
                        Query{QStringLiteral("stoküründetaytarihler"), QStringLiteral("toplastokürün"), 1, 1,
                              QStringLiteral("Form35")},
                        QStringLiteral("Stok kartı seçiniz!"),
                        QStringLiteral("Uyarı")};
  // The `true` on the first grid lets a double-click hand its row to the correction window.
  // handOff() finds `girişkodu` filled in the row and so takes it as an entry. The product grid
  // leaves the flag at false.
  c.grids = {
      {QStringLiteral("DataGrid2"),
       documentColumns(QStringLiteral("GİRİŞ NO"), QStringLiteral("girişkodu"),
                       QStringLiteral("ALIŞ TARİHİ")),
       true},
      {QStringLiteral("DataGrid1"),
       {col(QStringLiteral("stokkodu"), QStringLiteral("STOK NO")),
        col(QStringLiteral("barkod"), QStringLiteral("BARKOD")),
        col(QStringLiteral("ürünisim"), QStringLiteral("ÜRÜN İSİM")),
        col(QStringLiteral("birim"), QStringLiteral("BİRİM")),
        col(QStringLiteral("kdv"), QStringLiteral("KDV"), QStringLiteral("% 0")),
        col(QStringLiteral("alışfiyat"), QStringLiteral("ALIŞ FİYATI"), QStringLiteral("0.00")),
        col(QStringLiteral("satışfiyat"), QStringLiteral("SATIŞ FİYATI"), QStringLiteral("0.00")),
        col(QStringLiteral("miktar"), QStringLiteral("MİKTAR")),
        col(QStringLiteral("toplamalış"), QStringLiteral("TOPLAM TUTAR"), QStringLiteral("0.00")),
        col(QStringLiteral("alıştarihi"), QStringLiteral("ALIŞ TARİHİ"))}},
  };
  // Both panels have a `ttoplam`, each filled from its own query's totals row. The quantity has no
  // format, so it appears as stored.
  c.panels = {documentTotals(),
              {QString(),
               {total(QStringLiteral("TOPLAM ADET"), QStringLiteral("tmiktar"), QString()),
                total(QStringLiteral("TOPLAM TUTAR"), QStringLiteral("ttoplam"), kYtl)}}};
  return c;
}

// optionsPerColumn stays at 4, so the seven options stand as four and three, with "Option5" at the
// head of the second column.
ScreenConfig salesScreen() {
  ScreenConfig c = screenConfig(QStringLiteral("Form26"), QStringLiteral("Satış Raporları"),
                                QStringLiteral("Frame3"), QStringLiteral("Satış Raporları"));
  c.options = {
      option("Option1", "Peşin Satışlar", "satışdetaypeşin", "toplasatışpeşin", "Form36"),
      option("Option2", "Kredi kartı Satışlar", "satışdetaykredikart", "toplasatışkredikartı", "Form37"),
      option("Option3", "İadeler", "satışdetayiade", "toplasatışiade", "Form39"),
      option("Option4", "Taksitli Satışlar", "satışdetaytaksitli", "toplasatıştaksitli", "Form38"),
      option("Option5", "Bütün satışlar", "satışdetaytarihler", "toplasatışhepsi", "Form40"),
      option("Option6", "Açık Hsp. Satışlar", "satışdetayaçıkhesap", "toplasatışaçıkhsp", "Form80"),
      option("Option7", "Çek - Senet Satışlar", "satışdetayçeksenet", "toplasatışçeksenet", "Form81"),
  };
  c.firstOption = QStringLiteral("Option1");
  // Writes the chosen product into the same `stokkod` row as the stock entry screen, so each
  // analysis has to write its own key before it reads; run() does both in one transaction.
  c.analysis = Analysis{QStringLiteral("Frame1"),
                        QStringLiteral("Ürünlerin Satış Raporları"),
                        QStringLiteral("Ürün İsmi"),
                        products(QStringLiteral("Bu Barkodlu Ürün Yok!")),
                        QStringLiteral("stokkod"),
                        QStringLiteral("stokkodu"),
                        Query{QStringLiteral("satışüründetay"), QStringLiteral("toplasatışürün"), 1, 1,
                              QStringLiteral("Form41")},
                        QStringLiteral("Ürün Seçiniz!"),
                        QStringLiteral("Hata")};
  // A row of the first grid must have no filled `girişkodu`, because handOff() looks at that field
  // first and turns to `satışkodu` when it is absent or null.
  c.grids = {
      {QStringLiteral("DataGrid1"),
       documentColumns(QStringLiteral("SATIŞ NO"), QStringLiteral("satışkodu"),
                       QStringLiteral("SATIŞ TARİHİ")),
       true},
      {QStringLiteral("DataGrid5"),
       {col(QStringLiteral("barkod"), QStringLiteral("BARKOD")),
        col(QStringLiteral("ürünisim"), QStringLiteral("ÜRÜN İSMİ")),
        col(QStringLiteral("miktar"), QStringLiteral("MİKTAR")),
        col(QStringLiteral("birim"), QStringLiteral("BİRİM")),
        col(QStringLiteral("satışfiyat"), QStringLiteral("BİRİM FİYATI"), kYtl),
        col(QStringLiteral("kdv"), QStringLiteral("KDV"), QStringLiteral("% 0#")),
        col(QStringLiteral("toplam"), QStringLiteral("ARA TOPLAM"), kYtl),
        col(QStringLiteral("kdvtutar"), QStringLiteral("KDV TUTARI"), kYtl),
        col(QStringLiteral("toplamsatış"), QStringLiteral("TOPLAM"), kYtl),
        col(QStringLiteral("satıştarihi"), QStringLiteral("SATIŞ TARİHİ"))}},
  };
  // The product totals use their own field names for the tax and the grand total, `tkdvtutar` and
  // `ttoplamsatış`, where the document totals read `tkdvtoplam` and `ttutar`.
  c.panels = {documentTotals(),
              {QStringLiteral("Frame5"),
               {total(QStringLiteral("MİKTAR"), QStringLiteral("tmiktar"), QString()),
                total(QStringLiteral("TOPLAM"), QStringLiteral("ttoplam"), kYtl),
                total(QStringLiteral("KDV"), QStringLiteral("tkdvtutar"), kYtl),
                total(QStringLiteral("TOPLAM TUTAR"), QStringLiteral("ttoplamsatış"), kYtl)}}};
  return c;
}

// The report and the analysis share one grid and one panel, so their two list views must offer the
// same four fields and both totals views a `masraftoplam`. No row is handed off on a double-click.
ScreenConfig expenseScreen() {
  ScreenConfig c = screenConfig(QStringLiteral("Form27"), QStringLiteral("Masraf Raporları"),
                                QStringLiteral("Frame3"), QStringLiteral("Masraf Raporları"));
  c.options = {option("Option1", "Bütün Masraf dökümü", "masrafdetay", "masraftoplamtarihler", "Form42")};
  c.firstOption = QStringLiteral("Option1");
  // The last `true` has start() choose the first expense type, so the analysis buttons work
  // straight away. The opening refresh still runs the report option, not the analysis.
  // `masraftipi` is the table and also its name field; the key written to `masrafkartno` is the
  // `id`.
  c.analysis = Analysis{QStringLiteral("Frame1"),
                        QStringLiteral("Masraf Kartı Analizi"),
                        QStringLiteral("Masraf Kartı"),
                        {QStringLiteral("masraftipi"), QStringLiteral("id"), QStringLiteral("masraftipi"),
                         QString(), QString(), QString()},
                        QStringLiteral("masrafkartno"),
                        QStringLiteral("kartno"),
                        Query{QStringLiteral("masraftipidetay"), QStringLiteral("masrafkarttoplamtarihler"),
                              0, 0, QStringLiteral("Form43")},
                        QStringLiteral("Herhangi Bir Masraf Tipi Şeçmemişsiniz!"),
                        QStringLiteral("Uyarı!"),
                        true};
  c.grids = {
      {QStringLiteral("DataGrid1"),
       {col(QStringLiteral("tarih"), QStringLiteral("EKLEME TARİHİ")),
        col(QStringLiteral("masraftipi"), QStringLiteral("MASRAF TİPİ")),
        col(QStringLiteral("masraftutarı"), QStringLiteral("MASRAF TUTARI"), QStringLiteral("##.00 YTL")),
        col(QStringLiteral("açıklama"), QStringLiteral("AÇIKLAMA"))}}};
  c.panels = {{QString(), {total(QStringLiteral("Masraf TOPLAM"), QStringLiteral("masraftoplam"), kYtl)}}};
  return c;
}

namespace {
// start() runs once the object is fully built, so the virtual hooks it calls reach a subclass's
// versions. It must be called once per window, which this wrapper sees to for the factories below.
QWidget* started(ReportScreen* s) {
  s->start();
  return s;
}
}  // namespace

// The names here repeat those in the configs and must match them. Each factory call builds a fresh
// config and a new window, so no state passes from one opening to the next except through the
// database.
void registerScreens() {
  // At the work area's top-left corner, without a maximise button.
  const auto corner = [](int w, int h) { return windows::Frame::topLeft(w, h).noMaximise(); };
  windows::registerFactory(QStringLiteral("Form25"),
                           [] { return started(new ReportScreen(stockEntryScreen())); }, corner(13770, 10170));
  windows::registerFactory(QStringLiteral("Form26"), [] { return started(new ReportScreen(salesScreen())); },
                           corner(13800, 10155));
  windows::registerFactory(QStringLiteral("Form27"),
                           [] { return started(new ReportScreen(expenseScreen())); }, corner(13530, 10170));
}

}  // namespace reports
