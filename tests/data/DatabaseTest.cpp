/*
 * Checks a freshly created shop database through the fixture's open connection: which tables,
 * one-row tables, views and first user it holds, and what the stock, sale and balance calculations
 * return. The two field tests walk an expected list and ask columnsOf() for the real one. The
 * calculation tests write rows with db::insert and db::nextCounter, then read them back through
 * the queries functions or straight from a view, so stored columns and computed results are tested
 * together. The last two tests turn to failure: a transaction that aborts halfway, and a file that
 * is not a database. They need the fixture's database to start without sales.
 */
#include <QSqlRecord>
#include <QStringList>

#include "Fixture.h"
#include "data/Password.h"
#include "data/Queries.h"
#include "data/Schema.h"

namespace {
// Returns the column names of a table or a view, in the order SQLite reports them. An unknown name
// raises no error but gives an empty list, so a caller that must tell a missing table from a
// missing field has to check for emptiness itself.
QStringList columnsOf(const QString& table) {
  QStringList out;
  QSqlQuery q = db::exec(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
  while (q.next()) out << q.value(0).toString();
  return out;
}
}  // namespace

using DatabaseTest = DbTest;

TEST_F(DatabaseTest, NewFileHoldsEveryTableWithItsFields) {
  // The fields the windows and reports rely on, table by table.
  const QList<std::pair<QString, QStringList>> expected = {
      {"yetkiler", {"id", "kadi", "sifre", "adsoyad", "görevi", "aciklama", "eklemetar", "stok",
                    "stokdegis", "stoksil", "satis", "satisdegis", "satissil", "satisiptal", "kasa",
                    "musteri", "musterisil", "musterisatiptal", "musteridegis", "fatura",
                    "faturasil", "faturaiptal", "ceksenet", "ceksenetsil", "ceksenetdegis",
                    "yetkiler", "iade"}},
      {"firmabilgileri", {"firmaadi", "firmaünv", "adres", "vergidaire", "vergino", "tlf", "fax",
                          "gsm", "açıklama"}},
      {"stokkart", {"stokkodu", "barkod", "ürünisim", "birim", "birim2", "katsayı", "kdv",
                    "alışfiyat", "satışfiyat", "kar", "karoran"}},
      {"musteri", {"müşterino", "adı", "soyadı", "adres", "tcno", "tlf", "gsm", "vergidairesi",
                   "vergino", "odemegunu", "bölge"}},
      {"caribölge", {"id", "bölgeadı"}},
      {"satış", {"id", "satışkodu", "stokkodu", "barkod", "ürünisim", "birim", "miktar", "kdv",
                 "alışfiyat", "satışfiyat", "iskonto1", "iskonto2", "toplam", "kdvtutar",
                 "toplamsatış", "satıştarihi", "ayrıntı", "carino", "faturano", "vergidaire",
                 "vergino"}},
      {"satışdüzelt", {"satışkodu", "stokkodu", "barkod", "ürünisim", "birim", "miktar", "kdv",
                       "alışfiyat", "satışfiyat", "iskonto1", "iskonto2", "toplam", "kdvtutar",
                       "toplamsatış", "satıştarihi", "ayrıntı", "carino", "faturano",
                       "vergidaire", "vergino"}},
      {"satışayrıntı", {"satışkodu", "satistarihi", "ayrıntı", "toplam", "kdvtoplam",
                        "iskontosuztutar", "iskonto", "tutar", "iskontosuzkar", "posno",
                        "cekimtürü", "faturano", "carino", "vergidaire", "vergino"}},
      {"stokgiriş", {"id", "alışkodu", "stokkodu", "barkod", "ürünisim", "birim", "miktar", "kdv",
                     "alışfiyat", "satışfiyat", "iskonto1", "iskonto2", "toplam", "kdvtutar",
                     "toplamalış", "alıştarihi", "ayrıntı", "carino", "faturano", "vergidaire",
                     "vergino"}},
      {"stokgirişdüzelt", {"alışkodu", "stokkodu", "toplamalış", "alıştarihi", "ayrıntı"}},
      {"stokgirişayrıntı", {"girişkodu", "satistarihi", "ayrıntı", "toplam", "kdvtoplam",
                            "iskontosuztutar", "iskonto", "tutar", "faturano", "carino",
                            "vergidaire", "vergino"}},
      {"yazsatışayrıntı", {"satışkodu", "satistarihi", "ayrıntı", "toplam", "kdvtoplam",
                           "iskontosuztutar", "iskonto", "tutar", "iskontosuzkar", "posno",
                           "cekimtürü", "faturano", "carino", "vergidaire", "vergino", "yalniz"}},
      {"acikhesap", {"id", "musterino", "ayrıntı", "aciklama", "tutarı", "tarih", "vadetarihi",
                     "ödeme", "ödemetarihi", "satisno", "girisno", "faturano", "ceksenetno"}},
      {"taksit", {"musterino", "tarih", "borç", "ödeme", "taksitsayısı", "satışkodu", "vadetarihi",
                  "taksittutarı", "ödemebilgi"}},
      {"musteriçeki", {"id", "musterino", "çekno", "tarih", "vadetarihi", "borçlu", "bankaadı",
                       "bankaili", "şubesi", "çekhesapno", "ciroeden", "tutarı", "ödeme",
                       "ödemetarihi", "devreden", "ayrıntı", "aciklama", "satisno", "girisno"}},
      {"musterisenedi", {"id", "musterino", "senetno", "tarih", "vadetarihi", "borçlu", "tutarı",
                         "ödeme", "ödemetarihi", "devreden", "ayrıntı", "aciklama", "satisno",
                         "girisno"}},
      {"çek", {"id", "carino", "çekno", "tarih", "vadetarihi", "alacaklı", "bankaadı", "bankaili",
               "şubesi", "çekhesapno", "ciroeden", "tutarı", "ödeme", "ödemetarihi", "devreden",
               "ayrıntı", "aciklama", "girisno", "satisno"}},
      {"senet", {"id", "carino", "senetno", "tarih", "vadetarihi", "alacaklı", "tutarı", "ödeme",
                 "ödemetarihi", "devreden", "ayrıntı", "aciklama", "girisno", "satisno"}},
      {"çekciro", {"çekid", "çekno", "tutarı", "vadegün"}},
      {"masraftipi", {"id", "masraftipi", "açıklama"}},
      {"masraf", {"tarih", "masraftipi", "kartno", "masraftutarı", "açıklama"}},
      {"poshesabi", {"bankaadi", "il", "subeadi", "subekodu", "hesapno", "posno"}},
  };
  // The comparison runs one way: a listed field must exist, while extra columns and a different
  // column order pass. Adding a column to a table therefore needs no change here, but renaming or
  // dropping a listed one fails.
  for (const auto& [table, fields] : expected) {
    const QStringList have = columnsOf(table);
    // A missing table ends the test here, with its name in the message. Without this stop it would
    // show up as one failure for each of its fields.
    ASSERT_FALSE(have.isEmpty()) << table.toStdString();
    for (const QString& f : fields)
      EXPECT_TRUE(have.contains(f)) << table.toStdString() << "." << f.toStdString();
  }
}

// A one-row table can be read and updated without a WHERE clause, as in UPDATE satışno SET
// satışkodu = 2. No row would make such an update do nothing, and a second row would make a read
// ambiguous, so both 0 and 2 fail the count.
TEST_F(DatabaseTest, OneRowTablesHoldExactlyOneRow) {
  // Table names cannot be bound as SQL parameters, so each name is put into the statement text
  // with arg(). That suits fixed names like these, not text from outside.
  for (const QString t : {"stokkod", "musterino", "tarihler", "tarihbugün", "düzeltno", "sayı",
                          "ürünisim", "posno", "masrafkartno", "bölge", "ayrıntı", "satışno",
                          "girisno", "faturano", "firmabilgileri", "yazsatışayrıntı"})
    EXPECT_EQ(db::scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t)).toInt(), 1)
        << t.toStdString();
  // A new file starts the sale counter at 0, not null. The rollback test further down relies on
  // the same starting value.
  EXPECT_EQ(db::counter("satışno", "satışkodu"), 0);
}

