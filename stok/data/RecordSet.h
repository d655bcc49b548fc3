#pragma once
// The data control of the windows: a statement with bound values, read whole
// when refreshed (a snapshot), a current row, moves, field reads and writes, and
// add/update/delete of rows of one table through its key.
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

class RecordSet {
 public:
  // `table` and `key` name where added and changed rows are written.
  explicit RecordSet(QString table = {}, QString key = QStringLiteral("id"));

  void setSql(const QString& sql, const QVariantList& params = {});
  const QString& sql() const { return sql_; }
  // Runs the statement again; the first row becomes current. Throws DbError on failure.
  void refresh();
  void open(const QString& sql, const QVariantList& params = {}) {
    setSql(sql, params);
    refresh();
  }

  int recordCount() const { return static_cast<int>(rows_.size()); }
  bool eof() const { return pos_ < 0 || pos_ >= recordCount(); }
  bool bof() const { return pos_ < 0; }
  int position() const { return pos_; }
  void moveFirst() { pos_ = rows_.isEmpty() ? -1 : 0; justRemoved_ = false; }
  void moveNext();
  void moveLast() { pos_ = recordCount() - 1; justRemoved_ = false; }
  void moveTo(int row) { pos_ = row; justRemoved_ = false; }

  // Field of the current row (invalid at the end or for an unknown field).
  QVariant value(const QString& field) const;
  QVariant value(int row, const QString& field) const;
  const QSqlRecord& record(int row) const { return rows_[row]; }
  // The key of row `row` (invalid when the statement does not read the key field).
  QVariant key(int row) const;
  QStringList fieldNames() const;
  void setValue(const QString& field, const QVariant& v);

  // Starts a new row; update() inserts it, cancelUpdate() drops it.
  void addNew();
  bool editing() const { return adding_ || !changes_.isEmpty(); }
  // Writes the current (or new) row; throws DbError on failure.
  void update();
  void cancelUpdate();
  // Deletes the current row from the table and from the snapshot.
  void remove();
  // Key of the row added by the last update().
  QVariant lastKey() const { return lastKey_; }

 private:
  QString table_, key_, sql_;
  QVariantList params_;
  QVector<QSqlRecord> rows_;
  QStringList fields_;
  int pos_ = -1;
  bool justRemoved_ = false;
  bool adding_ = false;
  QVariantMap changes_;
  QVariant lastKey_;
};
