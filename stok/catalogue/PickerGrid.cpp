/*
 * Connects a PickerList to a table view and keeps the highlighted row and the list's current row
 * equal. The model stores no rows of its own: it asks the list for each cell and adds further
 * pages as the view requests them. User moves go through follow() to the list, while reload()
 * carries the list's current row back to the view; both report through currentMoved.
 */
#include "PickerGrid.h"

#include <QHeaderView>


PickerTableModel::PickerTableModel(PickerList* list, QVector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), list_(list), cols_(std::move(columns)) {
  // A column with a format is right-aligned, whatever alignment it was given.
  for (Column& c : cols_)
    if (!c.format.isEmpty()) c.align = Qt::AlignRight | Qt::AlignVCenter;
}

void PickerTableModel::reload() {
  beginResetModel();
  endResetModel();
}

// A field the statement does not read is worked out by the list through computed().
QString PickerTableModel::text(int row, int column) const {
  const Column& c = cols_[column];
  return cellText(c, list_->hasField(c.field) ? list_->value(row, c.field) : list_->computed(row, c.field));
}

int PickerTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : list_->count();
}

int PickerTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(cols_.size());
}

QVariant PickerTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return text(index.row(), index.column());
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(cols_[index.column()].align);
  return {};
}

QVariant PickerTableModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (o == Qt::Horizontal) return section < cols_.size() ? cols_[section].caption : QVariant();
  return section + 1;
}

bool PickerTableModel::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && list_->canFetchMore();
}

void PickerTableModel::fetchMore(const QModelIndex& parent) {
  if (parent.isValid()) return;
  // The page is read before the insert is announced because beginInsertRows() needs the exact
  // range. With 50 rows present and a page of 20, it announces rows 50 to 69.
  PickerList::Page page = list_->nextPage();
  const int before = list_->count();
  const int added = static_cast<int>(page.rows.size());
  if (added == 0) {
    // The empty page is still handed over so that the list learns it has ended; no insert is
    // announced, as an empty range is not valid.
    list_->append(std::move(page));  // the list has ended
    return;
  }
  beginInsertRows({}, before, before + added - 1);
  list_->append(std::move(page));
  endInsertRows();
}

PickerGrid::PickerGrid(const QString& name, PickerList* list, QVector<Column> columns,
                       QWidget* parent)
    : QTableView(parent), list_(list), model_(new PickerTableModel(list, std::move(columns), this)) {
  setObjectName(name);
  setModel(model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAlternatingRowColors(true);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setStretchLastSection(true);
  // Connected after setModel(), which gives the view a new selection model.
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { follow(current); });
  connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    // Makes the clicked row current first, so that whoever handles rowDoubleClicked reads the
    // right one.
    follow(index);
    emit rowDoubleClicked();
  });
}

void PickerGrid::setWidths(std::initializer_list<int> widths) {
  int column = 0;
  for (int w : widths) setColumnWidth(column++, w);
}

QModelIndex PickerGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  // The base class knows only the rows loaded so far and would stop at the last of them.
  if (action == MoveEnd && modifiers.testFlag(Qt::ControlModifier))
    while (model_->canFetchMore({}) && list_->canFetchMore()) model_->fetchMore({});
  return QTableView::moveCursor(action, modifiers);
}

void PickerGrid::follow(const QModelIndex& index) {
  // A move within the same row, such as to another column, ends here without a signal.
  if (!index.isValid() || index.row() == list_->current()) return;
  list_->setCurrent(index.row());
  emit currentMoved();
}

void PickerGrid::reload() {
  // The reset drops the view's current index, so the highlight is set after it.
  model_->reload();
  const int row = list_->current();
  if (row >= 0) {
    const QSignalBlocker block(selectionModel());
    const QModelIndex index = model_->index(row, 0);
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
  }
  // Emitted once, with the selection model's own signals blocked above, and also when the list has
  // no current row, so that the bound boxes can follow that too.
  emit currentMoved();
}