// These are columns computed or renamed by the views, read by name elsewhere in this test file,
// such as bakiyet or durum. A misspelt alias in a view fails here by name.
TEST_F(DatabaseTest, ViewsGiveTheirResultFields) {
  const QList<std::pair<QString, QStringList>> expected = {
      {"miktar", {"miktar"}},
      {"maliyet", {"maliyet"}},
      {"tutar", {"Toplatoplamsatış", "Toplakdvtutar", "Toplatoplam"}},
      {"karım", {"karım"}},
      {"tutargiris", {"Toplatoplamalış", "Toplakdvtutar", "Toplatoplam"}},
      {"tutarsatışdüzelt", {"Toplatoplamsatış", "Toplakdvtutar", "Toplatoplam"}},
      {"karımdüzelt", {"karım"}},
      {"tutargirişdüzelt", {"Toplatoplamalış", "Toplakdvtutar", "Toplatoplam"}},
      {"eskifiyatlar", {"satıştarihi", "ürünisim", "satışfiyat", "miktar", "iskonto1", "iskonto2"}},
      {"eskialisfiyatlar", {"alıştarihi", "ürünisim", "alışfiyat", "miktar", "iskonto1", "iskonto2"}},
      {"stokkartsayısı", {"Saystokkodu"}},
      {"canlıstok", {"stokkodu", "barkod", "ürünisim", "birim", "giren", "cikan", "canlı"}},
      {"canliazkalan", {"stokkodu", "barkod", "ürünisim", "birim", "giren", "cikan", "canlı"}},
      {"canlıstokmaliyet", {"tutar"}},
      {"satışmüşteri", {"barkod", "ürünisim", "miktar", "birim", "satışfiyat", "kdv", "toplam",
                        "kdvtutar", "toplamsatış", "satıştarihi"}},
      {"alışmüşteri", {"barkod", "ürünisim", "miktar", "birim", "satışfiyat", "kdv", "toplam",
                       "kdvtutar", "toplamalış", "alıştarihi"}},
      {"musteribakiye", {"tborç", "tödeme", "bakiyet", "durumt", "taksittutar", "cborç", "cödeme",
                         "bakiyec", "durumc", "sborç", "södeme", "bakiyes", "durums", "acikborc",
                         "aciködeme", "bakiyeaçık", "duruma", "toplamborç", "toplamödeme",
                         "bakiye", "durum"}},
      {"alacakhepsilisteleme", {"müşterino", "adı", "soyadı", "adres", "vergidairesi", "vergino",
                                "bakiye", "durum"}},
  };
  for (const auto& [view, fields] : expected) {
    // There is no emptiness check here: a missing view gives an empty list, and the loop below
    // then reports its fields one by one.
    const QStringList have = columnsOf(view);
    for (const QString& f : fields)
      EXPECT_TRUE(have.contains(f)) << view.toStdString() << "." << f.toStdString();
  }
}

