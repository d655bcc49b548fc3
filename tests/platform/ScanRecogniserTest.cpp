// A scanner is told from a person by the speed of its keys, before any widget sees them: a burst
// of at least three printable keys and Enter, each within the gap of the one before, goes to the
// window's scan entry wherever the keyboard is, or is refused; anything slower, and every key a
// program made (stamped 0), is a person's and reaches the widget it was sent to, in order.
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "CalendarClick.h"
#include "Keys.h"
#include "platform/DateBox.h"
#include "platform/FormBase.h"
#include "platform/Msg.h"

namespace {

const QDate kDay(2026, 12, 17);

// A window laid out as a till: a date, the barcode box that takes scans, a quantity, a kind box, a
// list and a button. Enter in the barcode box records the code it holds.
class TillWindow : public FormBase {
 public:
  enum class Entry { Anywhere, OnlyWhenHeld, None };
  explicit TillWindow(Entry entry) : FormBase(QStringLiteral("TillWindow")) {
    auto* l = new QVBoxLayout(this);
    Date = forms::dateBox(QStringLiteral("DTPicker1"), this, kDay);
    l->addWidget(Date);
    Barcode = add<QLineEdit>(l, "Text1");
    Quantity = add<QLineEdit>(l, "Text3");
    Kind = add<QComboBox>(l, "Combo2");
    Kind->setEditable(true);
    Kind->addItems({"Peşin", "Kredi Kartı"});
    List = add<QListWidget>(l, "List1");
    List->addItems({"10 Çay", "20 Şeker"});
    List->setCurrentRow(0);
    Save = add<QPushButton>(l, "Command1");
    Save->setFocusPolicy(Qt::StrongFocus);
    connect(Save, &QPushButton::clicked, this, [this] { ++saved; });
    onEnter(Barcode, [this] { codes << Barcode->text(); });
    onEnter(Quantity, [this] { quantities << Quantity->text(); });
    if (entry != Entry::None) setScanEntry({Barcode, entry == Entry::OnlyWhenHeld});
  }
  QDateEdit* Date;
  QLineEdit* Barcode;
  QLineEdit* Quantity;
  QComboBox* Kind;
  QListWidget* List;
  QPushButton* Save;
  QStringList codes, quantities;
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

// Stamped keys `gapMs` apart, as a person types them quickly or slowly (no Enter).
void stampedRun(const QString& text, int gapMs) {
  ulong t = testkeys::nextPause();
  for (QChar c : text) {
    testkeys::stampedKey(testkeys::keyOf(c), QString(c), t);
    t += gapMs;
    QCoreApplication::processEvents();
  }
  testkeys::stampClock() = t;
}

class ScanRecogniserTest : public ::testing::Test {
 protected:
  void open(TillWindow::Entry entry = TillWindow::Entry::Anywhere) {
    w_ = new TillWindow(entry);
    w_->show();
    w_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w_));
  }
  void TearDown() override {
    delete w_;
    pump();
  }
  // Nothing but the barcode box took the scan: every other control as it was.
  void expectRestUnchanged(const QString& quantity = {}) {
    EXPECT_EQ(w_->Quantity->text(), quantity);
    EXPECT_EQ(w_->Date->date(), kDay);
    EXPECT_EQ(w_->Kind->currentIndex(), 0);
    EXPECT_EQ(w_->Kind->currentText(), "Peşin");
    EXPECT_EQ(w_->List->currentRow(), 0);
    EXPECT_EQ(w_->saved, 0);
    EXPECT_TRUE(w_->quantities.isEmpty());
  }
  msg::Script script_;
  QPointer<TillWindow> w_;
};

