#include "BoundGrid.h"

#include <QHeaderView>

BoundGrid::BoundGrid(const QString& name, QWidget* parent) : QTableView(parent) {
  setObjectName(name);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Typing into a cell, or a click on the selected cell, edits it; a double click is the
  // button of a button column and edits the other cells.
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked |
                  QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  verticalHeader()->setDefaultSectionSize(24);
  horizontalHeader()->setStretchLastSection(true);
  // Each added line repaints the grid: one-line cells and a scroll bar that is always there keep
  // that to painting the rows, without laying out text or the window again.
  setWordWrap(false);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid() && buttons_.contains(index.column())) emit cellButton(index);
  });
}

void BoundGrid::commitData(QWidget* editor) {
  if (!model()) return;
  const QModelIndex index = currentIndex();
  committing_ = true;
  saved_ = false;
  const auto c = connect(model(), &QAbstractItemModel::dataChanged, this,
                         [this] { saved_ = committing_; });
  QTableView::commitData(editor);
  disconnect(c);
  committing_ = false;
  if (saved_) emit cellEdited(index);
}

void BoundGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (current.row() != previous.row()) emit rowChanged(current.row());
}
