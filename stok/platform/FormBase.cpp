#include "FormBase.h"

#include "DateBox.h"
#include "EditableGrid.h"
#include "ScanRecogniser.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QStackedWidget>
#include <QTextEdit>
#include <QValidator>
#include <algorithm>

FormBase::FormBase(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setAttribute(Qt::WA_DeleteOnClose);
  qApp->installEventFilter(this);
  // The widget holding the keyboard was hidden or deleted (a cell editor gone with the list it
  // stood in): the keyboard goes home rather than resting on nothing.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (!now && old && belongsHere(old)) homeLater(nullptr);
  });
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

FormBase* FormBase::of(QObject* o) {
  for (QObject* p = o; p; p = p->parent())
    if (auto* f = qobject_cast<FormBase*>(p)) return f;
  return nullptr;
}

void FormBase::takeScan(const QString& code, QWidget* holder) {
  // A list or a calendar open over the window closes without a choice.
  for (int open = 0; open < 4; ++open) {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup || !belongsHere(popup)) break;
    QComboBox* combo = nullptr;
    for (QObject* p = popup; p && !combo; p = p->parent()) combo = qobject_cast<QComboBox*>(p);
    if (combo) combo->hidePopup();
    else popup->close();
    if (QApplication::activePopupWidget() == popup) break;
  }
  QLineEdit* box = scanEntry_.box;
  const bool held = box && holder && (holder == box || box->isAncestorOf(holder));
  if (!box || !box->isVisible() || !box->isEnabled() || box->isReadOnly() || (scanEntry_.onlyWhenHeld && !held)) {
    ScanRecogniser::refuse(this, box && scanEntry_.onlyWhenHeld);
    return;
  }
  // What the keyboard was typing into is settled as a click on the entry would settle it; a
  // refusal (its message said) stops the scan.
  if (!held && !settleCells()) return;
  box->setFocus(Qt::OtherFocusReason);
  box->setText(code);
  if (scanEntry_.take) return scanEntry_.take(code);
  QPointer<QLineEdit> to(box);
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    if (!to) return;
    QKeyEvent enter(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(to, &enter);
  }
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
      pressed_ = w;
      pressedAt_.start();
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
    case QEvent::FocusIn:
      if (watched->isWidgetType() && belongsHere(watched))
        focusCame(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
      return false;
    case QEvent::Polish:
      if (watched->isWidgetType() && belongsHere(watched)) polished(static_cast<QWidget*>(watched));
      return false;
    case QEvent::WindowActivate:
      // The window comes to the front: the keyboard may have been put back anywhere.
      if (watched == window() && watched == this) homeLater(QApplication::focusWidget());
      return false;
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
  // A popup list of a combo box keeps its own keys (arrows, Enter, Esc), but typed text picks no
  // item by its first letters: the list closes and the text goes where any stray text goes.
  if (w->window() != window()) return typedIntoPopup(w, e);
  if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
    // The focus this key moves is aimed by the user.
    tabbing_ = true;
    QMetaObject::invokeMethod(this, [this] { tabbing_ = false; }, Qt::QueuedConnection);
  }
  if (previewKey(e)) return true;
  if (typedAway(w, e)) return true;

  if (auto it = keys_.find(e->key()); it != keys_.end() && e->modifiers() == Qt::NoModifier) {
    // Esc drops an open cell unsaved; any other key of the window first settles it.
    if (e->key() == Qt::Key_Escape) dropCells();
    else if (!settleCells()) return true;
    it.value()();
    return true;
  }
  // Tab in a cell of the editable grid of a window with a home box settles the cell as Enter does,
  // rather than opening the next cell, which the rule reading the list again would take away.
  if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && home_)
    if (const CellEditor c = cellEditorOf(w); c.view && qobject_cast<EditableGrid*>(c.view)) {
      settleCells();
      goHome();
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
      if (home_ && qobject_cast<EditableGrid*>(view)) goHome();
      else if (view) view->setFocus(Qt::OtherFocusReason);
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
    const bool was = tabbing_;
    tabbing_ = true;  // the walk is aimed
    c->setFocus(Qt::TabFocusReason);
    tabbing_ = was;
    return;
  }
}

