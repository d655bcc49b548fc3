#pragma once
// The grid of a picker, bound to its list: the highlighted row is the list's current row.
#include <QTableView>

#include "PickerList.h"
#include "data/TableModel.h"

// The grid's model: the list's rows as they are read, and for a column whose field the
// statement does not read, the value the list works out for that row.
class PickerTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  PickerTableModel(PickerList* list, QVector<Column> columns, QObject* parent);

  // Call after the list was re-run.
  void reload();
  // Text as the grid shows it.
  QString text(int row, int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 private:
  PickerList* list_;
  QVector<Column> cols_;
};

class PickerGrid : public QTableView {
  Q_OBJECT
 public:
  PickerGrid(const QString& name, PickerList* list, QVector<Column> columns,
             QWidget* parent = nullptr);

  // Call after the list was re-run: shows its rows and highlights its current row.
  void reload();
  PickerTableModel* tableModel() const { return model_; }
  // Starting widths of the columns, in pixels, left to right (the last one stretches).
  void setWidths(std::initializer_list<int> widths);

 protected:
  // Ctrl+End goes to the list's last row, reading the pages not yet read first.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

 signals:
  // The list's current row changed (the bound boxes follow it).
  void currentMoved();
  // A row was double-clicked; it is the current row now.
  void rowDoubleClicked();

 private:
  void follow(const QModelIndex& index);
  PickerList* list_;
  PickerTableModel* model_;
};
