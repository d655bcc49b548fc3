#pragma once
// What the instalment grid of the customer card does with a typed debt, a typed count and a
// deleted row, free of widgets. Each runs inside the caller's transaction (throws DbError) and
// writes nothing when it refuses.
#include <QDate>
#include <QString>
#include <QtGlobal>

#include "payments/Instalments.h"

namespace ledgergrid {

enum class Debt {
  Saved,        // the row is (or became) a debt of the party dated today
  AskNewSale,   // an instalment row: ask "Yeni Satış Eklemek İstermisiniz!" first
  SplitDebt,    // refused: the debt is split
  DownAboveDebt,  // refused: the debt would be smaller than its down payment
  NotPositive,    // refused: a debt is an amount above 0
  Gone,           // refused: the row was deleted meanwhile (another window); the list is read again
};
// BORÇ typed on row `rowId` (0: the grid's new line).
Debt debtEntry(qint64 party, qint64 rowId, double amount, const QDate& today);
// The answer Yes: a new debt row of the party with that amount, dated today.
qint64 newDebt(qint64 party, double amount, const QDate& today);

// TAKSİT SAYISI typed on row `rowId`: the grid's own split (no notice before the first due date),
// exact to the kuruş. A second split and one without a debt amount are refused; a count that is
// not a whole number from 1 to 120 is refused with the split's "no count" answer before anything
// is written.
enum class Split { Split, AlreadySplit, NoDebt, NoCount, DownAboveDebt, NoRow };
Split split(qint64 rowId, const QString& countText, const QDate& today);

// Deletes row `rowId`; what it had been paid is given back on `today`. A debt row is taken back
// the way a sale correction takes it (its shares off the instalment rows that took them), and a
// debt row of a sale takes the sale's summary row and lines with it. Refused (Handled, nothing
// written) when an instalment that took a share of the debt was handled since. An instalment row
// that carries a share of a debt still standing is not deleted alone (PartOfDebt, nothing
// written); any other instalment row goes by itself.
enum class Removal { Deleted, Handled, PartOfDebt };
Removal deleteRow(qint64 rowId, const QDate& today);
// AÇIKLAMA typed on row `rowId`: the row's free text (empty text clears it).
void describe(qint64 rowId, const QString& text);
// The sale number of a row (0 for none).
qint64 saleOf(qint64 rowId);

struct Message {
  QString text, title;
  msg::Icon icon = msg::Icon::Critical;
};
Message message(Debt d);
Message message(Split s);
Message message(Removal r);

}  // namespace ledgergrid
