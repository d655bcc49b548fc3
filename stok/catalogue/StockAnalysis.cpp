#include "StockAnalysis.h"

#include "data/Database.h"
#include "platform/Format.h"

namespace stock {

QString everythingSql() { return QStringLiteral("SELECT * FROM canlıstok"); }

QString belowThresholdSql() { return QStringLiteral("SELECT * FROM canliazkalan"); }

std::optional<QString> setThreshold(const QString& typed) {
  // A threshold the query cannot read as a number would quietly list against 0.
  if (!fmtx::readNumber(fmtx::NumberKind::Quantity, typed))
    return QStringLiteral("Hatalı Miktar Girişi");
  db::setParameter(QStringLiteral("sayı"), {{"sayi", typed.trimmed()}});
  return std::nullopt;
}

QString threshold() { return db::scalar(QStringLiteral("SELECT sayi FROM sayı")).toString(); }

double costOfStock() {
  return db::scalar(QStringLiteral("SELECT tutar FROM canlıstokmaliyet")).toDouble();
}

}  // namespace stock
