#pragma once
// Collecting a payment on a party's instalments (`tahsilat`), free of widgets. The row that
// takes the payment is marked paid; a part payment leaves an open row for the rest on the same
// due date, which takes the debts' shares the payment did not reach; an amount beyond the
// instalment is carried to the open instalments of the following months, one calendar month at
// a time (the split's month step). Everything is
// worked in whole kuruş, and a payment that cannot be placed in full is refused before anything
// is written.
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QtGlobal>
#include <vector>

#include "platform/Msg.h"

namespace collection {

enum class Outcome {
  Paid,         // the payment was placed on the instalments
  DownPayment,  // a debt not yet split: the amount went into its down payment
  SplitDebt,    // refused: the debt is split, its down payment stays
  AlreadyPaid,  // refused: the instalment was paid before
  TooMuch,      // refused: the following months' open instalments cannot take it all
  NotPositive,  // refused: nothing, or less than nothing, to collect
  NoRow,        // refused: no such row of the party
  DownAboveDebt,  // refused: the down payment would exceed the debt
};

// What the user is told of a refusal; empty text for the outcomes that applied the payment.
struct Message {
  QString text;
  QString title;
  msg::Icon icon = msg::Icon::Critical;
};
Message message(Outcome o);
inline bool applied(Outcome o) { return o == Outcome::Paid || o == Outcome::DownPayment; }

// What a debt not yet split does with the amount: the grid replaces the down payment with what
// was typed into it; the collection dialog adds the amount to what was paid down before.
enum class DownPayment { Replace, Add };

// Whether a row of the instalment ledger can still take money: an open instalment with an amount
// above 0, or a debt not yet split that is not paid down in full.
bool takesMoney(const QSqlRecord& row);

// Collects `payment` on the `taksit` row `rowId` of `party`. Runs inside the caller's
// transaction (throws DbError); writes nothing when it refuses. The grid may set a down payment
// back to 0 (Replace); every other payment is an amount above 0.
Outcome tahsilat(qint64 party, qint64 rowId, double payment, const QDate& today,
                 DownPayment down = DownPayment::Replace);

// "Taksit tahsil et": `payment` on the party's rows `rows`, in the order its list shows them.
// Each debt not yet split takes its rest first (added to its down payment); what is left goes to
// the first open instalment and on to the following months, as `tahsilat` carries it. When no row
// can take money, the first row gives its refusal. Inside the caller's transaction; writes
// nothing when it refuses (the instalments cannot take what the debts leave: TooMuch).
Outcome collect(qint64 party, const std::vector<qint64>& rows, double payment, const QDate& today);

}  // namespace collection