TEST_F(DatabaseTest, FirstUserHasEveryRightAndTheDefaultPasswordHashed) {
  // The query has no WHERE clause because a new file holds a single user; the last test in this
  // file counts that row.
  const QSqlRecord u = db::row("SELECT * FROM yetkiler");
  EXPECT_EQ(u.value("kadi").toString(), QStringLiteral("yönetici"));
  // Two separate checks are needed: the first that the column holds the stored form and not plain
  // text, the second that this form still accepts the default password. Either could fail alone.
  EXPECT_TRUE(password::isStoredForm(u.value("sifre").toString()));
  EXPECT_TRUE(password::matches(u.value("sifre"), "907215"));
  // A right is stored as 1. A null would convert to 0 and fail, so a column added without being
  // set for the first user is caught if it is listed here.
  for (const QString r : {"stok", "satis", "yetkiler", "iade", "faturaiptal"})
    EXPECT_EQ(u.value(r).toInt(), 1) << r.toStdString();
}

// Sales are subtracted with their sign, so a return, stored as a sale of negative quantity, puts
// goods back: 10 - 3 - (-1) = 8. Taking absolute quantities would give 6.
TEST_F(DatabaseTest, StockCountsEntriesLessSalesWithReturnsSigned) {
  const qint64 p = addProduct("Çay", "869", 10, 12);
  db::insert("stokgiriş", {{"alışkodu", 1}, {"stokkodu", p}, {"miktar", 10}, {"toplam", 100}});
  db::insert("satış", {{"satışkodu", 1}, {"stokkodu", p}, {"miktar", 3}});
  db::insert("satış", {{"satışkodu", 2}, {"stokkodu", p}, {"miktar", -1}});
  EXPECT_DOUBLE_EQ(queries::liveStock(p), 8);
  // A product with no movements must still give numbers: stock 0, and a cost taken from its card
  // instead of a division by zero units. For the product with an entry, the cost is 100 / 10 = 10.
  const qint64 none = addProduct("Boş", "1", 4, 5);
  EXPECT_DOUBLE_EQ(queries::liveStock(none), 0);
  EXPECT_DOUBLE_EQ(queries::unitCost(none), 4);  // no entries: the card's price
  EXPECT_DOUBLE_EQ(queries::unitCost(p), 10);
}

