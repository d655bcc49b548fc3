#pragma once
// Hands a document from a list to its correction window: a sale number goes into
// `düzeltno`.`satisno` and opens `Form118`, a purchase number into `alisno` and opens `Form113`.
// The correction windows belong to a later folder and are shown by name; until one is
// registered the number is written and nothing opens. An open correction window is only
// brought forward with the document it already holds.
#include <QString>
#include <QVariant>

class QWidget;

namespace accounts {

enum class DocumentSide { Sale, Purchase };

// Writes the number and shows the window; false (after a message) when the write failed.
// A null or zero number hands over nothing.
bool handOffForCorrection(QWidget* parent, DocumentSide side, const QVariant& number);

// Chooses the side by the row's number field: `satışkodu` → sale, `girişkodu` → purchase.
// `field` is the name of the column that carries the number.
bool handOffRow(QWidget* parent, const QString& field, const QVariant& number);

}  // namespace accounts
