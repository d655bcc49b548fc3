#include "CorrectionHandOff.h"

#include "data/Database.h"
#include "platform/WindowRegistry.h"

namespace accounts {

bool handOffForCorrection(QWidget* parent, DocumentSide side, const QVariant& number) {
  bool ok = false;
  const qlonglong n = number.toLongLong(&ok);
  if (number.isNull() || !ok || n == 0) return false;
  const bool sale = side == DocumentSide::Sale;
  const QString field = sale ? QStringLiteral("satisno") : QStringLiteral("alisno");
  if (!db::transaction(parent, [&] { db::setParameter(QStringLiteral("düzeltno"), {{field, n}}); }))
    return false;
  windows::show(sale ? QStringLiteral("Form118") : QStringLiteral("Form113"));
  return true;
}

bool handOffRow(QWidget* parent, const QString& field, const QVariant& number) {
  if (field == QStringLiteral("satışkodu"))
    return handOffForCorrection(parent, DocumentSide::Sale, number);
  if (field == QStringLiteral("girişkodu") || field == QStringLiteral("alışkodu"))
    return handOffForCorrection(parent, DocumentSide::Purchase, number);
  return false;
}

}  // namespace accounts
