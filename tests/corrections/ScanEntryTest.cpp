// A scan reaches a document window's barcode box wherever the keyboard rests, and nothing else: not
// a question on the screen, not a quantity typed before it, not an open calendar, not the invoice
// number. Scans are bursts of stamped keys; a person's keys are QTest keys.
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QPushButton>

#include "CalendarClick.h"
#include "DocumentWindowsFixture.h"

namespace {

class ScanEntry : public DocumentWindowsTest {
 protected:
  void SetUp() override {
    DocumentWindowsTest::SetUp();
    sugar_ = addProduct("Şeker", "870", 2, 2, 18);
    milk_ = addProduct("Süt", "8690001", 3, 3, 8);
    bread_ = addProduct("Ekmek", "8690001000035", 1, 1, 8);
  }
  void TearDown() override {
    windows::closeAll();
    pump();
    DocumentWindowsTest::TearDown();
  }
  static double stockOf(qint64 stokkodu) {
    return db::scalar("SELECT miktar FROM miktar WHERE stokkodu = ?", {stokkodu}).toDouble();
  }
  qint64 sugar_ = 0, milk_ = 0, bread_ = 0;
};

const char* const kTea = "Çay 1 10";

// Two scans, Esc, a scan while "Değişiklikleri Kaydetmek İstermisiniz!" is up, "Hayır": the sale is
// thrown away whole, the scan answered nothing and was booked nowhere, and the cashier is told
// which code was not taken.
TEST_F(ScanEntry, AScanWhileTheCloseQuestionIsUpIsBookedNowhere) {
  QPointer<doc::DocumentFrame> w = withOneLine(kWindows[0]);
  ASSERT_FALSE(w.isNull());
  scanIntoFocus("8690001");
  ASSERT_EQ(linesOf(w, kWindows[0]), (QStringList{kTea, "Süt 1 3"}));
  const qint64 number = w->documentNumber();
  const double bread = stockOf(bread_);
  msgs_->clear();
  bool upAfterScan = false;
  msgs_->showNext([&upAfterScan](QWidget* box) {
    testkeys::scan(QStringLiteral("8690001000035"));
    upAfterScan = box->isVisible();
    for (QPushButton* b : box->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Hayır")) b->click();
  });
  key(QApplication::focusWidget(), Qt::Key_Escape);
  pump();
  pump();
  EXPECT_TRUE(upAfterScan) << "the scan answered the question";
  EXPECT_TRUE(w.isNull() || !w->isVisible()) << "Hayır closes the window";
  ASSERT_EQ(msgs_->calls().size(), 2u);
  EXPECT_EQ(msgs_->calls()[0].text, "Değişiklikleri Kaydetmek İstermisiniz!");
  EXPECT_TRUE(msgs_->calls()[1].text.contains("8690001000035")) << msgs_->calls()[1].text.toStdString();
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satış WHERE satışkodu = ?", {number}).toInt(), 0);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satışayrıntı WHERE satışkodu = ?", {number}).toInt(), 0);
  EXPECT_DOUBLE_EQ(stock(), stockBefore_);
  EXPECT_DOUBLE_EQ(stockOf(bread_), bread);
}

// ",5" typed into the quantity and Enter is half a unit in every document window: the comma waits
// for its digits and no notice speaks at its key.
TEST_F(ScanEntry, ACommaAndFiveIsHalfAUnit) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    QPointer<doc::DocumentFrame> w = withOneLine(c);
    ASSERT_FALSE(w.isNull());
    w->productChosen(static_cast<int>(sugar_));
    pump();
    ASSERT_EQ(QApplication::focusWidget(), w->Text3);
    msgs_->clear();
    type(w->Text3, ",5");
    EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
    EXPECT_EQ(w->Text3->text(), ",5");
    key(w->Text3, Qt::Key_Return);
    pump();
    EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
    EXPECT_EQ(linesOf(w, c), (QStringList{kTea, "Şeker 0.5 2"}));
    clean();
  }
}

// A line's quantity changed by F3, then a scan: the scan is a line of its own, one unit, and the
// changed line keeps the quantity typed.
TEST_F(ScanEntry, AScanAfterF3IsALineOfItsOwn) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    QPointer<doc::DocumentFrame> w = withOneLine(c);
    ASSERT_FALSE(w.isNull());
    clickCell(w, 0, columnOf(w, "ÜRÜN İSMİ") >= 0 ? columnOf(w, "ÜRÜN İSMİ") : 1);
    QTest::mouseClick(w->Text3, Qt::LeftButton);
    w->Text3->selectAll();
    type(w->Text3, "2");
    key(w->Text3, Qt::Key_F3);
    pump();
    ASSERT_EQ(linesOf(w, c).value(0), "Çay 2 10");
    msgs_->clear();
    scanIntoFocus("8690001");
    EXPECT_EQ(linesOf(w, c), (QStringList{"Çay 2 10", "Süt 1 3"}));
    EXPECT_EQ(QApplication::focusWidget(), w->Text1);
    clean();
  }
}

