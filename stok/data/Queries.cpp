#include "Queries.h"

#include "Database.h"

namespace queries {
double liveStock(qint64 stokkodu) {
  return db::scalar(QStringLiteral("SELECT miktar FROM miktar WHERE stokkodu = ?"), {stokkodu})
      .toDouble();
}

double unitCost(qint64 stokkodu) {
  return db::scalar(QStringLiteral("SELECT maliyet FROM maliyet WHERE stokkodu = ?"), {stokkodu})
      .toDouble();
}

Totals saleTotals(qint64 satiskodu) {
  const QSqlRecord r = db::row(
      QStringLiteral("SELECT Toplatoplamsatış, Toplakdvtutar, Toplatoplam FROM tutar "
                     "WHERE satışkodu = ?"),
      {satiskodu});
  if (r.isEmpty()) return {};
  return {r.value(0).toDouble(), r.value(1).toDouble(), r.value(2).toDouble()};
}

double saleProfit(qint64 satiskodu) {
  return db::scalar(QStringLiteral("SELECT karım FROM karım WHERE satışkodu = ?"), {satiskodu})
      .toDouble();
}

Totals purchaseTotals(qint64 aliskodu) {
  const QSqlRecord r = db::row(
      QStringLiteral("SELECT Toplatoplamalış, Toplakdvtutar, Toplatoplam FROM tutargiris "
                     "WHERE alışkodu = ?"),
      {aliskodu});
  if (r.isEmpty()) return {};
  return {r.value(0).toDouble(), r.value(1).toDouble(), r.value(2).toDouble()};
}
}  // namespace queries
