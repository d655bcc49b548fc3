#pragma once
// Hands a document from a list to its correction window: a sale number goes into
// `düzeltno`.`satisno` and opens `Form118`, a purchase number into `alisno` and opens `Form113`.
// The correction windows belong to a later folder and are shown by name; until one is
// registered the number is written and nothing opens. An open correction window is only
// brought forward with the document it already holds. A number whose document is no longer
// stored (deleted since the list was read) is refused: a correction of nothing would store a new
// document under the old number.
#include <QString>
#include <QVariant>

class QWidget;

namespace accounts {

enum class DocumentSide { Sale, Purchase };

enum class HandOff {
  Opened,   // the number was written and the window shown
  Nothing,  // no number, or the write failed (said)
  Gone,     // no document is stored under the number (said): the list should be read again
};

inline const QString kDocumentGone = QStringLiteral("Bu Belge Artık Kayıtlı Değil!");

// Whether a document is stored under the number: its summary row or its lines stand.
bool documentStored(DocumentSide side, qint64 number);

// Writes the number and shows the window. A null or zero number hands over nothing.
HandOff handOffForCorrection(QWidget* parent, DocumentSide side, const QVariant& number);

// Chooses the side by the row's number field: `satışkodu` → sale, `girişkodu` → purchase.
// `field` is the name of the column that carries the number.
HandOff handOffRow(QWidget* parent, const QString& field, const QVariant& number);

}  // namespace accounts
