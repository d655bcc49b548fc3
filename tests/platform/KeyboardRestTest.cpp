// The keyboard at rest, on a bare work window: it goes home whenever it would rest on nothing, or
// on a date, a button or a list it was not aimed at; after a choice in a combo box's list it walks
// on as Enter would; no button takes it by a click; no list moves on typed text; a box reached by
// Enter or by the window's own step has its text selected, a click places the caret.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "Keys.h"
#include "platform/FormBase.h"

namespace {

// A window as a document lays it out: a date first, then the barcode box and the other boxes, a
// kind box, a list and a button.
class RestWindow : public FormBase {
 public:
  explicit RestWindow(bool namedHome) : FormBase(QStringLiteral("RestWindow")) {
    auto* l = new QVBoxLayout(this);
    Date = add<QDateEdit>(l, "DTPicker1");
    Date->setDate(QDate(2026, 12, 17));
    Barcode = add<QLineEdit>(l, "Text1");
    Quantity = add<QLineEdit>(l, "Text3");
    Kind = add<QComboBox>(l, "Combo2");
    Kind->addItems({"Peşin", "Kredi Kartı"});
    List = add<QListWidget>(l, "List1");
    List->addItems({"10 Çay", "20 Şeker", "80 Un", "86 Makarna"});
    List->setCurrentRow(0);
    Save = add<QPushButton>(l, "Command1");
    Save->setText(QStringLiteral("Kaydet"));
    connect(Save, &QPushButton::clicked, this, [this] { ++saved; });
    if (namedHome) setHome(Barcode);
  }
  QDateEdit* Date;
  QLineEdit* Barcode;
  QLineEdit* Quantity;
  QComboBox* Kind;
  QListWidget* List;
  QPushButton* Save;
  int saved = 0;

 private:
  template <class T>
  T* add(QVBoxLayout* l, const char* name) {
    auto* w = new T(this);
    w->setObjectName(QString::fromLatin1(name));
    l->addWidget(w);
    return w;
  }
};

void pump() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

class KeyboardRestTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    win_ = new RestWindow(GetParam());
    win_->show();
    QApplication::setActiveWindow(win_);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win_));
    pump();
  }
  void TearDown() override {
    if (win_) win_->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QPointer<RestWindow> win_;
};

// The home box is the one named, or the first box that takes typed text and is not a date.
TEST_P(KeyboardRestTest, TheWindowOpensWithTheKeyboardAtHomeNotInTheDate) {
  EXPECT_EQ(win_->home(), win_->Barcode);
  EXPECT_EQ(QApplication::focusWidget(), win_->Barcode);
}

TEST_P(KeyboardRestTest, TheKeyboardLeftOnNothingGoesHome) {
  win_->Quantity->setFocus();
  pump();
  win_->Quantity->hide();  // the widget holding the keyboard goes (a cell editor deleted)
  pump();
  EXPECT_EQ(QApplication::focusWidget(), win_->Barcode);
  auto* gone = new QLineEdit(win_);
  win_->layout()->addWidget(gone);
  gone->show();
  gone->setFocus();
  pump();
  delete gone;
  pump();
  EXPECT_EQ(QApplication::focusWidget(), win_->Barcode);
}

// The window coming back to the front: a window with a named home (the till) gives the keyboard
// home from the date; any other comes forward unchanged, the keyboard where the user left it.
TEST_P(KeyboardRestTest, TheWindowComingBackToTheFrontGivesTheKeyboardHomeFromTheDate) {
  win_->Date->setFocus(Qt::MouseFocusReason);  // the user clicked into it
  pump();
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  pump();
  QApplication::setActiveWindow(win_);
  pump();
  if (!GetParam()) {
    EXPECT_TRUE(win_->Date->hasFocus()) << "unchanged";
    return;
  }
  EXPECT_EQ(QApplication::focusWidget(), win_->Barcode);
  QTest::keyClicks(QApplication::focusWidget(), "555");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(win_->Date->date(), QDate(2026, 12, 17));
}

