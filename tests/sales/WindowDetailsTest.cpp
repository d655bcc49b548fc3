/*
 * Drives the cash sale and invoice windows through key presses and signals to check details around
 * the sale itself: timers, the print buffer, input filtering, focus movement and the product
 * search. A test adds its products first, opens a window through the fixture and then reads
 * widgets or tables to see the effect.
 */
#include <QTimer>

#include "SaleWindowFixture.h"
#include "platform/ActiveRegister.h"

using WindowDetails = SaleWindowTest;

// Timers start with the first line, not with the window. The second scan starts them again so that
// F9 is tried on running timers too.
TEST_F(WindowDetails, BlinkTimersRunWhileASaleIsOpen) {
  addProduct("A", "1", 5, 10, 18);
  Form3* w = cashSale();
  EXPECT_FALSE(w->Timer1->isActive());
  EXPECT_FALSE(w->Timer2->isActive());
  scan(w, "1");
  EXPECT_TRUE(w->Timer1->isActive());
  EXPECT_TRUE(w->Timer2->isActive());
  EXPECT_EQ(w->Timer1->interval(), 100);
  key(w->Text1, Qt::Key_F4);
  EXPECT_FALSE(w->Timer1->isActive());
  EXPECT_FALSE(w->Timer2->isActive());
  scan(w, "1");
  key(w->Text1, Qt::Key_F9);
  EXPECT_FALSE(w->Timer1->isActive());
  EXPECT_FALSE(w->Timer2->isActive());
}

// One piece at 10 plus 18 % VAT gives 11,8.
TEST_F(WindowDetails, F12WritesThePrintBufferOfTheOpenSale) {
  addProduct("A", "1", 5, 10, 18);
  Form3* w = cashSale();
  scan(w, "1");
  key(w->DataGrid5, Qt::Key_F12);
  const QSqlRecord r = db::row("SELECT satışkodu, tutar FROM yazsatışayrıntı");
  EXPECT_EQ(r.value(0).toLongLong(), w->documentNumber());
  EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 11.8);
}

// The letter, the minus and the point are dropped one by one while the rest is kept, leaving 12,5.
TEST_F(WindowDetails, TheDiscountBoxTakesOnlyAnAmount) {
  Form3* w = cashSale();
  w->Text9->clear();
  type(w->Text9, "1a2,5-.");
  EXPECT_EQ(w->Text9->text(), "12,5");
}

TEST_F(WindowDetails, ArrowsMoveAlongTheInvoicesEntryRow) {
  addProduct("A", "1", 5, 10, 18);
  Form12* w = invoice();
  chooseCustomer(w, addCustomer("Ece", "Su"));
  // With the box unticked the scan only fills the entry row and stops in Text3; no line is stored
  // yet.
  w->Check1->setChecked(false);
  scan(w, "1");
  ASSERT_EQ(w->focusWidget(), w->Text3);
  const std::pair<Qt::Key, QLineEdit*> moves[] = {
      {Qt::Key_Right, w->Text20}, {Qt::Key_Right, w->Text21}, {Qt::Key_Left, w->Text20},
      {Qt::Key_Left, w->Text3},   {Qt::Key_Left, w->Text28},  {Qt::Key_Left, w->Text27},
      {Qt::Key_Return, w->Text28}, {Qt::Key_Return, w->Text3}};
  // Each key goes to wherever the previous one left the focus, so the order of the moves matters.
  for (const auto& [k, to] : moves) {
    key(w->focusWidget(), k);
    EXPECT_EQ(w->focusWidget(), to) << to->objectName().toStdString();
  }
  // Enter in a discount box adds the line.
  type(w->Text3, "2");
  w->Text20->setFocus();
  key(w->Text20, Qt::Key_Return);
  EXPECT_EQ(lines(w->documentNumber()), 1);
}

TEST_F(WindowDetails, ADoubleClickedLineOpensTheProductSearchForIt) {
  addProduct("A", "1", 5, 10, 18);
  Form3* w = cashSale();
  scan(w, "1");
  select(w, 0);
  // A different name is set beforehand, so finding Form3 afterwards proves that the double click
  // wrote it.
  ActiveRegister::aktifform = "Form61";
  emit w->DataGrid5->doubleClicked(w->DataGrid5->model()->index(0, 1));
  EXPECT_TRUE(windows::find("Form116"));
  EXPECT_EQ(ActiveRegister::aktifform, "Form3");
}
