#include "CardStore.h"

#include <algorithm>
#include <utility>

#include "CardRules.h"
#include "data/Database.h"
#include "data/Queries.h"
#include "data/Search.h"

namespace card {

namespace {
const QString kCards = QStringLiteral("SELECT * FROM stokkart");
const QString kKey = QStringLiteral("stokkodu");
// A few screenfuls: every search keystroke reads one page.
constexpr int kCardPage = 100;

QString columnOf(SearchField field) {
  return field == SearchField::Code   ? QStringLiteral("stokkodu")
         : field == SearchField::Name ? QStringLiteral("ürünisim")
                                      : QStringLiteral("barkod");
}

bool digitsOnly(const QString& s) {
  return !s.isEmpty() && std::all_of(s.cbegin(), s.cend(), [](QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
  });
}

// A barcode search reads the cards in key order until a page is full, which is quick while
// many cards match. A longer run of digits matches a few cards scattered over the whole table:
// those are found through the barcode index instead. Digits fold to themselves, so the index
// range holds every match; the prefix test still decides.
constexpr int kFewBarcodes = 2000;
std::optional<std::pair<QString, QString>> fewBarcodesRange(const QString& typed) {
  if (!digitsOnly(typed)) return std::nullopt;
  QString upper = typed;
  upper[upper.size() - 1] = QChar(upper.back().unicode() + 1);
  try {
    const int n = db::scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM stokkart WHERE "
                                            "barkod >= ? AND barkod < ? LIMIT %1)")
                                 .arg(kFewBarcodes),
                             {typed, upper})
                      .toInt();
    if (n < kFewBarcodes) return std::make_pair(typed, upper);
  } catch (const DbError&) {
  }
  return std::nullopt;
}
}  // namespace

Statement search(SearchField field, const QString& typed) {
  if (typed.isEmpty()) return {QStringLiteral("SELECT * FROM stokkart ORDER BY stokkodu"), {}};
  return {QStringLiteral("SELECT * FROM stokkart WHERE %1 ORDER BY stokkodu")
              .arg(search::prefixClause(columnOf(field))),
          {search::prefixValue(typed)}};
}

bool CardList::openAll() {
  PickerQuery q{kCards, {}, {}, kKey};
  q.descending = true;
  q.page = kCardPage;
  return open(q);
}

bool CardList::search(SearchField field, const QString& typed) {
  if (typed.isEmpty()) return open({kCards, {}, {}, kKey, -1, false, kCardPage});
  QString where = search::prefixClause(columnOf(field));
  QVariantList params{search::prefixValue(typed)};
  if (field == SearchField::Barcode) {
    if (const auto range = fewBarcodesRange(typed)) {
      where = QStringLiteral("barkod >= ? AND barkod < ? AND ") + where;
      params = {range->first, range->second, params.front()};
    }
  }
  return open({kCards, where, params, kKey, -1, false, kCardPage});
}

Statement none() { return {QStringLiteral("SELECT * FROM stokkart WHERE stokkodu = 0"), {}}; }

QSqlRecord cardRow(qint64 stokkodu) {
  return db::row(QStringLiteral("SELECT * FROM stokkart WHERE stokkodu = ?"), {stokkodu});
}

void keepStoredPrices(Entry& e, qint64 stokkodu) {
  if (!e.alisKept && !e.satisKept) return;
  const QSqlRecord now = cardRow(stokkodu);
  const auto stored = [&now](const char* field) -> std::optional<double> {
    const QVariant v = now.value(QString::fromUtf8(field));
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
  };
  if (e.alisKept) e.alisKept = stored("alışfiyat");
  if (e.satisKept) e.satisKept = stored("satışfiyat");
}

bool barcodeExists(const QString& barkod) {
  return db::scalar(QStringLiteral("SELECT 1 FROM stokkart WHERE barkod = ? LIMIT 1"), {barkod})
      .isValid();
}

bool nameExists(const QString& urunisim) {
  return db::scalar(QStringLiteral("SELECT 1 FROM stokkart WHERE ürünisim = ? LIMIT 1"),
                    {urunisim})
      .isValid();
}

qint64 cardCount() {
  return db::scalar(QStringLiteral("SELECT Saystokkodu FROM stokkartsayısı")).toLongLong();
}

double liveStock(qint64 stokkodu) {
  db::setParameter(QStringLiteral("stokkod"), {{"stokkodu", stokkodu}});
  return queries::liveStock(stokkodu);
}

std::optional<QString> deleteRefusal(qint64 stokkodu) {
  // A document being entered or left half-done (lines, its summary row not yet written) would be
  // finished with a product whose card is gone, or given back without it.
  if (db::scalar(QStringLiteral(
                     "SELECT EXISTS (SELECT 1 FROM satış l WHERE l.stokkodu = ? "
                     "AND NOT EXISTS (SELECT 1 FROM satışayrıntı a WHERE a.satışkodu = l.satışkodu)) "
                     "OR EXISTS (SELECT 1 FROM stokgiriş l WHERE l.stokkodu = ? "
                     "AND NOT EXISTS (SELECT 1 FROM stokgirişayrıntı a WHERE a.girişkodu = l.alışkodu))"),
                 {stokkodu, stokkodu})
          .toBool())
    return kOpenDocumentRefusal;
  const double miktar = liveStock(stokkodu);
  if (noStock(miktar)) return std::nullopt;
  return QStringLiteral(
             "Bu üründen stoğa giriş ve çıkış yapılmış bu nedenle silme onaylanmadı! "
             "Canlı stok = ") +
         stockText(miktar);
}

}  // namespace card
