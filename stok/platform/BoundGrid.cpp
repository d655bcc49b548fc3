#include "BoundGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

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
  button_ = new QToolButton(horizontalHeader());
  button_->setObjectName(name + QStringLiteral("Button"));
  button_->setText(QStringLiteral("..."));
  button_->setToolTip(QStringLiteral("Ürün Seç"));
  button_->setFocusPolicy(Qt::NoFocus);
  button_->hide();
  connect(button_, &QToolButton::clicked, this, [this] { emit cellButton(currentIndex()); });
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeButton(); });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeButton(); });
}

void BoundGrid::setButtonColumns(QSet<int> columns) {
  buttons_ = std::move(columns);
  placeButton();
}

void BoundGrid::updateGeometries() {
  QTableView::updateGeometries();
  placeButton();
}

void BoundGrid::placeButton() {
  if (!button_) return;
  if (buttons_.isEmpty()) {
    button_->hide();
    return;
  }
  // At the right end of the last button column's header section.
  const int column = *std::max_element(buttons_.cbegin(), buttons_.cend());
  const QHeaderView* h = horizontalHeader();
  const int side = std::max(16, h->height() - 2);
  const int x = h->sectionViewportPosition(column) + h->sectionSize(column) - side - 1;
  button_->setGeometry(std::max(0, x), 1, side, side);
  button_->show();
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
