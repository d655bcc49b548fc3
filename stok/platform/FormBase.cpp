#include "FormBase.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>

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
    it.value()();
    return true;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    if (auto it = enterActions_.find(w); it != enterActions_.end()) {
      it.value()();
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
class CharFilter : public QObject {
 public:
  CharFilter(QObject* parent, bool comma) : QObject(parent), comma_(comma) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* e = static_cast<QKeyEvent*>(event);
    const QString t = e->text();
    if (t.isEmpty() || e->key() == Qt::Key_Backspace || !t[0].isPrint()) return false;
    const QChar c = t[0];
    if (c >= '0' && c <= '9') return false;
    if (comma_ && c == ',') return false;
    return true;  // swallow anything else, as the original KeyAscii = 0
  }

 private:
  bool comma_;
};
}  // namespace

void digitsOnly(QLineEdit* box) { box->installEventFilter(new CharFilter(box, false)); }
void amountOnly(QLineEdit* box) { box->installEventFilter(new CharFilter(box, true)); }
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
