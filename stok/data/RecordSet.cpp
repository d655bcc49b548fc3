/*
 * Holds a query's rows in memory with a current position, and gathers field edits apart from them
 * until they are written. setSql() only stores the statement; refresh() runs it. setValue() then
 * edits the current row, or a new one after addNew(), until update() writes the edits or
 * cancelUpdate() drops them.
 */
#include "RecordSet.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QStringList>

#include "Database.h"

RecordSet::RecordSet(QString table, QString key) : table_(std::move(table)), key_(std::move(key)) {}

void RecordSet::setSql(const QString& sql, const QVariantList& params) {
  sql_ = sql;
  params_ = params;
}

void RecordSet::refresh() {
  adding_ = false;
  changes_.clear();
  // A read the database refuses leaves no rows and no current row, never the old ones.
  rows_.clear();
  pos_ = -1;
  QSqlQuery q = db::exec(sql_, params_);
  fields_.clear();
  const QSqlRecord shape = q.record();
  for (int i = 0; i < shape.count(); ++i) fields_ << shape.fieldName(i);
  justRemoved_ = false;
  while (db::next(q)) rows_.push_back(q.record());
  pos_ = rows_.isEmpty() ? -1 : 0;
}

QVariant RecordSet::value(const QString& field) const {
  if (adding_ || changes_.contains(field)) {
    if (changes_.contains(field)) return changes_.value(field);
    // A field not yet set on a new row reads as invalid, not as the current row's value.
    if (adding_) return {};
  }
  return eof() ? QVariant() : rows_[pos_].value(field);
}

QVariant RecordSet::value(int row, const QString& field) const {
  return row >= 0 && row < recordCount() ? rows_[row].value(field) : QVariant();
}

QVariant RecordSet::key(int row) const {
  if (row < 0 || row >= recordCount() || !rows_[row].contains(key_)) return {};
  return rows_[row].value(key_);
}

QStringList RecordSet::fieldNames() const { return fields_; }

void RecordSet::setValue(const QString& field, const QVariant& v) { changes_[field] = v; }

void RecordSet::addNew() {
  adding_ = true;
  changes_.clear();
}

void RecordSet::update() {
  if (table_.isEmpty()) throw db::failure(QStringLiteral("record set without a table"));
  if (adding_) {
    lastKey_ = db::insert(table_, changes_);
    // Read back so that the row in memory also has what the database filled in, such as defaults.
    QSqlRecord rec = db::row(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table_, key_),
                             {lastKey_});
    rows_.push_back(rec);
    pos_ = recordCount() - 1;
  } else if (!changes_.isEmpty()) {
    if (eof()) throw db::failure(QStringLiteral("no current row to update"), table_);
    db::update(table_, changes_, key_, rows_[pos_].value(key_));
    // Runs only after the write succeeded; fields the query did not select are written but not
    // mirrored here.
    for (auto it = changes_.cbegin(); it != changes_.cend(); ++it)
      if (rows_[pos_].contains(it.key())) rows_[pos_].setValue(it.key(), it.value());
  }
  // A throw above skips this, so the edits stay pending until update() succeeds or they are
  // dropped.
  adding_ = false;
  changes_.clear();
}

void RecordSet::cancelUpdate() {
  adding_ = false;
  changes_.clear();
}

void RecordSet::remove() {
  if (eof()) return;
  db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table_, key_),
           {rows_[pos_].value(key_)});
  rows_.remove(pos_);
  // The row after the deleted one takes its place: the next moveNext() lands on it, so that a
  // loop of remove and moveNext deletes every row.
  justRemoved_ = true;
}

void RecordSet::moveNext() {
  // With A, B, C and A removed at 0, B moves to 0 and this call only clears the flag. Otherwise
  // the position stops at recordCount(), one past the last row.
  if (justRemoved_) justRemoved_ = false;
  else if (pos_ < recordCount()) ++pos_;
}