// Tab into the date is aimed: the keyboard stays there.
TEST_P(KeyboardRestTest, TabIntoTheDateIsAimedAndStays) {
  win_->Barcode->setFocus();
  QTest::keyClick(win_->Barcode, Qt::Key_Backtab);
  pump();
  EXPECT_TRUE(win_->Date->hasFocus());
}

TEST_P(KeyboardRestTest, AClickedButtonTakesNoKeyboardAndTheNextEnterPressesNothing) {
  win_->Quantity->setFocus();
  pump();
  QTest::mouseClick(win_->Save, Qt::LeftButton);
  pump();
  EXPECT_EQ(win_->saved, 1);
  EXPECT_EQ(QApplication::focusWidget(), win_->Quantity);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(win_->saved, 1);
  EXPECT_EQ(win_->Save->focusPolicy(), Qt::TabFocus) << "Tab still reaches it";
}

TEST_P(KeyboardRestTest, TypedTextNeverMovesAListsCurrentRow) {
  QTest::mouseClick(win_->List->viewport(), Qt::LeftButton, {},
                    win_->List->visualItemRect(win_->List->item(0)).center());
  pump();
  ASSERT_TRUE(win_->List->hasFocus());
  QTest::keyClicks(win_->List, "8");
  pump();
  EXPECT_EQ(win_->List->currentRow(), 0) << "no type-ahead";
  // A person's key on a list is dropped there: it types into no box the user did not aim at.
  EXPECT_EQ(QApplication::focusWidget(), win_->List);
  EXPECT_EQ(win_->Barcode->text(), "");
}

// A scanner's keys come one by one, with the window's events run between them: the whole code
// reaches the window's scan entry, the barcode left there replaced, and the list stays as it was.
TEST_P(KeyboardRestTest, AScanAfterAClickOnAListKeepsEveryDigitAsTheKeysComeOneByOne) {
  if (!GetParam()) GTEST_SKIP() << "only a window with a scan entry takes the scan";
  win_->setScanEntry({win_->Barcode});
  win_->Barcode->setText(QStringLiteral("8690002"));
  QTest::mouseClick(win_->List->viewport(), Qt::LeftButton, {},
                    win_->List->visualItemRect(win_->List->item(0)).center());
  pump();
  testkeys::scan(QStringLiteral("8690001"));
  pump();
  EXPECT_EQ(win_->Barcode->text(), "8690001");
  EXPECT_EQ(win_->List->currentRow(), 0);
}

// A box reached by Enter or by the window's own step has its text selected: typing replaces it.
TEST_P(KeyboardRestTest, ABoxReachedByEnterOrTheWindowsStepHasItsTextSelected) {
  win_->Quantity->setText(QStringLiteral("18,00"));
  win_->Barcode->setFocus();
  QTest::keyClick(win_->Barcode, Qt::Key_Return);
  ASSERT_TRUE(win_->Quantity->hasFocus());
  QTest::keyClicks(win_->Quantity, "20");
  EXPECT_EQ(win_->Quantity->text(), "20");
  win_->Barcode->setFocus();
  win_->Quantity->setText(QStringLiteral("57,00"));
  win_->Quantity->setFocus();
  QTest::keyClicks(win_->Quantity, "60");
  EXPECT_EQ(win_->Quantity->text(), "60");
}

// A click places the caret where it lands, in the home box as in any box: a person goes on typing
// where they clicked. The keyboard coming home any other way selects the box's text.
TEST_P(KeyboardRestTest, AClickIntoTheHomeBoxPlacesTheCaret) {
  win_->Barcode->setText(QStringLiteral("8690001"));
  win_->Quantity->setFocus();
  pump();
  QTest::mouseClick(win_->Barcode, Qt::LeftButton, {}, QPoint(win_->Barcode->width() - 4, 5));
  pump();
  pump();
  QTest::keyClicks(QApplication::focusWidget(), "2");
  EXPECT_EQ(win_->Barcode->text(), "86900012");
  win_->Quantity->setFocus();
  win_->goHome();
  QTest::keyClicks(QApplication::focusWidget(), "5");
  EXPECT_EQ(win_->Barcode->text(), "5");
}

