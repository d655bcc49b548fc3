#pragma once
// What the database holds of its documents, in a form two moments can be compared by: every row
// of the chosen tables as one line of "column=value" pairs, the columns a comparison leaves out
// dropped, the lines of a table sorted. Row order and the keys a rewrite hands out anew play no
// part, so a document deleted and written again as it was reads the same.
//
//   const snap::Snapshot before = snap::take();
//   ... open a correction, confirm it unchanged ...
//   EXPECT_EQ(snap::diff(before, snap::take()), QStringList{});
#include <QMap>
#include <QString>
#include <QStringList>

namespace snap {

// One table as a snapshot reads it, and the columns it leaves out.
struct Table {
  QString name;
  QStringList leftOut;
};

// The stored documents (`satış`, `satışayrıntı`, `stokgiriş`, `stokgirişayrıntı`), their ledgers
// (`acikhesap`), papers (`musteriçeki`, `musterisenedi`, `çek`, `senet`, `ciroöncesi`), instalments
// and their shares and payments (`taksit`, `taksitpayı`, `taksittahsilat`) and the running totals
// (`caribakiye`, `stoktoplam`). Left out: the row key `id` of every table with one (a rewritten
// row takes a new key), and `acikhesap`.`ceksenetno`, the key of the paper an entry names, which
// a paper written again takes anew.
QList<Table> storedTables();

// A table's lines, sorted, under its name.
using Snapshot = QMap<QString, QStringList>;
// Reals are written to six decimals (a sum that came back to where it was reads the same);
// NULL as "NULL", so that an emptied field differs from an empty text ('').
Snapshot take(const QList<Table>& tables = storedTables());
// The same tables with further columns left out: `more` maps a table to its extra columns; "*"
// leaves the whole table out.
QList<Table> leavingOut(const QMap<QString, QStringList>& more, QList<Table> tables = storedTables());

// What differs, readable: "table - row" for a line only before, "table + row" for one only after.
// Empty when both hold the same lines.
QStringList diff(const Snapshot& before, const Snapshot& after);
// The tables whose lines differ.
QStringList changedTables(const Snapshot& before, const Snapshot& after);

}  // namespace snap
