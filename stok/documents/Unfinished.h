#pragma once
// Documents left half-done. A document's lines are written as they are entered and its summary
// row only when it is finished, so a program that stops (a power cut, a kill) or a window that
// goes without finishing leaves lines that move stock and cost and appear in no report. Every
// number a document window takes is noted in `yarımbelge` with the window and the program that
// took it, and the note goes when the document is finished; a noted number with lines but no
// summary row, that no running program's window shows, is left over, and so are lines under a
// number the counter gave with neither a summary row nor a note (an earlier version noted
// nothing): the plain window of their side takes those. The window of its kind
// offers it back when it opens: resumed, or given back (its lines removed, which gives the
// stock and the cost back through the running totals). No widgets here.
#include <QList>
#include <QString>
#include <QStringList>

#include "Policy.h"

namespace doc {

// A number an open document window shows, and the table its lines are in.
struct ShownNumber {
  QString table;
  qint64 number = 0;
  bool operator==(const ShownNumber&) const = default;
};

namespace unfinished {

// Whether the policy's documents are noted at all: a correction holds a copy of a stored
// document, whose own rows stand until the correction is saved in one transaction.
bool noted(const Policy& p);

// Notes `number` as taken by this program's window of `p`; inside the caller's transaction.
void note(const Policy& p, qint64 number);
// The document was finished (or left with nothing): its note goes; inside the transaction.
void forget(const Policy& p, qint64 number);

// The numbers of `p`'s window left over, oldest first: lines and no summary row, noted for this
// window (or not noted at all, for the plain window of the side), held neither by a program still
// running nor by one of `shown` in this one.
QList<qint64> leftOver(const Policy& p, const QList<ShownNumber>& shown);
// How many lines stand under `number`.
qint64 lineCount(const Policy& p, qint64 number);

// Gives a left-over document back: its lines and its note go; inside the caller's transaction.
void giveBack(const Policy& p, qint64 number);

// Every number left over, noted or not, whatever its window, except those of `shown`.
QList<ShownNumber> everyLeftOver(const QList<ShownNumber>& shown);
// The windows that have a document left over, each once, in the order of their oldest one.
QStringList windowsLeftOver(const QList<ShownNumber>& shown);

}  // namespace unfinished
}  // namespace doc
