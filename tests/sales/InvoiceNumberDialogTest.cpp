/*
 * Exercises the dialog that Command11 of the invoice window opens for changing the invoice number.
 * A saved number goes into the faturano counter and from there into the invoice window that opened
 * the dialog, while Esc leaves both alone. The tests find the dialog by name among the open
 * windows and hold it in a QPointer when they expect it to destroy itself.
 */
#include <QPushButton>

#include "SaleWindowFixture.h"
#include "platform/ActiveRegister.h"
#include "sales/Form13.h"

using InvoiceNumberDialog = SaleWindowTest;

TEST_F(InvoiceNumberDialog, SavesTheNumberIntoTheWindowThatOpenedIt) {
  db::setCounter("faturano", "faturano", 99);
  Form12* w = invoice();
  // The counter holds the last number taken, so a stored 99 makes the new invoice 100.
  EXPECT_EQ(w->Text23->text(), "100");
  w->Command11->click();
  auto* d = windows::findAs<Form13>("Form13");
  ASSERT_TRUE(d);
  opened_.push_back(d);
  EXPECT_EQ(d->windowTitle(), "Fatura No");
  EXPECT_EQ(d->Text2->text(), "100");
  // The save button is a picture without a caption.
  EXPECT_TRUE(d->Command3->text().isEmpty());
  EXPECT_TRUE(d->Command3->inherits("PictureButton"));

  // Empty: refused, the dialog stays.
  d->Text2->clear();
  key(d->Text2, Qt::Key_Return);
  EXPECT_EQ(msgs_->lastText(), "Boş Giriş");
  EXPECT_EQ(msgs_->lastTitle(), "Hata");
  EXPECT_TRUE(d->isVisible());

  // Only digits go in; the register naming another window does not matter.
  ActiveRegister::aktifform = "Form3";
  type(d->Text2, "7a,50");
  EXPECT_EQ(d->Text2->text(), "750");
  QPointer<Form13> p(d);
  key(d->Text2, Qt::Key_F4);
  pump();
  EXPECT_TRUE(p.isNull());
  // The counter gets the typed number itself, not the one before it, because the open invoice
  // already uses 750.
  EXPECT_EQ(db::counter("faturano", "faturano"), 750);
  EXPECT_EQ(w->Text23->text(), "750");

  // The invoice carries the new number, and the next one follows it.
  addProduct("A", "1", 1, 2, 0);
  chooseCustomer(w, addCustomer("Ece", "Su"));
  scan(w, "1");
  w->Combo2->setCurrentText("Peşin");
  key(w->Text1, Qt::Key_F4);
  EXPECT_EQ(db::scalar("SELECT faturano FROM satışayrıntı").toString(), "750");
  EXPECT_EQ(w->Text23->text(), "751");
}

TEST_F(InvoiceNumberDialog, EscLeavesTheNumberAsItWas) {
  Form12* w = invoice();
  const QString before = w->Text23->text();
  w->Command11->click();
  auto* d = windows::findAs<Form13>("Form13");
  ASSERT_TRUE(d);
  opened_.push_back(d);
  d->Text2->setText("12345");
  QPointer<Form13> p(d);
  key(d->Text2, Qt::Key_Escape);
  pump();
  EXPECT_TRUE(p.isNull());
  // Opening the invoice had already moved the counter to the number in the box, so the two still
  // agree.
  EXPECT_EQ(QString::number(db::counter("faturano", "faturano")), before);
  EXPECT_EQ(w->Text23->text(), before);
}

TEST_F(InvoiceNumberDialog, AnOpenerClosedMeanwhileIsNotReopened) {
  Form12* w = invoice();
  w->Command11->click();
  auto* d = windows::findAs<Form13>("Form13");
  ASSERT_TRUE(d);
  opened_.push_back(d);
  delete w;
  // Read after the opener is gone: a reopened invoice would take another sale number and move this
  // counter.
  const qint64 sales = db::counter("satışno", "satışkodu");
  d->Text2->setText("42");
  d->Command3->click();
  EXPECT_EQ(db::counter("faturano", "faturano"), 42);
  EXPECT_FALSE(windows::find("Form12"));
  EXPECT_EQ(db::counter("satışno", "satışkodu"), sales);
}