// A choice in a combo box's list, by the mouse: the keyboard walks on as Enter would, to the next
// box that takes typed text (here round past the list and the button to the barcode box).
TEST_P(KeyboardRestTest, AChoiceInAComboBoxListWalksOnAsEnterWould) {
  win_->Kind->setFocus(Qt::MouseFocusReason);
  win_->Kind->showPopup();
  pump();
  QAbstractItemView* popup = win_->Kind->view();
  ASSERT_TRUE(popup->isVisible());
  const QRect r = popup->visualRect(popup->model()->index(1, 0));
  QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, r.center());
  pump();
  EXPECT_EQ(win_->Kind->currentText(), "Kredi Kartı");
  EXPECT_EQ(QApplication::focusWidget(), win_->Barcode);
}

// A page of a tab widget coming up takes the keyboard along when it was in the page going away,
// to the first control of the new page that Tab reaches: a button there would be pressed by the
// scanner's Enter. Nobody aimed at it: the keyboard goes home.
TEST(KeyboardRestTabs, APageComingUpGivesTheKeyboardHomeNotToItsFirstButton) {
  FormBase win(QStringLiteral("TabWindow"));
  auto* l = new QVBoxLayout(&win);
  auto* barcode = new QLineEdit(&win);
  l->addWidget(barcode);
  auto* tabs = new QTabWidget(&win);
  l->addWidget(tabs);
  auto* first = new QWidget;
  auto* amount = new QLineEdit(first);
  (new QVBoxLayout(first))->addWidget(amount);
  auto* second = new QWidget;
  auto* list = new QPushButton(QStringLiteral("Satış Faturaları"), second);
  int pressed = 0;
  QObject::connect(list, &QPushButton::clicked, [&pressed] { ++pressed; });
  (new QVBoxLayout(second))->addWidget(list);
  tabs->addTab(first, QStringLiteral("Hesap"));
  tabs->addTab(second, QStringLiteral("Genel"));
  win.show();
  QApplication::setActiveWindow(&win);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
  amount->setFocus(Qt::MouseFocusReason);
  pump();
  QTabBar* bar = tabs->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  pump();
  ASSERT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(QApplication::focusWidget(), barcode);
  QTest::keyClicks(QApplication::focusWidget(), "333");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(pressed, 0);
  // The same while another window is in front: the keyboard the window gives back is home.
  tabs->setCurrentIndex(0);
  amount->setFocus(Qt::MouseFocusReason);
  pump();
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  pump();
  tabs->setCurrentIndex(1);
  pump();
  EXPECT_EQ(win.focusWidget(), barcode);
}

// A list window whose only typed box is its kind combo (a customer's purchases by kind): the combo
// is its home. After a choice in its list the keyboard stays in it with the choice whole and
// selected, so what is typed next replaces it as in any box; Enter changes nothing and presses
// no button.
TEST(KeyboardRestOnlyCombo, AChoiceInTheWindowsOnlyTypedComboKeepsTheKeyboardThere) {
  FormBase win(QStringLiteral("KindList"));
  auto* l = new QVBoxLayout(&win);
  auto* kind = new QComboBox(&win);
  kind->setEditable(true);
  kind->setInsertPolicy(QComboBox::NoInsert);
  kind->addItems({"Peşin", "Kredi Kartı", "Açık Hsp.", "Taksitli"});
  l->addWidget(kind);
  auto* list = new QListWidget(&win);
  list->addItems({"10", "20"});
  l->addWidget(list);
  auto* show = new QPushButton(QStringLiteral("Sorgula"), &win);
  int shown = 0;
  QObject::connect(show, &QPushButton::clicked, [&shown] { ++shown; });
  l->addWidget(show);
  win.show();
  QApplication::setActiveWindow(&win);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
  pump();
  EXPECT_EQ(win.home(), kind);
  QTest::mouseClick(kind, Qt::LeftButton, {}, QPoint(kind->width() - 8, kind->height() / 2));
  pump();
  if (!kind->view()->isVisible()) kind->showPopup();
  pump();
  QAbstractItemView* popup = kind->view();
  ASSERT_TRUE(popup->isVisible());
  popup->setCurrentIndex(popup->model()->index(3, 0));
  QTest::keyClick(popup, Qt::Key_Return);  // chosen as a click on the item chooses it
  pump();
  ASSERT_EQ(kind->currentText(), "Taksitli");
  ASSERT_TRUE(QApplication::focusWidget() == kind || QApplication::focusWidget() == kind->lineEdit());
  EXPECT_EQ(kind->lineEdit()->selectedText(), "Taksitli");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  pump();
  EXPECT_EQ(kind->currentText(), "Taksitli");
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(list->currentRow(), -1);
}

