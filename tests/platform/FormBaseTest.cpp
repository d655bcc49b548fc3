#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ShownWindow.h"
#include <memory>

#include "platform/FormBase.h"

namespace {

// A work window with one control of each kind that can hold the focus.
class KeyWindow : public FormBase {
 public:
  explicit KeyWindow(const QString& name = QStringLiteral("KeyWindow")) : FormBase(name) {
    auto* l = new QVBoxLayout(this);
    Text1 = add<QLineEdit>(l, "Text1");
    Text2 = add<QLineEdit>(l, "Text2");
    DataGrid1 = add<QTableView>(l, "DataGrid1");
    auto* model = new QStandardItemModel(3, 2, DataGrid1);
    DataGrid1->setModel(model);
    DataGrid1->setCurrentIndex(model->index(0, 0));
    Combo1 = add<QComboBox>(l, "Combo1");
    Combo1->addItems({"Peşin", "Kredi Kartı"});
    Combo2 = add<QComboBox>(l, "Combo2");
    Combo2->setEditable(true);
    Combo2->addItems({"Adet", "Kğ"});
    Spin1 = add<QSpinBox>(l, "Spin1");
    Text3 = add<QLineEdit>(l, "Text3");
  }

  QLineEdit* Text1;
  QLineEdit* Text2;
  QTableView* DataGrid1;
  QComboBox* Combo1;
  QComboBox* Combo2;
  QSpinBox* Spin1;
  QLineEdit* Text3;

