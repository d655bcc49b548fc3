#include "EditableGrid.h"

#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

// The source model stays read-only; the proxy opens the chosen columns and hands each typed
// value to the grid instead of the source.
class EditableGridModel : public QIdentityProxyModel {
 public:
  explicit EditableGridModel(EditableGrid* grid) : QIdentityProxyModel(grid), grid_(grid) {}

  QVariant data(const QModelIndex& index, int role) const override {
    // The editor starts from the text the cell shows.
    return QIdentityProxyModel::data(index, role == Qt::EditRole ? int(Qt::DisplayRole) : role);
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = QIdentityProxyModel::flags(index);
    if (index.isValid() && grid_->columns_.contains(index.column())) f |= Qt::ItemIsEditable;
    return f;
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const int row = index.row(), column = index.column();
    const QString text = value.toString();
    QPointer<EditableGrid> g(grid_);
    QTimer::singleShot(0, grid_, [g, row, column, text] {
      if (g) emit g->cellEdited(row, column, text);
    });
    return true;
  }

 private:
  EditableGrid* grid_;
};

EditableGrid::EditableGrid(const QString& name, QWidget* parent) : QTableView(parent) {
  setObjectName(name);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::SelectedClicked);
}

void EditableGrid::setSource(QAbstractItemModel* source, QSet<int> columns) {
  columns_ = std::move(columns);
  if (!proxy_) proxy_ = new EditableGridModel(this);
  proxy_->setSourceModel(source);
  setModel(proxy_);
}

int EditableGrid::currentRow() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.row() : -1;
}

bool EditableGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  const bool opened = QTableView::edit(index, trigger, event);
  if (opened && trigger != NoEditTriggers) emit editStarting(index.column());
  return opened;
}

void EditableGrid::keyPressEvent(QKeyEvent* e) {
  emit keyDown(e->key());
  if (e->key() == Qt::Key_Delete && state() != EditingState) {
    const int row = currentRow();
    if (row >= 0) {
      bool cancel = false;
      emit deleting(row, cancel);
      if (!cancel) emit rowDeleted(row);
    }
    e->accept();
    return;
  }
  QTableView::keyPressEvent(e);
}

void EditableGrid::mousePressEvent(QMouseEvent* e) {
  QTableView::mousePressEvent(e);
  emit gridClicked();
}

void EditableGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  QTableView::mouseDoubleClickEvent(e);
  emit gridDoubleClicked();
}

void EditableGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (current.isValid() && current.row() != previous.row()) emit rowSelected(current.row());
}
