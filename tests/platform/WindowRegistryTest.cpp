#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "platform/FormBase.h"
#include "platform/WindowRegistry.h"

namespace {

// A window whose construction is its loading step: the factory counts how often it ran.
class Loaded : public FormBase {
 public:
  explicit Loaded(const QString& name) : FormBase(name) { setWindowTitle(name); }
};

void flush() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class WindowRegistryTest : public ::testing::Test {
 protected:
  // Each test registers its own name, so factories left from other tests never interfere.
  QString registerCounting(windows::Placement p = windows::Placement::TopLevel) {
    const QString name = QStringLiteral("Reg%1").arg(++serial_);
    windows::registerFactory(name, [this, name] { ++loads_; return new Loaded(name); }, p);
    return name;
  }
  void TearDown() override {
    windows::closeAll();
    windows::setMdiArea(nullptr);
    flush();
  }
  int loads_ = 0;
  static inline int serial_ = 0;
};

TEST_F(WindowRegistryTest, ShowingTwiceBringsTheSameWindowForward) {
  const QString name = registerCounting();
  QWidget* first = windows::show(name);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->objectName(), name);
  first->hide();  // minimised or behind others: it comes back unchanged
  QWidget* second = windows::show(name);
  EXPECT_EQ(second, first);
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(loads_, 1);
}

TEST_F(WindowRegistryTest, FindNeverOpensAWindow) {
  const QString name = registerCounting();
  EXPECT_EQ(windows::find(name), nullptr);
  EXPECT_EQ(windows::findAs<Loaded>(name), nullptr);
  EXPECT_EQ(loads_, 0);
  QWidget* w = windows::show(name);
  EXPECT_EQ(windows::find(name), w);
  EXPECT_EQ(windows::findAs<Loaded>(name), w);
  EXPECT_EQ(windows::findAs<QMdiArea>(name), nullptr);
  EXPECT_EQ(loads_, 1);
  EXPECT_EQ(windows::show(QStringLiteral("NoSuchWindow")), nullptr);
}

TEST_F(WindowRegistryTest, ClosedWindowOpensAfreshAndIsNotFound) {
  const QString name = registerCounting();
  QPointer<QWidget> first = windows::show(name);
  first->close();
  flush();
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(windows::find(name), nullptr);
  QWidget* second = windows::show(name);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(loads_, 2);
  EXPECT_TRUE(second->isVisible());
}

// An answer handed to a window that the user closed a moment ago reopens it at once, before
// the event loop has had a chance to delete the closed one.
TEST_F(WindowRegistryTest, ReopeningRightAfterCloseGivesALiveWindow) {
  const QString name = registerCounting();
  QPointer<QWidget> first = windows::show(name);
  first->close();
  EXPECT_EQ(windows::find(name), nullptr);
  QPointer<QWidget> second = windows::show(name);
  flush();
  ASSERT_FALSE(second.isNull());
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(windows::find(name), second.data());
  EXPECT_EQ(loads_, 2);
}

// A window that refuses to close (a document with lines, say) stays the open window.
TEST_F(WindowRegistryTest, WindowThatRefusesToCloseStaysOpen) {
  struct Stubborn : Loaded {
    using Loaded::Loaded;
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
  };
  const QString name = QStringLiteral("Stubborn");
  int loads = 0;
  windows::registerFactory(name, [&] { ++loads; return new Stubborn(name); },
                           windows::Placement::TopLevel);
  QPointer<QWidget> w = windows::show(name);
  EXPECT_FALSE(w->close());
  flush();
  ASSERT_FALSE(w.isNull());
  EXPECT_EQ(windows::find(name), w.data());
  EXPECT_EQ(windows::show(name), w.data());
  EXPECT_EQ(loads, 1);
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  delete w.data();
}

TEST_F(WindowRegistryTest, FrameWindowsOpenOnceInsideTheFrame) {
  auto area = std::make_unique<QMdiArea>();
  area->show();
  windows::setMdiArea(area.get());
  const QString name = registerCounting(windows::Placement::Mdi);
  const QString outside = registerCounting(windows::Placement::TopLevel);

  QWidget* w = windows::show(name);
  windows::show(name);
  ASSERT_EQ(area->subWindowList().size(), 1);
  EXPECT_EQ(area->subWindowList().front()->widget(), w);
  EXPECT_EQ(area->subWindowList().front()->windowTitle(), name);
  EXPECT_EQ(loads_, 1);

  QWidget* top = windows::show(outside);
  EXPECT_TRUE(top->isWindow());
  EXPECT_EQ(area->subWindowList().size(), 1);

  // The user closes the frame of the window: the next show opens a new one in a new frame.
  area->subWindowList().front()->close();
  flush();
  EXPECT_EQ(windows::find(name), nullptr);
  EXPECT_TRUE(area->subWindowList().isEmpty());
  QWidget* again = windows::show(name);
  EXPECT_EQ(loads_, 3);
  ASSERT_EQ(area->subWindowList().size(), 1);
  EXPECT_EQ(area->subWindowList().front()->widget(), again);

  // Closing the frame and answering at once: a live window in a new frame.
  area->subWindowList().front()->close();
  QPointer<QWidget> now = windows::show(name);
  flush();
  ASSERT_FALSE(now.isNull());
  EXPECT_EQ(loads_, 4);
  ASSERT_EQ(area->subWindowList().size(), 1);
  EXPECT_EQ(area->subWindowList().front()->widget(), now.data());
  again = now;

  // Closing the window itself takes its frame away too.
  again->close();
  flush();
  EXPECT_TRUE(area->subWindowList().isEmpty());
}

