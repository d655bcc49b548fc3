#pragma once
// A grid whose chosen columns take typing, with the events a register's window answers: before
// and after a cell edit (with the column), before a row is deleted (which the window may cancel),
// click, double-click, selection change and key down. The grid writes nothing itself: a typed
// value is handed on after the editor has closed, so the window's rule may read its list again.
#include <QSet>
#include <QTableView>

class QIdentityProxyModel;

class EditableGrid : public QTableView {
  Q_OBJECT
 public:
  explicit EditableGrid(const QString& name, QWidget* parent = nullptr);

  // Shows `source`; only `columns` take typing.
  void setSource(QAbstractItemModel* source, QSet<int> columns);
  QSet<int> editableColumns() const { return columns_; }
  // The row of the current cell, or -1.
  int currentRow() const;
  using QTableView::edit;

 signals:
  void editStarting(int column);
  void cellEdited(int row, int column, const QString& text);
  // Delete pressed on a row: set `cancel` to keep it.
  void deleting(int row, bool& cancel);
  void rowDeleted(int row);
  void gridClicked();
  void gridDoubleClicked();
  void rowSelected(int row);
  void keyDown(int key);

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  friend class EditableGridModel;
  QIdentityProxyModel* proxy_ = nullptr;
  QSet<int> columns_;
};
