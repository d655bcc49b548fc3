// Enter in the discount box keeps the discount and hands the keyboard to the barcode box: the till's
// next scan ("05" and Enter) lands there, never in the discount, the document's date nor on the
// profit button. A button clicked with the mouse keeps no focus either, so the next scan is not its
// Enter.
#include <QAbstractButton>
#include <QDateEdit>
#include <QFrame>
#include <QPushButton>
#include <QTest>

#include "DocumentWindowsFixture.h"

namespace {

class DiscountEnterTest : public DocumentWindowsTest {};

TEST_F(DiscountEnterTest, EnterInTheDiscountBoxGoesToTheBarcodeBoxAndTheNextScanChangesNoDateAndPressesNoButton) {
  const QDate day(2026, 12, 17);
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    QPointer<doc::DocumentFrame> w = withOneLine(c);
    ASSERT_FALSE(w.isNull());
    w->DTPicker1->setDate(day);
    const QString profitCaption = w->Command6 ? w->Command6->text() : QString();
    int pressed = 0;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
      QObject::connect(b, &QAbstractButton::clicked, w, [&pressed] { ++pressed; });
    w->Text9->setFocus();
    w->Text9->selectAll();
    type(w->Text9, "5");
    key(w->Text9, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), w->Text1) << "Enter hands the keyboard to the barcode box";

    QWidget* f = QApplication::focusWidget();
    type(f, "05");
    key(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->DTPicker1->date(), day);
    EXPECT_EQ(pressed, 0);
    if (w->Frame5) EXPECT_FALSE(w->Frame5->isVisible()) << "the profit stays hidden";
    if (w->Command6) EXPECT_EQ(w->Command6->text(), profitCaption);
    EXPECT_EQ(w->Text9->text(), "5") << "the discount stays as typed; the scan went to the barcode box";
    msgs_->clear();
    delete w.data();
    db::exec("DELETE FROM satış WHERE satışkodu <> 50");
    db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900)");
  }
}

// A button or check box clicked with the mouse (the profit button to look at the profit, the customer
// or invoice number button, the automatic quantity) keeps no focus: the till's next scan goes on into the box that had it, instead of
// the scanner's Enter pressing the button again.
TEST_F(DiscountEnterTest, NoButtonOfADocumentTakesTheFocusFromAClick) {
  int tried = 0;
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    QPointer<doc::DocumentFrame> w = withOneLine(c);
    ASSERT_FALSE(w.isNull());
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
      if (!b->isVisible()) continue;
      ++tried;
      EXPECT_FALSE(b->focusPolicy() & Qt::ClickFocus) << b->objectName().toStdString();
    }
    msgs_->clear();
    delete w.data();
  }
  EXPECT_GT(tried, 50);
}

// The profit button looked at with the mouse, then a scan: the product is added and the profit
// frame stays as the click left it; the same after a click on the automatic quantity.
TEST_F(DiscountEnterTest, AScanAfterTheProfitButtonOrTheAutoQuantityWasClickedAddsTheProduct) {
  for (const Window& c : kWindows) {
    QPointer<doc::DocumentFrame> w = withOneLine(c);
    ASSERT_FALSE(w.isNull());
    if (!w->Command6 || !w->Command6->isVisible()) {
      delete w.data();
      continue;
    }
    SCOPED_TRACE(c.name);
    QApplication::setActiveWindow(w);
    w->Text1->setFocus();
    pump();
    const QStringList before = storedLines();
    QTest::mouseClick(w->Command6, Qt::LeftButton);
    pump();
    const QString caption = w->Command6->text();
    type(QApplication::focusWidget(), "869");
    key(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_EQ(w->Command6->text(), caption) << "the scanner's Enter pressed the profit button";
    EXPECT_NE(storedLines(), before) << "the scan reached the barcode box and added the product";

    // The automatic quantity unticked and ticked again with the mouse: the next scan is not lost.
    const QStringList again = storedLines();
    QTest::mouseClick(w->Check1, Qt::LeftButton);
    QTest::mouseClick(w->Check1, Qt::LeftButton);
    pump();
    ASSERT_TRUE(w->Check1->isChecked());
    type(QApplication::focusWidget(), "869");
    key(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_NE(storedLines(), again) << "the scan reached the barcode box and added the product";
    msgs_->clear();
    delete w.data();
    db::exec("DELETE FROM satış WHERE satışkodu <> 50");
    db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900)");
  }
}

// A date typed into the document's date box and Enter: the focus goes on to the barcode box, so the
// till's next scan adds its product instead of replacing the payment kind, which the walk would
// reach next, with the scanned digits.
TEST_F(DiscountEnterTest, EnterInTheDateBoxLeavesTheNextScanToTheBarcodeBox) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    QPointer<doc::DocumentFrame> w = withOneLine(c);
    ASSERT_FALSE(w.isNull());
    QApplication::setActiveWindow(w);
    const QString kind = w->Combo2->currentText();
    const QDate day = w->DTPicker1->date();
    w->DTPicker1->setFocus();
    pump();
    key(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_TRUE(QApplication::focusWidget() == w->Text1) << "the barcode box takes the scan";
    const QStringList before = storedLines();
    type(QApplication::focusWidget(), "869");
    key(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->Combo2->currentText(), kind) << "the payment kind stays";
    EXPECT_EQ(w->DTPicker1->date(), day);
    EXPECT_NE(storedLines(), before) << "the product was added";
    msgs_->clear();
    delete w.data();
    db::exec("DELETE FROM satış WHERE satışkodu <> 50");
    db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900)");
  }
}

}  // namespace
