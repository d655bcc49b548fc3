#pragma once
// Mouse and keyboard helpers for the report screens' tests.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

namespace screentest {

// Clicks an option button on its round mark (its middle may lie beyond the caption).
inline void clickOption(QWidget* option) {
  QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(6, option->height() / 2));
}

// Types text key by key, Turkish letters included (QTest::keyClicks knows only ASCII).
inline void type(QWidget* box, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &release);
  }
}

}  // namespace screentest
