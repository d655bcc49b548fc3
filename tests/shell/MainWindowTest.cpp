#include <QCloseEvent>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "ShellFixture.h"
#include "data/Session.h"
#include "platform/ActiveRegister.h"
#include "platform/FormBase.h"
#include "platform/PictureButton.h"
#include "platform/Targets.h"
#include "platform/WindowRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/Menu.h"

namespace {
// A work window that takes a number from the sale counter and registers itself when it
// loads, as a document window does.
class CountingWindow : public FormBase, public ProductTarget {
 public:
  // Both side effects belong to construction: the counter moves by one and the register takes this
  // name. A window that is merely brought forward causes neither.
  explicit CountingWindow(const QString& name) : FormBase(name) {
    setWindowTitle(name);
    number = db::nextCounter(QStringLiteral("satışno"), QStringLiteral("satışkodu"));
    ActiveRegister::aktifform = name;
    onKey(Qt::Key_Escape, [this] { close(); });
  }
  // The product is ignored. The base class is there so that a lookup for a ProductTarget has a
  // type to match while this window is open.
  void productChosen(int) override {}
  qint64 number = 0;
};

// A window that refuses to close, like a cash sale that holds lines.
class StubbornWindow : public FormBase {
 public:
  StubbornWindow() : FormBase(QStringLiteral("Form14")) {}
  // Static because the registry builds the window and tests hold no typed pointer to it. The value
  // outlives a test, so whoever clears it must set it again.
  static inline bool refuse = true;

 protected:
  // Qt delivers a close event already accepted, so doing nothing lets the window close, while
  // ignore() makes close() return false.
  void closeEvent(QCloseEvent* e) override {
    if (refuse) e->ignore();
  }
};

void registerTestWindows() {
  // Each lambda holds its own QString copy of the name, since it runs long after the loop has
  // ended.
  for (const char* name : {"Form3", "Form12", "Form29", "Form31"})
    windows::registerFactory(QString::fromUtf8(name),
                             [n = QString::fromUtf8(name)] { return new CountingWindow(n); });
  windows::registerFactory(QStringLiteral("Form14"), [] { return new StubbornWindow; });
  // Placed outside the main window's frame, so the closing test also covers a window that is no
  // child of the MDI area.
  windows::registerFactory(
      QStringLiteral("Form54"), [] { return new CountingWindow(QStringLiteral("Form54")); },
      windows::Placement::TopLevel);
}

// Lists main buttons before sub buttons, each in menu order. Expected lists must follow that
// order, as in Picture2, Picture32.
QStringList pressedButtons(MDIForm1* m) {
  QStringList out;
  for (const auto& b : menu::mainButtons())
    if (m->button(b.name)->showsPressedPicture()) out << b.name;
  for (const auto& b : menu::subButtons())
    if (m->button(b.name)->showsPressedPicture()) out << b.name;
  return out;
}

// Joins the names without a separator: two panels showing at once would give a text like
// "Frame3Frame4", which equals no single panel name, and no panel gives an empty text. isVisibleTo
// leaves out whether the main window itself is on screen.
QString visiblePanel(MDIForm1* m) {
  QString shown;
  for (const QString& p : menu::panels())
    if (m->panel(p)->isVisibleTo(m)) shown += p;
  return shown;
}

// Reads the counter that CountingWindow advances. Tests compare differences, so the starting value
// does not matter.
qint64 saleCounter() { return db::counter(QStringLiteral("satışno"), QStringLiteral("satışkodu")); }
}  // namespace

class MainWindowTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    registerTestWindows();
  }
};

TEST_F(MainWindowTest, HasTheEightMainAndTwentySixSubButtons) {
  openMain(1);
  EXPECT_EQ(menu::mainButtons().size(), 8u);
  EXPECT_EQ(menu::subButtons().size(), 26u);
  EXPECT_EQ(menu::subResetOrder().size(), 26u);
  for (const auto& b : menu::subButtons()) {
    ASSERT_NE(main_->button(b.name), nullptr) << b.name;
    // The parent matters because hiding a panel hides its children; a button placed elsewhere
    // would stay visible with the wrong panel.
    EXPECT_EQ(main_->button(b.name)->parentWidget(), main_->panel(b.panel)) << b.name;
  }
  EXPECT_TRUE(pressedButtons(main_).isEmpty());
}

