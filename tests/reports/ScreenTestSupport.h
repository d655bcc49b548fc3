#pragma once
// Shared arrangements of the report screens' tests: stand-ins for the windows a screen shows
// by name (correction windows, region picker) that record which were shown, and mouse and
// keyboard helpers.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include "PrintFixture.h"
#include "reports/ReportScreen.h"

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

class ScreenTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    // The windows of later folders: stand-ins record which one was shown.
    for (const char* name : {"Form113", "Form118", "Form111"})
      windows::registerFactory(QString::fromLatin1(name), [this, name]() -> QWidget* {
        shown_ << QString::fromLatin1(name);
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(name));
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
      });
  }
  void TearDown() override {
    windows::closeAll();
    pump();
    PrintTest::TearDown();
  }

  template <class T>
  static T* child(QWidget* w, const char* name) {
    auto* c = w->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static reports::ReportScreen* open(const char* name) {
    return qobject_cast<reports::ReportScreen*>(windows::show(QString::fromLatin1(name)));
  }
  // A field of every row the grid lists, as text.
  static QStringList listedTexts(reports::ReportScreen* s, int grid, const char* field) {
    QStringList out;
    reports::ListModel& rs = s->list(grid);
    for (int i = 0; i < rs.recordCount(); ++i) out << rs.value(i, QString::fromUtf8(field)).toString();
    return out;
  }

  QStringList shown_;
};
