#include "Schema.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>
#include <tuple>
#include <vector>

#include "Database.h"
#include "InstalmentShares.h"
#include "Password.h"
#include "SchemaTotals.h"
#include "ViewGroups.h"
#include "platform/Settings.h"

namespace schema {
namespace {

// name, then "field TYPE" entries; every table has an integer key, which the program never
// shows on the tables that need none of their own (one-row tables, working copies, ledgers).
const char* const kTables[] = {
    "yetkiler(id INTEGER PRIMARY KEY AUTOINCREMENT, kadi TEXT, sifre TEXT, adsoyad TEXT, "
    "görevi TEXT, aciklama TEXT, eklemetar TEXT, stok INTEGER, stokdegis INTEGER, stoksil INTEGER, "
    "satis INTEGER, satisdegis INTEGER, satissil INTEGER, satisiptal INTEGER, kasa INTEGER, "
    "musteri INTEGER, musterisil INTEGER, musterisatiptal INTEGER, musteridegis INTEGER, "
    "fatura INTEGER, faturasil INTEGER, faturaiptal INTEGER, ceksenet INTEGER, ceksenetsil INTEGER, "
    "ceksenetdegis INTEGER, yetkiler INTEGER, iade INTEGER)",
    "firmabilgileri(id INTEGER PRIMARY KEY, firmaadi TEXT, firmaünv TEXT, adres TEXT, "
    "vergidaire TEXT, vergino TEXT, tlf TEXT, fax TEXT, gsm TEXT, açıklama TEXT)",
    "stokkart(stokkodu INTEGER PRIMARY KEY AUTOINCREMENT, barkod TEXT, ürünisim TEXT, birim TEXT, "
    "birim2 TEXT, katsayı REAL, kdv INTEGER, alışfiyat REAL, satışfiyat REAL, kar REAL, "
    "karoran REAL)",
    "musteri(müşterino INTEGER PRIMARY KEY AUTOINCREMENT, adı TEXT, soyadı TEXT, adres TEXT, "
    "tcno TEXT, tlf TEXT, gsm TEXT, vergidairesi TEXT, vergino TEXT, odemegunu INTEGER, "
    "bölge TEXT)",
    "caribölge(id INTEGER PRIMARY KEY AUTOINCREMENT, bölgeadı TEXT)",
    "satış(id INTEGER PRIMARY KEY AUTOINCREMENT, satışkodu INTEGER, stokkodu INTEGER, barkod TEXT, "
    "ürünisim TEXT, birim TEXT, miktar REAL, kdv INTEGER, alışfiyat REAL, satışfiyat REAL, "
    "iskonto1 REAL, iskonto2 REAL, toplam REAL, kdvtutar REAL, toplamsatış REAL, "
    "satıştarihi TEXT, ayrıntı TEXT, carino INTEGER, faturano TEXT, vergidaire TEXT, "
    "vergino TEXT)",
    "satışdüzelt(id INTEGER PRIMARY KEY AUTOINCREMENT, satışkodu INTEGER, stokkodu INTEGER, "
    "barkod TEXT, ürünisim TEXT, birim TEXT, miktar REAL, kdv INTEGER, alışfiyat REAL, "
    "satışfiyat REAL, iskonto1 REAL, iskonto2 REAL, toplam REAL, kdvtutar REAL, "
    "toplamsatış REAL, satıştarihi TEXT, ayrıntı TEXT, carino INTEGER, faturano TEXT, "
    "vergidaire TEXT, vergino TEXT)",
    "satışayrıntı(id INTEGER PRIMARY KEY AUTOINCREMENT, satışkodu INTEGER, satistarihi TEXT, "
    "ayrıntı TEXT, toplam REAL, kdvtoplam REAL, iskontosuztutar REAL, iskonto REAL, tutar REAL, "
    "iskontosuzkar REAL, posno INTEGER, cekimtürü TEXT, faturano TEXT, carino INTEGER, "
    "vergidaire TEXT, vergino TEXT)",
    "stokgiriş(id INTEGER PRIMARY KEY AUTOINCREMENT, alışkodu INTEGER, stokkodu INTEGER, "
    "barkod TEXT, ürünisim TEXT, birim TEXT, miktar REAL, kdv INTEGER, alışfiyat REAL, "
    "satışfiyat REAL, iskonto1 REAL, iskonto2 REAL, toplam REAL, kdvtutar REAL, "
    "toplamalış REAL, alıştarihi TEXT, ayrıntı TEXT, carino INTEGER, faturano TEXT, "
    "vergidaire TEXT, vergino TEXT)",
    "stokgirişdüzelt(id INTEGER PRIMARY KEY AUTOINCREMENT, alışkodu INTEGER, stokkodu INTEGER, "
    "barkod TEXT, ürünisim TEXT, birim TEXT, miktar REAL, kdv INTEGER, alışfiyat REAL, "
    "satışfiyat REAL, iskonto1 REAL, iskonto2 REAL, toplam REAL, kdvtutar REAL, "
    "toplamalış REAL, alıştarihi TEXT, ayrıntı TEXT, carino INTEGER, faturano TEXT, "
    "vergidaire TEXT, vergino TEXT)",
    "stokgirişayrıntı(id INTEGER PRIMARY KEY AUTOINCREMENT, girişkodu INTEGER, satistarihi TEXT, "
    "ayrıntı TEXT, toplam REAL, kdvtoplam REAL, iskontosuztutar REAL, iskonto REAL, tutar REAL, "
    "iskontosuzkar REAL, faturano TEXT, carino INTEGER, vergidaire TEXT, vergino TEXT)",
    "yazsatışayrıntı(id INTEGER PRIMARY KEY, satışkodu INTEGER, satistarihi TEXT, ayrıntı TEXT, "
    "toplam REAL, kdvtoplam REAL, iskontosuztutar REAL, iskonto REAL, tutar REAL, "
    "iskontosuzkar REAL, posno INTEGER, cekimtürü TEXT, faturano TEXT, carino INTEGER, "
    "vergidaire TEXT, vergino TEXT, yalniz TEXT, başlık TEXT, satırtablosu TEXT)",
    "acikhesap(id INTEGER PRIMARY KEY AUTOINCREMENT, musterino INTEGER, ayrıntı TEXT, "
    "aciklama TEXT, tutarı REAL, tarih TEXT, vadetarihi TEXT, ödeme REAL, ödemetarihi TEXT, "
    "satisno INTEGER, girisno INTEGER, faturano TEXT, ceksenetno INTEGER)",
    "taksit(id INTEGER PRIMARY KEY AUTOINCREMENT, musterino INTEGER, tarih TEXT, borç REAL, "
    "ödeme REAL, taksitsayısı INTEGER, satışkodu INTEGER, vadetarihi TEXT, taksittutarı REAL, "
    "ödemebilgi TEXT, aciklama TEXT)",
    "musteriçeki(id INTEGER PRIMARY KEY AUTOINCREMENT, musterino INTEGER, çekno TEXT, tarih TEXT, "
    "vadetarihi TEXT, borçlu TEXT, bankaadı TEXT, bankaili TEXT, şubesi TEXT, çekhesapno TEXT, "
    "ciroeden TEXT, tutarı REAL, ödeme REAL, ödemetarihi TEXT, devreden REAL, ayrıntı TEXT, "
    "aciklama TEXT, satisno INTEGER, girisno INTEGER)",
    "musterisenedi(id INTEGER PRIMARY KEY AUTOINCREMENT, musterino INTEGER, senetno TEXT, "
    "tarih TEXT, vadetarihi TEXT, borçlu TEXT, tutarı REAL, ödeme REAL, ödemetarihi TEXT, "
    "devreden REAL, ayrıntı TEXT, aciklama TEXT, satisno INTEGER, girisno INTEGER)",
    "çek(id INTEGER PRIMARY KEY AUTOINCREMENT, carino INTEGER, çekno TEXT, tarih TEXT, "
    "vadetarihi TEXT, alacaklı TEXT, bankaadı TEXT, bankaili TEXT, şubesi TEXT, çekhesapno TEXT, "
    "ciroeden TEXT, tutarı REAL, ödeme REAL, ödemetarihi TEXT, devreden REAL, ayrıntı TEXT, "
    "aciklama TEXT, girisno INTEGER, satisno INTEGER)",
    "senet(id INTEGER PRIMARY KEY AUTOINCREMENT, carino INTEGER, senetno TEXT, tarih TEXT, "
    "vadetarihi TEXT, alacaklı TEXT, tutarı REAL, ödeme REAL, ödemetarihi TEXT, devreden REAL, "
    "ayrıntı TEXT, aciklama TEXT, girisno INTEGER, satisno INTEGER)",
    "çekciro(id INTEGER PRIMARY KEY AUTOINCREMENT, çekid INTEGER, çekno TEXT, tutarı REAL, "
    "vadegün INTEGER)",
    // What an endorsement wrote over on a customer's cheque, so that taking the endorsement back
    // gives the cheque its own entries again.
    "ciroöncesi(id INTEGER PRIMARY KEY AUTOINCREMENT, çekid INTEGER, ciroeden TEXT, aciklama TEXT, "
    "ödeme REAL, ödemetarihi TEXT)",
    // A cheque's or note's payment taken back (`tablo`, `evrakid`): the day it was paid keeps
    // counting it and the day it was taken back gives it back, so no closed day's cash moves.
    "evrakgerialma(id INTEGER PRIMARY KEY AUTOINCREMENT, tablo TEXT, evrakid INTEGER, "
    "ödemetarihi TEXT, tarih TEXT, tutar REAL)",
    "masraftipi(id INTEGER PRIMARY KEY AUTOINCREMENT, masraftipi TEXT, açıklama TEXT)",
    "masraf(id INTEGER PRIMARY KEY AUTOINCREMENT, tarih TEXT, masraftipi TEXT, kartno INTEGER, "
    "masraftutarı REAL, açıklama TEXT)",
    "poshesabi(id INTEGER PRIMARY KEY AUTOINCREMENT, bankaadi TEXT, il TEXT, subeadi TEXT, "
    "subekodu TEXT, hesapno TEXT, posno INTEGER)",
    // one-row parameter tables
    "stokkod(id INTEGER PRIMARY KEY, stokkodu INTEGER)",
    "musterino(id INTEGER PRIMARY KEY, musterino INTEGER)",
    "tarihler(id INTEGER PRIMARY KEY, bastarihi TEXT, sontarihi TEXT)",
    "tarihbugün(id INTEGER PRIMARY KEY, tarih TEXT)",
    "düzeltno(id INTEGER PRIMARY KEY, alisno INTEGER, satisno INTEGER)",
    "sayı(id INTEGER PRIMARY KEY, sayi TEXT)",
    "ürünisim(id INTEGER PRIMARY KEY, ürünisim TEXT)",
    "posno(id INTEGER PRIMARY KEY, posno INTEGER)",
    "masrafkartno(id INTEGER PRIMARY KEY, kartno INTEGER)",
    "bölge(id INTEGER PRIMARY KEY, bölge TEXT)",
    "ayrıntı(id INTEGER PRIMARY KEY, ayrıntı TEXT)",
    // The number each document window took and has not finished yet, with the window and the
    // program that holds it (its process id, and the boot and start time that tell it apart from
    // a later process with the same id): lines left under such a number by a program that stopped
    // are offered back when that window opens again.
    "yarımbelge(id INTEGER PRIMARY KEY AUTOINCREMENT, pencere TEXT, tablo TEXT, belgeno INTEGER, "
    "süreç INTEGER, süreçbaşı TEXT)",
    // counters
    "satışno(id INTEGER PRIMARY KEY, satışkodu INTEGER)",
    "girisno(id INTEGER PRIMARY KEY, alışkodu INTEGER)",
    "faturano(id INTEGER PRIMARY KEY, faturano INTEGER)",
};

const char* const kIndexes[] = {
    "ix_satis_kod ON satış(satışkodu)",
    "ix_satis_stok ON satış(stokkodu, miktar)",
    "ix_satis_cari ON satış(carino, stokkodu)",
    "ix_satisayrinti_kod ON satışayrıntı(satışkodu)",
    "ix_satisayrinti_tarih ON satışayrıntı(satistarihi)",
    "ix_giris_kod ON stokgiriş(alışkodu)",
    "ix_giris_stok ON stokgiriş(stokkodu, miktar, toplam)",
    "ix_giris_cari ON stokgiriş(carino, stokkodu)",
    "ix_girisayrinti_kod ON stokgirişayrıntı(girişkodu)",
    "ix_girisayrinti_tarih ON stokgirişayrıntı(satistarihi)",
    // The working copies hold every open (or abandoned) correction's rows; each reads its own.
    "ix_satisduzelt_kod ON satışdüzelt(satışkodu)",
    "ix_girisduzelt_kod ON stokgirişdüzelt(alışkodu)",
    "ix_yarimbelge ON yarımbelge(tablo, belgeno)",
    "ix_stokkart_barkod ON stokkart(barkod)",
    "ix_stokkart_isim ON stokkart(ürünisim)",
    "ix_musteri_soyadi ON musteri(soyadı)",
    "ix_acik_musteri ON acikhesap(musterino, tutarı, ödeme)",
    "ix_acik_satis ON acikhesap(satisno)",
    "ix_acik_giris ON acikhesap(girisno)",
    "ix_acik_ceksenet ON acikhesap(ceksenetno)",
    "ix_taksit_musteri ON taksit(musterino, vadetarihi, borç, ödeme, taksittutarı)",
    "ix_taksit_satis ON taksit(satışkodu)",
    "ix_mcek_musteri ON musteriçeki(musterino, tutarı, ödeme)",
    "ix_mcek_satis ON musteriçeki(satisno)",
    "ix_cirooncesi_cek ON ciroöncesi(çekid)",
    "ix_msenet_musteri ON musterisenedi(musterino, tutarı, ödeme)",
    "ix_msenet_satis ON musterisenedi(satisno)",
    "ix_cek_cari ON çek(carino)",
    "ix_senet_cari ON senet(carino)",
    "ix_masraf_tarih ON masraf(tarih)",
    "ix_evrakgeri_odeme ON evrakgerialma(ödemetarihi, tablo, tutar)",
    "ix_evrakgeri_tarih ON evrakgerialma(tarih, tablo, tutar)",
};

// Saved queries. Per-document and per-product views carry their key as a column, so a
// window reads its own document ("... where satışkodu = ?").
const View kViews[] = {
    // Stock and cost of one product read its running totals (stoktoplam), so a scan at the till
    // costs the same with ten years of sales as with ten.
    {"miktar",
     "SELECT k.stokkodu AS stokkodu, "
     "round(coalesce(t.giren, 0) - coalesce(t.cikan, 0), 6) AS miktar FROM stokkart k "
     "LEFT JOIN stoktoplam t ON t.stokkodu = k.stokkodu"},
    {"maliyet",
     "SELECT k.stokkodu AS stokkodu, coalesce(CASE WHEN t.alıştutarsayısı > 0 "
     "THEN t.alıştutar / t.alışmiktar END, k.alışfiyat, 0) AS maliyet FROM stokkart k "
     "LEFT JOIN stoktoplam t ON t.stokkodu = k.stokkodu"},
    {"tutar",
     "SELECT satışkodu, total(toplamsatış) AS Toplatoplamsatış, total(kdvtutar) AS Toplakdvtutar, "
     "total(toplam) AS Toplatoplam FROM satış GROUP BY satışkodu"},
    {"karım",
     "SELECT satışkodu, total(toplam - coalesce(alışfiyat, 0) * miktar) AS karım "
     "FROM satış GROUP BY satışkodu"},
    {"tutargiris",
     "SELECT alışkodu, total(toplamalış) AS Toplatoplamalış, total(kdvtutar) AS Toplakdvtutar, "
     "total(toplam) AS Toplatoplam FROM stokgiriş GROUP BY alışkodu"},
    {"tutarsatışdüzelt",
     "SELECT satışkodu, total(toplamsatış) AS Toplatoplamsatış, total(kdvtutar) AS Toplakdvtutar, "
     "total(toplam) AS Toplatoplam FROM satışdüzelt GROUP BY satışkodu"},
    {"karımdüzelt",
     "SELECT satışkodu, total(toplam - coalesce(alışfiyat, 0) * miktar) AS karım FROM satışdüzelt "
     "GROUP BY satışkodu"},
    {"tutargirişdüzelt",
     "SELECT alışkodu, total(toplamalış) AS Toplatoplamalış, total(kdvtutar) AS Toplakdvtutar, "
     "total(toplam) AS Toplatoplam FROM stokgirişdüzelt GROUP BY alışkodu"},
    {"eskifiyatlar",
     "SELECT id, satışkodu, stokkodu, carino, satıştarihi, ürünisim, satışfiyat, miktar, "
     "iskonto1, iskonto2 FROM satış"},
    // Prices paid: lines of finished purchases only, not of returns to the supplier, nor of an
    // entry still open or left unfinished (no summary row).
    {"eskialisfiyatlar",
     "SELECT g.id AS id, g.alışkodu AS alışkodu, g.stokkodu AS stokkodu, g.carino AS carino, "
     "g.alıştarihi AS alıştarihi, g.ürünisim AS ürünisim, g.alışfiyat AS alışfiyat, "
     "g.miktar AS miktar, g.iskonto1 AS iskonto1, g.iskonto2 AS iskonto2 FROM stokgiriş g "
     "WHERE EXISTS (SELECT 1 FROM stokgirişayrıntı a WHERE a.girişkodu = g.alışkodu "
     "AND coalesce(a.ayrıntı, '') NOT IN ('İade', 'Peşin İade', 'iade'))"},
    {"stokkartsayısı", "SELECT count(stokkodu) AS Saystokkodu FROM stokkart"},
    // The whole-shop stock lists read the running totals (stoktoplam), not every line ever
    // sold; rounding keeps a sum of fractions that nets out from counting as stock.
    {"canlıstok",
     "SELECT k.stokkodu AS stokkodu, k.barkod AS barkod, k.ürünisim AS ürünisim, k.birim AS birim, "
     "round(coalesce(t.giren, 0), 6) AS giren, round(coalesce(t.cikan, 0), 6) AS cikan, "
     "round(coalesce(t.giren, 0) - coalesce(t.cikan, 0), 6) AS canlı FROM stokkart k "
     "LEFT JOIN stoktoplam t ON t.stokkodu = k.stokkodu"},
    {"canliazkalan",
     "SELECT * FROM canlıstok WHERE canlı < (SELECT CAST(replace(sayi, ',', '.') AS REAL) FROM sayı)"},
    // The stock of `canlıstok` priced at the unit cost as `maliyet` works it out, both from the
    // running totals (a product that never moved has no stock).
    {"canlıstokmaliyet",
     "SELECT total(round(t.giren - t.cikan, 6) * coalesce(CASE WHEN t.alıştutarsayısı > 0 "
     "THEN t.alıştutar / t.alışmiktar END, k.alışfiyat, 0)) AS tutar FROM stoktoplam t "
     "JOIN stokkart k ON k.stokkodu = t.stokkodu WHERE round(t.giren - t.cikan, 6) > 0"},
    // A party's lines of the products whose name begins with the typed name, folded as every
    // name search is ("süt" finds "SÜTLAÇ"); an empty name chooses no product.
    {"satışmüşteri",
     "SELECT s.* FROM satış s WHERE s.carino = (SELECT musterino FROM musterino) "
     "AND s.satıştarihi BETWEEN (SELECT bastarihi FROM tarihler) AND (SELECT sontarihi FROM tarihler) "
     "AND (SELECT ürünisim FROM ürünisim) <> '' AND trprefix(s.ürünisim, (SELECT ürünisim FROM ürünisim)) = 1"},
    {"alışmüşteri",
     "SELECT g.* FROM stokgiriş g WHERE g.carino = (SELECT musterino FROM musterino) "
     "AND (SELECT ürünisim FROM ürünisim) <> '' AND trprefix(g.ürünisim, (SELECT ürünisim FROM ürünisim)) = 1"},
    // Balances read the running totals per party (caribakiye), so a party's card and the whole
    // list cost the same with ten years of ledger rows as with ten.
    {"musteribakiye",
     "SELECT musterino, tborç, tödeme, round(tborç - tödeme, 2) AS bakiyet, "
     "CASE WHEN round(tborç - tödeme, 2) >= 0 THEN 'Borçlu' ELSE 'Alacaklı' END AS durumt, "
     "taksittutar, cborç, cödeme, round(cborç - cödeme, 2) AS bakiyec, "
     "CASE WHEN round(cborç - cödeme, 2) >= 0 THEN 'Borçlu' ELSE 'Alacaklı' END AS durumc, "
     "sborç, södeme, round(sborç - södeme, 2) AS bakiyes, "
     "CASE WHEN round(sborç - södeme, 2) >= 0 THEN 'Borçlu' ELSE 'Alacaklı' END AS durums, "
     "acikborc, aciködeme, round(acikborc - aciködeme, 2) AS bakiyeaçık, "
     "CASE WHEN round(acikborc - aciködeme, 2) >= 0 THEN 'Borçlu' ELSE 'Alacaklı' END AS duruma, "
     "round(tborç + cborç + sborç + acikborc, 2) AS toplamborç, "
     "round(tödeme + cödeme + södeme + aciködeme, 2) AS toplamödeme, "
     "round(tborç + cborç + sborç + acikborc - tödeme - cödeme - södeme - aciködeme, 2) AS bakiye, "
     "CASE WHEN round(tborç + cborç + sborç + acikborc - tödeme - cödeme - södeme - aciködeme, 2) >= 0 "
     "THEN 'Borçlu' ELSE 'Alacaklı' END AS durum FROM ("
     "SELECT m.müşterino AS musterino, round(coalesce(b.tborç, 0), 2) AS tborç, "
     "round(coalesce(b.tödeme, 0), 2) AS tödeme, round(coalesce(b.taksittutar, 0), 2) AS taksittutar, "
     "round(coalesce(b.cborç, 0), 2) AS cborç, round(coalesce(b.cödeme, 0), 2) AS cödeme, "
     "round(coalesce(b.sborç, 0), 2) AS sborç, round(coalesce(b.södeme, 0), 2) AS södeme, "
     "round(coalesce(b.acikborc, 0), 2) AS acikborc, round(coalesce(b.aciködeme, 0), 2) AS aciködeme "
     "FROM musteri m LEFT JOIN caribakiye b ON b.musterino = m.müşterino)"},
    {"alacakhepsilisteleme",
     "SELECT m.müşterino AS müşterino, m.adı AS adı, m.soyadı AS soyadı, m.adres AS adres, "
     "m.vergidairesi AS vergidairesi, m.vergino AS vergino, round(coalesce(b.tborç - b.tödeme + "
     "b.cborç - b.cödeme + b.sborç - b.södeme + b.acikborc - b.aciködeme, 0), 2) AS bakiye, "
     "CASE WHEN round(coalesce(b.tborç - b.tödeme + b.cborç - b.cödeme + b.sborç - b.södeme + "
     "b.acikborc - b.aciködeme, 0), 2) >= 0 THEN 'Borçlu' ELSE 'Alacaklı' END AS durum "
     "FROM musteri m LEFT JOIN caribakiye b ON b.musterino = m.müşterino"},
};

QString tableName(const char* def) {
  const QString s = QString::fromUtf8(def);
  return s.left(s.indexOf('('));
}

// The core views first, then each subsystem's group in folder order: a later view may read
// an earlier one.
const std::vector<View>& allViews() {
  static const std::vector<View> list = [] {
    std::vector<View> out(std::begin(kViews), std::end(kViews));
    for (const ViewGroup& g : viewGroups()) out.insert(out.end(), g.views.begin(), g.views.end());
    return out;
  }();
  return list;
}

void createTablesAndIndexes() {
  for (const char* t : kTables)
    db::exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + QString::fromUtf8(t));
  for (const char* i : kIndexes)
    db::exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ") + QString::fromUtf8(i));
  for (const ViewGroup& g : viewGroups())
    for (const char* i : g.indexes)
      db::exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ") + QString::fromUtf8(i));
}

// A file made by an earlier version of this program gets the fields added to its tables since
// (never a key).
void addMissingColumns() {
  for (const char* def : kTables) {
    const QString table = tableName(def);
    QStringList have;
    QSqlQuery q = db::exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (q.next()) have << q.value(1).toString();
    if (have.isEmpty()) continue;  // a new table is made whole below
    const QString s = QString::fromUtf8(def);
    for (const QString& part : s.mid(s.indexOf('(') + 1).chopped(1).split(',')) {
      const QString field = part.trimmed();
      if (!have.contains(field.section(' ', 0, 0)) && !field.contains(QLatin1String("PRIMARY KEY")))
        db::exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, field));
    }
  }
}