// The declared frame: outer size in twips, the place, the buttons; applied when the window
// opens, never when it is only brought forward (the user may have moved it since).
TEST_F(WindowRegistryTest, DeclaredFrameIsAppliedWhenTheWindowOpens) {
  QWidget main;
  main.setGeometry(0, 0, 1280, 1024);
  auto* area = new QMdiArea(&main);
  area->setGeometry(106, 50, 1174, 974);  // beside the menu bar, under the button bar
  main.show();
  windows::setMdiArea(area);
  using windows::Frame;
  struct Case {
    Frame frame;
    QRect expected;
    bool maximise;
  };
  const Case cases[] = {
      {Frame::topLeft(13680, 10245), {0, 0, 912, 683}, true},
      // Left = (19200 - 3000 - 1590) / 2 = 7305 twips, Top = (15360 - 2340 - 750) / 2 = 6135.
      {Frame::dialog(3000, 2340).noMaximise(), {487, 409, 200, 156}, false},
      {Frame::atPoint(3000, 2520, 8385, 1935), {200, 168, 559, 129}, true},
  };
  for (const Case& c : cases) {
    const QString name = QStringLiteral("Reg%1").arg(++serial_);
    windows::registerFactory(name, [name] { return new Loaded(name); }, c.frame);
    QWidget* w = windows::show(name);
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    flush();
    EXPECT_EQ(sub->geometry(), c.expected) << name.toStdString();
    EXPECT_EQ(windows::frameRect(w), c.expected);
    EXPECT_EQ(bool(sub->windowFlags() & Qt::WindowMaximizeButtonHint), c.maximise);
    sub->move(5, 5);
    windows::show(name);
    EXPECT_EQ(sub->pos(), QPoint(5, 5)) << "brought forward, not placed again";
  }
  // A window shown outside the frame keeps the place declared for it, counted from the frame.
  const QString outside = QStringLiteral("Reg%1").arg(++serial_);
  windows::registerFactory(outside, [outside] { return new Loaded(outside); },
                           windows::Placement::TopLevel, Frame::dialog(3000, 2340));
  QWidget* top = windows::show(outside);
  EXPECT_EQ(top->frameGeometry(),
            QRect(area->viewport()->mapToGlobal(QPoint(487, 409)), QSize(200, 156)));
  delete area;
}

TEST_F(WindowRegistryTest, CloseAllClosesEveryOpenWindow) {
  const QString a = registerCounting(), b = registerCounting();
  QPointer<QWidget> wa = windows::show(a), wb = windows::show(b);
  windows::closeAll();
  flush();
  EXPECT_TRUE(wa.isNull());
  EXPECT_TRUE(wb.isNull());
  EXPECT_EQ(windows::find(a), nullptr);
}

// Windows opened over a modal dialog: each one that closes gives the keyboard back to the window
// it was opened from; the dialog has it again only when the last window it owns has closed.
TEST_F(WindowRegistryTest, AWindowOverADialogGivesTheKeysBackToItsOpener) {
  // The window system moves the front in its own time; the user is slower still.
  const auto front = [](QWidget* w) {
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 2000);
  };
  QWidget dialog;
  dialog.setObjectName(QStringLiteral("Dlg%1").arg(++serial_));
  dialog.setWindowModality(Qt::ApplicationModal);
  windows::track(&dialog);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(front(&dialog));
  ASSERT_EQ(QApplication::activeModalWidget(), &dialog);

  const QString a = registerCounting(windows::Placement::Mdi), b = registerCounting(windows::Placement::Mdi),
                c = registerCounting(windows::Placement::Mdi);
  QPointer<QWidget> wa = windows::show(a);
  ASSERT_TRUE(front(wa));
  QPointer<QWidget> wb = windows::show(b);  // opened from a
  ASSERT_TRUE(front(wb));
  QPointer<QWidget> wc = windows::show(c);  // opened from b
  ASSERT_TRUE(front(wc));
  for (QWidget* w : {wa.data(), wb.data(), wc.data()}) EXPECT_EQ(w->parentWidget(), &dialog);

  wc->close();
  EXPECT_TRUE(front(wb)) << "back to the window that opened it";
  // The user goes to a and closes it while b, opened from it, is still open: b has the keys.
  wa->activateWindow();
  ASSERT_TRUE(front(wa));
  wa->close();
  EXPECT_TRUE(front(wb)) << "the dialog still owns an open window";
  wb->close();
  EXPECT_TRUE(front(&dialog)) << "the last window it owns has closed";
  dialog.close();
}

}  // namespace