// The calendar of the date open, then a scan: the calendar closes, the date stays, and the scan adds
// its product. Digits a person types into an open calendar change no day, and no day outside the
// years 1900 to 2099 is ever held.
TEST_F(ScanEntry, AScanIntoAnOpenCalendarLeavesTheDate) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    QPointer<doc::DocumentFrame> w = withOneLine(c);
    ASSERT_FALSE(w.isNull());
    if (!w->DTPicker1->isVisible() || !w->DTPicker1->isEnabled()) {
      clean();
      continue;
    }
    const QDate day = w->DTPicker1->date();
    testkeys::openCalendar(w->DTPicker1);
    pump();
    QCalendarWidget* calendar = w->DTPicker1->calendarWidget();
    ASSERT_TRUE(calendar && calendar->isVisible());
    type(QApplication::focusWidget(), "14091752");
    scanIntoFocus("8690001");
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(w->DTPicker1->date(), day);
    EXPECT_EQ(linesOf(w, c), (QStringList{kTea, "Süt 1 3"}));
    w->DTPicker1->setDate(QDate(1752, 9, 14));
    EXPECT_GE(w->DTPicker1->date().year(), 1900);
    clean();
  }
}

// Where the invoice number is typed, the keyboard waits there after the customer choice; a scan
// then adds its product and the number keeps what it held.
TEST_F(ScanEntry, AScanAfterTheCustomerChoiceIsNotTheInvoiceNumber) {
  int tried = 0;
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    QPointer<doc::DocumentFrame> w = withOneLine(c);
    ASSERT_FALSE(w.isNull());
    if (!w->Text23 || !w->policy().accountBlock) {
      clean();
      continue;
    }
    w->customerChosen(db::row("SELECT * FROM musteri WHERE müşterino = ?", {party_}));
    pump();
    if (QApplication::focusWidget() != w->Text23) {
      clean();
      continue;
    }
    ++tried;
    const QString number = w->Text23->text();
    scanIntoFocus("8690001");
    EXPECT_EQ(w->Text23->text(), number);
    EXPECT_EQ(linesOf(w, c), (QStringList{kTea, "Süt 1 3"}));
    clean();
  }
  EXPECT_GE(tried, 2) << "the invoice windows wait in the invoice number";
}

}  // namespace

namespace {
// An unknown barcode leaves no product in the entry row: the quantity typed next belongs to the
// code that was not found, never to the product shown before it, in every document window, be it
// a whole number, a large one or a lone comma and its digit confirmed twice.
TEST_F(ScanEntry, AQuantityAfterAnUnknownBarcodeGoesToNoProduct) {
  struct Typed {
    const char* quantity;
    int enters;
  };
  for (const Window& c : kWindows)
    for (const Typed& t : {Typed{"2", 1}, Typed{"10000", 1}, Typed{",5", 2}}) {
      SCOPED_TRACE(std::string(c.name) + " " + t.quantity);
      QPointer<doc::DocumentFrame> w = withOneLine(c);
      ASSERT_FALSE(w.isNull());
      const QStringList before = linesOf(w, c);
      scanIntoFocus("4440444");
      QTest::mouseClick(w->Text3, Qt::LeftButton);
      type(w->Text3, QString::fromLatin1(t.quantity));
      for (int i = 0; i < t.enters && w; ++i) key(QApplication::focusWidget(), Qt::Key_Return);
      pump();
      ASSERT_FALSE(w.isNull());
      EXPECT_EQ(linesOf(w, c), before) << "the quantity went to the product shown before the unknown code";
      windows::closeAll();
      pump();
      msgs_->clear();
      db::exec("DELETE FROM satış WHERE satışkodu NOT IN (50)");
      db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900)");
    }
}
}  // namespace

namespace {
// A payment kind chosen in the open list with the mouse, a click too quick for the list to close:
// a scan then closes the list unchosen, adds its product, and the invoice number and the payment
// kind keep what they held.
TEST_F(ScanEntry, AScanIntoAnOpenPaymentListAddsItsProductOnly) {
  int tried = 0;
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    QPointer<doc::DocumentFrame> w = withOneLine(c);
    ASSERT_FALSE(w.isNull());
    QComboBox* kinds = w->Combo2;
    if (!kinds->isVisible() || !kinds->isEnabled() || kinds->count() < 2) {
      clean();
      continue;
    }
    ++tried;
    // The arrow opens the list; a click on its second line.
    QTest::mouseClick(kinds, Qt::LeftButton, {}, QPoint(kinds->width() - 8, kinds->height() / 2));
    pump();
    QAbstractItemView* list = kinds->view();
    ASSERT_TRUE(list && list->isVisible());
    const QModelIndex second = list->model()->index(1, kinds->modelColumn(), list->rootIndex());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(second).center());
    pump();
    // Whatever the click did, the scan comes while the list is open.
    if (!list->isVisible()) kinds->showPopup();
    pump();
    ASSERT_TRUE(list->isVisible());
    const QString kind = kinds->currentText();
    const QString number = w->Text23 ? w->Text23->text() : QString();
    scanIntoFocus("8690001");
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->Text1);
    EXPECT_EQ(linesOf(w, c), (QStringList{kTea, "Süt 1 3"}));
    if (w->Text23) EXPECT_EQ(w->Text23->text(), number);
    EXPECT_EQ(kinds->currentText(), kind);
    clean();
  }
  EXPECT_GE(tried, 2);
}
}  // namespace
