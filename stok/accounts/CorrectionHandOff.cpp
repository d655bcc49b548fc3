/*
 * Passes a document number to a correction window through a database parameter rather than a call.
 * The number is checked and written first and the window shown last, so a window opened here finds
 * its number waiting.
 */
#include "CorrectionHandOff.h"

#include "data/Database.h"
#include "platform/Msg.h"
#include "platform/WindowRegistry.h"

namespace accounts {

// The number is bound twice, once for each EXISTS. On the purchase side the summary calls it
// girişkodu and the lines alışkodu.
bool documentStored(DocumentSide side, qint64 number) {
  const bool sale = side == DocumentSide::Sale;
  // Its summary row, or the lines an older file stored without one.
  return db::scalar(sale ? QStringLiteral("SELECT EXISTS (SELECT 1 FROM satışayrıntı WHERE satışkodu = ?) "
                                          "OR EXISTS (SELECT 1 FROM satış WHERE satışkodu = ?)")
                         : QStringLiteral("SELECT EXISTS (SELECT 1 FROM stokgirişayrıntı WHERE girişkodu = ?) "
                                          "OR EXISTS (SELECT 1 FROM stokgiriş WHERE alışkodu = ?)"),
                    {number, number})
      .toBool();
}

HandOff handOffForCorrection(QWidget* parent, DocumentSide side, const QVariant& number) {
  bool ok = false;
  const qlonglong n = number.toLongLong(&ok);
  if (number.isNull() || !ok || n == 0) return HandOff::Nothing;
  const bool sale = side == DocumentSide::Sale;
  const QString field = sale ? QStringLiteral("satisno") : QStringLiteral("alisno");
  bool stored = false;
  // The check and the write share one transaction, so the number is written only for a document
  // found in that same step. On failure no window opens.
  if (!db::transaction(parent, [&] {
        stored = documentStored(side, n);
        if (stored) db::setParameter(QStringLiteral("düzeltno"), {{field, n}});
      }))
    return HandOff::Nothing;
  // The message waits until the transaction call has returned, so an open box does not hold it up.
  if (!stored) {
    msg::info(parent, kDocumentGone, QStringLiteral("Bilgi"));
    return HandOff::Gone;
  }
  windows::show(sale ? QStringLiteral("Form118") : QStringLiteral("Form113"));
  return HandOff::Opened;
}

// Both purchase names are accepted, as the summary and line tables differ. Any other column hands
// over nothing.
HandOff handOffRow(QWidget* parent, const QString& field, const QVariant& number) {
  if (field == QStringLiteral("satışkodu"))
    return handOffForCorrection(parent, DocumentSide::Sale, number);
  if (field == QStringLiteral("girişkodu") || field == QStringLiteral("alışkodu"))
    return handOffForCorrection(parent, DocumentSide::Purchase, number);
  return HandOff::Nothing;
}

}  // namespace accounts
