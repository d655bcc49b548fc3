// Every window stands where and as large as it is declared, inside a main window of
// 1280 x 1024: its frame's outer size in twips at its place (the top-left corner of the work
// area, or centred by the dialog rule), the buttons it names, and nothing of its content
// outside it.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <functional>

#include "MainWindowFixture.h"
#include "platform/ActiveRegister.h"
#include "documents/DocumentWindow.h"

namespace {

constexpr int kMainWidth = 1280;
constexpr int kMainHeight = 1024;

// The dialog rule worked out here on its own: Left = (screen - width - 1590) / 2 and
// Top = (screen - height - 750) / 2, in twips, for a screen the size of the main window.
QPoint dialogRule(int widthTw, int heightTw) {
  return {(kMainWidth * 15 - widthTw - 1590) / 2 / 15,
          (kMainHeight * 15 - heightTw - 750) / 2 / 15};
}

// With DENVO_SCREENSHOTS naming a folder, the screen as the window left it is saved there,
// to be looked at (run under a real display server for the window system's own drawing).
void saveScreen(const QString& name) {
  const QString folder = qEnvironmentVariable("DENVO_SCREENSHOTS");
  if (folder.isEmpty()) return;
  QTest::qWait(100);
  if (QScreen* s = QGuiApplication::primaryScreen())
    s->grabWindow(0).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The first visible control that does not lie wholly inside its parent, as text; empty if none.
QString controlOutside(QWidget* top) {
  for (QWidget* c : top->findChildren<QWidget*>()) {
    if (c->isWindow() || !c->isVisibleTo(top) || c->size().isEmpty()) continue;
    const QWidget* parent = c->parentWidget();
    if (parent->rect().contains(c->geometry())) continue;
    return QStringLiteral("%1 (%2) at %3,%4 %5x%6 in %7 (%8x%9)")
        .arg(c->objectName(), QString::fromLatin1(c->metaObject()->className()))
        .arg(c->x())
        .arg(c->y())
        .arg(c->width())
        .arg(c->height())
        .arg(parent->objectName())
        .arg(parent->width())
        .arg(parent->height());
  }
  return {};
}

class WindowPlacesTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    if (HasFatalFailure()) return;
    main_->setWindowState(Qt::WindowNoState);
    main_->setGeometry(0, 0, kMainWidth, kMainHeight);
    QApplication::setActiveWindow(main_);
    pump();
  }

  // The outer rectangle of the window's frame, in the work area's coordinates.
  QRect placeOf(QWidget* w) const {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) return sub->geometry();
    return w->frameGeometry().translated(-main_->mdiArea->viewport()->mapToGlobal(QPoint(0, 0)));
  }
  static QWidget* frameOf(QWidget* w) {
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    return sub ? static_cast<QWidget*>(sub) : w;
  }

  QWidget* openDialog(const char* document, const char* dialog) {
    auto* doc = dynamic_cast<DocumentWindow*>(windows::show(QString::fromLatin1(document)));
    if (!doc || !payments::openDialog(doc, QString::fromLatin1(dialog))) return nullptr;
    return windows::find(QString::fromLatin1(dialog));
  }

};

struct Case {
  const char* name;
  int widthTw, heightTw;
  bool topLeft;        // else centred by the dialog rule
  bool maximiseButton;
  const char* document;  // the sale window a payment dialog serves
};

TEST_F(WindowPlacesTest, FramesHaveTheirSizeAndPlaceAndHoldTheirControls) {
  const Case cases[] = {
      {"Form3", 13680, 10245, true, true, nullptr},
      {"Form12", 13650, 10425, true, true, nullptr},
      {"Form13", 3000, 2340, false, false, nullptr},
      {"Form120", 6810, 3960, false, true, nullptr},
      {"Form61", 4530, 4650, false, false, "Form3"},
      {"Form71", 4005, 3585, false, false, "Form12"},
      {"Form63", 10035, 7290, false, false, "Form3"},
      {"Form64", 8505, 8805, false, false, "Form3"},
      {"Form72", 2475, 4185, false, false, "Form12"},
      {"Form70", 10080, 6030, false, false, "Form3"},
      {"Form73", 10065, 4500, false, false, "Form12"},
      // The other windows that declare their frame.
      {"Form114", 2415, 1695, false, false, nullptr},
      {"Form31", 11610, 10065, true, true, nullptr},
      {"Form74", 13800, 9840, true, true, nullptr},
      {"Form65", 12840, 9510, false, false, nullptr},
      {"Form75", 9015, 5910, false, false, nullptr},
      {"Form117", 8790, 7935, false, false, nullptr},
      {"Form116", 8790, 7935, false, false, nullptr},
      {"Form67", 8655, 7950, false, false, nullptr},
      {"Form66", 4965, 6870, false, false, nullptr},
      {"Form111", 6705, 7920, false, false, nullptr},
      {"Form112", 3675, 2145, false, false, nullptr},
      {"Form17", 10295, 9240, false, false, nullptr},
      {"Form18", 7890, 8865, false, false, nullptr},
      {"Form20", 8610, 8880, false, false, nullptr},
      {"Form99", 14610, 6960, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* w = c.document ? openDialog(c.document, c.name)
                            : windows::show(QString::fromLatin1(c.name));
    ASSERT_NE(w, nullptr);
    pump();
    const QRect r = placeOf(w);
    const QPoint at = c.topLeft ? QPoint(0, 0) : dialogRule(c.widthTw, c.heightTw);
    EXPECT_NEAR(r.width(), c.widthTw / 15, 2);
    EXPECT_NEAR(r.height(), c.heightTw / 15, 2);
    EXPECT_NEAR(r.x(), at.x(), 2);
    EXPECT_NEAR(r.y(), at.y(), 2);
    EXPECT_EQ(bool(frameOf(w)->windowFlags() & Qt::WindowMaximizeButtonHint), c.maximiseButton);
    // The content fits: the window did not grow past its frame, its layout is not squeezed
    // below what its controls need, and nothing sticks out.
    EXPECT_TRUE(frameOf(w)->rect().contains(w->geometry()) || w == frameOf(w));
    EXPECT_GE(w->width(), w->minimumSizeHint().width());
    EXPECT_GE(w->height(), w->minimumSizeHint().height());
    EXPECT_EQ(controlOutside(w), QString());
    saveScreen(QString::fromLatin1(c.name));
    closeWorkWindows();
  }
}

TEST_F(WindowPlacesTest, SaleWindowsBothStandAtTheCornerWhicheverOpensFirst) {
  const QStringList orders[] = {{"Form3", "Form12"}, {"Form12", "Form3"}};
  const QHash<QString, QSize> sizes{{"Form3", QSize(912, 683)}, {"Form12", QSize(910, 695)}};
  for (const QStringList& order : orders) {
    SCOPED_TRACE(order.join(' ').toStdString());
    for (const QString& name : order) ASSERT_NE(windows::show(name), nullptr);
    pump();
    for (const QString& name : order) {
      const QRect r = placeOf(windows::find(name));
      EXPECT_EQ(r, QRect(QPoint(0, 0), sizes.value(name))) << name.toStdString();
    }
    closeWorkWindows();
  }
}

}  // namespace
