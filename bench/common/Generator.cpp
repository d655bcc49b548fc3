/*
 * Builds a reproducible shop database for the benchmarks, caches it on disk and hands out sample
 * keys from it. openShop() works out a stamp for the wanted size and, under a lock file, either
 * generates a new file or brings the cached one's indexes up to date. It then opens the file as
 * the program's database and fills g_opened, which the product and sale samples read, so it has to
 * run before them. Generation draws from one seeded random stream in a fixed order and writes
 * through the sqlite3 C API.
 */
#include "Generator.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QSqlQuery>
#include <QStringList>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/Database.h"
#include "data/Schema.h"

namespace benchdata {
namespace {

// Bump when the generated rows change shape; a cache with another stamp is rebuilt.
constexpr int kGeneratorVersion = 2;
// Fixed, so repeated runs of one build give the same rows. The stamp does not include it: after
// changing the seed, bump kGeneratorVersion or cached files will still be taken as current.
constexpr std::uint64_t kSeed = 0x5EED'D3E7'0000'2024ULL;

// The shop at 100 percent; sizeAt() scales every field. At 1 percent it gives 1,000 products,
// 50,000 sale lines, 5,000 purchase lines, 100 parties and 10,000 ledger rows.
constexpr Size kFull{100'000, 5'000'000, 500'000, 10'000, 1'000'000};
constexpr Size kTiny{200, 2'000, 400, 50, 1'000};

// What the open shop holds, for the sample helpers.
struct Opened {
  // Zero until openShop() succeeds; the sample helpers raise a zero count to 1 so that they never
  // divide by it.
  Size size{};
  long saleDocs = 0;
} g_opened;

// splitmix64: tiny, fast and the same on every platform (the standard distributions are not).
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Gives 0..n-1. n must be above zero, as a remainder by zero is undefined; callers whose count
  // can fall to zero raise it to 1 first.
  long below(long n) { return static_cast<long>(next() % static_cast<std::uint64_t>(n)); }
  // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53, so the
  // result is at least 0 and always below 1.
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  bool chance(double p) { return unit() < p; }
  // 1..n, with a fifth of the keys drawing about four fifths of the picks (a shop's best
  // sellers and regular customers). The shape is the same at every size.
  long skewed(long n) {
    // With n = 100, hot is 20: 80 percent of the draws land in 1..20 directly, and the even draw
    // over 1..100 adds about 4 more, so the first 20 keys get some 84 percent. Low numbers are
    // therefore the popular ones. The lower bound of 1 keeps below() from a zero when n is under
    // 5.
    const long hot = std::max(1L, n / 5);
    return 1 + (chance(0.8) ? below(hot) : below(n));
  }
  template <class T, std::size_t N>
  const T& pick(const std::array<T, N>& a) {
    return a[static_cast<std::size_t>(below(static_cast<long>(N)))];
  }

 private:
  std::uint64_t s_;
};

// A stateless hash: the result depends on x alone, so sample helpers return the same key for the
// same index whatever was asked before.
std::uint64_t mix(std::uint64_t x) { return Rng(x ^ 0xA5A5A5A5ULL).next(); }

// std::round takes halves away from zero, so a returned line rounds to exactly the negative of the
// matching sale.
double round2(double v) { return std::round(v * 100.0) / 100.0; }

// Unique EAN-13 per product: 869 (the national prefix) + a bijective scramble of the code.
std::string barcodeOf(long stokkodu) {
  // 7919 shares no factor with 10^9, so codes below 10^9 never collide. Code 1 gives the body
  // 000007919 and the twelve digits 869000007919.
  const std::uint64_t body = (static_cast<std::uint64_t>(stokkodu) * 7919ULL) % 1'000'000'000ULL;
  char digits[16];
  std::snprintf(digits, sizeof digits, "869%09llu", static_cast<unsigned long long>(body));
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (digits[i] - '0') * (i % 2 ? 3 : 1);
  // The outer remainder turns 10 into 0 when the sum already ends in 0. For code 1 the weighted
  // sum is 25 + 3 * 24 = 97, so the check digit is 3 and the barcode 8690000079193. The digit
  // overwrites the terminator snprintf left, which is why the next line sets a new one.
  digits[12] = static_cast<char>('0' + (10 - sum % 10) % 10);
  digits[13] = 0;
  return digits;
}

// pick() depends on the length and order of these lists, and the stamp does not cover them: an
// edit here needs a new kGeneratorVersion.
const std::array<const char*, 16> kBrands = {
    "ÇAMLIK", "ŞELALE", "GÖKÇE", "IŞIK", "YILDIZ", "ÇINAR", "ILGAZ", "AĞAÇLI",
    "ÖZKÖY", "DEREBOYU", "KARAGÖZ", "SARIKIZ", "İNCİLİ", "ÜÇGÜL", "BAĞBAŞI", "GÜNDOĞDU"};
const std::array<const char*, 32> kGoods = {
    "ÇİKOLATA", "BEYAZ PEYNİR", "ZEYTİNYAĞI", "SİYAH ÇAY", "MAKARNA", "PİRİNÇ",
    "TOZ DETERJAN", "ŞAMPUAN", "SABUN", "BİSKÜVİ", "GOFRET", "SÜT",
    "YOĞURT", "AYRAN", "UN", "TOZ ŞEKER", "İYOTLU TUZ", "DOMATES SALÇASI",
    "TÜRK KAHVESİ", "LOKUM", "TAHİN HELVA", "KURU İNCİR", "FINDIK İÇİ", "KURU ÜZÜM",
    "KAŞAR PEYNİRİ", "SUCUK", "SİYAH ZEYTİN", "BULGUR", "KIRMIZI MERCİMEK", "NOHUT",
    "ÇÖP TORBASI", "DİŞ MACUNU"};
const std::array<const char*, 8> kSizes = {"100 GR", "200 GR", "500 GR", "1 KG",
                                           "1 LT",   "2,5 LT", "5 KG",   "10'LU PAKET"};
// Repeats act as weights: three products in four are sold by "Adet". sales() compares against the
// exact spelling "Kğ" to decide on fractional quantities, so change both together.
const std::array<const char*, 4> kUnits = {"Adet", "Adet", "Kğ", "Adet"};
// Percentages, with 18 listed twice so that half of the products get it. They are drawn
// independently of the unit.
const std::array<int, 4> kRates = {18, 8, 18, 0};

const std::array<const char*, 20> kFirstNames = {
    "Ahmet", "Mehmet", "Ayşe",  "Fatma", "Mustafa", "Emine", "Hüseyin", "Hatice", "İbrahim", "Zeynep",
    "Özlem", "Gülşen", "Çağrı", "Şükrü", "Ümit",    "Ilgın", "İsmail",  "Ömer",   "Yusuf",   "Elif"};
const std::array<const char*, 24> kSurnames = {
    "Yılmaz", "Kaya",   "Demir", "Şahin", "Çelik",  "Yıldız", "Yıldırım", "Öztürk",
    "Aydın",  "Özdemir", "Arslan", "Doğan", "Kılıç", "Aslan",  "Çetin",    "Kara",
    "Koç",    "Kurt",    "Özkan",  "Şimşek", "Işık",  "Güneş",  "Ağca",     "Uğurlu"};
const std::array<const char*, 8> kTrades = {"Toptan Gıda", "Temizlik Ürünleri", "Süt Ürünleri",
                                            "Kuruyemiş",   "Şarküteri",         "Unlu Mamuller",
                                            "Ambalaj",     "İçecek"};
const std::array<const char*, 8> kTaxOffices = {"Kadıköy", "Çankaya", "Konak", "Osmangazi",
                                                "Seyhan",  "Muratpaşa", "Selçuklu", "Şahinbey"};
const std::array<const char*, 6> kRegions = {"Merkez", "Kuzey", "Güney", "Sanayi", "Çarşı", "Köyler"};
// terminals() takes the first three by position, so the list must keep at least three entries.
const std::array<const char*, 5> kBanks = {"Ziraat", "Halk", "Vakıf", "İş", "Garanti"};

// The part of a product card that sale and purchase lines copy. Both prices are before kdv, which
// the line loops add on top as a percentage.
struct Product {
  std::string barkod, isim, birim;
  int kdv;
  double alis, satis;
};

// Thin RAII over the sqlite3 C API: generation runs outside Qt SQL for speed.
class Conn {
 public:
  explicit Conn(const QString& path) {
    if (sqlite3_open(QFile::encodeName(path).constData(), &db_) != SQLITE_OK)
      throw std::runtime_error("cannot open " + path.toStdString());
  }
  // sqlite3_close refuses to close while prepared statements are alive, so every Stmt has to be
  // destroyed before its Conn.
  ~Conn() { sqlite3_close(db_); }
  // A copy would close the same handle twice.
  Conn(const Conn&) = delete;
  Conn& operator=(const Conn&) = delete;
  void exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      // The message belongs to SQLite, so it is copied into a string before being freed and then
      // carried by the exception.
      std::string e = err ? err : "?";
      sqlite3_free(err);
      throw std::runtime_error(e + " [" + sql + "]");
    }
  }
  sqlite3* get() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// One prepared INSERT or UPDATE, compiled once and run for many rows. It suits statements that
// return no rows, because run() treats anything but SQLITE_DONE as a failure.
class Stmt {
 public:
  Stmt(Conn& c, const char* sql) : db_(c.get()) {
    if (sqlite3_prepare_v2(db_, sql, -1, &st_, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " [" + sql + "]");
  }
  ~Stmt() { sqlite3_finalize(st_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;

  // Binds the values in order (1-based); nullptr and an empty optional bind Null.
  template <class... Ts>
  void run(const Ts&... values) {
    // The comma fold runs left to right, so the first value meets the first question mark. Pass
    // exactly as many values as there are placeholders: a reset keeps old bindings, and a missing
    // value would quietly repeat the previous row's.
    int i = 0;
    (bind(++i, values), ...);
    if (sqlite3_step(st_) != SQLITE_DONE)
      throw std::runtime_error(std::string("insert failed: ") + sqlite3_errmsg(db_));
    // Needed before the next row, since SQLite rejects binding to a statement that has been
    // stepped and not reset.
    sqlite3_reset(st_);
  }

 private:
  // Catches a literal nullptr, which would otherwise be ambiguous among the other overloads.
  void bind(int i, std::nullptr_t) { sqlite3_bind_null(st_, i); }
  void bind(int i, std::optional<long> v) {
    v ? sqlite3_bind_int64(st_, i, *v) : sqlite3_bind_null(st_, i);
  }
  void bind(int i, int v) { sqlite3_bind_int64(st_, i, v); }
  void bind(int i, long v) { sqlite3_bind_int64(st_, i, v); }
  void bind(int i, double v) { sqlite3_bind_double(st_, i, v); }
  // SQLITE_STATIC makes SQLite keep the pointer without copying the text. That holds because run()
  // steps the statement before it returns, while the caller's arguments, temporaries included, are
  // still alive. A null pointer is bound as Null, which the callers use for optional text.
  void bind(int i, const char* v) { sqlite3_bind_text(st_, i, v, -1, SQLITE_STATIC); }
  void bind(int i, const std::string& v) {
    sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
  }
  sqlite3* db_;
  sqlite3_stmt* st_ = nullptr;
};

// Becomes part of the file name, so each scale has its own cached file: 0 gives
// denvo-bench-tiny.db and 0.5 gives denvo-bench-0.5.db.
QString tagOf(double percent) {
  return percent <= 0 ? QStringLiteral("tiny") : QString::number(percent);
}

// The stamp names everything the rows depend on: generator, sizes and the tables' layout.
QString stampOf(const Size& s) {
  QStringList tables;
  for (const auto& t : schema::tables()) tables << t.name + ':' + t.fields.join(',');
  // Shortens the table and field list to a fixed-length fingerprint, so adding, renaming or
  // reordering a field changes the stamp and forces a rebuild.
  const QByteArray layout =
      QCryptographicHash::hash(tables.join(';').toUtf8(), QCryptographicHash::Sha1).toHex();
  return QStringLiteral("g%1 s%2 %3/%4/%5/%6/%7 %8")
      .arg(kGeneratorVersion)
      .arg(schema::kVersion)
      .arg(s.products)
      .arg(s.saleLines)
      .arg(s.entryLines)
      .arg(s.customers)
      .arg(s.ledgerRows)
      .arg(QString::fromLatin1(layout));
}

// Returns an empty string when the file cannot be opened or has no stamp table or row. That never
// equals a real stamp, so openShop() rebuilds instead of failing.
QString storedStamp(const QString& path) {
  sqlite3* s = nullptr;
  QString out;
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &s, SQLITE_OPEN_READONLY, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(s, "SELECT damga FROM benchdamga", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    // Finalizing null is harmless, so a failed prepare needs no branch. The text was copied into
    // out first, because the column pointer dies with the statement.
    sqlite3_finalize(st);
  }
  // Runs after a failed open too, as SQLite may still have allocated a handle that must be
  // released.
  sqlite3_close(s);
  return out;
}

// The side files must go with the main one: SQLite could otherwise apply a leftover journal or WAL
// to a new database of the same name. Removing a file that is absent simply returns false.
void removeDbFiles(const QString& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + suffix);
}

// Fills the tables from a single random stream. Each draw shifts all the later ones, so adding,
// removing or moving a draw anywhere changes the rows after it and calls for a new
// kGeneratorVersion.
class Builder {
 public:
  Builder(Conn& c, const Size& s) : c_(c), s_(s), rng_(kSeed) {
    // Both ends are included, giving 3,653 days with the three leap years. The dates are kept as
    // ready ISO text to spare a conversion per row.
    const QDate first(2015, 1, 1), last(2024, 12, 31);
    for (QDate d = first; d <= last; d = d.addDays(1))
      days_.push_back(d.toString(Qt::ISODate).toStdString());
  }

  long build() {
    // The order matters: sales() and entries() read the products kept by products(), supplier()
    // and customer() need the split made by customers(), and the ledgers refer to sales through
    // docs_.
    products();
    customers();
    docs_ = sales();
    entries();
    ledgers();
    terminals();
    expenses();
    ownPapers();
    return docs_;
  }

 private:
  const std::string& dayAt(long i, long n) {
    // Maps row i of n evenly onto the calendar, so rising i gives dates that never go back. For i
    // = 500 of 1,000 the index is 500 * 3653 / 1000 = 1826, which is 2020-01-01. i must stay below
    // n, or the index runs off the end.
    return days_[static_cast<std::size_t>(i * static_cast<long>(days_.size()) / std::max(1L, n))];
  }
  std::string laterDay(const std::string& from, int maxDays) {
    // Adds 30 to 30 + maxDays - 1 days, so 60 means 30 to 89. The date is calculated, not taken
    // from days_, and may fall after the last generated day.
    return QDate::fromString(QString::fromStdString(from), Qt::ISODate)
        .addDays(30 + rng_.below(maxDays))
        .toString(Qt::ISODate)
        .toStdString();
  }
  long supplier() { return 1 + rng_.below(suppliers_); }
  long customer() {
    // Customers are numbered after the suppliers. The tiny shop has 50 parties and 2 suppliers, so
    // this gives 3..50, mostly 3..11. When one party is all there is, that party stands in as the
    // customer.
    const long n = s_.customers - suppliers_;
    return n > 0 ? suppliers_ + rng_.skewed(n) : 1;
  }
  long anySale() { return 1 + rng_.below(std::max(1L, docs_)); }

  void products() {
    Stmt st(c_,
            "INSERT INTO stokkart (stokkodu, barkod, ürünisim, birim, birim2, katsayı, kdv, "
            "alışfiyat, satışfiyat, kar, karoran) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    prods_.reserve(static_cast<std::size_t>(s_.products));
    for (long k = 1; k <= s_.products; ++k) {
      Product p;
      p.barkod = barcodeOf(k);
      p.isim = std::string(rng_.pick(kBrands)) + ' ' + rng_.pick(kGoods) + ' ' + rng_.pick(kSizes);
      p.birim = rng_.pick(kUnits);
      p.kdv = rng_.pick(kRates);
      // Between 0.50 and 200.50, never zero, so the margin below can divide by it. The selling
      // price is then 10 to 50 percent higher.
      p.alis = round2(0.5 + rng_.unit() * 200.0);
      p.satis = round2(p.alis * (1.1 + rng_.unit() * 0.4));
      const double kar = round2(p.satis - p.alis);
      st.run(k, p.barkod, p.isim, p.birim, "Koli", 12.0, p.kdv, p.alis, p.satis, kar,
             round2(100.0 * kar / p.alis));
      // Must follow run(), which binds pointers into p's strings. Pushing in code order puts
      // product k at index k - 1, where the line loops look for it.
      prods_.push_back(std::move(p));
    }
  }

  void customers() {
    // One party in twenty, and at least one, is a supplier. They take the lowest numbers, so
    // 1..suppliers_ are firms and the rest are people.
    suppliers_ = std::max(1L, s_.customers / 20);
    Stmt st(c_,
            "INSERT INTO musteri (müşterino, adı, soyadı, adres, tcno, tlf, gsm, vergidairesi, "
            "vergino, odemegunu, bölge) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    for (long m = 1; m <= s_.customers; ++m) {
      const bool firm = m <= suppliers_;
      const std::string adi = firm ? std::string(rng_.pick(kSurnames)) + ' ' + rng_.pick(kTrades)
                                   : rng_.pick(kFirstNames);
      const std::string soyadi = firm ? "Ltd. Şti." : rng_.pick(kSurnames);
      const std::string adres = std::to_string(1 + rng_.below(200)) + ". Sokak No:" +
                                std::to_string(1 + rng_.below(90)) + ' ' + rng_.pick(kRegions);
      const std::string tel = "0212" + std::to_string(1'000'000 + rng_.below(9'000'000));
      const std::string gsm = "0532" + std::to_string(1'000'000 + rng_.below(9'000'000));
      const std::string vno = std::to_string(1'000'000'000 + rng_.below(999'999'999));
      const std::string tc = std::to_string(10'000'000'000L + rng_.below(89'999'999'999L));
      st.run(m, adi, soyadi, adres, tc, tel, gsm, rng_.pick(kTaxOffices), vno,
             static_cast<long>(1 + rng_.below(28)), rng_.pick(kRegions));
    }
  }

  // Sale documents of 1–8 lines, in date order over ten years, each with its header row.
  long sales() {
    Stmt line(c_,
              "INSERT INTO satış (satışkodu, stokkodu, barkod, ürünisim, birim, miktar, kdv, "
              "alışfiyat, satışfiyat, iskonto1, iskonto2, toplam, kdvtutar, toplamsatış, "
              "satıştarihi, ayrıntı, carino, faturano, vergidaire, vergino) "
              "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Stmt head(c_,
              "INSERT INTO satışayrıntı (satışkodu, satistarihi, ayrıntı, toplam, kdvtoplam, "
              "iskontosuztutar, iskonto, tutar, iskontosuzkar, posno, cekimtürü, faturano, carino, "
              "vergidaire, vergino) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    long written = 0, doc = 0, invoice = 0;
    // Documents average 4.5 lines, hence lines * 2 / 9: about 444 for the 2,000 lines of the tiny
    // shop. It is only an estimate, used to spread the dates.
    const long expectedDocs = std::max(1L, s_.saleLines * 2 / 9);
    while (written < s_.saleLines) {
      ++doc;
      // The last document is cut short so that exactly saleLines rows are written.
      const long lines = std::min(1 + rng_.below(8), s_.saleLines - written);
      // If more documents come than estimated, the extra ones stay on the last position instead of
      // running past the calendar.
      const std::string& day = dayAt(std::min(doc, expectedDocs - 1), expectedDocs);
      // One draw settles the payment kind, and ret, onAccount and card below test the same limits
      // again. Move a limit here and the matching tests must move too.
      const double r = rng_.unit();
      const char* kind = r < 0.70   ? "Peşin"
                         : r < 0.88 ? "Kredi Kartı"
                         : r < 0.93 ? "Açık Hsp."
                         : r < 0.96 ? "Taksitli"
                         : r < 0.98 ? "Çek - Senet"
                                    : "Peşin İade";
      const bool ret = r >= 0.98;
      const bool onAccount = r >= 0.88 && !ret;
      const bool invoiced = !ret && rng_.chance(0.1);
      // Sales on account and invoiced sales name a customer; other cash and card sales and returns
      // leave it Null.
      const std::optional<long> party =
          (onAccount || invoiced) ? std::optional<long>(customer()) : std::nullopt;
      std::string faturano, vd, vno;
      if (invoiced) {
        faturano = "A-" + std::to_string(++invoice);
        vd = rng_.pick(kTaxOffices);
        // Reading party is valid here because an invoiced sale always has one. The number is
        // derived from it, so customer 57 gets 1000000057 on every invoice.
        vno = std::to_string(1'000'000'000 + *party);
      }
      // Invoice fields stay empty (Null) on other documents.
      const auto text = [invoiced](const std::string& v) { return invoiced ? v.c_str() : nullptr; };
      double net = 0, vat = 0, gross = 0, profit = 0;
      for (long i = 0; i < lines; ++i) {
        const long k = rng_.skewed(s_.products);
        const Product& p = prods_[static_cast<std::size_t>(k - 1)];
        // Goods in "Kğ" get a fractional 0.25 to 3.25, the others 1 to 4 whole pieces.
        double qty = p.birim == "Kğ" ? round2(0.25 + rng_.unit() * 3) : 1 + rng_.below(4);
        // A negative quantity carries through to every amount, so returns reduce any sum without
        // special handling.
        if (ret) qty = -qty;
        // Each step is rounded before the next uses it. Quantity 3 at 10.50 with 18 percent gives
        // 31.50, then 5.67, then 37.17.
        const double toplam = round2(qty * p.satis);
        const double kdvtutar = round2(toplam * p.kdv / 100.0);
        const double brut = round2(toplam + kdvtutar);
        net += toplam;
        vat += kdvtutar;
        gross += brut;
        // Profit leaves kdv out: 3 pieces sold at 10.50 and bought at 8.00 add 31.50 - 24.00 =
        // 7.50.
        profit += toplam - p.alis * qty;
        line.run(doc, k, p.barkod, p.isim, p.birim, qty, p.kdv, p.alis, p.satis, 0.0, 0.0, toplam,
                 kdvtutar, brut, day, kind, party, text(faturano), text(vd), text(vno));
      }
      written += lines;
      const bool card = r >= 0.70 && r < 0.88;
      const char* charge = card ? (rng_.chance(0.8) ? "tekçekim" : "taksitliçekim") : nullptr;
      // Every line carries the party, but the header names it only when there is an invoice. posno
      // is 1..3, matching the rows of terminals(), and Null unless a card was used. No discount is
      // generated, so the totals before and after it are equal.
      head.run(doc, day, kind, round2(net), round2(vat), round2(gross), 0.0, round2(gross),
               round2(profit), card ? std::optional<long>(1 + rng_.below(3)) : std::nullopt,
               charge, text(faturano), invoiced ? party : std::nullopt, text(vd), text(vno));
    }
    // Documents are numbered from 1 without gaps, so this is both their count and the highest
    // code.
    return doc;
  }

  // Purchases of 1–20 lines from suppliers, spread over the same ten years.
  void entries() {
    Stmt line(c_,
              "INSERT INTO stokgiriş (alışkodu, stokkodu, barkod, ürünisim, birim, miktar, kdv, "
              "alışfiyat, satışfiyat, iskonto1, iskonto2, toplam, kdvtutar, toplamalış, alıştarihi, "
              "ayrıntı, carino, faturano, vergidaire, vergino) "
              "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Stmt head(c_,
              "INSERT INTO stokgirişayrıntı (girişkodu, satistarihi, ayrıntı, toplam, kdvtoplam, "
              "iskontosuztutar, iskonto, tutar, iskontosuzkar, faturano, carino, vergidaire, "
              "vergino) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    long written = 0, doc = 0;
    // The average here is 10.5 lines, hence lines * 2 / 21, or 38 for the tiny shop's 400 lines.
    const long expectedDocs = std::max(1L, s_.entryLines * 2 / 21);
    while (written < s_.entryLines) {
      ++doc;
      const long lines = std::min(1 + rng_.below(20), s_.entryLines - written);
      const std::string& day = dayAt(std::min(doc, expectedDocs - 1), expectedDocs);
      const double r = rng_.unit();
      const char* kind = r < 0.6 ? "Peşin" : r < 0.9 ? "Açık Hsp." : r < 0.99 ? "Çek - Senet" : "İade";
      const bool ret = r >= 0.99;
      const long party = supplier();
      const std::string faturano = "F-" + std::to_string(doc);
      const std::string vd = rng_.pick(kTaxOffices);
      const std::string vno = std::to_string(2'000'000'000 + party);
      double net = 0, vat = 0, gross = 0;
      for (long i = 0; i < lines; ++i) {
        // Purchases draw products evenly, unlike sales, which favour the low codes.
        const long k = 1 + rng_.below(s_.products);
        const Product& p = prods_[static_cast<std::size_t>(k - 1)];
        double qty = 10 + rng_.below(190);
        if (ret) qty = -qty;
        // Within 10 percent either side of the card's cost: a cost of 100 is bought at 90 to 110.
        const double price = round2(p.alis * (0.9 + rng_.unit() * 0.2));
        const double toplam = round2(qty * price);
        const double kdvtutar = round2(toplam * p.kdv / 100.0);
        net += toplam;
        vat += kdvtutar;
        gross += toplam + kdvtutar;
        line.run(doc, k, p.barkod, p.isim, p.birim, qty, p.kdv, price, p.satis, 0.0, 0.0, toplam,
                 kdvtutar, round2(toplam + kdvtutar), day, kind, party, faturano, vd, vno);
      }
      written += lines;
      head.run(doc, day, kind, round2(net), round2(vat), round2(gross), 0.0, round2(gross), 0.0,
               faturano, party, vd, vno);
    }
  }

  // Ledger rows: half open account, a fifth instalments, the rest customer cheques and notes.
  void ledgers() {
    Stmt acik(c_,
              "INSERT INTO acikhesap (musterino, ayrıntı, aciklama, tutarı, tarih, vadetarihi, "
              "ödeme, ödemetarihi, satisno, girisno, faturano, ceksenetno) "
              "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    Stmt taksit(c_,
                "INSERT INTO taksit (musterino, tarih, borç, ödeme, taksitsayısı, satışkodu, "
                "vadetarihi, taksittutarı, ödemebilgi) VALUES (?,?,?,?,?,?,?,?,?)");
    Stmt cek(c_,
             "INSERT INTO musteriçeki (musterino, çekno, tarih, vadetarihi, borçlu, bankaadı, "
             "bankaili, şubesi, çekhesapno, ciroeden, tutarı, ödeme, ödemetarihi, devreden, "
             "ayrıntı, aciklama, satisno, girisno) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Stmt senet(c_,
               "INSERT INTO musterisenedi (musterino, senetno, tarih, vadetarihi, borçlu, tutarı, "
               "ödeme, ödemetarihi, devreden, ayrıntı, aciklama, satisno, girisno) "
               "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (long n = 0; n < s_.ledgerRows; ++n) {
      // Chooses the table: below 0.5 acikhesap, below 0.7 taksit, below 0.85 musteriçeki,
      // otherwise musterisenedi.
      const double r = rng_.unit();
      const std::string& day = dayAt(n, s_.ledgerRows);
      const double amount = round2(20 + rng_.unit() * 2000);
      if (r < 0.5) {
        const bool firm = rng_.chance(0.2);
        const long party = firm ? supplier() : customer();
        const bool debit = rng_.chance(0.5);
        // Supplier rows are stored as negative amounts and customer rows as positive, both for
        // debts and for payments.
        const double sign = firm ? -1.0 : 1.0;
        // A debt fills tutarı with its dates, a payment fills only ödeme and its date. For a
        // supplier and an amount of 1,000 that is -1,000 or -900.
        if (debit)
          acik.run(party, firm ? "Alış" : "Satış", firm ? "Stok Giriş" : "Stok Çıkış",
                   sign * amount, day, laterDay(day, 60), nullptr, nullptr,
                   firm ? std::nullopt : std::optional<long>(anySale()),
                   firm ? std::optional<long>(1 + rng_.below(std::max(1L, s_.entryLines / 10)))
                        : std::nullopt,
                   nullptr, nullptr);
        else
          acik.run(party, firm ? "Ödeme" : "Tahsilat", "", nullptr, nullptr, nullptr,
                   round2(sign * amount * 0.9), day, nullptr, nullptr, nullptr, nullptr);
      } else if (r < 0.7) {
        const long party = customer();
        // One row in five records a sale being split: an amount of 500 gives a debt of 1,500 in 3
        // instalments with 150 paid. The others are single instalments, whose tarih stays Null
        // until paid.
        if (rng_.chance(0.2))
          taksit.run(party, day, round2(amount * 3), round2(amount * 0.3), 3L, anySale(), nullptr,
                     nullptr, "Taksitlere Bölündü");
        else {
          const bool paid = rng_.chance(0.6);
          taksit.run(party, paid ? day.c_str() : nullptr, nullptr, paid ? amount : 0.0, nullptr,
                     nullptr, laterDay(day, 365), amount, paid ? "Ödendi..." : "");
        }
      } else {
        const long party = customer();
        const bool paid = rng_.chance(0.5);
        // Built from the row index, so no number repeats among these cheques and notes.
        const std::string no = std::to_string(100'000 + n);
        if (r < 0.85)
          cek.run(party, no, day, laterDay(day, 180), rng_.pick(kSurnames), rng_.pick(kBanks),
                  rng_.pick(kRegions), "Merkez", std::to_string(5'000'000 + party), "", amount,
                  paid ? amount : 0.0, paid ? day.c_str() : nullptr, nullptr,
                  paid ? "Çek Ödendi..." : nullptr, "Satış - Cari çeki", anySale(), nullptr);
        else
          senet.run(party, no, day, laterDay(day, 180), rng_.pick(kSurnames), amount,
                    paid ? amount : 0.0, paid ? day.c_str() : nullptr, nullptr,
                    paid ? "Senet Ödendi..." : nullptr, "Satış - Cari senedi", anySale(), nullptr);
      }
    }
  }

  // The three card-terminal accounts the card sales name (posno 1..3).
  void terminals() {
    Stmt st(c_,
            "INSERT INTO poshesabi (id, bankaadi, il, subeadi, subekodu, hesapno, posno) "
            "VALUES (?,?,?,?,?,?,?)");
    for (long n = 1; n <= 3; ++n)
      st.run(n, kBanks[static_cast<std::size_t>(n - 1)], "İstanbul", "Merkez",
             std::to_string(100 + n), "TR" + std::to_string(330001000 + n), n);
  }

  // Expense types and about one expense in fifty ledger rows, spread over the ten years.
  void expenses() {
    const std::array<const char*, 8> types = {"Kira", "Elektrik", "Su", "Doğalgaz",
                                              "Personel", "Nakliye", "Kırtasiye", "Vergi"};
    Stmt type(c_, "INSERT INTO masraftipi (id, masraftipi, açıklama) VALUES (?,?,?)");
    // Ids run from 1 in list order; the expense rows store k + 1 as kartno to match.
    for (std::size_t i = 0; i < types.size(); ++i)
      type.run(static_cast<long>(i + 1), types[i], "");
    Stmt st(c_,
            "INSERT INTO masraf (tarih, masraftipi, kartno, masraftutarı, açıklama) "
            "VALUES (?,?,?,?,?)");
    const long n = std::max(1L, s_.ledgerRows / 50);
    for (long i = 0; i < n; ++i) {
      const long k = rng_.below(static_cast<long>(types.size()));
      st.run(dayAt(i, n), types[static_cast<std::size_t>(k)], k + 1,
             round2(10 + rng_.unit() * 1500), "");
    }
  }

  // The shop's own cheques and notes to suppliers, about one in twenty ledger rows; half of
  // them paid on their day.
  void ownPapers() {
    Stmt cek(c_,
             "INSERT INTO çek (carino, çekno, tarih, vadetarihi, alacaklı, bankaadı, bankaili, "
             "şubesi, çekhesapno, tutarı, ödeme, ödemetarihi, ayrıntı, aciklama, girisno) "
             "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Stmt senet(c_,
               "INSERT INTO senet (carino, senetno, tarih, vadetarihi, alacaklı, tutarı, ödeme, "
               "ödemetarihi, ayrıntı, aciklama, girisno) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    const long n = std::max(1L, s_.ledgerRows / 20);
    // Estimates the number of purchases from their average length, for use as references to
    // girisno.
    const long purchases = std::max(1L, s_.entryLines / 10);
    for (long i = 0; i < n; ++i) {
      const std::string& day = dayAt(i, n);
      // Serves as both the due date and, when paid, the payment date, so paid papers are settled
      // exactly on time.
      const std::string due = laterDay(day, 120);
      const long party = supplier();
      const double amount = round2(100 + rng_.unit() * 5000);
      const bool paid = rng_.chance(0.5);
      const std::string no = std::to_string(700'000 + i);
      if (rng_.chance(0.6))
        cek.run(party, no, day, due, rng_.pick(kSurnames), rng_.pick(kBanks), "İstanbul", "Merkez",
                "TR9900" + std::to_string(i % 97), amount, paid ? amount : 0.0,
                paid ? due.c_str() : nullptr, paid ? "Çek Ödendi..." : nullptr,
                "Stok giriş - Kendi çekim", 1 + rng_.below(purchases));
      else
        senet.run(party, no, day, due, rng_.pick(kSurnames), amount, paid ? amount : 0.0,
                  paid ? due.c_str() : nullptr, paid ? "Senet Ödendi..." : nullptr,
                  "Stok giriş - Kendi senedim", 1 + rng_.below(purchases));
    }
  }

  // Held by reference: the connection must outlive the builder.
  Conn& c_;
  Size s_;
  Rng rng_;
  std::vector<std::string> days_;
  std::vector<Product> prods_;
  long suppliers_ = 1;
  long docs_ = 0;
};

// Makes the file at `path`: the program's own schema first, then the rows in one transaction.
void generate(const QString& path, const Size& size, const QString& stamp) {
  // Clears whatever an interrupted run left under this name.
  removeDbFiles(path);
  QString error;
  if (!db::open(path, &error)) throw std::runtime_error(error.toStdString());
  // Closed before the raw connection opens, since leaving WAL mode needs the file to itself.
  db::close();

  Conn c(path);
  c.exec("PRAGMA journal_mode=DELETE");
  // With neither journal nor syncs, a crash can ruin the file. openShop() accepts that by building
  // under another name and renaming only after success.
  c.exec("PRAGMA journal_mode=OFF");
  c.exec("PRAGMA synchronous=OFF");
  // A negative size is in KiB, so this is 512 MiB of page cache.
  c.exec("PRAGMA cache_size=-524288");
  c.exec("PRAGMA temp_store=MEMORY");
  c.exec("BEGIN");
  const long docs = Builder(c, size).build();
  {
    // Leaves the program's counter at the last sale code used; the purchase counter below gets the
    // same from its table.
    Stmt counters(c, "UPDATE satışno SET satışkodu = ?");
    counters.run(docs);
    Stmt entries(c, "UPDATE girisno SET alışkodu = (SELECT max(alışkodu) FROM stokgiriş)");
    entries.run();
    // The instalment payments by day are filled from the ledger rows by the program's upgrade
    // when the file is first opened, as an earlier program's file gets them.
    c.exec("DROP TABLE taksittahsilat");
    // The stamp commits together with the rows it describes; storedStamp() reads it back on the
    // next run.
    c.exec("CREATE TABLE benchdamga(damga TEXT)");
    Stmt st(c, "INSERT INTO benchdamga (damga) VALUES (?)");
    st.run(stamp.toStdString());
  }
  c.exec("COMMIT");
  // Has to wait for COMMIT, because SQLite cannot switch to WAL inside a transaction. The mode is
  // stored in the file.
  c.exec("PRAGMA journal_mode=WAL");
}

// Index name -> its CREATE statement, as SQLite keeps it.
QHash<QString, QString> indexesIn(sqlite3* s) {
  QHash<QString, QString> out;
  sqlite3_stmt* st = nullptr;
  // Indexes without SQL text are the ones SQLite makes itself for key and unique constraints. They
  // cannot be dropped, so they are left out.
  if (sqlite3_prepare_v2(s, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL",
                         -1, &st, nullptr) == SQLITE_OK)
    while (sqlite3_step(st) == SQLITE_ROW)
      out.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                 QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
  sqlite3_finalize(st);
  return out;
}

// The rows of a cached shop outlive index tuning: drop every index the program no longer
// makes in that form; opening the file then builds the program's current ones.
void syncIndexes(const QString& path) {
  QString error;
  // An empty in-memory database opened through the program's own layer shows which indexes it
  // makes today.
  if (!db::open(QStringLiteral(":memory:"), &error)) throw std::runtime_error(error.toStdString());
  QHash<QString, QString> wanted;
  {
    // The block destroys the query before db::close() shuts the connection it uses.
    QSqlQuery q = db::exec(QStringLiteral(
        "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
    while (q.next()) wanted.insert(q.value(0).toString(), q.value(1).toString());
  }
  db::close();
  Conn c(path);
  const auto cached = indexesIn(c.get());
  // An unknown name yields an empty string from wanted, so indexes the program has given up are
  // dropped along with changed ones. The loop walks a copied list, so dropping does not disturb
  // it.
  for (auto it = cached.cbegin(); it != cached.cend(); ++it)
    if (wanted.value(it.key()) != it.value()) {
      std::fprintf(stderr, "rebuilding index %s\n", qPrintable(it.key()));
      c.exec(("DROP INDEX " + it.key().toStdString()).c_str());
    }
}

}  // namespace

Size sizeAt(double percent) {
  if (percent <= 0) return kTiny;
  const auto part = [percent](long full) {
    // No count falls below 1. At 0.01 percent there are 10 products and a single party.
    return std::max(1L, std::lround(static_cast<double>(full) * percent / 100.0));
  };
  return {part(kFull.products), part(kFull.saleLines), part(kFull.entryLines),
          part(kFull.customers), part(kFull.ledgerRows)};
}

double percentFromEnv() {
  const QByteArray v = qgetenv("DENVO_BENCH_SCALE").trimmed();
  if (v.isEmpty() || v.compare("tiny", Qt::CaseInsensitive) == 0) return 0;
  bool ok = false;
  const double p = v.toDouble(&ok);
  // Accepts values above 0 and up to 1000. Text such as "1%" does not parse and falls back to tiny
  // data with a message.
  if (!ok || p <= 0 || p > 1000) {
    std::fprintf(stderr, "DENVO_BENCH_SCALE=%s is not a percent; using tiny data\n", v.constData());
    return 0;
  }
  return p;
}

QString openShop(double percent) {
  const Size size = sizeAt(percent);
  // DENVO_BENCH_DIR keeps a run's shops apart from the shared ones in the temp folder.
  const QString dir = qEnvironmentVariableIsEmpty("DENVO_BENCH_DIR")
                          ? QDir::tempPath()
                          : qEnvironmentVariable("DENVO_BENCH_DIR");
  QDir().mkpath(dir);  // a private folder named for this run need not exist yet
  const QString path = dir + QStringLiteral("/denvo-bench-%1.db").arg(tagOf(percent));
  const QString stamp = stampOf(size);

  // Benchmarks may start side by side (CTest runs in parallel): one builds, the others wait.
  QLockFile lock(path + QStringLiteral(".lock"));
  // Zero stops a lock from expiring by age. Building a large shop can outlast Qt's default of 30
  // seconds, after which a waiting process could take the lock over.
  lock.setStaleLockTime(0);
  if (!lock.lock()) throw std::runtime_error("cannot lock " + path.toStdString());

  // Tested while holding the lock, so a process that waited finds the finished file and skips the
  // build. The lock lasts until return and so also covers the open below.
  if (!QFile::exists(path) || storedStamp(path) != stamp) {
    const QString building = path + QStringLiteral(".building");
    std::fprintf(stderr, "generating %s ...\n", qPrintable(path));
    generate(building, size, stamp);
    // QFile::rename does not overwrite, so the old file has to go first.
    removeDbFiles(path);
    if (!QFile::rename(building, path))
      throw std::runtime_error("cannot move the generated file to " + path.toStdString());
  } else {
    syncIndexes(path);
  }

  QString error;
  if (!db::open(path, &error)) throw std::runtime_error(error.toStdString());
  g_opened.size = size;
  // Read from the file because a cached shop was not built in this run. Codes have no gaps, so
  // every number from 1 to this maximum is a sale.
  g_opened.saleDocs = db::scalar(QStringLiteral("SELECT max(satışkodu) FROM satışayrıntı")).toLongLong();
  return path;
}

long sampleProduct(long i) {
  // Spreads the index evenly over 1..products, without the preference for low codes that sales()
  // has.
  return 1 + static_cast<long>(mix(static_cast<std::uint64_t>(i)) %
                               static_cast<std::uint64_t>(std::max(1L, g_opened.size.products)));
}

// Calculated without a query, as the generator used the same function for the stored barcode.
QString sampleBarcode(long i) { return QString::fromStdString(barcodeOf(sampleProduct(i))); }

long sampleSale(long i) {
  // The offset keeps sale picks from following the same hash sequence as product picks.
  return 1 + static_cast<long>(mix(static_cast<std::uint64_t>(i) + 0x51ULL) %
                               static_cast<std::uint64_t>(std::max(1L, g_opened.saleDocs)));
}

// The query runs on the first call and its answer is kept for the whole process, so a shop must be
// open by then. Ties go to the lower number.
long busiestParty() {
  static long party = db::scalar(QStringLiteral(
      "SELECT musterino FROM (SELECT musterino FROM acikhesap UNION ALL SELECT musterino FROM taksit "
      "UNION ALL SELECT musterino FROM musteriçeki UNION ALL SELECT musterino FROM musterisenedi) "
      "GROUP BY musterino ORDER BY count(*) DESC, musterino LIMIT 1")).toLongLong();
  return party;
}

}  // namespace benchdata
