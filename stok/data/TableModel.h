#pragma once
// A grid's model over a RecordSet: the listed columns with their captions and formats. It writes
// nothing: a grid that takes typing hands the value to its window's rule (EditableGrid).
#include <QAbstractTableModel>
#include <QString>
#include <QVector>
#include <functional>

#include "RecordSet.h"

struct Column {
  QString field;
  QString caption;
  QString format;  // a platform format ("0.00## YTL", "% 0#"...), "dd.MM.yyyy", or empty
  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
  // The edit text of a formatted column is the number without its sign (a return's negative
  // quantity is typed as the entry box takes it).
  bool editUnsigned = false;
};

// A value as a grid shows it in column `c`: its format applied, a date column's ISO text as a
// day, anything that does not fit its format as it is.
QString cellText(const Column& c, const QVariant& v);

class TableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  TableModel(RecordSet* rs, QVector<Column> columns, QObject* parent = nullptr);

  // Call after the record set was refreshed or changed.
  void reload();
  RecordSet* recordSet() const { return rs_; }
  const QVector<Column>& columns() const { return cols_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

  // Text as the grid shows it.
  QString text(int row, int column) const;

 private:
  RecordSet* rs_;
  QVector<Column> cols_;
};