// Every button's caption reads whole on the drawn picture, also in the pressed (bold) look.
TEST_F(MainWindowTest, EveryButtonCaptionReadsWholeNormalAndPressed) {
  openMain(1);
  for (PictureButton* b : main_->findChildren<PictureButton*>()) {
    if (b->text().isEmpty()) continue;
    EXPECT_EQ(b->shownCaption(false), b->text()) << b->objectName().toStdString();
    EXPECT_EQ(b->shownCaption(true), b->text()) << b->objectName().toStdString();
  }
}

TEST_F(MainWindowTest, LeftBarHiddenUntilTheFirstPanelOpens) {
  openMain(1);
  EXPECT_FALSE(main_->Picture8->isVisibleTo(main_));
  press("Picture36");  // about box: no left bar
  press("Picture35");  // user editor: no left bar
  EXPECT_FALSE(main_->Picture8->isVisibleTo(main_));
  EXPECT_EQ(main_->Label1->text(), QStringLiteral("Tarih:"));
  press("Picture2");
  EXPECT_TRUE(main_->Picture8->isVisibleTo(main_));
  EXPECT_EQ(visiblePanel(main_), QStringLiteral("Frame4"));
  EXPECT_TRUE(main_->Frame7->isVisibleTo(main_));
  // The expected text comes from the session, so this also shows that openMain loaded the user row
  // before the panel opened.
  EXPECT_EQ(main_->Label4->text(), session::user().value("adsoyad").toString());
}

TEST_F(MainWindowTest, EachPanelButtonShowsItsOwnPanelOnly) {
  openMain(1);
  for (const auto& b : menu::mainButtons()) {
    // A main button without a panel opens a window instead and leaves the visible panel alone, so
    // it has no panel name to compare.
    if (!b.panel) continue;
    press(b.name);
    EXPECT_EQ(visiblePanel(main_), QString::fromUtf8(b.panel)) << b.name;
    // The list holds one name, which proves that the button pressed in the previous pass was
    // released.
    EXPECT_EQ(pressedButtons(main_), QStringList{b.name});
  }
}

TEST_F(MainWindowTest, RefusedRightShowsTheMessageAndChangesNothing) {
  // The right is stored as 0, an explicit No; a Null would be granted.
  const qint64 id = addUser("kasiyer", "1", {{"satis", 0}});
  openMain(id);
  press("Picture4");
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Yetkili Değilsiniz!"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Engelleme"));
  EXPECT_EQ(msgs_->last().icon, msg::Icon::Information);
  EXPECT_FALSE(main_->Picture8->isVisibleTo(main_));
  EXPECT_TRUE(pressedButtons(main_).isEmpty());

  // With a panel open, the refusal leaves panel and pictures as they were.
  press("Picture2");
  press("Picture32");
  press("Picture4");
  EXPECT_EQ(visiblePanel(main_), QStringLiteral("Frame4"));
  EXPECT_EQ(pressedButtons(main_), (QStringList{"Picture2", "Picture32"}));
}

// Same button as in the refusal test, but satis is Null here instead of 0, and that alone turns
// the answer round.
TEST_F(MainWindowTest, EmptyRightGrantsThePanel) {
  const qint64 id = addUser("kasiyer", "1");  // every right Null
  openMain(id);
  press("Picture4");
  EXPECT_TRUE(msgs_->empty());
  EXPECT_EQ(visiblePanel(main_), QStringLiteral("Frame3"));
}

TEST_F(MainWindowTest, UserEditorAndAboutLeaveTheOpenPanelButResetItsPicture) {
  openMain(1);
  for (const char* name : {"Picture35", "Picture36"}) {
    press("Picture2");
    press("Picture33");
    press(name);
    EXPECT_EQ(visiblePanel(main_), QStringLiteral("Frame4")) << name;
    // Both Picture2 and its sub button Picture33 are released, although their panel Frame4 is
    // still showing.
    EXPECT_EQ(pressedButtons(main_), QStringList{name});
  }
  auto* editor = windows::find(QStringLiteral("Form65"));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->windowTitle(), QStringLiteral("Yetki Düzenleme"));
  // A widget placed in an MDI area has a QMdiSubWindow as its parent; for a window outside the
  // frame this cast gives null.
  auto* frame = qobject_cast<QMdiSubWindow*>(editor->parentWidget());
  ASSERT_NE(frame, nullptr);  // inside the main window's frame, without a maximise button
  EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_GE(frame->width(), editor->width());
  QWidget* about = windows::find(QStringLiteral("Form119"));
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->windowTitle(), QStringLiteral("Hakkımızda"));
  EXPECT_TRUE(about->isWindow());  // outside the main window's frame
  EXPECT_TRUE(about->findChild<QLabel*>("Picture1")->accessibleName().contains("Denvo Ticari V2.3"));
}

