/*
 * Pages through a SELECT by position rather than by offset: each page starts after the last row
 * already read. open() replaces statement, rows and current row together, but only once the first
 * page has been read. nextPage() reads on from the last listed row and append() lists the result,
 * so a page has to be appended before the next one is asked for, or the same rows are read again.
 */
#include "PickerList.h"

#include <QSqlQuery>
#include <algorithm>
#include <climits>

#include "data/Database.h"

bool PickerList::readPage(const PickerQuery& q, const QSqlRecord* last, int room,
                          QVector<QSqlRecord>& out, QStringList* fields) const {
  QStringList where;
  QVariantList params = q.params;
  if (!q.where.isEmpty()) where << QStringLiteral("(%1)").arg(q.where);
  const QString beyond = q.descending ? QStringLiteral(" < ") : QStringLiteral(" > ");
  if (last && q.order.isEmpty()) {
    where << q.key + beyond + QLatin1Char('?');
    // Values are bound by position, so this one follows the values of q.where, just as its mark
    // does in the text.
    params << last->value(q.key);
  } else if (last) {
    // The rows after (order, key). Null sorts before every value: going up, the rest of the
    // Nulls and then every value; going down, Nulls come last.
    const QVariant o = last->value(q.order);
    // A comparison with Null is never true in SQL, so the row comparison below cannot place Nulls
    // and each case adds its own test. Going up from order 5, key 10, the rows (5, 11) and (6, 1)
    // follow, while (5, 9) does not.
    if (o.isNull()) {
      where << QStringLiteral("((%1 IS NULL AND %2%3?)%4)")
                   .arg(q.order, q.key, beyond,
                        q.descending ? QString() : QStringLiteral(" OR %1 IS NOT NULL").arg(q.order));
      params << last->value(q.key);
    } else {
      where << QStringLiteral("((%1, %2)%3(?, ?)%4)")
                   .arg(q.order, q.key, beyond,
                        q.descending ? QStringLiteral(" OR %1 IS NULL").arg(q.order) : QString());
      params << o << last->value(q.key);
    }
  }
  // With a limit of 1000 and pages of 500, the first call has room 1000, takes 500 and reports
  // more; the second has room 500, takes 500 and reports the end.
  const int take = std::min(q.page > 0 ? q.page : kPage, room);
  const QString direction = q.descending ? QStringLiteral(" DESC") : QString();
  QString sql = q.select;
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
  sql += QStringLiteral(" ORDER BY ");
  if (!q.order.isEmpty()) sql += q.order + direction + QStringLiteral(", ");
  sql += QStringLiteral("%1%2 LIMIT %3").arg(q.key, direction).arg(take);
  QSqlQuery query = db::exec(sql, params);
  // The column names come from the statement, not from a row, so hasField() also works on an empty
  // list.
  if (fields) {
    const QSqlRecord shape = query.record();
    for (int i = 0; i < shape.count(); ++i) *fields << shape.fieldName(i);
  }
  int read = 0;
  while (db::next(query)) {
    out.push_back(query.record());
    ++read;
  }
  // A full page may have a next one, unless the list is at its limit.
  return read == take && room > take;
}

bool PickerList::open(const PickerQuery& q) {
  QVector<QSqlRecord> rows;
  QStringList fields;
  bool more = false;
  try {
    more = readPage(q, nullptr, q.limit < 0 ? INT_MAX : q.limit, rows, &fields);
  } catch (const DbError&) {
    return false;
  }
  query_ = q;
  rows_ = std::move(rows);
  fields_ = std::move(fields);
  more_ = more;
  // Set before reloaded(), so that an override already sees the new rows and the new current row.
  current_ = rows_.isEmpty() ? -1 : 0;
  reloaded();
  return true;
}

PickerList::Page PickerList::nextPage() const {
  Page page;
  if (!more_ || rows_.isEmpty()) return page;
  const int room = query_.limit < 0 ? INT_MAX : query_.limit - count();
  // readPage() may throw with part of a page already in page.rows. That part is dropped and
  // page.more is still false, so appending this page ends the paging.
  try {
    page.more = readPage(query_, &rows_.back(), room, page.rows, nullptr);
  } catch (const DbError&) {
    page.rows.clear();  // the list ends with the rows read so far
  }
  return page;
}

void PickerList::append(Page page) {
  rows_ += page.rows;
  more_ = page.more;
}

QVariant PickerList::value(int row, const QString& field) const {
  return row >= 0 && row < count() ? rows_[row].value(field) : QVariant();
}

QString PickerList::text(const QString& field) const {
  const QVariant v = value(field);
  return v.isNull() ? QString() : v.toString();
}

QVariant PickerList::computed(int, const QString&) const { return {}; }
