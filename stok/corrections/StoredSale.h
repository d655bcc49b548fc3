#pragma once
// A stored sale as the sale correction takes it apart: whether it may be corrected at all, and
// the removal of every row it left (lines, summary, ledger, papers and its instalment debt).
// No widgets; the removal runs inside the caller's transaction.
#include <QDate>
#include <QString>
#include <QtGlobal>

#include "data/Database.h"
#include "documents/DocumentWindow.h"
#include "payments/Instalments.h"

namespace correction {

inline const QString kHandledSince = instalments::kHandledSince;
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
// back: an instalment row that took a share of its split was paid, deleted or lowered since.
bool handledSince(qint64 sale);

// Deletes the sale's `acikhesap`, `musterisenedi`, `musteriçeki`, `satışayrıntı` and `satış`
// rows and its `taksit` debt row (its down payment given back on `today`), and takes each share
// of its split off the instalment row that took it (a row left at 0 goes). With
// `keepInstalmentDebt` the debt row, its instalments and its shares stay as they are: the sale is
// settled again on the same schedule. Checks first and throws HandledSince; other failures throw
// DbError.
void removeStoredSale(qint64 sale, const QDate& today, bool keepInstalmentDebt = false);
void removeStoredSale(qint64 sale);  // today
// As a correction's settlement removes it: today, keeping what the settlement keeps. With
// `kept.payment` only the lines and the summary go, to be written again, and every payment part
// stays (keepPayment).
void removeForSettlement(qint64 sale, const KeptTerms& kept);
// A document's settlement kept whole under a corrected header: its `acikhesap` entries (by the
// ledger field `link` = `number`) that carried an invoice number take `invoiceNo`; nothing else
// changes. Inside the caller's transaction.
void keepPayment(const QString& link, qint64 number, const QString& invoiceNo);

// The customer a sale's settlement took when its summary row names none (a counter sale): the one
// its lines carry, else the party of its instalment debt (the counter's instalment dialog names
// the customer on the debt only); 0 for none.
qint64 saleCustomer(qint64 sale);

// The down payment the sale's settlement took: the open-account and cheque-and-note down
// payments in `acikhesap` and the one on its instalment debt row.
double saleDownPayment(qint64 sale);

// The customer's cheque (`cheque`) or note the sale's settlement took: its row, empty for none.
QSqlRecord salePaper(qint64 sale, bool cheque);

// The other terms the sale was settled on: the due date of its open-account debit, the card
// terminal and charge kind of its summary row, and its instalment debt with its day and its
// schedule's first due date (when it has exactly one), and whether a down payment of its
// instalment debt is given back when it goes.
StoredTerms saleTerms(qint64 sale);

}  // namespace correction
