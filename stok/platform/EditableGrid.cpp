#include "EditableGrid.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <utility>
#include <QPointer>
#include <QTimer>

#include "GridRoles.h"

// Shows the source read-only, opens the chosen columns (and the empty last line) to typing and
// hands each typed value to the grid instead of the source.
class EditableGridModel : public QAbstractTableModel {
 public:
  explicit EditableGridModel(EditableGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

  void setSource(QAbstractItemModel* source) {
    beginResetModel();
    if (source_) disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
      connect(source_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
      connect(source_, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
      connect(source_, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] { beginResetModel(); });
      connect(source_, &QAbstractItemModel::rowsInserted, this, [this] { endResetModel(); });
      connect(source_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { beginResetModel(); });
      connect(source_, &QAbstractItemModel::rowsRemoved, this, [this] { endResetModel(); });
      connect(source_, &QAbstractItemModel::layoutChanged, this, [this] { emit layoutChanged(); });
      connect(source_, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
      connect(source_, &QAbstractItemModel::dataChanged, this,
              [this](const QModelIndex& a, const QModelIndex& b) {
                emit dataChanged(index(a.row(), a.column()), index(b.row(), b.column()));
              });
    }
    endResetModel();
  }
  // The empty last line comes and goes without the source changing.
  void reset() {
    beginResetModel();
    endResetModel();
  }

  int sourceRows() const { return source_ ? source_->rowCount() : 0; }
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : sourceRows() + (grid_->newLine_ ? 1 : 0);
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() || !source_ ? 0 : source_->columnCount();
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= sourceRows()) return {};
    // The editor starts from the text the cell shows, or from the source's edit text.
    const bool shown = role == Qt::EditRole && !grid_->editsFromSource_;
    return source_->data(source_->index(index.row(), index.column()),
                         shown ? int(Qt::DisplayRole) : role);
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o == Qt::Vertical && role == Qt::DisplayRole && section >= sourceRows())
      return QStringLiteral("*");
    return source_ ? source_->headerData(section, o, role) : QVariant();
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || grid_->held_) return f;
    const bool last = index.row() >= sourceRows();
    if ((last ? grid_->newLineColumns_ : grid_->columns_).contains(index.column()))
      f |= Qt::ItemIsEditable;
    return f;
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    // After the editor has closed: the window's rule may read the list again. A settle that
    // comes first hands it on at once.
    grid_->waiting_.append({index.row(), index.column(), value.toString()});
    QPointer<EditableGrid> g(grid_);
    QTimer::singleShot(0, grid_, [g] {
      if (g) g->handOn();
    });
    return true;
  }

 private:
  EditableGrid* grid_;
  QAbstractItemModel* source_ = nullptr;
};

namespace {
// The cell editor's keys as usual (Enter, Tab, Esc), but the focus leaving an open cell confirms
// nothing: a press on the title bar's close box, or on a button that takes the focus, must not
// hand half-typed text on. The window settles or drops the cell (FormBase).
class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  bool eventFilter(QObject* editor, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) return false;
    return QStyledItemDelegate::eventFilter(editor, event);
  }
};
}  // namespace

