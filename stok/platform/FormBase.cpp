#include "FormBase.h"

#include "DateBox.h"
#include "EditableGrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QTextEdit>
#include <QValidator>
#include <algorithm>

FormBase::FormBase(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setAttribute(Qt::WA_DeleteOnClose);
  qApp->installEventFilter(this);
}

FormBase::~FormBase() { qApp->removeEventFilter(this); }

void FormBase::onKey(int key, std::function<void()> action) { keys_[key] = std::move(action); }

void FormBase::onEnter(QWidget* box, std::function<void()> action) {
  enterActions_[box] = std::move(action);
}

bool FormBase::previewKey(QKeyEvent*) { return false; }

namespace {
// The open cell editor of a list that the focus is in: the list and the editor's outermost widget.
struct CellEditor {
  QAbstractItemView* view = nullptr;
  QWidget* editor = nullptr;
};

CellEditor cellEditorOf(QWidget* w) {
  for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget()) {
    auto* view = qobject_cast<QAbstractItemView*>(p->parentWidget()->parentWidget());
    if (view && p->parentWidget() == view->viewport() &&
        view->indexWidget(view->indexAt(p->geometry().center())) == p)
      return {view, p};
  }
  return {};
}

void closeCell(const CellEditor& c, bool keep) {
  QAbstractItemDelegate* d = c.view->itemDelegateForIndex(c.view->currentIndex());
  if (!d) return;
  if (keep) emit d->commitData(c.editor);
  emit d->closeEditor(c.editor, keep ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
}
}  // namespace

bool FormBase::belongsHere(QObject* o) const {
  // The nearest FormBase up the parent chain must be this window.
  for (QObject* p = o; p; p = p->parent())
    if (auto* f = qobject_cast<const FormBase*>(p)) return f == this;
  return false;
}

bool FormBase::settleCells() { return settleAllBut(nullptr); }

bool FormBase::settleAllBut(const QWidget* ownDate) {
  // A list other than the editable grid keeps its own model: its open cell is committed as Enter
  // in it would.
  QWidget* focus = QApplication::focusWidget();
  if (focus && belongsHere(focus))
    if (const CellEditor c = cellEditorOf(focus); c.view && !qobject_cast<EditableGrid*>(c.view))
      closeCell(c, true);
  bool took = true;
  for (EditableGrid* grid : findChildren<EditableGrid*>())
    if (belongsHere(grid) && !grid->settleEdit()) took = false;
  // A date typed into a date box is read as the box is left, and before any step of the window.
  for (forms::DateBox* box : findChildren<forms::DateBox*>())
    if (box != ownDate && belongsHere(box) && !box->settle()) took = false;
  return took;
}

void FormBase::dropCells() {
  QWidget* focus = QApplication::focusWidget();
  if (focus && belongsHere(focus))
    if (const CellEditor c = cellEditorOf(focus); c.view) closeCell(c, false);
  for (EditableGrid* grid : findChildren<EditableGrid*>())
    if (belongsHere(grid)) grid->dropEdit();
  for (forms::DateBox* box : findChildren<forms::DateBox*>())
    if (belongsHere(box)) box->drop();
}

bool FormBase::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Close:
      // The close box (or the main window closing) is Esc's twin: what a cell holds unconfirmed
      // is dropped before the window's own closing runs, which may ask its question.
      if (watched == this) dropCells();
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      if (!watched->isWidgetType() || !belongsHere(watched)) return false;
      // A press inside the open cell itself is the cell's own.
      auto* w = static_cast<QWidget*>(watched);
      if (QWidget* focus = QApplication::focusWidget()) {
        const CellEditor c = cellEditorOf(focus);
        if (c.editor && (c.editor == w || c.editor->isAncestorOf(w))) return false;
      }
      // A press on a grid's lines is meant for the record under the pointer now: the rule that
      // settles the cell may read the list again and sort it, and the grid then carries the press
      // to that record's line, or picks nothing when it left the list.
      auto* mouse = static_cast<QMouseEvent*>(event);
      QPointer<EditableGrid> grid = EditableGrid::gridPressed(w);
      const EditableGrid::Place pressed = grid ? grid->pressAt(w, mouse->position().toPoint()) : EditableGrid::Place{};
      // A press in a date box is its own: it places the caret in a typed text, and the box's
      // calendar button reads the text first.
      if (!settleAllBut(forms::DateBox::of(w))) return true;
      return grid && grid->followPress(w, pressed, mouse);
    }
    case QEvent::KeyPress:
      if (!watched->isWidgetType() || !belongsHere(watched)) return false;
      return keyPressed(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    default:
      return false;
  }
}

namespace {
// The box a control stands for: the inner line edit of a combo or spin box is that box.
QWidget* boxOf(QWidget* w) {
  QWidget* p = w->parentWidget();
  if (p && (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))) return p;
  return w;
}

// A box the Enter walk may stop in: one that takes typed text, where the next scan shows. A
// date box is passed by (digits typed into it would change the day unseen), and so are buttons,
// check boxes and lists (the scanner's Enter would press or edit them).
bool walkStop(QWidget* w) {
  QWidget* box = boxOf(w);
  if (qobject_cast<QDateTimeEdit*>(box)) return false;
  return qobject_cast<QLineEdit*>(box) || qobject_cast<QComboBox*>(box) ||
         qobject_cast<QAbstractSpinBox*>(box) || qobject_cast<QTextEdit*>(box) ||
         qobject_cast<QPlainTextEdit*>(box);
}
}  // namespace