// ---- the keyboard at rest -------------------------------------------------------------------

void FormBase::setHome(QWidget* box) { home_ = box; }

QWidget* FormBase::home() const {
  if (home_) return home_;
  // The first box in tab order that takes typed text and is not a date.
  QWidget* first = nullptr;
  for (QWidget* c = nextInFocusChain(); c && c != this; c = c->nextInFocusChain()) {
    if (!isAncestorOf(c) || !belongsHere(c) || c->focusProxy()) continue;
    if (!(c->focusPolicy() & Qt::TabFocus) || !c->isVisible() || !c->isEnabled()) continue;
    if (!walkStop(c)) continue;
    if (auto* box = qobject_cast<QLineEdit*>(c); box && box->isReadOnly()) continue;
    first = c;
    break;
  }
  return first;
}

namespace {
void selectText(QWidget* w) {
  QWidget* box = boxOf(w);
  if (auto* line = qobject_cast<QLineEdit*>(w)) line->selectAll();
  else if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
  else if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) spin->selectAll();
}
}  // namespace

void FormBase::goHome() {
  QWidget* box = home();
  if (!box) {
    // A window with no typed box holds the keyboard itself: a scan and its Enter do nothing there.
    if (isVisible() && isEnabled()) setFocus(Qt::OtherFocusReason);
    return;
  }
  if (!box->isVisible() || !box->isEnabled()) return;
  box->setFocus(Qt::OtherFocusReason);
  selectText(box->focusProxy() ? box->focusProxy() : box);
}

bool FormBase::restsAway(QWidget* w, Qt::FocusReason reason) const {
  if (cellEditorOf(w).view) return false;  // an open cell is where the user typed
  QWidget* box = boxOf(w);
  // Brought there by the window system or a popup closing, or passed on by a widget hidden
  // (which Qt words as a Tab no key pressed): not where the user aimed.
  const bool unaimed = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
                       reason == Qt::MenuBarFocusReason || reason == Qt::NoFocusReason ||
                       ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && !tabbing_);
  if (!unaimed) return false;
  if (reason == Qt::ActiveWindowFocusReason && pressedLately(w)) return false;
  // A window without a home of its own comes forward unchanged: the keyboard goes back to the
  // box, date or list the user put it in before another window came in front.
  if (reason == Qt::ActiveWindowFocusReason && !home_ && aimed_ && boxOf(aimed_) == box) return false;
  // Passed on from a widget hidden: wherever it landed, nobody aimed at it.
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) return true;
  return qobject_cast<QDateTimeEdit*>(box) || qobject_cast<QAbstractButton*>(box) ||
         qobject_cast<QAbstractItemView*>(box);
}

void FormBase::focusCame(QWidget* w, Qt::FocusReason reason) {
  if (w->window() != window()) return;
  if (restsAway(w, reason)) return homeLater(w, false);
  // Where the user put it: a click, a Tab key, a shortcut (Qt moving it onto a page that came up,
  // or a widget hidden passing it on, is no user's aim).
  if (reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason ||
      ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && tabbing_))
    aimed_ = w;
  // A click places the caret where it lands, in the home box as in any other.
  if (isHome(w) && reason != Qt::MouseFocusReason) {
    selectText(w);
    return;
  }
  // A box reached by Enter, Tab or the window's own step: typing replaces its text.
  if (reason == Qt::OtherFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
      reason == Qt::ShortcutFocusReason)
    if (!cellEditorOf(w).view && walkStop(w)) selectText(w);
}

bool FormBase::pressedLately(QWidget* w) const {
  constexpr qint64 kClickMs = 1500;
  return w && w != this && pressed_ && pressedAt_.isValid() && pressedAt_.elapsed() < kClickMs &&
         (pressed_ == w || w->isAncestorOf(pressed_));
}

bool FormBase::isHome(QWidget* w) const {
  QWidget* h = home();
  return h && (w == h || w == h->focusProxy() || boxOf(w) == h);
}

