#pragma once
// Typing into the account grids. The grid shows its table model through this view, which makes
// the chosen columns editable (and, where asked, adds an empty last line for a new row) but writes
// nothing itself: each value typed is handed to the window, which applies its rule in one
// transaction and reads its view again. A refused value thus simply never reaches the table.
#include <QAbstractTableModel>
#include <QSet>
#include <functional>

class QTableView;
class TableModel;

class CellEdits : public QAbstractTableModel {
  Q_OBJECT
 public:
  // `row` is the source row, or the source's row count for the empty last line.
  using Handler = std::function<void(int row, int column, const QString& text)>;

  CellEdits(QTableView* grid, TableModel* source, QSet<int> columns, Handler handler);
  // An empty last line whose `newLineColumns` take a value (a new row); off by default.
  void setNewLine(bool on, QSet<int> newLineColumns = {});

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  TableModel* source_;
  QSet<int> columns_, newLineColumns_;
  Handler handler_;
  bool newLine_ = false;
};