TEST_F(MainWindowTest, UserEditorButtonTestsItsRight) {
  const qint64 id = addUser("kasiyer", "1", {{"yetkiler", 0}});
  openMain(id);
  press("Picture35");
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Yetkili Değilsiniz!"));
  // The right is tested before the window is built, so no editor is left behind hidden.
  EXPECT_EQ(windows::find(QStringLiteral("Form65")), nullptr);
  EXPECT_TRUE(pressedButtons(main_).isEmpty());
}

TEST_F(MainWindowTest, SubButtonBringsAnOpenWindowForwardWithoutLoadingItAgain) {
  struct Case {
    const char *panel, *button, *window;
  };
  openMain(1);
  const qint64 before = saleCounter();
  // "hide, show" and "show" alike.
  for (const Case& c : {Case{"Picture4", "Picture10", "Form3"}, Case{"Picture7", "Picture21", "Form12"}}) {
    press(c.panel);
    press(c.button);
    auto* w = windows::findAs<CountingWindow>(c.window);
    ASSERT_NE(w, nullptr) << c.button;
    // A new window could be allocated at the old address, so the pointer alone proves little; an
    // unchanged number shows it is the same load.
    const qint64 number = w->number;
    press("Picture2");
    press("Picture32");  // another window comes to the front
    // In the first pass this reads Form31, which has just loaded. In the second pass Form31 is
    // already open and writes nothing, so the register still reads Form12.
    const QString registered = ActiveRegister::aktifform;
    press(c.panel);
    press(c.button);
    EXPECT_EQ(windows::findAs<CountingWindow>(c.window), w) << c.button;
    EXPECT_EQ(w->number, number);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(main_->mdiArea->activeSubWindow(), w->parentWidget()) << c.button;
    // Bringing a window forward does not write the register again.
    EXPECT_EQ(ActiveRegister::aktifform, registered);
  }
  EXPECT_EQ(saleCounter(), before + 3);  // Form3, Form12 and Form31 loaded once each

  // A closed window opens afresh.
  windows::find(QStringLiteral("Form3"))->close();
  // Closing only posts the deletion. Delivering it here makes sure the next press finds no old
  // window to bring forward.
  pump();
  press("Picture4");
  press("Picture10");
  EXPECT_EQ(saleCounter(), before + 4);
}

// Picture31 on one panel and Picture19 on another lead to one window, so the second press must
// find the first one's window and add no frame.
TEST_F(MainWindowTest, BothReportButtonsBringUpTheSameWindow) {
  openMain(1);
  press("Picture6");
  press("Picture31");
  QWidget* first = windows::find(QStringLiteral("Form29"));
  ASSERT_NE(first, nullptr);
  press("Picture9");
  press("Picture19");
  EXPECT_EQ(windows::find(QStringLiteral("Form29")), first);
  EXPECT_EQ(main_->mdiArea->subWindowList().size(), 1);
}

TEST_F(MainWindowTest, SubButtonOfAWindowNotBuiltYetOnlyChangesPictures) {
  openMain(1);
  press("Picture5");
  press("Picture25");
  EXPECT_EQ(pressedButtons(main_), (QStringList{"Picture5", "Picture25"}));
  EXPECT_TRUE(main_->mdiArea->subWindowList().isEmpty());
  EXPECT_TRUE(msgs_->empty());
}

TEST_F(MainWindowTest, RefusedReturnButtonKeepsThePreviousSubButtonPressed) {
  const qint64 id = addUser("kasiyer", "1", {{"iade", 0}});
  openMain(id);
  press("Picture4");
  press("Picture10");
  press("Picture12");
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Yetkili Değilsiniz!"));
  // The right is checked before any picture changes; otherwise Picture10 would already have been
  // released when the refusal came.
  EXPECT_EQ(pressedButtons(main_), (QStringList{"Picture4", "Picture10"}));
  EXPECT_EQ(windows::find(QStringLiteral("Form14")), nullptr);
}