void FormBase::homeLater(QWidget* w, bool judge) {
  QPointer<QWidget> held(w);
  const bool none = !w;
  QMetaObject::invokeMethod(this, [this, held, none, judge] {
    if (!isVisible()) return;
    // Only the window in front: inside the main window, the sub-window the work area has active.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
      if (!sub->mdiArea() || sub->mdiArea()->activeSubWindow() != sub || !sub->isActiveWindow()) return;
    } else if (!isActiveWindow()) {
      return;
    }
    QWidget* focus = QApplication::focusWidget();
    const bool nowhere = !focus || focus == this || focus == parentWidget() || !isAncestorOf(focus);
    if (none ? !nowhere : (held.isNull() || (focus != held && !nowhere))) return;
    if (!nowhere && judge && !restsAway(focus, Qt::ActiveWindowFocusReason)) return;
    goHome();
  }, Qt::QueuedConnection);
}

void FormBase::homeAfterChoice() {
  QMetaObject::invokeMethod(this, [this] {
    if (isVisible()) goHome();
  }, Qt::QueuedConnection);
}

namespace {
// Tells a combo box's choice made in its open list from the `activated` an editable combo also
// sends when its typed text is left or confirmed: only the first is a choice. The list is counted
// open until the events of its closing have run, since the combo closes it before it reports the
// item.
class ListWatch : public QObject {
 public:
  ListWatch(QComboBox* combo, QObject* parent) : QObject(parent), list_(combo->view()->window()) {
    list_->installEventFilter(this);
  }
  bool open() const { return open_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == list_ && e->type() == QEvent::Show) open_ = true;
    if (o == list_ && e->type() == QEvent::Hide)
      QMetaObject::invokeMethod(this, [this] { open_ = list_ && list_->isVisible(); }, Qt::QueuedConnection);
    return false;
  }

 private:
  QPointer<QWidget> list_;
  bool open_ = false;
};
}  // namespace

void FormBase::watchChoice(QComboBox* combo) {
  auto* watch = new ListWatch(combo, combo);
  QPointer<QComboBox> box(combo);
  connect(combo, &QComboBox::activated, this, [this, watch, box] {
    if (!watch->open()) return;
    QMetaObject::invokeMethod(this, [this, box] {
      if (box && isVisible()) pickedInList(box);
    }, Qt::QueuedConnection);
  });
}

void FormBase::onChoice(QComboBox* combo, std::function<void()> step) { choiceSteps_[combo] = std::move(step); }

void FormBase::pickedInList(QComboBox* combo) {
  // The window's own step after the choice, else on as Enter walks; the combo that is the
  // window's home keeps the keyboard, its choice selected.
  if (auto it = choiceSteps_.find(combo); it != choiceSteps_.end()) return it.value()();
  if (!combo->isVisible() || !combo->isEnabled()) return;
  if (isHome(combo)) {
    combo->setFocus(Qt::OtherFocusReason);
    return selectText(combo);
  }
  nextField(combo->lineEdit() ? static_cast<QWidget*>(combo->lineEdit()) : combo);
}

void FormBase::homeAfterPage(QStackedWidget* stack) {
  QPointer<QStackedWidget> page(stack);
  QMetaObject::invokeMethod(this, [this, page] {
    // The window's own keyboard, the one it gives back when it comes to the front: judged even
    // while another window is in front.
    QWidget* focus = focusWidget();
    if (!page || !isVisible() || !focus || !page->isAncestorOf(focus)) return;
    if (restsAway(focus, Qt::ActiveWindowFocusReason)) goHome();
  }, Qt::QueuedConnection);
}