void createViews() {
  // Drop in reverse order (later views read earlier ones), then create in order.
  const std::vector<View>& views = allViews();
  for (auto it = views.rbegin(); it != views.rend(); ++it)
    db::exec(QStringLiteral("DROP VIEW IF EXISTS ") + QString::fromUtf8(it->name));
  for (const View& v : views)
    db::exec(QStringLiteral("CREATE VIEW %1 AS %2")
                 .arg(QString::fromUtf8(v.name), QString::fromUtf8(v.body)));
}


// The counters that number documents, and where their numbers are stored (lines of a
// document still open included). The invoice counter numbers the sale-side invoices and the
// purchase-return invoices; a supplier's own invoice numbers do not count.
struct NumberSource {
  const char* table;
  const char* field;
  const char* filter = "";
};
struct CounterSource {
  const char* table;
  const char* field;
  bool typedText;  // stored as text, which a user may also have typed (only digits count)
  std::vector<NumberSource> sources;
};

const std::vector<CounterSource>& counters() {
  static const std::vector<CounterSource> list = {
      {"satışno", "satışkodu", false, {{"satış", "satışkodu"}, {"satışayrıntı", "satışkodu"}}},
      {"girisno", "alışkodu", false, {{"stokgiriş", "alışkodu"}, {"stokgirişayrıntı", "girişkodu"}}},
      {"faturano",
       "faturano",
       true,
       {{"satış", "faturano"},
        {"satışayrıntı", "faturano"},
        {"stokgirişayrıntı", "faturano", " WHERE ayrıntı = 'İade'"}}},
  };
  return list;
}