// A burst reaches the scan entry from wherever the keyboard rests: its text is replaced, Enter runs
// there, and the box that held the keyboard keeps its text.
TEST_F(ScanRecogniserTest, ABurstGoesToTheScanEntryWhereverTheKeyboardRests) {
  open();
  struct Case {
    const char* name;
    std::function<void(TillWindow*)> rest;
  };
  const std::vector<Case> cases = {
      {"barcode box", [](TillWindow* w) { w->Barcode->setFocus(); }},
      {"quantity", [](TillWindow* w) { w->Quantity->setFocus(); }},
      {"date", [](TillWindow* w) { w->Date->setFocus(); }},
      {"kind box", [](TillWindow* w) { w->Kind->setFocus(); }},
      {"list", [](TillWindow* w) { w->List->setFocus(); }},
      {"button", [](TillWindow* w) { w->Save->setFocus(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w_->codes.clear();
    w_->Barcode->setText("99");
    w_->Quantity->setText("2");
    c.rest(w_);
    pump();
    testkeys::scan("8690001");
    EXPECT_EQ(w_->codes, QStringList{"8690001"});
    EXPECT_EQ(w_->Barcode->text(), "8690001");
    EXPECT_EQ(QApplication::focusWidget(), w_->Barcode);
    expectRestUnchanged("2");
    EXPECT_TRUE(script_.empty());
  }
}

// A person's "2" in the quantity, then a burst: the "2" stays the quantity's, the burst is a scan.
TEST_F(ScanRecogniserTest, APersonsKeyBeforeABurstStaysWhereItWasTyped) {
  open();
  w_->Quantity->setFocus();
  stampedRun("2", 0);
  testkeys::scan("8690001");
  EXPECT_EQ(w_->Quantity->text(), "2");
  EXPECT_EQ(w_->codes, QStringList{"8690001"});
}

// Three characters and Enter are a scan; two are a person's, typed where the keyboard is.
TEST_F(ScanRecogniserTest, ThreeFastCharactersAndEnterAreAScanTwoAreNot) {
  open();
  w_->Quantity->setFocus();
  testkeys::scan("123");
  EXPECT_EQ(w_->codes, QStringList{"123"});
  EXPECT_EQ(w_->Quantity->text(), "");
  w_->Quantity->setFocus();
  testkeys::scan("12");
  EXPECT_EQ(w_->codes, QStringList{"123"});
  EXPECT_EQ(w_->Quantity->text(), "12");
  EXPECT_EQ(w_->quantities, QStringList{"12"});
}

// Keys 31 ms apart are a person's: typed where the keyboard is, in order, and the Enter is theirs.
TEST_F(ScanRecogniserTest, KeysFurtherApartThanTheGapAreAPersons) {
  open();
  w_->Quantity->setFocus();
  testkeys::scan("8690001", 31);
  EXPECT_TRUE(w_->codes.isEmpty());
  EXPECT_EQ(w_->Quantity->text(), "8690001");
  EXPECT_EQ(w_->quantities, QStringList{"8690001"});
}

// Keys a program made (stamped 0) are a person's, however many and however fast.
TEST_F(ScanRecogniserTest, KeysStampedZeroAreAPersons) {
  open();
  w_->Quantity->setFocus();
  QTest::keyClicks(w_->Quantity, "8690001");
  QTest::keyClick(w_->Quantity, Qt::Key_Return);
  EXPECT_TRUE(w_->codes.isEmpty());
  EXPECT_EQ(w_->quantities, QStringList{"8690001"});
}

// A person's quick keys with no Enter after them are let go by the clock, in order.
TEST_F(ScanRecogniserTest, AQuickRunWithoutEnterShowsAMomentLater) {
  open();
  w_->Quantity->setFocus();
  stampedRun("12", 5);
  QTest::qWait(300);
  EXPECT_EQ(w_->Quantity->text(), "12");
  stampedRun("5", 0);
  QTest::qWait(100);
  EXPECT_EQ(w_->Quantity->text(), "125");
}

// A program held up between two keys of a burst (busy, or not given the processor) wakes late: the
// keys decide by their stamps, and the burst is still a scan.
TEST_F(ScanRecogniserTest, ABurstHeldUpBetweenItsKeysIsStillAScan) {
  open();
  w_->Quantity->setFocus();
  ulong t = testkeys::nextPause();
  for (QChar c : QStringLiteral("8690001")) {
    testkeys::stampedKey(testkeys::keyOf(c), QString(c), t);
    t += 4;
    QThread::msleep(45);
    QCoreApplication::processEvents();
  }
  testkeys::stampedKey(Qt::Key_Return, QStringLiteral("\r"), t);
  testkeys::stampClock() = t;
  pump();
  EXPECT_EQ(w_->Quantity->text(), "");
  EXPECT_EQ(w_->codes, QStringList{"8690001"});
}

// A busy machine wakes every clock late: a person's key held is still let go, after one more
// wait with no key, and is not kept until the next key.
TEST_F(ScanRecogniserTest, APersonsKeyOnABusyMachineIsNotKept) {
  open();
  w_->Quantity->setFocus();
  stampedRun("7", 0);
  EXPECT_EQ(w_->Quantity->text(), "") << "held while it may begin a scan";
  for (int wake = 0; wake < 2; ++wake) {
    QThread::msleep(45);  // each wait ends well past the gap
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(w_->Quantity->text(), "7");
  EXPECT_TRUE(w_->codes.isEmpty());
}

// While a question is up a burst answers nothing and types nothing; once it is answered the user
// is told which code was not taken, and the window took none.
TEST_F(ScanRecogniserTest, ABurstWhileABoxIsUpIsDroppedAndTold) {
  open();
  w_->Quantity->setFocus();
  bool upAfterScan = false;
  script_.showNext([&upAfterScan](QWidget* box) {
    testkeys::scan("8690001");
    upAfterScan = box->isVisible();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  const msg::Answer a = msg::show(w_, "Değişiklikleri Kaydetmek İstermisiniz!", "Soru", msg::Icon::Question,
                                  msg::Buttons::YesNo);
  EXPECT_TRUE(upAfterScan);
  EXPECT_EQ(a, msg::Answer::Cancel);
  pump();
  ASSERT_EQ(script_.calls().size(), 2u);
  EXPECT_TRUE(script_.last().text.contains("8690001")) << script_.last().text.toStdString();
  EXPECT_TRUE(w_->codes.isEmpty());
  EXPECT_EQ(w_->Barcode->text(), "");
  expectRestUnchanged();
}

// An open combo list and an open calendar close unchosen; the scan goes to the entry.
TEST_F(ScanRecogniserTest, ABurstIntoAnOpenListOrCalendarClosesItUnchosen) {
  open();
  w_->Kind->setFocus();
  w_->Kind->showPopup();
  pump();
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  testkeys::scan("8690001");
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(w_->codes, QStringList{"8690001"});
  expectRestUnchanged();

  w_->Date->setFocus();
  testkeys::openCalendar(w_->Date);
  QCalendarWidget* calendar = w_->Date->calendarWidget();
  ASSERT_TRUE(calendar && calendar->isVisible());
  testkeys::scan("14091752");
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_EQ(w_->codes, (QStringList{"8690001", "14091752"}));
  expectRestUnchanged();
}

// A window without a scan entry refuses a scan with a short message and types nothing.
TEST_F(ScanRecogniserTest, AWindowWithoutAnEntryRefusesAScan) {
  open(TillWindow::Entry::None);
  w_->Quantity->setFocus();
  testkeys::scan("8690001");
  ASSERT_EQ(script_.calls().size(), 1u);
  EXPECT_EQ(script_.last().text, "Bu pencerede barkod okutulamaz.");
  EXPECT_TRUE(w_->codes.isEmpty());
  EXPECT_EQ(w_->Barcode->text(), "");
  expectRestUnchanged();
}

// An entry that takes a scan only while it holds the keyboard: refused elsewhere, taken there.
TEST_F(ScanRecogniserTest, AnEntryOnlyWhenHeldRefusesAScanElsewhere) {
  open(TillWindow::Entry::OnlyWhenHeld);
  w_->Quantity->setFocus();
  testkeys::scan("8690001");
  ASSERT_EQ(script_.calls().size(), 1u);
  EXPECT_EQ(script_.last().text, "Barkod okutmak için önce Barkod kutusuna tıklayınız.");
  EXPECT_TRUE(w_->codes.isEmpty());
  expectRestUnchanged();
  w_->Barcode->setFocus();
  testkeys::scan("8690001");
  EXPECT_EQ(w_->codes, QStringList{"8690001"});
  EXPECT_EQ(script_.calls().size(), 1u);
}

}  // namespace