EditableGrid::EditableGrid(const QString& name, QWidget* parent) : QTableView(parent) {
  setObjectName(name);
  setItemDelegate(new CellDelegate(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // A cell opens as a person works it: a key typed on the current cell opens it with that key, a
  // double click or F2 (where the window has no F2 of its own) opens it as it stands. A click alone
  // never opens one (edit() refuses it, whatever triggers a window sets).
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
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

void EditableGrid::setButtonColumns(QSet<int> columns) {
  buttons_ = std::move(columns);
  placeButton();
}

void EditableGrid::updateGeometries() {
  QTableView::updateGeometries();
  placeButton();
}

void EditableGrid::placeButton() {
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

void EditableGrid::setSource(QAbstractItemModel* source, QSet<int> columns) {
  columns_ = std::move(columns);
  if (!handOff_) handOff_ = new EditableGridModel(this);
  handOff_->setSource(source);
  if (model() != handOff_) setModel(handOff_);
}

void EditableGrid::setNewLine(bool on, QSet<int> columns) {
  newLine_ = on;
  newLineColumns_ = std::move(columns);
  if (handOff_) handOff_->reset();
}

bool EditableGrid::takesTyping() const {
  const QModelIndex i = currentIndex();
  return i.isValid() && !held_ && state() != EditingState && (model()->flags(i) & Qt::ItemIsEditable);
}

int EditableGrid::currentRow() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.row() : -1;
}

QWidget* EditableGrid::openEditor() const {
  return state() == EditingState ? indexWidget(currentIndex()) : nullptr;
}

bool EditableGrid::settleEdit() {
  if (QWidget* editor = openEditor()) {
    // A cell opened but not typed into has nothing to hand on.
    auto* box = qobject_cast<QLineEdit*>(editor);
    if (box && !box->isModified()) {
      dropEdit();
    } else {
      // The same two steps as Enter in the cell: its text to the model, then the editor closes.
      commitData(editor);
      closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
  }
  return handOn();
}

bool EditableGrid::handOn() {
  bool took = true;
  QPointer<EditableGrid> self(this);
  while (self && !waiting_.isEmpty()) {
    const Typed t = waiting_.takeFirst();
    if (held_) continue;  // a payment dialog serves the document: nothing changes
    // The cell current now (the one typed into, or the line a click moved to) is kept on its record.
    const Place kept = currentPlace();
    bool refused = false;
    emit cellEdited(t.row, t.column, t.text, refused);
    if (refused) took = false;
    if (self) keepPlace(kept);
  }
  return took;
}

QVariant EditableGrid::recordKey(int row) const {
  if (!handOff_ || row < 0 || row >= handOff_->sourceRows()) return {};
  return handOff_->index(row, 0).data(grid::RecordKeyRole);
}

EditableGrid::Place EditableGrid::placeAt(const QModelIndex& at) const {
  if (!at.isValid() || !handOff_) return {};
  return {at.row(), at.column(), recordKey(at.row()), selectionModel()->isRowSelected(at.row()),
          at.row() >= handOff_->sourceRows()};
}

EditableGrid::Place EditableGrid::currentPlace() const { return placeAt(currentIndex()); }

EditableGrid* EditableGrid::gridPressed(QWidget* on) {
  if (!on || !on->parentWidget()) return nullptr;
  if (auto* grid = qobject_cast<EditableGrid*>(on->parentWidget()); grid && grid->viewport() == on) return grid;
  auto* header = qobject_cast<QHeaderView*>(on->parentWidget());
  auto* grid = header ? qobject_cast<EditableGrid*>(header->parentWidget()) : nullptr;
  return grid && grid->verticalHeader() == header && header->viewport() == on ? grid : nullptr;
}

EditableGrid::Place EditableGrid::pressAt(QWidget* on, const QPoint& pos) const {
  if (on == viewport()) return placeAt(indexAt(pos));
  // A line marker stands for its whole line.
  const int row = verticalHeader()->logicalIndexAt(pos);
  return row >= 0 && handOff_ ? placeAt(handOff_->index(row, 0)) : Place{};
}

bool EditableGrid::followPress(QWidget* on, const Place& before, QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  const Place now = pressAt(on, pos);
  if (now.row == before.row && now.newLine == before.newLine && now.key == before.key) return false;
  // A press on no line, where the list has since put one: the user picked nothing.
  if (before.row < 0) return true;
  // A source that cannot say which record a line is: the press stays where it was made.
  if (!before.newLine && !before.key.isValid()) return false;
  const int rows = handOff_->sourceRows();
  int row = -1;
  if (before.newLine) row = newLine_ ? rows : -1;
  for (int r = 0; !before.newLine && row < 0 && r < rows; ++r)
    if (recordKey(r) == before.key) row = r;
  if (row < 0) {
    // The record pressed on has left the list: the line now under the pointer was never picked.
    selectionModel()->clear();
    return true;
  }
  // The same press, on the line that shows the record now (brought into view); its moves and its
  // release follow it there.
  const QModelIndex target = handOff_->index(row, before.column);
  scrollTo(target);
  if (on != viewport()) {
    // The line marker of that line: the header takes the press there.
    const QPoint to(pos.x(), rowViewportPosition(row) + rowHeight(row) / 2);
    QMouseEvent moved(e->type(), QPointF(to), on->mapToGlobal(QPointF(to)), e->button(), e->buttons(),
                      e->modifiers(), e->pointingDevice());
    QCoreApplication::sendEvent(on, &moved);
    return true;
  }
  const QRect cell = visualRect(target);
  const QPoint to(pos.x() >= cell.left() && pos.x() <= cell.right() ? pos.x() : cell.center().x(),
                  cell.center().y());
  pressShift_ = to - pos;
  QMouseEvent moved(e->type(), QPointF(to), viewport()->mapToGlobal(QPointF(to)), e->button(),
                    e->buttons(), e->modifiers(), e->pointingDevice());
  if (e->type() == QEvent::MouseButtonDblClick) mouseDoubleClickEvent(&moved);
  else mousePressEvent(&moved);
  return true;
}

void EditableGrid::keepPlace(const Place& p) {
  if (p.row < 0) return;
  QItemSelectionModel* selection = selectionModel();
  const int rows = handOff_->sourceRows();
  // The empty last line stays current for the next value; it is no record, so nothing is selected.
  if (p.newLine) {
    if (newLine_ && currentIndex().row() != rows)
      selection->setCurrentIndex(handOff_->index(rows, p.column), QItemSelectionModel::Clear);
    return;
  }
  // A source that cannot say which record a row is: the cell keeps its place when the window set
  // none, but no row is selected, since that place may now show another record.
  if (!p.key.isValid()) {
    if (!currentIndex().isValid() && p.row < rows)
      selection->setCurrentIndex(handOff_->index(p.row, p.column), QItemSelectionModel::NoUpdate);
    return;
  }
  int row = recordKey(p.row) == p.key ? p.row : -1;
  for (int r = 0; row < 0 && r < rows; ++r)
    if (recordKey(r) == p.key) row = r;
  if (row < 0) {
    // The record has left the list (paid off, moved out of the view): the row now in its place
    // was never picked, so nothing is current and Delete has nothing to act on.
    selection->clear();
    return;
  }
  const QModelIndex cell = handOff_->index(row, p.column);
  const bool asBefore = currentIndex() == cell && selection->isRowSelected(row) == p.picked &&
                        selection->selectedRows().size() == (p.picked ? 1 : 0);
  if (!asBefore)
    selection->setCurrentIndex(cell, p.picked ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                              : QItemSelectionModel::Clear);
}

void EditableGrid::dropEdit() {
  if (QWidget* editor = openEditor()) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

bool EditableGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // A button column's double click is its button, not an edit.
  if (trigger == DoubleClicked && (buttons_.contains(index.column()) || !doubleClickEdits_)) return false;
  if (trigger == SelectedClicked || trigger == CurrentChanged) return false;
  const bool opened = QTableView::edit(index, trigger, event);
  // A cell opened on a grid with no current line makes its line current: it is the one typed into.
  if (opened && state() == EditingState && currentIndex() != index)
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  if (opened && trigger != NoEditTriggers) emit editStarting(index.column());
  return opened;
}

void EditableGrid::setHeld(bool on) {
  if (held_ == on) return;
  held_ = on;
  // An editor left open takes nothing more.
  if (on) {
    dropEdit();
    waiting_.clear();
  }
}

void EditableGrid::keyPressEvent(QKeyEvent* e) {
  emit keyDown(e->key());
  if (e->key() == Qt::Key_Delete && state() != EditingState) {
    // Only a row the user selected: a grid given the focus stands on a first cell it never picked.
    const int row = currentRow();
    if (row >= 0 && selectionModel()->isRowSelected(row)) {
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
  const int row = indexAt(e->position().toPoint()).row();
  const int before = currentRow();
  QTableView::mousePressEvent(e);
  // A click picks its row also when that row was current already: the window loads it again.
  if (row >= 0 && row == before && currentRow() == row) emit rowSelected(row);
  emit gridClicked(row);
}

void EditableGrid::mouseMoveEvent(QMouseEvent* e) {
  if (!pressShift_) return QTableView::mouseMoveEvent(e);
  const QPointF to = e->position() + *pressShift_;
  QMouseEvent moved(e->type(), to, viewport()->mapToGlobal(to), e->button(), e->buttons(), e->modifiers(),
                    e->pointingDevice());
  QTableView::mouseMoveEvent(&moved);
}

void EditableGrid::mouseReleaseEvent(QMouseEvent* e) {
  if (!pressShift_) return QTableView::mouseReleaseEvent(e);
  const QPointF to = e->position() + *std::exchange(pressShift_, std::nullopt);
  QMouseEvent moved(e->type(), to, viewport()->mapToGlobal(to), e->button(), e->buttons(), e->modifiers(),
                    e->pointingDevice());
  QTableView::mouseReleaseEvent(&moved);
}

void EditableGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  QTableView::mouseDoubleClickEvent(e);
  emit gridDoubleClicked();
}

void EditableGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (focusComingIn_) return;
  if (current.row() != previous.row()) emit rowSelected(current.isValid() ? current.row() : -1);
}

// A view given the focus with no current cell makes its first line current. The focus coming
// back (a message box closing, the window coming to the front, Tab) is no pick: the grid keeps
// no current line then, so neither a key nor the window acts on a line the user did not choose.
// A click gives the focus and picks its own line as ever.
void EditableGrid::focusInEvent(QFocusEvent* e) {
  const bool hadCurrent = currentIndex().isValid();
  focusComingIn_ = true;
  QTableView::focusInEvent(e);
  if (!hadCurrent && currentIndex().isValid() && e->reason() != Qt::MouseFocusReason)
    selectionModel()->clearCurrentIndex();
  focusComingIn_ = false;
}
