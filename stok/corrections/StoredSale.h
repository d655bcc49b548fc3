#pragma once
// A stored sale as the sale correction takes it apart: whether it may be corrected at all, and
// the removal of every row it left (lines, summary, ledger, papers and its instalment debt).
// No widgets; the removal runs inside the caller's transaction.
#include <QString>
#include <QtGlobal>

#include "data/Database.h"

namespace correction {

inline const QString kHandledSince =
    QStringLiteral("Bu satışın çek, senet veya taksitlerinde işlem yapılmış! Satış değiştirilemez.");
inline const QString kReturnRefused = QStringLiteral("İade belgeleri bu pencereden düzeltilemez!");

// A return (counter return or sales-return invoice) is settled as a credit, not as a sale: its
// summary row, or without one any of its lines, carries a return kind.
bool isReturn(qint64 sale);

// Thrown by removeStoredSale when the sale's papers or instalments were handled since it was
// settled: removing its rows would erase that history.
class HandledSince : public DbError {
 public:
  HandledSince() : DbError(kHandledSince) {}
};

// True when a cheque or note of the sale has a state, or its instalment debt cannot be taken
// back (one of its instalments paid, or no open instalment of at least its share).
bool handledSince(qint64 sale);

// Deletes the sale's `acikhesap`, `musterisenedi`, `musteriçeki`, `satışayrıntı` and `satış`
// rows, its `taksit` debt row, and takes each instalment its split wrote off the customer's
// open instalment of that date (a row left at 0 goes). Checks first and throws HandledSince;
// other failures throw DbError.
void removeStoredSale(qint64 sale);

}  // namespace correction
