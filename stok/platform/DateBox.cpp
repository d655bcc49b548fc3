#include "DateBox.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

#include "DateText.h"
#include "Msg.h"

namespace forms {
namespace {
// A key that types into the text: a printable character (also through AltGr, which some systems
// report as Ctrl+Alt), the keys that delete, and paste and cut.
bool typesText(const QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier);
  const bool altGr = mods == (Qt::ControlModifier | Qt::AltModifier);
  const QString t = e->text();
  if (!t.isEmpty() && t.front().isPrint() && (mods == Qt::NoModifier || altGr)) return true;
  if ((e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) && mods == Qt::NoModifier) return true;
  return e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut);
}

bool isMouse(QEvent::Type t) {
  return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
         t == QEvent::MouseButtonDblClick || t == QEvent::MouseMove;
}
}  // namespace

QString badDateText() { return QStringLiteral("Tarih hatalı girildi!"); }

DateBox::DateBox(QWidget* parent, const QDate& date) : QDateEdit(parent) {
  // No day outside the years the date reader takes is ever held, however it arrives (Qt's own
  // range begins in 1752).
  setDateRange(QDate(1900, 1, 1), QDate(2099, 12, 31));
  if (date.isValid()) setDate(date);
  setCalendarPopup(true);
  // An open calendar takes a day by the mouse or the arrow keys and Enter; typed digits never
  // become a day there.
  if (QCalendarWidget* calendar = calendarWidget()) calendar->setDateEditEnabled(false);
  setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  lineEdit()->installEventFilter(this);
  // A date the window sets while the box has the keyboard is selected as one arriving there is.
  connect(this, &QDateEdit::dateChanged, this, [this] {
    if (hasFocus() && !typing_) lineEdit()->selectAll();
  });
}

DateBox* DateBox::of(QWidget* w) {
  for (QWidget* p = w; p; p = p->parentWidget())
    if (auto* box = qobject_cast<DateBox*>(p)) return box;
  return nullptr;
}

bool DateBox::settle() {
  if (!typing_) return true;
  typing_ = false;
  const auto day = fmtx::readDate(lineEdit()->text());
  if (day && *day >= minimumDate() && *day <= maximumDate()) {
    setDate(*day);
    showDate();
    return true;
  }
  showDate();
  msg::show(window(), badDateText(), QStringLiteral("Hata"), msg::Icon::Critical);
  return false;
}

void DateBox::drop() {
  typing_ = false;
  showDate();
}

void DateBox::showDate() {
  setDate(date());
  if (lineEdit()->text() != fmtx::dateText(date())) {
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(fmtx::dateText(date()));
  }
  if (hasFocus()) lineEdit()->selectAll();
}

void DateBox::stepBy(int steps) {
  if (!settle()) return;
  setDate(std::clamp(date().addDays(steps), minimumDate(), maximumDate()));
  showDate();
}

QAbstractSpinBox::StepEnabled DateBox::stepEnabled() const {
  if (isReadOnly()) return StepNone;
  StepEnabled can = StepNone;
  if (typing_ || date() > minimumDate()) can |= StepDownEnabled;
  if (typing_ || date() < maximumDate()) can |= StepUpEnabled;
  return can;
}

QValidator::State DateBox::validate(QString& input, int& pos) const {
  // A typed text stands as typed until the reader reads it whole.
  if (typing_) return QValidator::Intermediate;
  return QDateEdit::validate(input, pos);
}

void DateBox::typeKey(QKeyEvent* e) {
  // The box's own sections never see the text: the editor takes the key quietly.
  typing_ = true;
  const QSignalBlocker quiet(lineEdit());
  static_cast<QObject*>(lineEdit())->event(e);
}

void DateBox::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      QDateEdit::keyPressEvent(e);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!settle()) {
        e->accept();
        return;
      }
      QDateEdit::keyPressEvent(e);
      if (hasFocus()) lineEdit()->selectAll();
      return;
    case Qt::Key_Escape:
      if (typing_) {
        drop();
        e->accept();
        return;
      }
      QDateEdit::keyPressEvent(e);
      return;
    default:
      if (typing_ || typesText(e)) {
        typeKey(e);
        return;
      }
      QDateEdit::keyPressEvent(e);
  }
}

void DateBox::focusInEvent(QFocusEvent* e) {
  // The keyboard may come back to a text not yet read (a press on a button took it to the window
  // frame for a moment): the text stays as typed, and the caret where it was.
  const QString typed = lineEdit()->text();
  const int caret = lineEdit()->cursorPosition();
  QDateEdit::focusInEvent(e);
  if (typing_ && lineEdit()->text() != typed) {
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(typed);
    lineEdit()->setCursorPosition(caret);
  }
  // A click places the caret as it lands; the text is selected again when the button comes up.
  selectOnRelease_ = e->reason() == Qt::MouseFocusReason;
  if (!typing_) lineEdit()->selectAll();
}

void DateBox::focusOutEvent(QFocusEvent* e) {
  if (typing_ && (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::MouseFocusReason)) {
    // A menu of the box's own keeps the typed text for when the keyboard comes back. A click
    // elsewhere takes the keyboard before the press arrives: the window reads the text as the
    // press comes (FormBase), so that a refusal stops the press; a press outside any window
    // leaves it to be read right after.
    const QSignalBlocker quiet(lineEdit());
    static_cast<QObject*>(lineEdit())->event(e);
    if (e->reason() == Qt::MouseFocusReason)
      QTimer::singleShot(0, this, [this] {
        if (!hasFocus()) settle();
      });
    return;
  }
  settle();
  QDateEdit::focusOutEvent(e);
}

void DateBox::mousePressEvent(QMouseEvent* e) {
  // The calendar button opens on the date the box holds: a typed text is read first.
  if (!settle()) {
    e->accept();
    return;
  }
  QDateEdit::mousePressEvent(e);
}

bool DateBox::eventFilter(QObject* watched, QEvent* e) {
  if (watched != lineEdit() || !isMouse(e->type())) return QDateEdit::eventFilter(watched, e);
  if (typing_) {
    // Within a typed text the mouse moves the caret and selects, as in any box.
    const QSignalBlocker quiet(lineEdit());
    static_cast<QObject*>(lineEdit())->event(e);
    return true;
  }
  if (e->type() == QEvent::MouseButtonRelease && selectOnRelease_) {
    selectOnRelease_ = false;
    static_cast<QObject*>(lineEdit())->event(e);
    if (!lineEdit()->hasSelectedText()) lineEdit()->selectAll();
    return true;
  }
  return QDateEdit::eventFilter(watched, e);
}

QDateEdit* dateBox(const QString& name, QWidget* parent, const QDate& date) {
  auto* d = new DateBox(parent, date);
  d->setObjectName(name);
  return d;
}
}  // namespace forms