bool FormBase::keyPressed(QWidget* w, QKeyEvent* e) {
  // A popup list of a combo box keeps its own keys.
  if (w->window() != window()) return false;
  if (previewKey(e)) return true;

  if (auto it = keys_.find(e->key()); it != keys_.end() && e->modifiers() == Qt::NoModifier) {
    // Esc drops an open cell unsaved; any other key of the window first settles it.
    if (e->key() == Qt::Key_Escape) dropCells();
    else if (!settleCells()) return true;
    it.value()();
    return true;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Enter in a cell hands it to the rule and leaves the focus in the list: the next key typed
    // or scanned must not land in whatever box follows the list. The grid keeps the cell current
    // only while its row still shows the same record (EditableGrid); no row is made current here
    // by its position, which after the list was read again may be another record.
    if (const CellEditor c = cellEditorOf(w); c.view) {
      QPointer<QAbstractItemView> view(c.view);
      settleCells();
      if (view) view->setFocus(Qt::OtherFocusReason);
      return true;
    }
    // A date typed into the box is read first; a refusal keeps the focus there.
    if (forms::DateBox* date = forms::DateBox::of(w); date && !date->settle()) return true;
    // The Enter action of a date, spin or combo box is its inner editor's too.
    auto it = enterActions_.find(w);
    if (it == enterActions_.end()) it = enterActions_.find(boxOf(w));
    if (it != enterActions_.end()) {
      it.value()();
      return true;
    }
    // A button that has the focus is pressed by Enter, as by Space: a window whose Enter
    // action puts the focus on its save button lets the next Enter save.
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->isCheckable()) {
      if (button->isEnabled()) button->click();
      return true;
    }
    const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                       qobject_cast<QAbstractSpinBox*>(w);
    if (enterMovesFocus_ && field) {
      nextField(w);
      return true;
    }
  }
  return false;
}

void FormBase::nextField(QWidget* from) {
  if (!from) from = QApplication::focusWidget();
  if (!from) return;
  QWidget* const start = boxOf(from);
  // The focus chain in tab order, round to where it started; the focus stays when no other box
  // of this window takes it.
  for (QWidget* c = from->nextInFocusChain(); c && c != from; c = c->nextInFocusChain()) {
    if (c->window() != window() || !belongsHere(c) || boxOf(c) == start) continue;
    if (!(c->focusPolicy() & Qt::TabFocus) || c->focusProxy() || !c->isVisible() || !c->isEnabled())
      continue;
    if (!walkStop(c)) continue;
    c->setFocus(Qt::TabFocusReason);
    return;
  }
}

namespace keys {
namespace {
const char* const kKindProperty = "numberKind";

// Accepts a text only when every character of it may stand in the box; the line edit then
// undoes a typed key, a paste or a drop that would bring in anything else. Blanks around a pasted
// number are left out, as the reader leaves them out. A point may come in with a pasted text
// ("1.500"): the reader judges it when the box is read, and refuses it with the box's message
// unless it groups digits.
class NumberValidator : public QValidator {
 public:
  NumberValidator(QObject* parent, fmtx::NumberKind kind) : QValidator(parent), kind_(kind) {}
  State validate(QString& input, int& pos) const override {
    qsizetype lead = 0, end = input.size();
    while (lead < end && input[lead] == QLatin1Char(' ')) ++lead;
    while (end > lead && input[end - 1] == QLatin1Char(' ')) --end;
    const QString inner = input.mid(lead, end - lead);
    if (!fmtx::numberCharsOnly(kind_, inner)) return Invalid;
    if (inner.size() != input.size()) {
      pos = static_cast<int>(std::clamp<qsizetype>(pos - lead, 0, inner.size()));
      input = inner;
    }
    return Acceptable;
  }

 private:
  fmtx::NumberKind kind_;
};

const QLatin1String kPoint(".");

// The point key itself is dropped, as in every number box: typed, it is never digit grouping
// the user meant but a decimal point the box does not know.
class PointKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    return e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == kPoint;
  }
};
}  // namespace

void number(QLineEdit* box, fmtx::NumberKind kind) {
  box->setValidator(new NumberValidator(box, kind));
  if (box->property(kKindProperty).isNull()) box->installEventFilter(new PointKeyFilter(box));
  box->setProperty(kKindProperty, static_cast<int>(kind));
}

std::optional<double> numberIn(const QLineEdit* box) {
  const QVariant kind = box->property(kKindProperty);
  if (!kind.isValid()) return std::nullopt;
  return fmtx::readNumber(static_cast<fmtx::NumberKind>(kind.toInt()), box->text());
}

bool dropsKey(fmtx::NumberKind kind, const QString& keyText) {
  return keyText == kPoint || !fmtx::numberCharsOnly(kind, keyText);
}

void digitsOnly(QLineEdit* box) { number(box, fmtx::NumberKind::Counter); }
void amountOnly(QLineEdit* box) { number(box, fmtx::NumberKind::Amount); }
}  // namespace keys

namespace {
class StarStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* ret) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(hint, option, widget, ret);
  }
};
}  // namespace

void passwordBox(QLineEdit* box) {
  box->setEchoMode(QLineEdit::Password);
  auto* style = new StarStyle;
  style->setParent(box);
  box->setStyle(style);
}