// The highest number the counter's documents carry, 0 when there are none.
QString highestStored(const CounterSource& c) {
  QStringList parts{QStringLiteral("0")};
  for (const NumberSource& s : c.sources) {
    const QString f = QString::fromUtf8(s.field);
    const QString value =
        c.typedText ? QStringLiteral("CASE WHEN %1 GLOB '[0-9]*' AND %1 NOT GLOB '*[^0-9]*' "
                                     "THEN CAST(%1 AS INTEGER) END")
                          .arg(f)
                    : f;
    parts << QStringLiteral("coalesce((SELECT max(%1) FROM %2%3), 0)")
                 .arg(value, QString::fromUtf8(s.table), QString::fromUtf8(s.filter));
  }
  return QStringLiteral("SELECT max(%1)").arg(parts.join(QStringLiteral(", ")));
}

bool hasRow(const QString& table) {
  return db::scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt() > 0;
}

// Gives a counter without its row the row back, at the highest number its documents carry:
// the next document then takes the number after it, never one already used. A new file has
// nothing stored and nothing to note.
void restore(const CounterSource& c, bool noted) {
  const QString table = QString::fromUtf8(c.table), field = QString::fromUtf8(c.field);
  const QString highest = highestStored(c);
  const qint64 n = db::scalar(highest).toLongLong();
  db::insert(table, {{QStringLiteral("id"), 1}, {field, n}});
  if (noted)
    db::note(QStringLiteral("counter %1 had no row; made again at %2, the highest number stored")
                 .arg(table)
                 .arg(n),
             highest);
}