void FormBase::polished(QWidget* w) {
  // After a choice in a combo box's list (by the mouse or the keys of the open list) the keyboard
  // goes on as the window says; after a day in a calendar it goes home.
  if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->property("choiceWatched").isValid()) {
    combo->setProperty("choiceWatched", true);
    watchChoice(combo);
    // A typed text is kept as typed: no completion from the list fills in what was not typed.
    if (combo->isEditable()) combo->setCompleter(nullptr);
  }
  if (auto* date = qobject_cast<QDateTimeEdit*>(w); date && date->calendarPopup() && date->calendarWidget() &&
                                                    !date->property("homeAfterChoice").isValid()) {
    date->setProperty("homeAfterChoice", true);
    connect(date->calendarWidget(), &QCalendarWidget::clicked, this, [this] { homeAfterChoice(); });
    connect(date->calendarWidget(), &QCalendarWidget::activated, this, [this] { homeAfterChoice(); });
  }
  // A page of a tab or stacked widget coming up takes the keyboard along when it was in the page
  // going away, to the first control of the new page that Tab reaches: nobody aimed at that one.
  if (auto* stack = qobject_cast<QStackedWidget*>(w); stack && !stack->property("homeAfterPage").isValid()) {
    stack->setProperty("homeAfterPage", true);
    connect(stack, &QStackedWidget::currentChanged, this, [this, stack] { homeAfterPage(stack); });
  }
  // A button takes the keyboard only by Tab: a click leaves it where the user typed.
  if (auto* b = qobject_cast<QAbstractButton*>(w); b && (b->focusPolicy() & Qt::ClickFocus))
    b->setFocusPolicy(b->focusPolicy() & Qt::TabFocus ? Qt::TabFocus : Qt::NoFocus);
  // Inside the main window the sub-window's coming to the front is this window's.
  if (w == this)
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub != watchedFrame_) {
      watchedFrame_ = sub;
      connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if ((now & Qt::WindowActive) && !(before & Qt::WindowActive)) homeLater(QApplication::focusWidget());
      });
    }
}

namespace {
// A key that types text: a printable character, with no modifier but Shift or the keypad's.
bool typesText(const QKeyEvent* e) {
  const QString text = e->text();
  return !text.isEmpty() && text.at(0).isPrint() && !(e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
}
}  // namespace

bool FormBase::typedIntoPopup(QWidget* w, QKeyEvent* e) {
  if (!typesText(e)) return false;
  QComboBox* combo = nullptr;
  for (QWidget* p = w; p && !combo; p = p->parentWidget()) combo = qobject_cast<QComboBox*>(p);
  if (!combo || combo->window() != window()) return false;
  // The list closes and the key is dropped: an open list is for choosing, and a key typed there
  // neither picks an item by its letters nor joins the text the combo shows.
  combo->hidePopup();
  return true;
}

bool FormBase::typedAway(QWidget* w, QKeyEvent* e) {
  if (!typesText(e)) return false;
  if (cellEditorOf(w).view) return false;
  QWidget* box = boxOf(w);
  auto* view = qobject_cast<QAbstractItemView*>(box);
  if (!view && box->parentWidget()) view = qobject_cast<QAbstractItemView*>(box->parentWidget());
  // A key typed on the current cell of the editable grid opens the cell with that key.
  if (auto* grid = qobject_cast<EditableGrid*>(view); grid && grid->takesTyping()) return false;
  // No list moves its current row on typed text, no other cell opens on it, and a button takes
  // only Space, which presses it when Tab brought the keyboard there.
  if (qobject_cast<QAbstractButton*>(box)) return e->text() != QLatin1String(" ");
  return view != nullptr;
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

// A key that types no character of the box's number is dropped at the key. The validator alone
// lets it through while the box shows a word (the VAT box's "Kdv Dahil"): Qt keeps an edit of a
// text that was already not a number. The point key itself is dropped too: typed, it is never
// digit grouping the user meant but a decimal point the box does not know.
class NumberKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* box, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    // A shortcut (Ctrl+V pastes, and the paste meets the validator) types nothing.
    const auto* key = static_cast<QKeyEvent*>(e);
    return typesText(key) &&
           dropsKey(static_cast<fmtx::NumberKind>(box->property(kKindProperty).toInt()), key->text());
  }
};
}  // namespace

void number(QLineEdit* box, fmtx::NumberKind kind) {
  box->setValidator(new NumberValidator(box, kind));
  if (box->property(kKindProperty).isNull()) box->installEventFilter(new NumberKeyFilter(box));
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

bool typesText(const QKeyEvent* e) {
  const QString text = e->text();
  return !text.isEmpty() && text.at(0).isPrint() && !(e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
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
