/*
 * Sits between a table model and its grid, passing reads through and turning each typed value into
 * a call of the handler. The source is never written here; the grid shows a new value only after
 * the source has been read again and its reset is relayed.
 */
#include "CellEdits.h"

#include <QPointer>
#include <QTableView>
#include <QTimer>

#include "data/TableModel.h"

CellEdits::CellEdits(QTableView* grid, TableModel* source, QSet<int> columns, Handler handler)
    : QAbstractTableModel(grid), source_(source), columns_(std::move(columns)), handler_(std::move(handler)) {
  // The grid listens to this model and not to the source, so without the relay it would keep the
  // old row count and contents after a reload.
  connect(source_, &QAbstractItemModel::modelReset, this, [this] {
    beginResetModel();
    endResetModel();
  });
  grid->setModel(this);
  grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::SelectedClicked);
}

// Wrapped in a reset because both the row count and the editable cells change.
void CellEdits::setNewLine(bool on, QSet<int> newLineColumns) {
  beginResetModel();
  newLine_ = on;
  newLineColumns_ = std::move(newLineColumns);
  endResetModel();
}

// With 5 source rows and the new line on, the count is 6 and the empty line is row 5, the row
// number the handler gets for it.
int CellEdits::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : source_->rowCount() + (newLine_ ? 1 : 0);
}

int CellEdits::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : source_->columnCount();
}

QVariant CellEdits::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= source_->rowCount()) return {};
  const QModelIndex s = source_->index(index.row(), index.column());
  // The editor starts from the text the cell shows.
  return source_->data(s, role == Qt::EditRole ? int(Qt::DisplayRole) : role);
}

QVariant CellEdits::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Vertical && role == Qt::DisplayRole && section >= source_->rowCount())
    return QStringLiteral("*");
  return source_->headerData(section, o, role);
}

Qt::ItemFlags CellEdits::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (!index.isValid()) return f;
  const bool last = index.row() >= source_->rowCount();
  if ((last ? newLineColumns_ : columns_).contains(index.column())) f |= Qt::ItemIsEditable;
  return f;
}

// True means the value was handed on, not that it was stored. Row, column and text are copied
// because the index may be stale by the time the handler runs.
bool CellEdits::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  // After the editor has closed: the rule may read the view again.
  const int row = index.row(), column = index.column();
  const QString text = value.toString();
  QPointer<CellEdits> self(this);
  QTimer::singleShot(0, this, [self, row, column, text] {
    if (self) self->handler_(row, column, text);
  });
  return true;
}