// Two documents are opened so that the counter already stands at the second when the first is
// totalled. A query that filtered by the current counter would return 5 for the first sale instead
// of 23.6.
TEST_F(DatabaseTest, TotalsBelongToTheirOwnDocumentWhateverTheCounterSays) {
  const qint64 a = db::nextCounter("satışno", "satışkodu");
  db::insert("satış", {{"satışkodu", a}, {"miktar", 2}, {"alışfiyat", 7}, {"toplam", 20},
                       {"kdvtutar", 3.6}, {"toplamsatış", 23.6}});
  const qint64 b = db::nextCounter("satışno", "satışkodu");
  db::insert("satış", {{"satışkodu", b}, {"miktar", 1}, {"toplam", 5}, {"toplamsatış", 5}});
  const auto t = queries::saleTotals(a);
  EXPECT_DOUBLE_EQ(t.gross, 23.6);
  EXPECT_DOUBLE_EQ(t.vat, 3.6);
  EXPECT_DOUBLE_EQ(t.net, 20);
  // Profit is the net total less quantity times purchase price: 20 - 2 * 7 = 6. VAT stays out of
  // it; starting from the gross 23.6 would give 9.6.
  EXPECT_DOUBLE_EQ(queries::saleProfit(a), 6);
  // Document b + 1 was never written. A sum over no rows is null in SQL, and callers must get 0
  // for it.
  EXPECT_DOUBLE_EQ(queries::saleTotals(b + 1).gross, 0);  // no lines: zeros
}

