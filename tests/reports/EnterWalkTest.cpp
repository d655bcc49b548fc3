// A till is worked with a barcode scanner, which types digits and Enter into whatever has the
// focus. From every box of every window a user can open: Enter, then a scan ("05" and Enter).
// Whatever Enter did, the scan changes no date box and presses no button unseen (a button
// pressed while it holds the focus), and types into no list.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <memory>

#include "EveryWindow.h"

namespace {

using everywindow::controls;
using everywindow::usable;

// The boxes of a window that take typed text (a date box is a date, not a box to scan into).
QList<QWidget*> boxesOf(QWidget* window) {
  QList<QWidget*> out;
  for (QWidget* c : controls<QWidget>(window)) {
    if (!usable(c) || !(c->focusPolicy() & Qt::TabFocus)) continue;
    QWidget* p = c->parentWidget();
    if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p)) continue;  // the box's own editor
    if (qobject_cast<QDateTimeEdit*>(c)) continue;
    if (auto* combo = qobject_cast<QComboBox*>(c); combo && combo->isEditable()) {
      out << combo->lineEdit();
      continue;
    }
    if (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractSpinBox*>(c))
      out << c;
  }
  return out;
}

QString nameOf(const QWidget* w) {
  if (!w) return QStringLiteral("(none)");
  const QWidget* named = w;
  while (named && named->objectName().isEmpty()) named = named->parentWidget();
  QString n = named ? named->objectName() : QStringLiteral("?");
  if (named != w) n += QLatin1Char('/') + QString::fromLatin1(w->metaObject()->className());
  return n;
}

// What a scan did while it was watched: the date boxes whose date changed and the buttons pressed
// while they held the focus.
class ScanWatch {
 public:
  ScanWatch() : context_(std::make_unique<QObject>()) {
    for (QWidget* w : QApplication::allWidgets()) {
      if (auto* d = qobject_cast<QDateTimeEdit*>(w)) dates_.push_back({d, d->dateTime()});
      if (auto* b = qobject_cast<QAbstractButton*>(w))
        QObject::connect(b, &QAbstractButton::pressed, context_.get(), [this, b] {
          if (b->hasFocus()) pressed_ << nameOf(b);
        });
    }
  }
  QStringList faults() const {
    QStringList out;
    for (const auto& [box, before] : dates_)
      if (box && box->dateTime() != before) out << QStringLiteral("date box %1 changed").arg(nameOf(box));
    for (const QString& b : pressed_) out << QStringLiteral("button %1 pressed").arg(b);
    return out;
  }

 private:
  std::unique_ptr<QObject> context_;
  std::vector<std::pair<QPointer<QDateTimeEdit>, QDateTime>> dates_;
  QStringList pressed_;
};

class EnterWalkTest : public EveryWindowTest {
 protected:
  // The windows open now: the one under test, with the document a dialog serves.
  static QList<QWidget*> openWindows() {
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) out << w;
    if (QMdiArea* area = windows::mdiArea())
      for (QMdiSubWindow* s : area->subWindowList()) out << s;
    return out;
  }
  // Closes what the keys opened since `before`.
  void closeNew(const QList<QWidget*>& before) {
    for (QWidget* w : openWindows())
      if (!before.contains(w)) w->close();
    pump();
  }
};

TEST_F(EnterWalkTest, EnterThenAScanChangesNoDateAndPressesNoButtonInAnyWindow) {
  const QStringList names = everywindow::names();
  ASSERT_GT(names.size(), 100);
  int windowsTried = 0, boxesTried = 0;
  QStringList faults;
  for (const QString& name : names) {
    QPointer<QWidget> w = everywindow::open(name);
    if (!w) continue;
    ++windowsTried;
    QList<QWidget*> before = openWindows();
    const int count = boxesOf(w).size();
    for (int i = 0; i < count; ++i) {
      if (!w) {
        closeWorkWindows();
        w = everywindow::open(name);
        if (!w) break;
        before = openWindows();
      }
      QWidget* box = boxesOf(w).value(i);
      if (!box) continue;
      const QString from = nameOf(box);
      QApplication::setActiveWindow(box->window());
      box->setFocus(Qt::OtherFocusReason);
      pump();
      if (!box->hasFocus()) continue;  // a window that keeps the focus elsewhere
      ++boxesTried;
      QTest::keyClick(box, Qt::Key_Return);
      pump();
      QPointer<QWidget> landed = QApplication::focusWidget();
      if (!landed) {
        closeNew(before);
        continue;
      }
      const QString on = nameOf(landed);
      ScanWatch watch;
      bool intoList = false;
      for (QWidget* p = landed; p; p = p->parentWidget()) intoList = intoList || qobject_cast<QAbstractItemView*>(p);
      QTest::keyClicks(landed, QStringLiteral("05"));
      if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, Qt::Key_Return);
      pump();
      QStringList found = watch.faults();
      if (intoList) found << QStringLiteral("the scan went into a list");
      for (const QString& f : found) faults << QStringLiteral("%1 %2 -> %3: %4").arg(name, from, on, f);
      closeNew(before);
    }
    closeWorkWindows();
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
  EXPECT_GT(windowsTried, 100);
  EXPECT_GT(boxesTried, 300);
}

}  // namespace
