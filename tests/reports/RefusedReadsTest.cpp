// Whatever the database refuses to read, the program goes on: every window, opened and then
// left without the tables and views it reads, takes each of its actions (buttons, keys, typing
// into its boxes, another day in its date boxes, a click in its lists) and answers only with
// the program's own sentences; and whenever a refusal was logged, the user has read its cause.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

#include "EveryWindow.h"
#include "data/Schema.h"
#include "data/Session.h"
#include "documents/DocumentWindow.h"
#include "payments/Windows.h"
#include "platform/WindowRegistry.h"
#include "reports/ReportDefinition.h"
#include "reports/Windows.h"

namespace {

using everywindow::controls;
using everywindow::usable;

// One thing a user can do in a window, found again by its place among the window's controls.
struct Action {
  enum Kind { Button, Key, Type, Day, ListClick, Choice } kind;
  int index = 0;  // the control among those of its kind; the key for Key
};

class RefusedReads : public EveryWindowTest {
 protected:
  void SetUp() override {
    EveryWindowTest::SetUp();
    if (HasFatalFailure()) return;
    whole_ = keepCopy(QStringLiteral("whole.db"));
  }

  // Every view, and unless only the views go, every table: whatever a window reads is gone.
  static void dropEverything(bool viewsOnly = false) {
    ASSERT_TRUE(db::transaction([viewsOnly] {
      for (const QString& v : schema::viewNames())
        db::exec(QStringLiteral("DROP VIEW IF EXISTS ") + v);
      if (viewsOnly) return;
      QStringList tables;
      QSqlQuery q = db::exec(QStringLiteral(
          "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
      while (q.next()) tables << q.value(0).toString();
      q.finish();
      for (const QString& t : tables) db::exec(QStringLiteral("DROP TABLE IF EXISTS ") + t);
    }));
  }

  // When the window meets the loss: before it opens (only the views, or everything), or once
  // it is open (everything).
  struct Round {
    const char* what;
    bool viewsOnly;
    bool dropAfter;
    bool printWindows;  // their opening without views is the report refusal test's
  };
  static constexpr Round kRounds[] = {
      {"every table and view gone once it is open", false, true, true},
      {"opened without its views", true, false, false},
      {"opened without tables or views", false, false, true},
  };

  // Opens the window (a dialog from its document) for the round.
  QWidget* openBare(const QString& name, const Round& round) {
    restoreCopy(whole_);
    if (HasFatalFailure()) return nullptr;
    if (!round.dropAfter) dropEverything(round.viewsOnly);
    QPointer<QWidget> w = everywindow::open(name);
    if (round.dropAfter) dropEverything();
    return w;
  }

  static QList<Action> actionsOf(QWidget* w) {
    QList<Action> all;
    const auto add = [&all](Action::Kind kind, int n) {
      for (int i = 0; i < n; ++i) all << Action{kind, i};
    };
    add(Action::Button, controls<QAbstractButton>(w).size());
    for (int key = Qt::Key_F2; key <= Qt::Key_F12; ++key) all << Action{Action::Key, key};
    add(Action::Type, controls<QLineEdit>(w).size());
    add(Action::Day, controls<QDateEdit>(w).size());
    add(Action::ListClick, controls<QTableView>(w).size());
    add(Action::Choice, controls<QComboBox>(w).size());
    return all;
  }

  // Takes the action as a user would, through the window system's events.
  static void take(QWidget* w, const Action& a) {
    switch (a.kind) {
      case Action::Button:
        if (auto* b = controls<QAbstractButton>(w).value(a.index); b && usable(b))
          QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        break;
      case Action::Key: {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == w->window() ? focus : w, Qt::Key(a.index));
        break;
      }
      case Action::Type:
        if (auto* b = controls<QLineEdit>(w).value(a.index); b && usable(b) && !b->isReadOnly()) {
          QTest::keyClicks(b, QStringLiteral("a1"));
          if (b) QTest::keyClick(b, Qt::Key_Return);
        }
        break;
      case Action::Day:
        if (auto* d = controls<QDateEdit>(w).value(a.index); d && usable(d))
          QTest::keyClick(d, Qt::Key_Up);
        break;
      case Action::ListClick:
        if (auto* v = controls<QTableView>(w).value(a.index);
            v && usable(v) && v->model() && v->model()->rowCount() > 0) {
          const QRect cell = v->visualRect(v->model()->index(0, 0));
          QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cell.center());
          if (v) QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, cell.center());
        }
        break;
      case Action::Choice:
        if (auto* c = controls<QComboBox>(w).value(a.index); c && usable(c))
          QTest::keyClick(c, Qt::Key_Down);
        break;
    }
  }

  // A refusal logged since `lines` was read: its cause is in one of the messages since `from`.
  bool causeShown(size_t from) const {
    for (size_t i = from; i < msgs_->calls().size(); ++i)
      for (const C c : {C::DiskFull, C::Busy, C::ReadOnly, C::Io, C::Corrupt, C::Other})
        if (msgs_->calls()[i].text.contains(db::sentence(c))) return true;
    return false;
  }
  static qint64 logSize() { return QFileInfo(db::logPath()).size(); }

  using C = DbError::Cause;
  QString whole_;  // the database before anything was taken away
};

TEST_F(RefusedReads, EveryWindowGoesOnAndTellsTheCauseWhenItsTablesAndViewsAreGone) {
  const QStringList names = everywindow::names();
  ASSERT_GT(names.size(), 100);
  int taken = 0, opened = 0;
  QStringList printWindows;
  for (const QString& definition : report::available())
    if (const auto def = report::load(definition)) printWindows << def->window;
  for (const Round& round : kRounds) {
    SCOPED_TRACE(round.what);
    for (const QString& name : names) {
      if (!round.printWindows && printWindows.contains(name)) continue;
      SCOPED_TRACE(name.toStdString());
      QPointer<QWidget> w = openBare(name, round);
      if (HasFatalFailure()) return;
      if (!w) continue;  // it could not open without its tables; it said why when it tried
      ++opened;
      for (const Action& a : actionsOf(w)) {
        if (!w) {
          // An action closed the window: open it again for the next one.
          closeWorkWindows();
          w = openBare(name, round);
          if (HasFatalFailure()) return;
          if (!w) break;
        }
        const size_t before = msgs_->calls().size();
        const qint64 logged = logSize();
        take(w, a);
        pump();
        pump();  // a refusal met while painting is told once the painting is done
        ++taken;
        if (logSize() != logged)
          EXPECT_TRUE(causeShown(before))
              << "a refused statement without its cause shown; action " << a.kind << "/"
              << a.index << "; last log line " << lastLogLine().toStdString();
      }
      EXPECT_TRUE(main_->isVisible()) << "the program goes on";
      closeWorkWindows();
    }
  }
  EXPECT_GT(opened, 150);
  EXPECT_GT(taken, 2000);
}

}  // namespace
