#pragma once
// How a test types. A person's keys are ordinary QTest keys: QTest stamps them 0, as the window
// system never does, and the program takes a key stamped 0 for a person's. A scanner's keys are a
// burst: each key event stamped a few milliseconds after the one before, then Enter, sent to the
// widget holding the keyboard at that moment, as the window system delivers a keyboard-wedge
// scanner's keys.
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

namespace testkeys {

// The clock the bursts are stamped by. Each burst starts well after the previous one ended, so two
// scans never read as one and a person's key after a scan is never part of it.
inline ulong& stampClock() {
  static ulong t = 100000;
  return t;
}
inline ulong nextPause() { return stampClock() += 1000; }

// The widget a key sent now reaches: the one holding the keyboard, else the active window.
inline QWidget* keyboardHolder() {
  if (QWidget* w = QApplication::focusWidget()) return w;
  return QApplication::activeWindow();
}

// One key event stamped `stamp`, to whatever holds the keyboard now (or `to`).
inline void stampedEvent(QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text, ulong stamp,
                         QWidget* to = nullptr) {
  QWidget* target = to ? to : keyboardHolder();
  if (!target) return;
  QKeyEvent e(type, key, mods, text);
  e.setTimestamp(stamp);
  QSpontaneKeyEvent::setSpontaneous(&e);
  QCoreApplication::instance()->notify(target, &e);
}

// One key press and release stamped `stamp`, to whatever holds the keyboard now (or `to`).
inline void stampedKey(int key, const QString& text, ulong stamp, QWidget* to = nullptr) {
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) stampedEvent(type, key, Qt::NoModifier, text, stamp, to);
}

// The Qt key code of a character a scanner types (codes of ASCII letters are their capitals).
inline int keyOf(QChar c) {
  return c.isLetter() && c.unicode() < 128 ? c.toUpper().unicode() : c.unicode();
}

// One character as a keyboard-wedge scanner types it: a capital is Shift held around its key, each
// event a millisecond after the one before. `stamp` moves on past the last event.
inline void scannerKey(QChar c, ulong& stamp, QWidget* to = nullptr) {
  const bool shifted = c.isUpper();
  if (shifted) stampedEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, {}, stamp++, to);
  const Qt::KeyboardModifiers mods = shifted ? Qt::ShiftModifier : Qt::NoModifier;
  stampedEvent(QEvent::KeyPress, keyOf(c), mods, QString(c), stamp, to);
  stampedEvent(QEvent::KeyRelease, keyOf(c), mods, QString(c), stamp, to);
  if (shifted) stampedEvent(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, {}, ++stamp, to);
}

// A person typing `text`: each key to whatever holds the keyboard at that moment (a grid's cell
// opened by the first key takes the others), or to the focus of the window `in`.
inline void typeHere(const QString& text, QWidget* in = nullptr) {
  for (const QChar c : text) {
    QWidget* at = in ? (in->focusWidget() ? in->focusWidget() : in) : keyboardHolder();
    if (!at) return;
    QTest::keyClick(at, c.toLatin1());
  }
}

// A scanner reading `code`: its characters and Enter, `gapMs` apart (a wedge scanner sends a key every
// few ms), events handled between the keys as they would be between real ones. With `to` the keys
// go to that widget instead of the one holding the keyboard.
inline void scan(const QString& code, int gapMs = 4, QWidget* to = nullptr, bool withEnter = true) {
  ulong t = nextPause();
  for (QChar c : code) {
    scannerKey(c, t, to);
    t += gapMs;
    QCoreApplication::processEvents();
  }
  if (withEnter) stampedKey(Qt::Key_Return, QStringLiteral("\r"), t, to);
  stampClock() = t;
  QCoreApplication::processEvents();
}

// A person typing over the current cell of a grid: the first key opens the cell and replaces what
// it showed, the others follow in the cell. The cell's editor, or null when no cell opened.
inline QWidget* typeOverCell(QAbstractItemView* grid, const QString& text) {
  if (text.isEmpty()) return nullptr;
  const QChar first = text.at(0);
  QTest::sendKeyEvent(QTest::Click, grid, static_cast<Qt::Key>(keyOf(first)), QString(first), Qt::NoModifier);
  QWidget* editor = QApplication::focusWidget();
  if (!editor || editor == grid || !grid->isAncestorOf(editor)) return nullptr;
  for (const QChar c : text.mid(1))
    QTest::sendKeyEvent(QTest::Click, editor, static_cast<Qt::Key>(keyOf(c)), QString(c), Qt::NoModifier);
  return editor;
}

// A double click as a mouse makes it: press, release, then a second press that the window system
// follows with the double click, and its release.
inline void doubleClick(QWidget* on, QPoint at) {
  QTest::mousePress(on, Qt::LeftButton, {}, at);
  QTest::mouseRelease(on, Qt::LeftButton, {}, at);
  QTest::mousePress(on, Qt::LeftButton, {}, at);
  QTest::mouseDClick(on, Qt::LeftButton, {}, at);
  QTest::mouseRelease(on, Qt::LeftButton, {}, at);
}

}  // namespace testkeys
