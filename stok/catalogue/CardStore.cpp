#include "CardStore.h"

#include "CardRules.h"
#include "data/Database.h"
#include "data/Queries.h"
#include "data/Search.h"

namespace card {

Statement allCardsNewestFirst() {
  return {QStringLiteral("SELECT * FROM stokkart ORDER BY stokkodu DESC"), {}};
}

Statement search(SearchField field, const QString& typed) {
  if (typed.isEmpty()) return {QStringLiteral("SELECT * FROM stokkart ORDER BY stokkodu"), {}};
  const QString column = field == SearchField::Code   ? QStringLiteral("stokkodu")
                         : field == SearchField::Name ? QStringLiteral("ürünisim")
                                                      : QStringLiteral("barkod");
  return {QStringLiteral("SELECT * FROM stokkart WHERE %1 ORDER BY stokkodu")
              .arg(search::prefixClause(column)),
          {search::prefixValue(typed)}};
}

Statement none() { return {QStringLiteral("SELECT * FROM stokkart WHERE stokkodu = 0"), {}}; }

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
  const double miktar = liveStock(stokkodu);
  if (noStock(miktar)) return std::nullopt;
  return QStringLiteral(
             "Bu üründen stoğa giriş ve çıkış yapılmış bu nedenle silme onaylanmadı! "
             "Canlı stok = ") +
         stockText(miktar);
}

}  // namespace card
