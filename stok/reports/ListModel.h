#pragma once
// A report screen's list: the rows of one statement, shown as soon as the first ones are read.
// The rest stream in a batch at a time from the event loop (and at once when asked for), so a
// year of sales shows its first page at once and the statement is finished shortly after,
// never left open while the screen stays on the desk.
#include <QAbstractTableModel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVector>
#include <optional>

#include "data/TableModel.h"

namespace reports {

class ListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int kBatch = 500;
  // Asked of a column's heading, for a column of figures (amounts, numbers, dates) that must
  // show whole; nothing for a column of names and texts, which may be cut.
  // The figure the column is made wide enough for: an amount of nine digits in its format.
  static constexpr int ExpectedFigureRole = Qt::UserRole + 1;
  // The widest figure of the rows read so far (of the first batch: enough to judge by).
  static constexpr int WidestFigureRole = Qt::UserRole + 2;

  ListModel(QVector<Column> columns, QObject* parent = nullptr);

  // Takes over a statement that has been run (`onFirstRow`: and stands on its first row, which
  // is shown first); its first batch is read at once.
  void show(QSqlQuery query, bool onFirstRow = false);

  // Rows read so far; recordCount() reads the rest first.
  int fetched() const { return static_cast<int>(rows_.size()); }
  int recordCount();
  QVariant value(int row, const QString& field);
  const QSqlRecord& record(int row) const { return rows_[row]; }
  bool complete() const { return !query_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 private:
  bool nextRow();
  void readBatch(int count);
  void scheduleRest();
  QVariant widestFigure(int section) const;

  QVector<Column> cols_;
  QVector<QSqlRecord> rows_;
  std::optional<QSqlQuery> query_;
  bool onRow_ = false;  // the statement stands on a row not yet read
  int generation_ = 0;
};

}  // namespace reports
