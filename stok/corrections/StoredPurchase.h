#pragma once
// A stored purchase as the purchase correction takes it apart: whether it may be corrected at
// all, and the removal of every row its settlement left. No widgets; the removal runs inside the
// caller's transaction.
#include <QString>
#include <QtGlobal>

#include "data/Database.h"
#include "documents/DocumentWindow.h"

namespace correction {

inline const QString kPurchaseHandledSince =
    QStringLiteral("Bu alışın çek veya senetlerinde işlem yapılmış! Alış değiştirilemez.");

// A purchase return is booked as a credit, not as a purchase: its summary row, or without one
// any of its lines, carries the return kind.
bool isPurchaseReturn(qint64 purchase);

// Thrown by removeStoredPurchase when an own cheque or note given for the purchase was paid or
// part-paid since: removing it would erase that history.
class PurchaseHandledSince : public DbError {
 public:
  PurchaseHandledSince() : DbError(kPurchaseHandledSince) {}
};

// True when an own cheque (`çek`) or note (`senet`) of the purchase has a state.
bool purchaseHandledSince(qint64 purchase);

// Deletes the purchase's `acikhesap`, `çek`, `senet`, `stokgirişayrıntı` and `stokgiriş` rows,
// and gives the customers' cheques its settlement endorsed back to the portfolio as they were
// before, so that a new settlement may endorse them again. Checks first and throws PurchaseHandledSince; other failures
// throw DbError.
void removeStoredPurchase(qint64 purchase);
// As a correction's settlement removes it; with `kept.payment` only the lines and the summary go,
// and every payment part stays (keepPayment).
void removePurchaseForSettlement(qint64 purchase, const KeptTerms& kept);

// The shop's own cheque (`cheque`) or note the purchase's settlement gave: its row, empty for none.
QSqlRecord purchasePaper(qint64 purchase, bool cheque);

// The down payment the purchase's settlement paid the supplier (without sign).
double purchaseDownPayment(qint64 purchase);

// The other terms the purchase was settled on: the due date of its open-account debt, the
// supplier it booked, and the customer cheques it passed on (their entry's note and due date and
// each cheque's payee note).
StoredTerms purchaseTerms(qint64 purchase);

}  // namespace correction