 private:
  template <class T>
  T* add(QVBoxLayout* l, const char* name) {
    auto* w = new T(this);
    w->setObjectName(QString::fromLatin1(name));
    l->addWidget(w);
    return w;
  }
};

// The widget a key press really lands on when `w` has the focus (an editable combo box
// passes the focus to its own line edit).
QWidget* keyTarget(QWidget* w) { return w->focusProxy() ? w->focusProxy() : w; }

class FormBaseTest : public ShownWindowTest<KeyWindow> {
 protected:
  void focus(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(win_->focusWidget(), keyTarget(w)) << w->objectName().toStdString();
  }
};

TEST_F(FormBaseTest, FunctionKeyRunsItsActionOnceWhateverHasTheFocus) {
  int f2 = 0, f4 = 0, esc = 0;
  win_->onKey(Qt::Key_F2, [&] { ++f2; });
  win_->onKey(Qt::Key_F4, [&] { ++f4; });
  win_->onKey(Qt::Key_Escape, [&] { ++esc; });

  // F2 is also the grid's edit key and F4 the combo box's drop-down key: the window's action
  // runs instead, once.
  for (QWidget* w : std::initializer_list<QWidget*>{win_->Text1, win_->DataGrid1, win_->Combo1,
                                                    win_->Combo2, win_->Spin1}) {
    SCOPED_TRACE(w->objectName().toStdString());
    f2 = f4 = esc = 0;
    focus(w);
    QTest::keyClick(keyTarget(w), Qt::Key_F2);
    QTest::keyClick(keyTarget(w), Qt::Key_F4);
    QTest::keyClick(keyTarget(w), Qt::Key_Escape);
    EXPECT_EQ(f2, 1);
    EXPECT_EQ(f4, 1);
    EXPECT_EQ(esc, 1);
    for (auto* editor : win_->DataGrid1->viewport()->findChildren<QLineEdit*>())
      EXPECT_FALSE(editor->isVisible()) << "F2 opened a cell editor as well";
    EXPECT_FALSE(win_->Combo1->view()->isVisible()) << "F4 opened the drop-down as well";
  }
  // The window itself with the focus on no child.
  f2 = 0;
  QTest::keyClick(win_, Qt::Key_F2);
  EXPECT_EQ(f2, 1);
}

TEST_F(FormBaseTest, EscInAnOpenCellDropsTheTypedTextBeforeItsAction) {
  auto* model = static_cast<QStandardItemModel*>(win_->DataGrid1->model());
  model->setData(model->index(0, 0), "eski");
  QString seen;
  int esc = 0;
  win_->onKey(Qt::Key_Escape, [&] {
    ++esc;
    seen = model->index(0, 0).data().toString();
  });
  focus(win_->DataGrid1);
  win_->DataGrid1->edit(model->index(0, 0));
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, "yeni");
  QTest::keyClick(editor, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(esc, 1);
  EXPECT_EQ(seen, "eski");  // the action already sees the cell as it was
  EXPECT_EQ(model->index(0, 0).data().toString(), "eski");
  for (auto* e : win_->DataGrid1->viewport()->findChildren<QLineEdit*>())
    EXPECT_FALSE(e->isVisible()) << "the cell editor stayed open";
}

TEST_F(FormBaseTest, KeyWithoutAnActionReachesTheControl) {
  int f2 = 0;
  win_->onKey(Qt::Key_F2, [&] { ++f2; });
  focus(win_->Text1);
  QTest::keyClicks(win_->Text1, "abc");
  QTest::keyClick(win_->Text1, Qt::Key_F3);
  EXPECT_EQ(win_->Text1->text(), "abc");
  EXPECT_EQ(f2, 0);
  // A modified function key is not the plain key's action.
  QTest::keyClick(win_->Text1, Qt::Key_F2, Qt::ShiftModifier);
  EXPECT_EQ(f2, 0);
}

TEST_F(FormBaseTest, KeysOfAnotherWindowDoNotRunThisWindowsActions) {
  int mine = 0, theirs = 0;
  win_->onKey(Qt::Key_F9, [&] { ++mine; });
  auto other = std::unique_ptr<KeyWindow>(new KeyWindow(QStringLiteral("Other")));
  other->setAttribute(Qt::WA_DeleteOnClose, false);
  other->onKey(Qt::Key_F9, [&] { ++theirs; });
  other->show();
  QTest::keyClick(other->Text1, Qt::Key_F9);
  EXPECT_EQ(mine, 0);
  EXPECT_EQ(theirs, 1);
  QTest::keyClick(win_->Text1, Qt::Key_F9);
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(theirs, 1);
}

TEST_F(FormBaseTest, EnterMovesToTheNextField) {
  const std::pair<QWidget*, QWidget*> steps[] = {
      {win_->Text1, win_->Text2},
      {win_->Combo1, win_->Combo2},
      {win_->Combo2, win_->Spin1},
      {win_->Spin1, win_->Text3},
  };
  for (const auto& [from, to] : steps) {
    SCOPED_TRACE(from->objectName().toStdString());
    focus(from);
    QTest::keyClick(keyTarget(from), Qt::Key_Return);
    EXPECT_EQ(win_->focusWidget(), keyTarget(to));
  }
  // The keypad's Enter moves on as well.
  focus(win_->Text1);
  QTest::keyClick(win_->Text1, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(win_->focusWidget(), win_->Text2);
}

TEST_F(FormBaseTest, EnterActionRunsInsteadOfMovingOn) {
  int text2 = 0, combo2 = 0;
  win_->onEnter(win_->Text2, [&] { ++text2; });
  win_->onEnter(win_->Combo2, [&] { ++combo2; });

  focus(win_->Text2);
  QTest::keyClick(win_->Text2, Qt::Key_Return);
  EXPECT_EQ(text2, 1);
  EXPECT_EQ(win_->focusWidget(), win_->Text2);

  // The action of an editable combo box runs though the key lands on its inner line edit.
  focus(win_->Combo2);
  QTest::keyClick(keyTarget(win_->Combo2), Qt::Key_Return);
  EXPECT_EQ(combo2, 1);
  EXPECT_EQ(win_->focusWidget(), keyTarget(win_->Combo2));

  // Other boxes still move on.
  focus(win_->Text1);
  QTest::keyClick(win_->Text1, Qt::Key_Return);
  EXPECT_EQ(win_->focusWidget(), win_->Text2);
  EXPECT_EQ(text2, 1);
}

// The Enter walk ends on a window's save button; the next Enter presses it, as Space does.
// A check box is not pressed by Enter, and a disabled button stays unpressed.
TEST_F(FormBaseTest, EnterPressesTheFocusedButtonButNotACheckBox) {
  auto* save = new QPushButton(QStringLiteral("Kaydet"), win_);
  auto* box = new QCheckBox(QStringLiteral("Miktar Otomatik  (1)"), win_);
  win_->layout()->addWidget(save);
  win_->layout()->addWidget(box);
  save->show();
  box->show();
  int saved = 0;
  QObject::connect(save, &QPushButton::clicked, [&] { ++saved; });

  focus(save);
  QTest::keyClick(save, Qt::Key_Return);
  EXPECT_EQ(saved, 1);
  QTest::keyClick(save, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(saved, 2);

  save->setEnabled(false);
  QTest::keyClick(save, Qt::Key_Return);
  EXPECT_EQ(saved, 2);

  focus(box);
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_FALSE(box->isChecked());
}

// A scanner types digits and Enter into whatever has the focus: the Enter walk passes by date
// boxes, buttons, check boxes and lists to the next box that takes typed text, and stays where
// it is when no other box follows.
TEST_F(FormBaseTest, EnterWalkPassesByDatesButtonsAndListsToTheNextBox) {
  auto* l = win_->layout();
  auto* date = new QDateEdit(QDate(2026, 12, 17), win_);
  auto* save = new QPushButton(QStringLiteral("Kaydet"), win_);
  auto* tick = new QCheckBox(QStringLiteral("Miktar Otomatik  (1)"), win_);
  auto* last = new QLineEdit(win_);
  auto* hidden = new QLineEdit(win_);
  for (QWidget* w : {static_cast<QWidget*>(date), static_cast<QWidget*>(save), static_cast<QWidget*>(tick),
                     static_cast<QWidget*>(last), static_cast<QWidget*>(hidden)})
    l->addWidget(w);
  for (QWidget* w : {static_cast<QWidget*>(date), static_cast<QWidget*>(save), static_cast<QWidget*>(tick),
                     static_cast<QWidget*>(last)})
    w->show();
  hidden->hide();
  int saved = 0;
  QObject::connect(save, &QPushButton::clicked, [&] { ++saved; });

  // Text2 is followed by the list: the walk goes on to the first combo box.
  focus(win_->Text2);
  QTest::keyClick(win_->Text2, Qt::Key_Return);
  EXPECT_EQ(win_->focusWidget(), win_->Combo1);
  // Text3 is followed by the date box, the button and the check box: the walk goes to `last`.
  focus(win_->Text3);
  QTest::keyClick(win_->Text3, Qt::Key_Return);
  EXPECT_EQ(win_->focusWidget(), last);
  QTest::keyClicks(last, QStringLiteral("05"));
  QTest::keyClick(last, Qt::Key_Return);
  EXPECT_EQ(date->date(), QDate(2026, 12, 17));
  EXPECT_EQ(saved, 0);
  EXPECT_FALSE(tick->isChecked());
  // From the last box the walk goes round to the first box (the hidden one is passed by).
  EXPECT_EQ(win_->focusWidget(), win_->Text1);
  // Enter in a date box walks on the same way.
  focus(date);
  QTest::keyClick(date, Qt::Key_Return);
  EXPECT_EQ(win_->focusWidget(), last);

  // A window whose only box is the one with the focus keeps it there.
  KeyWindow lone(QStringLiteral("LoneWindow"));
  for (QWidget* w : lone.findChildren<QWidget*>())
    if (w != lone.Text1 && w->parentWidget() == &lone) w->setEnabled(false);
  lone.show();
  QApplication::setActiveWindow(&lone);
  lone.Text1->setFocus();
  QTest::keyClick(lone.Text1, Qt::Key_Return);
  EXPECT_EQ(lone.focusWidget(), lone.Text1);
}

TEST_F(FormBaseTest, EnterStaysWhenMovingIsSwitchedOff) {
  win_->setEnterMovesFocus(false);
  focus(win_->Text1);
  QTest::keyClick(win_->Text1, Qt::Key_Return);
  EXPECT_EQ(win_->focusWidget(), win_->Text1);
}

// Types text key by key; Turkish letters go as key events carrying their text, the way a
// Turkish keyboard delivers them.
void type(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 128)
      QTest::keyClick(w, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, w, static_cast<Qt::Key>(c.toUpper().unicode()),
                          QString(c), Qt::NoModifier);
  }
}

TEST(KeyFilterTest, BoxesKeepOnlyTheirCharacters) {
  struct Case {
    bool amount;
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {false, "12a3", "123"},     {false, "4,5", "45"},     {false, "x-y. 7", "7"},
      {true, "12,5", "12,5"},     {true, "1a,b2", "1,2"},   {true, "-3.4", "34"},
      {true, "ğüşİ9", "9"},        {false, "çÇ0ı", "0"},
  };
  for (const Case& c : cases) {
    QLineEdit box;
    c.amount ? keys::amountOnly(&box) : keys::digitsOnly(&box);
    type(&box, QString::fromUtf8(c.typed));
    EXPECT_EQ(box.text(), QString::fromUtf8(c.kept)) << c.typed;
  }
}

TEST(KeyFilterTest, EditingKeysStillWork) {
  QLineEdit box;
  keys::amountOnly(&box);
  QTest::keyClicks(&box, "123");
  QTest::keyClick(&box, Qt::Key_Backspace);
  QTest::keyClick(&box, Qt::Key_Home);
  QTest::keyClick(&box, Qt::Key_Delete);
  EXPECT_EQ(box.text(), "2");
}

}  // namespace