// Each group's balance is debt less payment, and the whole account adds the groups: 200 for
// instalment sales, 300 for cheques, 400 for notes and -100 for the open account make 800. A
// positive balance reads "Borçlu", a negative one "Alacaklı".
TEST_F(DatabaseTest, BalancesPerGroupAndWholeAccount) {
  const qint64 c = addCustomer("Ali", "Kaya");
  db::insert("taksit", {{"musterino", c}, {"borç", 300}, {"ödeme", 100}});
  // This row is an instalment of the debt above, not a new debt. Its 200 appears in taksittutar
  // and must stay out of bakiyet, or the party would owe the same money twice.
  db::insert("taksit", {{"musterino", c}, {"vadetarihi", "2026-01-15"}, {"taksittutarı", 200}});
  db::insert("musteriçeki", {{"musterino", c}, {"tutarı", 500}, {"ödeme", 200}});
  db::insert("musterisenedi", {{"musterino", c}, {"tutarı", 400}});
  db::insert("acikhesap", {{"musterino", c}, {"tutarı", 1000}});
  db::insert("acikhesap", {{"musterino", c}, {"ödeme", 1100}});
  const QSqlRecord r = db::row("SELECT * FROM musteribakiye WHERE musterino = ?", {c});
  EXPECT_DOUBLE_EQ(r.value("bakiyet").toDouble(), 200);
  EXPECT_EQ(r.value("durumt").toString(), QStringLiteral("Borçlu"));
  EXPECT_DOUBLE_EQ(r.value("taksittutar").toDouble(), 200);
  EXPECT_DOUBLE_EQ(r.value("bakiyec").toDouble(), 300);
  EXPECT_DOUBLE_EQ(r.value("bakiyes").toDouble(), 400);
  EXPECT_DOUBLE_EQ(r.value("bakiyeaçık").toDouble(), -100);
  EXPECT_EQ(r.value("duruma").toString(), QStringLiteral("Alacaklı"));
  EXPECT_DOUBLE_EQ(r.value("bakiye").toDouble(), 800);
  EXPECT_EQ(r.value("durum").toString(), QStringLiteral("Borçlu"));

  const qint64 supplier = addCustomer("Toptan", "Gıda");
  // Purchases are booked with negative amounts and their payments are negative too, so the same
  // formula serves suppliers: -500 - (-200) = -300.
  db::insert("acikhesap", {{"musterino", supplier}, {"tutarı", -500}});
  db::insert("acikhesap", {{"musterino", supplier}, {"ödeme", -200}});
  // A purchase of 500 with 200 paid: the shop still owes 300.
  const QSqlRecord all =
      db::row("SELECT bakiye, durum FROM alacakhepsilisteleme WHERE müşterino = ?", {supplier});
  EXPECT_DOUBLE_EQ(all.value("bakiye").toDouble(), -300);
  EXPECT_EQ(all.value("durum").toString(), QStringLiteral("Alacaklı"));
  // The listing view must agree with musteribakiye on the same customer, here 800 in both.
  const QSqlRecord whole =
      db::row("SELECT bakiye, durum FROM alacakhepsilisteleme WHERE müşterino = ?", {c});
  EXPECT_DOUBLE_EQ(whole.value("bakiye").toDouble(), 800);
}

TEST_F(DatabaseTest, FailedTransactionLeavesNoTrace) {
  // RAISE(ABORT) undoes just the statement that fired the trigger and leaves the surrounding
  // transaction open. The two writes made before it therefore disappear only if db::transaction
  // itself rolls back.
  db::exec("CREATE TRIGGER fail BEFORE INSERT ON satışayrıntı BEGIN SELECT RAISE(ABORT, 'x'); END");
  QString error;
  const bool ok = db::transaction(
      [] {
        db::insert("satış", {{"satışkodu", 9}});
        // The counter is raised inside the transaction on purpose: a number taken by a failed sale
        // has to be given back along with its line.
        db::nextCounter("satışno", "satışkodu");
        db::insert("satışayrıntı", {{"satışkodu", 9}});
      },
      &error);
  // The failure reaches the caller as false plus a message and not as an exception, so callers
  // have to look at the result.
  EXPECT_FALSE(ok);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satış").toInt(), 0);
  EXPECT_EQ(db::counter("satışno", "satışkodu"), 0);
}

TEST_F(DatabaseTest, ForeignFileIsRefusedAndLeftUntouched) {
  db::close();
  const QString path = dir_->filePath("other.db");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("this is not a shop database");
  // Closing flushes the text to disk, so that db::open meets the full content and not an empty
  // file, which SQLite would accept as a new database.
  f.close();
  QString error;
  EXPECT_FALSE(db::open(path, &error));
  EXPECT_FALSE(error.isEmpty());
  QFile g(path);
  ASSERT_TRUE(g.open(QIODevice::ReadOnly));
  // Comparing the bytes shows that the refusal came before anything was written to the file.
  EXPECT_EQ(g.readAll(), QByteArray("this is not a shop database"));
  // Reopening our own file works and keeps its rows.
  ASSERT_TRUE(db::open(dir_->filePath(db::kFileName), &error));
  // Still one user: opening an existing file must not add the first user a second time.
  EXPECT_EQ(db::scalar("SELECT count(*) FROM yetkiler").toInt(), 1);
}
