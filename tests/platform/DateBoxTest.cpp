// A date box takes a date as it is typed, whole, or refuses it with a word: over its selected
// text, from the keyboard arriving in it, after a click; the text is read when the box is left,
// by Enter, by an arrow key, by its calendar button, and before any step of its window.
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "DateTexts.h"
#include "ShownWindow.h"
#include "platform/DateBox.h"
#include "platform/FormBase.h"
#include "platform/Msg.h"

namespace {

using datetexts::kShown;
using datetexts::kTyped;
using datetexts::Typed;

// A window with a date box, a box after it and a button; F4, the button and Enter in the box after
// it take the date the box holds, as a window's step reads it.
class DateWindow : public FormBase {
 public:
  DateWindow() : FormBase(QStringLiteral("DateWindow")) {
    auto* l = new QVBoxLayout(this);
    DTPicker1 = forms::dateBox(QStringLiteral("DTPicker1"), this, kShown);
    l->addWidget(DTPicker1);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    l->addWidget(Text1);
    Command1 = new QPushButton(QStringLiteral("Kaydet"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    l->addWidget(Command1);
    connect(Command1, &QPushButton::clicked, this, [this] { step(); });
    onKey(Qt::Key_F4, [this] { step(); });
  }
  void step() { stored << DTPicker1->date(); }

  QDateEdit* DTPicker1;
  QLineEdit* Text1;
  QPushButton* Command1;
  QList<QDate> stored;  // the dates the steps read
};

// How the keyboard comes to the box before the user types.
enum class Way { OverSelected, FromFocus, AfterClick, AfterSecondClick };
const char* nameOf(Way w) {
  switch (w) {
    case Way::OverSelected: return "over the selected date";
    case Way::FromFocus: return "from the focus";
    case Way::AfterClick: return "after a click";
    case Way::AfterSecondClick: return "after a click in the focused box";
  }
  return "";
}

class DateBoxTest : public ShownWindowTest<DateWindow> {
 public:
  QDateEdit* box() const { return win_->DTPicker1; }
  QLineEdit* editor() const { return box()->findChild<QLineEdit*>(); }
  // Brings the keyboard to the box and types `text`, key by key.
  void type(const QString& text, Way way) {
    box()->setDate(kShown);
    win_->Text1->setFocus(Qt::OtherFocusReason);
    switch (way) {
      case Way::OverSelected:
        box()->setFocus(Qt::TabFocusReason);
        editor()->selectAll();
        break;
      case Way::FromFocus:
        box()->setFocus(Qt::TabFocusReason);
        break;
      case Way::AfterClick:
        QTest::mouseClick(editor(), Qt::LeftButton, {}, QPoint(editor()->width() / 2, editor()->height() / 2));
        break;
      case Way::AfterSecondClick:
        QTest::mouseClick(editor(), Qt::LeftButton, {}, QPoint(editor()->width() / 2, editor()->height() / 2));
        QTest::mouseClick(editor(), Qt::LeftButton, {}, QPoint(4, editor()->height() / 2));
        break;
    }
    QTest::keyClicks(QApplication::focusWidget(), text);
  }
};


TEST_F(DateBoxTest, ATypedDateIsThatDayOrRefusedWhenTheBoxIsLeft) {
  for (Way way : {Way::OverSelected, Way::FromFocus, Way::AfterClick}) {
    for (const Typed& t : kTyped) {
      script_.clear();
      type(QString::fromUtf8(t.text), way);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      const QDate want = t.day.isValid() ? t.day : kShown;
      EXPECT_EQ(box()->date(), want) << t.text << " " << nameOf(way);
      EXPECT_EQ(box()->text(), want.toString("dd.MM.yyyy")) << t.text << " " << nameOf(way);
      EXPECT_EQ(script_.lastText(), t.day.isValid() ? QString() : forms::badDateText()) << t.text << " " << nameOf(way);
    }
  }
}

TEST_F(DateBoxTest, EveryStepReadsTheTypedDateFirstAndARefusalStopsIt) {
  struct Step {
    const char* name;
    std::function<void(DateBoxTest&)> take;
  };
  const Step steps[] = {
      {"F4", [](DateBoxTest& t) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4); }},
      {"the button", [](DateBoxTest& t) { QTest::mouseClick(t.win_->Command1, Qt::LeftButton); }},
      // The press takes the keyboard to the window for a moment and the window gives it back.
      {"the keyboard away and back, then the button",
       [](DateBoxTest& t) {
         t.win_->Text1->setFocus(Qt::MouseFocusReason);
         t.box()->setFocus(Qt::OtherFocusReason);
         QTest::mouseClick(t.win_->Command1, Qt::LeftButton);
       }},
      {"Enter, then the button",
       [](DateBoxTest& t) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         if (t.script_.empty()) t.win_->Command1->click();
       }},
  };
  for (const Step& s : steps) {
    for (const Typed& t : kTyped) {
      script_.clear();
      win_->stored.clear();
      type(QString::fromUtf8(t.text), Way::FromFocus);
      s.take(*this);
      if (t.day.isValid()) {
        EXPECT_EQ(win_->stored, QList<QDate>{t.day}) << t.text << " " << s.name;
        EXPECT_TRUE(script_.empty()) << t.text << " " << s.name;
      } else {
        EXPECT_TRUE(win_->stored.isEmpty()) << t.text << " " << s.name;
        EXPECT_EQ(script_.lastText(), forms::badDateText()) << t.text << " " << s.name;
        EXPECT_EQ(box()->date(), kShown) << t.text << " " << s.name;
      }
    }
  }
}

