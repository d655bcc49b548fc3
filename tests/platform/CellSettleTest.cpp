// A value typed into a grid cell is settled before anything else happens in its window: Enter,
// a function key, a button, a click on another line hand it to the rule first (and stop when the
// rule refuses it); Esc and the window closing drop it unsaved.
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include "Keys.h"
#include "ShownWindow.h"

#include "platform/EditableGrid.h"
#include "platform/FormBase.h"
#include "platform/GridRoles.h"
#include "platform/Msg.h"

namespace {

// A window with one editable grid over three amounts, a box after it and a button. Its rule takes
// a whole number above 0 and refuses anything else with a message; 100 or more pays the line off,
// and it leaves the list.
class GridWindow : public FormBase {
 public:
  GridWindow() : FormBase(QStringLiteral("GridWindow")) {
    auto* l = new QVBoxLayout(this);
    source = new QStandardItemModel(3, 2, this);
    for (int r = 0; r < 3; ++r) source->setData(source->index(r, 0), QString::number(r + 1));
    DataGrid1 = new EditableGrid(QStringLiteral("DataGrid1"), this);
    DataGrid1->setSource(source, {0});
    l->addWidget(DataGrid1);
    Text9 = new QLineEdit(QStringLiteral("0"), this);
    Text9->setObjectName(QStringLiteral("Text9"));
    l->addWidget(Text9);
    Command1 = new QPushButton(QStringLiteral("Öde (F4)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    l->addWidget(Command1);
    connect(DataGrid1, &EditableGrid::cellEdited, this,
            [this](int row, int column, const QString& text, bool& refused) {
              ++ruleRuns;
              bool ok = false;
              const int v = text.toInt(&ok);
              if (!ok || v <= 0) {
                msg::critical(this, QStringLiteral("Tutar hatalı girildi!"), QStringLiteral("Hata"));
                refused = true;
                return;
              }
              // The rule reads its list again, as the windows do.
              if (v >= 100) source->removeRow(row);
              else source->setData(source->index(row, column), text);
              if (resorts) source->sort(0);
              if (afterRule) afterRule();
              DataGrid1->setSource(source, {0});
            });
    connect(DataGrid1, &EditableGrid::deleting, this, [this](int, bool&) { ++deletes; });
    connect(DataGrid1, &EditableGrid::gridClicked, this, [this](int row) { clicked.append(row); });
    connect(Command1, &QPushButton::clicked, this, [this] { act(); });
    onKey(Qt::Key_F4, [this] { act(); });
    onKey(Qt::Key_F12, [this] { act(); });
    onKey(Qt::Key_F3, [this] { act(); });
    onKey(Qt::Key_Escape, [this] { act(); });
  }
  QString value(int row) const { return source->index(row, 0).data().toString(); }
  // Each line says which record it shows, as the program's record sets do.
  void giveKeys() {
    for (int r = 0; r < source->rowCount(); ++r) source->setData(source->index(r, 0), 100 + r, grid::RecordKeyRole);
  }
  void act() {
    ++actions;
    seen = value(0);
  }

  QStandardItemModel* source;
  EditableGrid* DataGrid1;
  QLineEdit* Text9;
  QPushButton* Command1;
  // The record a line shows, by its key.
  QVariant keyOf(int row) const { return source->index(row, 0).data(grid::RecordKeyRole); }
  int rowOf(int key) const {
    for (int r = 0; r < source->rowCount(); ++r)
      if (keyOf(r).toInt() == key) return r;
    return -1;
  }

  int ruleRuns = 0, actions = 0, deletes = 0;
  QString seen;
  bool resorts = false;              // the rule sorts its list by amount after writing
  std::function<void()> afterRule;   // what else changes in the list when the rule runs
  QList<int> clicked;                // rows the window was told were clicked
};

class CellSettleTest : public ShownWindowTest<GridWindow> {
 public:
  // Types `text` over the first line's amount, as a user does: the first key opens the cell.
  QLineEdit* type(const QString& text, int row = 0) {
    EditableGrid* g = win_->DataGrid1;
    g->setFocus();
    g->setCurrentIndex(g->model()->index(row, 0));
    return qobject_cast<QLineEdit*>(testkeys::typeOverCell(g, text));
  }
  void clickLine(int row) {
    EditableGrid* g = win_->DataGrid1;
    const QRect r = g->visualRect(g->model()->index(row, 0));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
  }
};

TEST_F(CellSettleTest, EnterStoresTheCellAndKeepsTheFocusInTheGrid) {
  ASSERT_NE(type("5"), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(win_->value(0), "5");
  EXPECT_EQ(win_->ruleRuns, 1);
  EXPECT_EQ(QApplication::focusWidget(), win_->DataGrid1);
  EXPECT_EQ(win_->DataGrid1->currentRow(), 0);
  // A person's next digit types over the same cell again; the box after the grid keeps its "0".
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
  EXPECT_EQ(win_->Text9->text(), "0");
  EXPECT_EQ(win_->value(0), "5");
  EXPECT_NE(win_->DataGrid1->openEditor(), nullptr) << "the key opens the cell";
  QCoreApplication::processEvents();
  EXPECT_EQ(win_->ruleRuns, 1);
}

TEST_F(CellSettleTest, EnterOnARefusedValueShowsWhyAndStaysInTheGrid) {
  ASSERT_NE(type("0"), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(script_.lastText(), "Tutar hatalı girildi!");
  EXPECT_EQ(win_->value(0), "1");
  EXPECT_EQ(QApplication::focusWidget(), win_->DataGrid1);
}

// Every way the window acts while a cell holds typed text: the text reaches the rule first and
// the action sees it stored; a refused text stops the action.
TEST_F(CellSettleTest, EveryActionSettlesTheOpenCellFirst) {
  struct Case {
    const char* name;
    std::function<void(CellSettleTest&)> act;
  };
  const Case cases[] = {
      {"F4", [](CellSettleTest&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4); }},
      {"F12", [](CellSettleTest&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12); }},
      {"F3", [](CellSettleTest&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3); }},
      {"button", [](CellSettleTest& t) { QTest::mouseClick(t.win_->Command1, Qt::LeftButton); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool good : {true, false}) {
      win_->actions = 0;
      win_->source->setData(win_->source->index(0, 0), "1");
      script_.clear();
      ASSERT_NE(type(good ? "5" : "0"), nullptr);
      c.act(*this);
      QCoreApplication::processEvents();
      if (good) {
        EXPECT_EQ(win_->actions, 1);
        EXPECT_EQ(win_->seen, "5");  // the action saw the typed value stored
        EXPECT_TRUE(script_.empty());
      } else {
        EXPECT_EQ(win_->actions, 0);  // refused: the message, and nothing else
        EXPECT_EQ(script_.lastText(), "Tutar hatalı girildi!");
        EXPECT_EQ(win_->value(0), "1");
      }
      EXPECT_EQ(win_->DataGrid1->openEditor(), nullptr);
    }
  }
}

TEST_F(CellSettleTest, AClickOnAnotherLineStoresTheCellFirstOrStaysWhenRefused) {
  ASSERT_NE(type("0"), nullptr);
  clickLine(2);
  EXPECT_EQ(script_.lastText(), "Tutar hatalı girildi!");
  EXPECT_EQ(win_->DataGrid1->currentRow(), 0);  // the click went no further
  EXPECT_EQ(win_->value(0), "1");

  script_.clear();
  ASSERT_NE(type("8"), nullptr);
  clickLine(2);
  QCoreApplication::processEvents();
  EXPECT_TRUE(script_.empty());
  EXPECT_EQ(win_->value(0), "8");
  EXPECT_EQ(win_->value(2), "3");
  EXPECT_EQ(win_->DataGrid1->currentRow(), 2);
  EXPECT_EQ(win_->ruleRuns, 2);
}

TEST_F(CellSettleTest, EscDropsTheCellBeforeTheWindowsEsc) {
  ASSERT_NE(type("5"), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(win_->actions, 1);
  EXPECT_EQ(win_->seen, "1");
  EXPECT_EQ(win_->value(0), "1");
  EXPECT_EQ(win_->ruleRuns, 0);
}

TEST_F(CellSettleTest, ClosingTheWindowDropsTheTypedCell) {
  QStandardItemModel* source = win_->source;
  source->setParent(nullptr);  // outlives the window
  std::unique_ptr<QStandardItemModel> owner(source);
  int runs = 0;
  QObject::connect(win_->DataGrid1, &EditableGrid::cellEdited, [&] { ++runs; });
  ASSERT_NE(type("50"), nullptr);
  win_->close();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(source->index(0, 0).data().toString(), "1");
}

// The focus leaving a typed cell (a press that moves it, the title bar's close box) confirms
// nothing: the cell stays open for the step that follows to settle or drop it.
TEST_F(CellSettleTest, TheFocusLeavingACellConfirmsNothing) {
  ASSERT_NE(type("9"), nullptr);
  win_->Text9->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(win_->ruleRuns, 0);
  EXPECT_NE(win_->DataGrid1->openEditor(), nullptr);
  // A button pressed next settles it first.
  QTest::mouseClick(win_->Command1, Qt::LeftButton);
  EXPECT_EQ(win_->seen, "9");

  ASSERT_NE(type("4"), nullptr);
  win_->Text9->setFocus();
  QCoreApplication::processEvents();
  QStandardItemModel* source = win_->source;
  source->setParent(nullptr);  // outlives the window
  std::unique_ptr<QStandardItemModel> owner(source);
  win_->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(source->index(0, 0).data().toString(), "9");
}

TEST_F(CellSettleTest, ACellOpenedButNotTypedIntoHandsNothingOn) {
  EditableGrid* g = win_->DataGrid1;
  g->setFocus();
  g->edit(g->model()->index(0, 0));
  ASSERT_NE(g->openEditor(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
  QCoreApplication::processEvents();
  EXPECT_EQ(win_->actions, 1);
  EXPECT_EQ(win_->ruleRuns, 0);
}

// A value the cell has already handed to the grid (its editor closed by the focus leaving it)
// reaches the rule before the press that moved the focus does.
TEST_F(CellSettleTest, AValueWaitingForTheRuleIsHandedOnBeforeAClick) {
  EditableGrid* g = win_->DataGrid1;
  g->model()->setData(g->model()->index(0, 0), "6");
  EXPECT_EQ(win_->ruleRuns, 0);
  QTest::mouseClick(win_->Command1, Qt::LeftButton);
  EXPECT_EQ(win_->seen, "6");
  QCoreApplication::processEvents();
  EXPECT_EQ(win_->ruleRuns, 1);
}

// The Esc answer of each shape of question, from the test script and from the real box: every
// question is answered Cancel, never No (a No may go on with the step that asked).
TEST(QuestionEscTest, EscOnAnyQuestionMeansStay) {
  const std::pair<msg::Buttons, msg::Answer> cases[] = {
      {msg::Buttons::YesNoEscCancels, msg::Answer::Cancel},
      {msg::Buttons::YesNo, msg::Answer::Cancel},
      {msg::Buttons::YesNoCancel, msg::Answer::Cancel},
      {msg::Buttons::Ok, msg::Answer::Ok},
  };
  for (const auto& [buttons, answer] : cases) {
    {
      msg::Script script;
      script.escapeNext();
      EXPECT_EQ(msg::show(nullptr, "Değişiklikleri Kaydetmek İstermisiniz!", "Uyarı", msg::Icon::None, buttons),
                answer);
    }
    // The real box: Esc lands on it once it shows.
    QTimer::singleShot(0, [] {
      if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(msg::show(nullptr, "Değişiklikleri Kaydetmek İstermisiniz!", "Uyarı", msg::Icon::None, buttons),
              answer);
  }
}

}  // namespace

// A line whose record stays in the list keeps its cell current and selected after Enter; one the
// rule took out of the list leaves no line current or selected: the line that moved up into its
// place was never picked, and Delete then acts on nothing.
TEST_F(CellSettleTest, EnterKeepsTheCellOnlyWhileItsLineShowsTheSameRecord) {
  win_->giveKeys();
  EditableGrid* g = win_->DataGrid1;
  ASSERT_NE(type("5", 1), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(win_->value(1), "5");
  EXPECT_EQ(g->currentIndex(), g->model()->index(1, 0));
  EXPECT_EQ(g->selectionModel()->selectedRows().size(), 1);
  EXPECT_TRUE(g->selectionModel()->isRowSelected(1));

  ASSERT_NE(type("150", 0), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(win_->source->rowCount(), 2) << "the line was paid off";
  EXPECT_EQ(QApplication::focusWidget(), g);
  EXPECT_FALSE(g->currentIndex().isValid());
  EXPECT_FALSE(g->selectionModel()->hasSelection());
  QTest::keyClick(g, Qt::Key_Delete);
  EXPECT_EQ(win_->deletes, 0);
  // A line the user picks is deleted as before.
  g->selectRow(1);
  QTest::keyClick(g, Qt::Key_Delete);
  EXPECT_EQ(win_->deletes, 1);
}

// The grid getting the focus back (a message box closing, the window coming to the front, Tab) is
// no pick: with no current line it makes none current, and the window hears of no line.
TEST_F(CellSettleTest, TheFocusComingBackPicksNoLine) {
  win_->giveKeys();
  EditableGrid* g = win_->DataGrid1;
  QList<int> reported;
  QObject::connect(g, &EditableGrid::rowSelected, g, [&](int row) { reported << row; });
  ASSERT_NE(type("150", 0), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(win_->source->rowCount(), 2) << "the line was paid off";
  ASSERT_FALSE(g->currentIndex().isValid());
  reported.clear();
  for (Qt::FocusReason why : {Qt::ActiveWindowFocusReason, Qt::TabFocusReason, Qt::OtherFocusReason}) {
    win_->Text9->setFocus();
    g->setFocus(why);
    EXPECT_EQ(QApplication::focusWidget(), g);
    EXPECT_FALSE(g->currentIndex().isValid()) << "focus reason " << int(why);
    EXPECT_FALSE(g->selectionModel()->hasSelection());
  }
  EXPECT_TRUE(reported.isEmpty());
  QTest::keyClick(g, Qt::Key_Delete);
  EXPECT_EQ(win_->deletes, 0);
  // A line the user moves to with the keys is still his pick.
  QTest::keyClick(g, Qt::Key_Down);
  EXPECT_TRUE(g->currentIndex().isValid());
  EXPECT_FALSE(reported.isEmpty());
}

// A list whose lines cannot say which record they show keeps the cell where it was after Enter,
// but selects no line: that place may now show another record.
TEST_F(CellSettleTest, WithoutRecordKeysTheCellKeepsItsPlaceButSelectsNoLine) {
  EditableGrid* g = win_->DataGrid1;
  ASSERT_NE(type("150", 0), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(win_->source->rowCount(), 2);
  EXPECT_EQ(g->currentIndex(), g->model()->index(0, 0));
  EXPECT_FALSE(g->selectionModel()->hasSelection());
  QTest::keyClick(g, Qt::Key_Delete);
  EXPECT_EQ(win_->deletes, 0);
}

// A click on another line while a cell holds typed text: the rule runs first and may sort its list
// again, so the pixel pressed may now show another record. The click goes to the line that now
// shows the record that was under the pointer; when that record left the list, nothing is picked.
TEST_F(CellSettleTest, AClickThatSettlesACellPicksTheRecordThatWasUnderThePointer) {
  win_->giveKeys();  // lines 1, 2, 3 are records 100, 101, 102
  win_->resorts = true;
  EditableGrid* g = win_->DataGrid1;
  ASSERT_NE(type("8", 0), nullptr);
  clickLine(1);  // record 101
  QCoreApplication::processEvents();
  ASSERT_EQ(win_->value(2), "8") << "the rule sorted the list: 2, 3, 8";
  EXPECT_EQ(g->currentRow(), win_->rowOf(101));
  EXPECT_EQ(g->selectionModel()->selectedRows().size(), 1);
  EXPECT_TRUE(g->selectionModel()->isRowSelected(win_->rowOf(101)));
  EXPECT_EQ(win_->clicked, QList<int>{win_->rowOf(101)});
  EXPECT_EQ(g->openEditor(), nullptr);

  // The clicked record leaves the list as the rule runs: the press picks nothing.
  win_->clicked.clear();
  ASSERT_NE(type("9", win_->rowOf(101)), nullptr);
  win_->afterRule = [this] { win_->source->removeRow(win_->rowOf(102)); };
  clickLine(win_->rowOf(102));  // the pixel then shows record 101, the one typed into
  QCoreApplication::processEvents();
  ASSERT_EQ(win_->rowOf(102), -1);
  ASSERT_EQ(win_->value(win_->rowOf(101)), "9");
  EXPECT_FALSE(g->selectionModel()->hasSelection());
  EXPECT_FALSE(g->currentIndex().isValid());
  EXPECT_TRUE(win_->clicked.isEmpty());
  QTest::keyClick(g, Qt::Key_Delete);
  EXPECT_EQ(win_->deletes, 0);

  // A click on a line's marker at the left picks that line's record the same way.
  g->selectionModel()->clear();
  ASSERT_NE(type("1", win_->rowOf(101)), nullptr);  // list: 1 (101), 8 (100)
  win_->afterRule = nullptr;
  QHeaderView* marks = g->verticalHeader();
  QTest::mouseClick(marks->viewport(), Qt::LeftButton, {},
                    QPoint(marks->width() / 2, marks->sectionViewportPosition(win_->rowOf(100)) + 2));
  QCoreApplication::processEvents();
  ASSERT_EQ(win_->value(0), "1");
  EXPECT_EQ(g->currentRow(), win_->rowOf(100));
  EXPECT_EQ(g->selectionModel()->selectedRows().size(), 1);
  EXPECT_TRUE(g->selectionModel()->isRowSelected(win_->rowOf(100)));

  // A click that settles nothing lands where it is pressed, as ever.
  win_->afterRule = nullptr;
  clickLine(0);
  EXPECT_EQ(g->currentRow(), 0);
  EXPECT_TRUE(g->selectionModel()->isRowSelected(0));
}
