#pragma once
// The editable grid bound to a document's lines (or any table model): one row selected at a
// time, a value typed into an editable cell is saved by the model and then reported, so that the
// window can work the line out again. A button column has a "..." button in its header, there
// also on an empty grid; it and a double click on the column's cells report the button.
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <QToolButton>

class BoundGrid : public QTableView {
  Q_OBJECT
 public:
  explicit BoundGrid(const QString& name, QWidget* parent = nullptr);

  // Columns whose double click stands for the cell's button (the product pickers); their cells
  // are not editable. The header of the last of them carries the button itself.
  void setButtonColumns(QSet<int> columns);
  QToolButton* columnButton() const { return button_; }

 signals:
  // A cell's new value was accepted and saved by the model.
  void cellEdited(const QModelIndex& index);
  // The button of a button column was pressed (on the current cell; invalid on an empty grid).
  void cellButton(const QModelIndex& index);
  // Another row became current.
  void rowChanged(int row);

 protected:
  void commitData(QWidget* editor) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void updateGeometries() override;

 private:
  void placeButton();
  QSet<int> buttons_;
  QPointer<QToolButton> button_;  // a child of the header, gone before the grid when it closes
  bool committing_ = false;
  bool saved_ = false;
};
