#pragma once
// The editable grid bound to a document's lines (or any table model): one row selected at a
// time, a value typed into an editable cell is saved by the model and then reported, so that the
// window can work the line out again; a double click on a button column reports the cell.
#include <QSet>
#include <QTableView>

class BoundGrid : public QTableView {
  Q_OBJECT
 public:
  explicit BoundGrid(const QString& name, QWidget* parent = nullptr);

  // Columns whose double click stands for the cell's button (the product pickers); their cells
  // are not editable.
  void setButtonColumns(QSet<int> columns) { buttons_ = std::move(columns); }

 signals:
  // A cell's new value was accepted and saved by the model.
  void cellEdited(const QModelIndex& index);
  // The button of a button column was pressed.
  void cellButton(const QModelIndex& index);
  // Another row became current.
  void rowChanged(int row);

 protected:
  void commitData(QWidget* editor) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  QSet<int> buttons_;
  bool committing_ = false;
  bool saved_ = false;
};
