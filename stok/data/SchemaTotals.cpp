// Running totals kept by triggers: stock per product and balances per party.
#include "SchemaTotals.h"

#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <tuple>

#include "Database.h"

namespace schema {

// Counts real tables only: a view, index or trigger of the same name leaves the query without a
// row, and the result is then not valid.
bool tableExists(const QString& name) {
  return db::scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"),
                    {name})
      .isValid();
}

// The texts are pasted in unquoted, since names cannot be bound, so each must be a plain
// identifier. `body` must end its last statement with a semicolon because END follows it directly.
void recreateTrigger(const QString& name, const QString& event, const QString& table,
                     const QString& body) {
  db::exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name));
  db::exec(QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 BEGIN %4 END")
               .arg(name, event, table, body));
}

namespace {

// Running stock totals per product, kept by triggers on the movement tables, so that the
// whole-shop stock lists cost the same with ten years of sales as with ten. Filled from the
// movements when the table is new; the triggers are made again at every open.
const char* const kStockTotalsTable =
    "stoktoplam(stokkodu INTEGER PRIMARY KEY, giren REAL NOT NULL DEFAULT 0, "
    "cikan REAL NOT NULL DEFAULT 0, alışmiktar REAL NOT NULL DEFAULT 0, "
    "alıştutar REAL NOT NULL DEFAULT 0, alıştutarsayısı INTEGER NOT NULL DEFAULT 0)";

// What one stock-entry row adds (sign +1) or takes away (-1): `giren`, and for `maliyet`'s rule
// the quantity, amount and count of the rows that took goods in at a price.
QString entryDelta(const char* row, int sign) {
  // A product's first movement inserts its row and later ones add to it. The WHERE skips a Null
  // code, which SQLite would replace with a new row number, and it also keeps the parser from
  // reading ON CONFLICT as a join condition. Example: miktar 5 and toplam 50 with sign +1 add 5,
  // 5, 50 and 1; miktar -2 changes only `giren`, by -2.
  return QStringLiteral(
             "INSERT INTO stoktoplam (stokkodu, giren, alışmiktar, alıştutar, alıştutarsayısı) "
             "SELECT %1.stokkodu, %2 * coalesce(%1.miktar, 0), "
             "CASE WHEN %1.miktar > 0 THEN %2 * %1.miktar ELSE 0 END, "
             "CASE WHEN %1.miktar > 0 THEN %2 * coalesce(%1.toplam, 0) ELSE 0 END, "
             "CASE WHEN %1.miktar > 0 AND %1.toplam IS NOT NULL THEN %2 ELSE 0 END "
             "WHERE typeof(%1.stokkodu) = 'integer' "
             "ON CONFLICT(stokkodu) DO UPDATE SET giren = giren + excluded.giren, "
             "alışmiktar = alışmiktar + excluded.alışmiktar, "
             "alıştutar = alıştutar + excluded.alıştutar, "
             "alıştutarsayısı = alıştutarsayısı + excluded.alıştutarsayısı;")
      .arg(QString::fromLatin1(row))
      .arg(sign);
}

// The sales side of the same upsert. It touches only `cikan`, so a product sold before any entry
// gets a row whose entry columns stay at their default 0.
QString saleDelta(const char* row, int sign) {
  return QStringLiteral(
             "INSERT INTO stoktoplam (stokkodu, cikan) "
             "SELECT %1.stokkodu, %2 * coalesce(%1.miktar, 0) WHERE typeof(%1.stokkodu) = 'integer' "
             "ON CONFLICT(stokkodu) DO UPDATE SET cikan = cikan + excluded.cikan;")
      .arg(QString::fromLatin1(row))
      .arg(sign);
}

}  // namespace

