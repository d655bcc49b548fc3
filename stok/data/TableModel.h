#pragma once
// A grid's model over a RecordSet: the listed columns with their captions and formats.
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
  // A value typed into the cell is written to the record set's table at once (a formatted
  // column takes a number typed with a decimal comma).
  bool editable = false;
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
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  // Makes a column editable or read-only.
  void setEditable(const QString& field, bool on);

  // Text as the grid shows it.
  QString text(int row, int column) const;

 private:
  RecordSet* rs_;
  QVector<Column> cols_;
};
