#include "FormBase.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QValidator>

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
// When `w` is (inside) the open editor of a list's cell, closes that editor without handing its
// text on, as Esc in the cell itself does. Esc is then the window's key: closing the window would
// otherwise hand the half-typed text on as if it had been confirmed.
void dropCellEdit(QWidget* w) {
  for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget()) {
    auto* view = qobject_cast<QAbstractItemView*>(p->parentWidget()->parentWidget());
    if (!view || p->parentWidget() != view->viewport()) continue;
    if (QAbstractItemDelegate* d = view->itemDelegateForIndex(view->currentIndex()))
      emit d->closeEditor(p, QAbstractItemDelegate::RevertModelCache);
    return;
  }
}
}  // namespace

bool FormBase::belongsHere(QObject* o) const {
  // The nearest FormBase up the parent chain must be this window.
  for (QObject* p = o; p; p = p->parent())
    if (auto* f = qobject_cast<const FormBase*>(p)) return f == this;
  return false;
}

bool FormBase::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !belongsHere(watched))
    return false;
  auto* e = static_cast<QKeyEvent*>(event);
  auto* w = static_cast<QWidget*>(watched);
  // A popup list of a combo box keeps its own keys.
  if (w->window() != window()) return false;
  if (previewKey(e)) return true;

  if (auto it = keys_.find(e->key()); it != keys_.end() && e->modifiers() == Qt::NoModifier) {
    if (e->key() == Qt::Key_Escape) dropCellEdit(w);
    it.value()();
    return true;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    if (auto it = enterActions_.find(w); it != enterActions_.end()) {
      it.value()();
      return true;
    }
    // A button that has the focus is pressed by Enter, as by Space: the boxes' Enter walk
    // ends on a window's save button, and the next Enter saves.
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->isCheckable()) {
      if (button->isEnabled()) button->click();
      return true;
    }
    const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                       qobject_cast<QAbstractSpinBox*>(w);
    if (enterMovesFocus_ && field) {
      focusNextChild();
      return true;
    }
  }
  return false;
}

namespace keys {
namespace {
const char* const kKindProperty = "numberKind";

// Accepts a text only when every character of it may stand in the box; the line edit then
// undoes a typed key, a paste or a drop that would bring in anything else.
class NumberValidator : public QValidator {
 public:
  NumberValidator(QObject* parent, fmtx::NumberKind kind) : QValidator(parent), kind_(kind) {}
  State validate(QString& input, int&) const override {
    return fmtx::numberCharsOnly(kind_, input) ? Acceptable : Invalid;
  }

 private:
  fmtx::NumberKind kind_;
};
}  // namespace

void number(QLineEdit* box, fmtx::NumberKind kind) {
  box->setValidator(new NumberValidator(box, kind));
  box->setProperty(kKindProperty, static_cast<int>(kind));
}

std::optional<double> numberIn(const QLineEdit* box) {
  const QVariant kind = box->property(kKindProperty);
  if (!kind.isValid()) return std::nullopt;
  return fmtx::readNumber(static_cast<fmtx::NumberKind>(kind.toInt()), box->text());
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