// Typed text reaching a combo box's open list does not pick an item by its first letters: the list
// closes, the kind stays, and the keys are dropped.
TEST_P(KeyboardRestTest, TypedTextInAnOpenComboListPicksNothing) {
  win_->Kind->setFocus(Qt::MouseFocusReason);
  win_->Kind->showPopup();
  pump();
  QAbstractItemView* popup = win_->Kind->view();
  ASSERT_TRUE(popup->isVisible());
  for (const char c : {'K', 'r'}) QTest::keyClick(QApplication::focusWidget(), c);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  pump();
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(win_->Kind->currentText(), "Peşin");
  EXPECT_EQ(win_->Barcode->text(), "");
}

// A window with no typed box (a day's cash, a report's query): the keyboard passed on to its button
// or date by nobody's aim goes to the window itself, where a scan and its Enter do nothing.
TEST(KeyboardRestNoBoxTest, TheKeyboardPassedOnToAButtonRestsOnTheWindowItself) {
  auto* win = new FormBase(QStringLiteral("NoBoxWindow"));
  auto* l = new QVBoxLayout(win);
  auto* date = new QDateEdit(QDate(2026, 12, 17), win);
  auto* query = new QPushButton(QStringLiteral("Sorgula"), win);
  l->addWidget(date);
  l->addWidget(query);
  int pressed = 0;
  QObject::connect(query, &QPushButton::clicked, win, [&pressed] { ++pressed; });
  win->show();
  QApplication::setActiveWindow(win);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
  pump();
  query->setFocus(Qt::TabFocusReason);  // passed on, as when the sub-window comes forward
  pump();
  EXPECT_NE(QApplication::focusWidget(), query);
  QTest::keyClicks(QApplication::focusWidget(), "555");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  pump();
  EXPECT_EQ(pressed, 0);
  EXPECT_EQ(date->date(), QDate(2026, 12, 17));
  delete win;
}

INSTANTIATE_TEST_SUITE_P(Home, KeyboardRestTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? std::string("Named") : std::string("First");
                         });

}  // namespace

// A click into a window that is not in front (a message box just answered, the window system slow
// to hand the window back) is still the user's aim: the window's coming to the front afterwards
// leaves the keyboard where the click put it.
TEST_P(KeyboardRestTest, AClickThatBringsTheWindowBackKeepsTheKeyboardWhereItClicked) {
  struct Case {
    const char* name;
    QWidget* (*target)(RestWindow*);
  };
  const Case cases[] = {
      {"date", [](RestWindow* w) -> QWidget* { return w->Date; }},
      {"list", [](RestWindow* w) -> QWidget* { return w->List; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    win_->Barcode->setFocus();
    pump();
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    pump();
    QWidget* target = c.target(win_);
    QWidget* pressed = target;
    if (auto* date = qobject_cast<QDateEdit*>(target)) pressed = date->findChild<QLineEdit*>();
    if (auto* view = qobject_cast<QAbstractItemView*>(target)) pressed = view->viewport();
    QTest::mouseClick(pressed, Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::setActiveWindow(win_);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), target);
  }
}
