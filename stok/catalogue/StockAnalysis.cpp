#include "StockAnalysis.h"

#include "data/Database.h"
#include "platform/Format.h"

namespace stock {

QString everythingSql() { return QStringLiteral("SELECT * FROM canlıstok"); }

QString belowThresholdSql() { return QStringLiteral("SELECT * FROM canliazkalan"); }

std::optional<QString> setThreshold(const QString& typed) {
  // A threshold the query cannot read as a number would quietly list against 0.
  const auto v = fmtx::readNumber(fmtx::NumberKind::Quantity, typed);
  if (!v) return QStringLiteral("Hatalı Miktar Girişi");
  // The number as read, in its plain form ("1.500" typed is stored as 1500): the query turns the
  // text back into a number with the comma as the only separator, so a grouping point kept in it
  // would become a decimal point there.
  db::setParameter(QStringLiteral("sayı"), {{"sayi", fmtx::plain(*v)}});
  return std::nullopt;
}

QString threshold() { return db::scalar(QStringLiteral("SELECT sayi FROM sayı")).toString(); }

double costOfStock() {
  return db::scalar(QStringLiteral("SELECT tutar FROM canlıstokmaliyet")).toDouble();
}

}  // namespace stock