// What the instalment ledger cannot say by itself: which instalment row took each share of a
// split debt (`taksitpayı`), and each payment with the day it was received (`taksittahsilat`,
// which the cash summaries read by day). A file from an earlier version gets one payment entry
// per row that holds a payment, on the day its cash summary counted it then, so that its past
// days read as before; the shares of its splits are recorded from its rows (upgrade, below).
// True when the record of shares is new to the file.
bool createInstalmentRecords() {
  const bool fresh = !tableExists(QStringLiteral("taksittahsilat"));
  const bool newShares = !tableExists(QStringLiteral("taksitpayı"));
  db::exec(QStringLiteral("CREATE TABLE IF NOT EXISTS taksitpayı(id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "borçid INTEGER, taksitid INTEGER, tutar REAL)"));
  db::exec(QStringLiteral("CREATE TABLE IF NOT EXISTS taksittahsilat(id INTEGER PRIMARY KEY "
                          "AUTOINCREMENT, taksitid INTEGER, musterino INTEGER, tarih TEXT, tutar REAL)"));
  for (const char* i : {"ix_taksitpayi_borc ON taksitpayı(borçid)",
                        "ix_taksitpayi_taksit ON taksitpayı(taksitid)",
                        "ix_taksittahsilat_tarih ON taksittahsilat(tarih, tutar)"})
    db::exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ") + QString::fromUtf8(i));
  if (fresh)
    db::exec(QStringLiteral("INSERT INTO taksittahsilat (taksitid, musterino, tarih, tutar) "
                            "SELECT id, musterino, tarih, ödeme FROM taksit WHERE coalesce(ödeme, 0) <> 0 "
                            "ORDER BY id"));
  return newShares;
}

// Every one-row table gets its row if it has none (never a second one).
void seedOneRowTables(bool repairing) {
  const QString today = db::isoDate(QDate::currentDate());
  const std::pair<const char*, QVariantMap> rows[] = {
      {"stokkod", {{"stokkodu", 0}}},
      {"musterino", {{"musterino", 0}}},
      {"tarihler", {{"bastarihi", today}, {"sontarihi", today}}},
      {"tarihbugün", {{"tarih", today}}},
      {"düzeltno", {{"alisno", 0}, {"satisno", 0}}},
      {"sayı", {{"sayi", "0"}}},
      {"ürünisim", {{"ürünisim", ""}}},
      {"posno", {{"posno", 0}}},
      {"masrafkartno", {{"kartno", 0}}},
      {"bölge", {{"bölge", ""}}},
      {"ayrıntı", {{"ayrıntı", "Peşin"}}},
      {"firmabilgileri", {}},
      {"yazsatışayrıntı", {}},
  };
  for (const auto& [table, values] : rows) {
    const QString t = QString::fromUtf8(table);
    if (db::scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t)).toInt() == 0) {
      QVariantMap v = values;
      v.insert(QStringLiteral("id"), 1);
      db::insert(t, v);
    }
  }
  for (const CounterSource& c : counters())
    if (!hasRow(QString::fromUtf8(c.table))) restore(c, repairing);
}

