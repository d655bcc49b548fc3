/*
 * Turns the rows of the named tables into lines of text and lists how two such readings differ.
 * The reading sorts each table's lines, and the comparison relies on that order. Take both
 * snapshots with the same arguments, or the column choice itself shows up as a difference.
 */
#include "Snapshot.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "data/Database.h"

namespace walk {
namespace {
// Columns where 0 names no party (or no terminal), as an empty one does.
const QStringList kNoParty{"carino", "musterino", "posno"};
}  // namespace

Snapshot snapshot(const QStringList& tables, const QStringList& skip, bool moneyToo) {
  Snapshot s;
  for (const QString& t : tables) {
    QStringList rows;
    QSqlQuery q = db::exec(QStringLiteral("SELECT * FROM %1").arg(t));
    while (db::next(q)) {
      const QSqlRecord r = q.record();
      QStringList parts;
      for (int i = 0; i < r.count(); ++i) {
        if (skip.contains(r.fieldName(i))) continue;
        const QVariant v = r.value(i);
        // Goes by the type of the value read, not the column's name. Four decimals hide smaller
        // drift: 1.23451 and 1.23454 both read 1.2345.
        if (v.typeId() == QMetaType::Double) {
          if (!moneyToo) continue;
          parts << r.fieldName(i) + QLatin1Char('=') + QString::number(v.toDouble(), 'f', 4);
        } else {
          // Nothing is nothing however it is written: NULL, an empty text, or the party 0 (none).
          QString text = v.isNull() ? QString() : v.toString();
          if (text == QLatin1String("0") && kNoParty.contains(r.fieldName(i))) text.clear();
          parts << r.fieldName(i) + QLatin1Char('=') + text;
        }
      }
      rows << parts.join(QStringLiteral("; "));
    }
    std::sort(rows.begin(), rows.end());
    s.rows.insert(t, rows);
  }
  return s;
}

// Walks the tables of `before`; one found only in `after` is not reported.
QString difference(const Snapshot& before, const Snapshot& after, int atMost) {
  QStringList out;
  for (auto it = before.rows.begin(); it != before.rows.end(); ++it) {
    const QStringList& was = it.value();
    const QStringList now = after.rows.value(it.key());
    if (was == now) continue;
    QStringList gone, came;
    // Repeated rows count: two equal lines before and one after leave one in `gone`.
    std::set_difference(was.begin(), was.end(), now.begin(), now.end(), std::back_inserter(gone));
    std::set_difference(now.begin(), now.end(), was.begin(), was.end(), std::back_inserter(came));
    // The limit holds per table and direction, so 6 allows twelve lines a table.
    for (int i = 0; i < gone.size() && i < atMost; ++i) out << QStringLiteral("  %1 was: %2").arg(it.key(), gone[i]);
    for (int i = 0; i < came.size() && i < atMost; ++i) out << QStringLiteral("  %1 now: %2").arg(it.key(), came[i]);
  }
  return out.join(QLatin1Char('\n'));
}

}  // namespace walk
