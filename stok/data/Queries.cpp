/*
 * Reads stock, cost, profit and document totals by key, one look-up for each call and nothing kept
 * between calls. Single figures go through db::scalar(), whose invalid value for a missing row
 * converts to 0; document totals share totalsOf(). A refused read leaves as DbError, so zero never
 * stands for a failure.
 */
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

namespace {
// One row of three totals (gross, VAT, net) for one document, or zeros when it has no lines.
Totals totalsOf(const QString& sql, qint64 number) {
  const QSqlRecord r = db::row(sql, {number});
  if (r.isEmpty()) return {};
  // Fields are taken by position, so each caller's SELECT must list gross, VAT and net in this
  // order.
  return {r.value(0).toDouble(), r.value(1).toDouble(), r.value(2).toDouble()};
}
}  // namespace

Totals saleTotals(qint64 satiskodu) {
  return totalsOf(QStringLiteral("SELECT Toplatoplamsatış, Toplakdvtutar, Toplatoplam FROM tutar "
                                 "WHERE satışkodu = ?"),
                  satiskodu);
}

double saleProfit(qint64 satiskodu) {
  return db::scalar(QStringLiteral("SELECT karım FROM karım WHERE satışkodu = ?"), {satiskodu})
      .toDouble();
}

Totals purchaseTotals(qint64 aliskodu) {
  return totalsOf(QStringLiteral("SELECT Toplatoplamalış, Toplakdvtutar, Toplatoplam FROM "
                                 "tutargiris WHERE alışkodu = ?"),
                  aliskodu);
}
}  // namespace queries