void createStockTotals() {
  // Must be asked before the CREATE below, after which the table exists in either case and the
  // first fill would be skipped.
  const bool fresh = !tableExists(QStringLiteral("stoktoplam"));
  db::exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + QString::fromUtf8(kStockTotalsTable));
  // An update takes the old row away and adds the new one: miktar 5 changed to 8 gives -5 + 8 =
  // +3, and a changed `stokkodu` moves the quantity from one product to the other. UPDATE OF must
  // name every field the delta reads, or an edit of a field left out would let the totals drift.
  const struct {
    const char *name, *event, *table;
    QString body;
  } triggers[] = {
      {"stoktoplam_giris_ekle", "INSERT", "stokgiriş", entryDelta("NEW", 1)},
      {"stoktoplam_giris_sil", "DELETE", "stokgiriş", entryDelta("OLD", -1)},
      {"stoktoplam_giris_degis", "UPDATE OF stokkodu, miktar, toplam", "stokgiriş",
       entryDelta("OLD", -1) + entryDelta("NEW", 1)},
      {"stoktoplam_satis_ekle", "INSERT", "satış", saleDelta("NEW", 1)},
      {"stoktoplam_satis_sil", "DELETE", "satış", saleDelta("OLD", -1)},
      {"stoktoplam_satis_degis", "UPDATE OF stokkodu, miktar", "satış",
       saleDelta("OLD", -1) + saleDelta("NEW", 1)},
  };
  for (const auto& t : triggers)
    recreateTrigger(QString::fromUtf8(t.name), QString::fromUtf8(t.event),
                    QString::fromUtf8(t.table), t.body);
  // Existing totals are already kept by the triggers; filling again would hit the primary key.
  if (!fresh) return;
  // The table is still empty here, so no conflict clause is needed. total() gives 0 where sum()
  // would give Null, which the NOT NULL columns would refuse.
  db::exec(QStringLiteral(
      "INSERT INTO stoktoplam (stokkodu, giren, alışmiktar, alıştutar, alıştutarsayısı) "
      "SELECT stokkodu, total(miktar), total(CASE WHEN miktar > 0 THEN miktar ELSE 0 END), "
      "total(CASE WHEN miktar > 0 THEN coalesce(toplam, 0) ELSE 0 END), "
      "total(CASE WHEN miktar > 0 AND toplam IS NOT NULL THEN 1 ELSE 0 END) "
      "FROM stokgiriş WHERE typeof(stokkodu) = 'integer' GROUP BY stokkodu"));
  // Products with entries already have their row from the statement above, so a conflict sets
  // `cikan` alone and leaves the entry columns as filled.
  db::exec(QStringLiteral(
      "INSERT INTO stoktoplam (stokkodu, cikan) SELECT stokkodu, total(miktar) FROM satış "
      "WHERE typeof(stokkodu) = 'integer' GROUP BY stokkodu "
      "ON CONFLICT(stokkodu) DO UPDATE SET cikan = excluded.cikan"));
}