TEST_F(DateBoxTest, AClickInTheFocusedBoxPlacesTheCaretAndTheTextIsReadWhole) {
  box()->setFocus(Qt::TabFocusReason);
  type(QString(), Way::AfterSecondClick);
  // The caret stands after the day's first digit; Delete and a digit make the 24th.
  editor()->setCursorPosition(0);
  QTest::keyClick(box(), Qt::Key_Delete);
  EXPECT_EQ(editor()->text(), "4.12.2026");
  QTest::keyClicks(box(), "2");
  EXPECT_EQ(editor()->text(), "24.12.2026");

  QTest::keyClick(box(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), win_->Text1) << script_.lastText().toStdString();
  EXPECT_EQ(box()->date(), QDate(2026, 12, 24));
  EXPECT_TRUE(script_.empty());
}

TEST_F(DateBoxTest, TheArrowKeysStepADayAndReadATypedTextFirst) {
  box()->setDate(kShown);
  box()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(box(), Qt::Key_Up);
  EXPECT_EQ(box()->date(), QDate(2026, 12, 15));
  QTest::keyClick(box(), Qt::Key_Down);
  QTest::keyClick(box(), Qt::Key_Down);
  EXPECT_EQ(box()->date(), QDate(2026, 12, 13));
  // The text stays selected: the next digits replace it.
  QTest::keyClicks(box(), "31.12.2026");
  QTest::keyClick(box(), Qt::Key_Up);
  EXPECT_EQ(box()->date(), QDate(2027, 1, 1));
  QTest::keyClicks(box(), "31.02.2027");
  QTest::keyClick(box(), Qt::Key_Up);
  EXPECT_EQ(script_.lastText(), forms::badDateText());
  EXPECT_EQ(box()->date(), QDate(2027, 1, 1));
}

TEST_F(DateBoxTest, EscDropsATypedTextAndTheCalendarStillChoosesADay) {
  type("15.01.2027", Way::FromFocus);
  QTest::keyClick(box(), Qt::Key_Escape);
  EXPECT_EQ(box()->text(), "14.12.2026");
  QTest::keyClick(box(), Qt::Key_Tab);
  EXPECT_EQ(box()->date(), kShown);
  EXPECT_TRUE(script_.empty());

  // A typed text is read before the calendar opens on it; the calendar's day is the box's.
  type("15.01.2027", Way::FromFocus);
  QStyleOptionComboBox opt;
  opt.initFrom(box());
  opt.editable = true;
  opt.subControls = QStyle::SC_All;
  const QRect arrow = box()->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, box());
  const QPoint at = arrow.isValid() ? arrow.center() : QPoint(box()->width() - 5, box()->height() / 2);
  QTest::mouseMove(box(), at);
  QTest::mouseClick(box(), Qt::LeftButton, {}, at);
  EXPECT_EQ(box()->date(), QDate(2027, 1, 15));
  QCalendarWidget* calendar = box()->calendarWidget();
  ASSERT_NE(calendar, nullptr);
  EXPECT_TRUE(calendar->isVisible());
  EXPECT_EQ(calendar->selectedDate(), QDate(2027, 1, 15));
  calendar->setSelectedDate(QDate(2027, 1, 20));
  QTest::keyClick(calendar, Qt::Key_Return);
  EXPECT_EQ(box()->date(), QDate(2027, 1, 20));
  EXPECT_TRUE(script_.empty());
}

}  // namespace
