#pragma once
// Every row of some tables as text, for comparing what a step left with what was there before:
// the columns that name a row rather than say something of it (its key, the keys it points to)
// are left out, and the rows are sorted, so that a row written again under a new key compares
// equal to the row it replaces. NULL, an empty text and the party 0 all read as nothing.
#include <QMap>
#include <QString>
#include <QStringList>

namespace walk {

struct Snapshot {
  QMap<QString, QStringList> rows;  // table -> its rows as "column=value; ..." sorted
};

// `skip`: columns left out of every table (e.g. "id"); `moneyToo` false leaves out the columns
// holding fractions (amounts and quantities), for a step that may change them.
Snapshot snapshot(const QStringList& tables, const QStringList& skip, bool moneyToo = true);
// The first rows that differ, table by table ("" when none): what went and what came.
QString difference(const Snapshot& before, const Snapshot& after, int atMost = 6);

}  // namespace walk