namespace {

// Running balance totals per party, kept by triggers on the four ledgers the same way as the
// stock totals: what each ledger row adds (+1) or takes away (-1).
const char* const kPartyTotalsTable =
    "caribakiye(musterino INTEGER PRIMARY KEY, tborç REAL NOT NULL DEFAULT 0, "
    "tödeme REAL NOT NULL DEFAULT 0, taksittutar REAL NOT NULL DEFAULT 0, "
    "cborç REAL NOT NULL DEFAULT 0, cödeme REAL NOT NULL DEFAULT 0, "
    "sborç REAL NOT NULL DEFAULT 0, södeme REAL NOT NULL DEFAULT 0, "
    "acikborc REAL NOT NULL DEFAULT 0, aciködeme REAL NOT NULL DEFAULT 0)";

// One ledger's share of `caribakiye`. No two ledgers write the same column, so each can be filled
// and updated without disturbing the others.
struct Ledger {
  const char* table;
  // caribakiye column -> expression over the ledger row (%1 = NEW or OLD)
  QList<std::pair<const char*, const char*>> columns;
  // Fields whose change fires the update trigger: `musterino` and every field the expressions
  // read. `vadetarihi` is among them for `taksit` because it decides whether `taksittutarı`
  // counts.
  const char* updateOf;
};

const QList<Ledger>& ledgers() {
  static const QList<Ledger> list = {
      {"taksit",
       {{"tborç", "coalesce(%1.borç, 0)"},
        {"tödeme", "coalesce(%1.ödeme, 0)"},
        {"taksittutar", "CASE WHEN %1.vadetarihi IS NOT NULL THEN coalesce(%1.taksittutarı, 0) "
                        "ELSE 0 END"}},
       "musterino, borç, ödeme, taksittutarı, vadetarihi"},
      {"musteriçeki",
       {{"cborç", "coalesce(%1.tutarı, 0)"}, {"cödeme", "coalesce(%1.ödeme, 0)"}},
       "musterino, tutarı, ödeme"},
      {"musterisenedi",
       {{"sborç", "coalesce(%1.tutarı, 0)"}, {"södeme", "coalesce(%1.ödeme, 0)"}},
       "musterino, tutarı, ödeme"},
      {"acikhesap",
       {{"acikborc", "coalesce(%1.tutarı, 0)"}, {"aciködeme", "coalesce(%1.ödeme, 0)"}},
       "musterino, tutarı, ödeme"},
  };
  return list;
}

// Builds three lists in the same column order, so names and values pair up. For `acikhesap` with
// OLD and -1, a value reads "-1 * (coalesce(OLD.tutarı, 0))" and its set part "acikborc = acikborc
// + excluded.acikborc".
QString partyDelta(const Ledger& l, const char* row, int sign) {
  QStringList names, values, sets;
  for (const auto& [column, expr] : l.columns) {
    const QString c = QString::fromUtf8(column);
    names << c;
    values << QStringLiteral("%1 * (%2)").arg(sign).arg(QString::fromUtf8(expr).arg(QString::fromLatin1(row)));
    sets << QStringLiteral("%1 = %1 + excluded.%1").arg(c);
  }
  return QStringLiteral(
             "INSERT INTO caribakiye (musterino, %1) SELECT %2.musterino, %3 "
             "WHERE typeof(%2.musterino) = 'integer' "
             "ON CONFLICT(musterino) DO UPDATE SET %4;")
      .arg(names.join(','), QString::fromLatin1(row), values.join(','), sets.join(','));
}

}  // namespace

// Follows the order of the stock totals: test for the table, create it, then for each ledger make
// the triggers and, in a new table, fill its columns.
void createPartyTotals() {
  const bool fresh = !tableExists(QStringLiteral("caribakiye"));
  db::exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + QString::fromUtf8(kPartyTotalsTable));
  for (const Ledger& l : ledgers()) {
    const QString table = QString::fromUtf8(l.table);
    const QString stem = QStringLiteral("caribakiye_") + table;
    const std::tuple<QString, QString, QString> triggers[] = {
        {stem + QStringLiteral("_ekle"), QStringLiteral("INSERT"), partyDelta(l, "NEW", 1)},
        {stem + QStringLiteral("_sil"), QStringLiteral("DELETE"), partyDelta(l, "OLD", -1)},
        {stem + QStringLiteral("_degis"), QStringLiteral("UPDATE OF ") + QString::fromUtf8(l.updateOf),
         partyDelta(l, "OLD", -1) + partyDelta(l, "NEW", 1)},
    };
    for (const auto& [name, event, body] : triggers) recreateTrigger(name, event, table, body);
    if (!fresh) continue;
    // Fill from the rows already there: one grouped pass per ledger.
    QStringList names, sums, sets;
    for (const auto& [column, expr] : l.columns) {
      const QString c = QString::fromUtf8(column);
      names << c;
      // The same expressions serve here with the table name in place of NEW or OLD, so the fill
      // and the triggers count a row by one rule.
      sums << QStringLiteral("total(%1)").arg(QString::fromUtf8(expr).arg(table));
      sets << QStringLiteral("%1 = excluded.%1").arg(c);
    }
    // A party found in several ledgers keeps one row: the first ledger inserts it and later ones
    // set only their own columns.
    db::exec(QStringLiteral("INSERT INTO caribakiye (musterino, %1) SELECT musterino, %2 FROM %3 "
                            "WHERE typeof(musterino) = 'integer' GROUP BY musterino "
                            "ON CONFLICT(musterino) DO UPDATE SET %4")
                 .arg(names.join(','), sums.join(','), table, sets.join(',')));
  }
}

}  // namespace schema