TEST_F(MainWindowTest, AnswerForAClosedWindowIsDroppedNotReopened) {
  openMain(1);
  press("Picture4");
  press("Picture10");
  ASSERT_EQ(ActiveRegister::aktifform, QStringLiteral("Form3"));
  windows::find(QStringLiteral("Form3"))->close();
  pump();
  const qint64 counter = saleCounter();
  // The lookup must only search. Had it built Form3 again, the constructor would have moved the
  // counter and the last check would fail.
  EXPECT_EQ(windows::findAs<ProductTarget>(ActiveRegister::aktifform), nullptr);
  EXPECT_EQ(windows::find(QStringLiteral("Form3")), nullptr);
  EXPECT_EQ(saleCounter(), counter);
}

TEST_F(MainWindowTest, ClosingTheMainWindowClosesEveryWindow) {
  openMain(1);
  press("Picture4");
  press("Picture10");
  QPointer<QWidget> work = windows::find(QStringLiteral("Form3"));
  QPointer<QWidget> print = windows::show(QStringLiteral("Form54"));
  press("Picture36");
  QPointer<QWidget> about = windows::find(QStringLiteral("Form119"));
  // main_ dangles once the window is deleted, so the test watches guarded pointers, which turn
  // null by themselves.
  QPointer<MDIForm1> main = main_;
  ASSERT_TRUE(work && print && about);
  EXPECT_TRUE(main_->close());
  pump();
  EXPECT_TRUE(main.isNull());
  EXPECT_TRUE(work.isNull());
  // A window outside the frame is not owned by the main window, so being hidden is enough; the
  // work window inside must be destroyed.
  EXPECT_TRUE(print.isNull() || !print->isVisible());
  EXPECT_TRUE(about.isNull() || !about->isVisible());
}

TEST_F(MainWindowTest, AWorkWindowThatRefusesToCloseKeepsTheMainWindowOpen) {
  openMain(1);
  press("Picture4");
  press("Picture12");
  ASSERT_NE(windows::find(QStringLiteral("Form14")), nullptr);
  EXPECT_FALSE(main_->close());
  pump();
  // Looked up again after pending deletions have run, and asserted, because the next line uses
  // main_ and would crash on a deleted window.
  ASSERT_NE(windows::find(QStringLiteral("MDIForm1")), nullptr);
  EXPECT_TRUE(main_->isVisible());
  StubbornWindow::refuse = false;
  EXPECT_TRUE(main_->close());
  // A failed EXPECT does not leave the test, so this reset runs in either case and later tests get
  // a refusing window again.
  StubbornWindow::refuse = true;
}

TEST_F(MainWindowTest, ClockShowsDateAndTimeEverySecond) {
  openMain(1);
  EXPECT_EQ(main_->Label1->text(), QStringLiteral("Tarih:"));
  EXPECT_EQ(main_->Label2->text(), QStringLiteral("Saat:"));
  // The starting text goes at the first tick. The limit of 2500 ms leaves room for two one-second
  // ticks.
  QTRY_VERIFY_WITH_TIMEOUT(main_->Label2->text() != QStringLiteral("Saat:"), 2500);
  EXPECT_EQ(main_->Label1->text(), QDate::currentDate().toString("dd.MM.yyyy"));
  EXPECT_TRUE(QTime::fromString(main_->Label2->text(), "HH:mm:ss").isValid());
}

TEST_F(MainWindowTest, PicturesComeFromFilesWhenPresent) {
  QImage normal(40, 30, QImage::Format_RGB32), pressed(40, 30, QImage::Format_RGB32);
  normal.fill(Qt::green);
  pressed.fill(Qt::red);
  // The files must exist before openMain builds the buttons. The digit picks the look: 1 is
  // normal, 2 is pressed. Picture4 gets no file and so keeps its drawn picture.
  ASSERT_TRUE(normal.save(dir_->filePath("stok1.jpg"), "JPG"));
  ASSERT_TRUE(pressed.save(dir_->filePath("stok2.jpg"), "JPG"));
  openMain(1);
  EXPECT_TRUE(button("Picture2")->pictureFromFile());
  EXPECT_FALSE(button("Picture4")->pictureFromFile());
  press("Picture2");
  EXPECT_TRUE(button("Picture2")->pictureFromFile());
  EXPECT_TRUE(button("Picture2")->showsPressedPicture());
}