void seedFirstUser() {
  QVariantMap u{{"kadi", QStringLiteral("yönetici")},
                {"sifre", password::hash(settings::defaultPassword())},
                {"adsoyad", QStringLiteral("Yönetici")},
                {"görevi", QStringLiteral("Yönetici")},
                {"eklemetar", db::isoDate(QDate::currentDate())}};
  for (const char* r : {"stok", "stokdegis", "stoksil", "satis", "satisdegis", "satissil",
                           "satisiptal", "kasa", "musteri", "musterisil", "musterisatiptal",
                           "musteridegis", "fatura", "faturasil", "faturaiptal", "ceksenet",
                           "ceksenetsil", "ceksenetdegis", "yetkiler", "iade"})
    u.insert(r, 1);
  db::insert(QStringLiteral("yetkiler"), u);
}

}  // namespace

bool looksLikeOurs(const QString& path) {
  sqlite3* s = nullptr;
  if (sqlite3_open_v2(path.toUtf8().constData(), &s, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(s);
    return false;
  }
  sqlite3_stmt* st = nullptr;
  int id = 0;
  bool ok = sqlite3_prepare_v2(s, "PRAGMA application_id", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW;
  if (ok) id = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(s);
  return ok && id == kApplicationId;
}

void create() {
  QString error;
  if (!db::transaction([] {
    db::exec(QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
    db::exec(QStringLiteral("PRAGMA user_version = %1").arg(kVersion));
    createTablesAndIndexes();
    createStockTotals();
    createPartyTotals();
    createInstalmentRecords();
    createViews();
    seedOneRowTables(false);
    seedFirstUser();
  }, &error))
    throw DbError(error);
}

void upgrade() {
  QStringList notes;
  QString error;
  if (!db::transaction(
          [&notes] {
            // The transaction holds the write lock from its start: the version read here is the
            // file's own, and no other program's commit can slip in before the first write.
            const int before = db::scalar(QStringLiteral("PRAGMA user_version")).toInt();
            db::exec(QStringLiteral("PRAGMA user_version = %1").arg(kVersion));
            addMissingColumns();
            createTablesAndIndexes();
            createStockTotals();
            createPartyTotals();
            const bool newShares = createInstalmentRecords();
            // Once: the splits of an earlier version get their shares from the rows as they stand.
            if (newShares || before < 2) notes = shares::recordMissingShares();
            createViews();
            seedOneRowTables(true);
          },
          &error))
    throw DbError(error);
  for (const QString& n : notes) db::note(n);
}

bool restoreCounter(const QString& table) {
  for (const CounterSource& c : counters())
    if (table == QString::fromUtf8(c.table)) {
      if (hasRow(table)) return false;
      restore(c, true);
      return true;
    }
  return false;
}

const QList<Table>& tables() {
  static const QList<Table> list = [] {
    QList<Table> out;
    for (const char* def : kTables) {
      const QString s = QString::fromUtf8(def);
      const QString body = s.mid(s.indexOf('(') + 1).chopped(1);
      QStringList fields;
      for (const QString& part : body.split(','))
        fields << part.trimmed().section(' ', 0, 0);
      out.append(Table{tableName(def), fields});
    }
    return out;
  }();
  return list;
}

QStringList viewNames() {
  QStringList out;
  for (const View& v : allViews()) out << QString::fromUtf8(v.name);
  return out;
}

}  // namespace schema
