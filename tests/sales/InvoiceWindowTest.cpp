/*
 * Checks the invoice window from the outside: keys, scans and box texts go in, and labels,
 * messages and stored satış rows are read back. A line needs a product, a customer and an invoice
 * number, and the tests leave these out in turn to see what is said and where the keyboard lands.
 * The customer is either set directly through the fixture or chosen in the real picker.
 */
#include <QDateEdit>

#include "Keys.h"
#include "SaleWindowFixture.h"
#include "catalogue/Form67.h"
#include "catalogue/Windows.h"
#include "platform/ActiveRegister.h"

using InvoiceWindow = SaleWindowTest;

TEST_F(InvoiceWindow, OpensOnTheNextSaleAndInvoiceNumbers) {
  // Both counters hold the last number taken, so the window opens on 20 + 1 and 500 + 1.
  db::setCounter("satışno", "satışkodu", 20);
  db::setCounter("faturano", "faturano", 500);
  Form12* w = invoice();
  EXPECT_EQ(w->windowTitle(), "Satış Faturası (Cari satış)");
  EXPECT_EQ(w->Label8->text(), "21");
  EXPECT_EQ(w->Text23->text(), "501");
  EXPECT_TRUE(w->Text23->isReadOnly());
  EXPECT_EQ(w->Combo2->currentText(), "Açık Hsp.");
  EXPECT_EQ(w->Text20->text(), "0");
  EXPECT_EQ(w->Text21->text(), "0");
  EXPECT_EQ(ActiveRegister::aktifform, "Form12");
}

TEST_F(InvoiceWindow, LineAmountsWithTwoCascadedDiscounts) {
  addProduct("Masa", "m1", 60, 100, 18);
  Form12* w = invoice();
  // With Check1 off a scan only loads the product and waits for a quantity; left on, the scan goes
  // on to add the line by itself.
  w->Check1->setChecked(false);
  scan(w, "m1");
  EXPECT_EQ(w->Text27->text(), "60,00");
  EXPECT_EQ(w->Text28->text(), "100,00");
  w->Text20->setText("10");
  w->Text21->setText("10");
  type(w->Text3, "1");
  // The second discount works on what the first one left: 100 less 10 % is 90, less 10 % is 81.
  // VAT is 18 % of 81, which is 14,58, and together they make 95,58.
  EXPECT_EQ(w->Label23->text(), "81,00");
  EXPECT_EQ(w->Label22->text(), "14,58");
  EXPECT_EQ(w->Label19->text(), "95,58 YTL");
  // An emptied discount box becomes "0" at once and the amounts follow.
  w->Text21->clear();
  EXPECT_EQ(w->Text21->text(), "0");
  EXPECT_EQ(w->Label23->text(), "90,00");
  // An emptied quantity box leaves the amounts shown.
  w->Text3->clear();
  EXPECT_EQ(w->Label23->text(), "90,00");
}

// Said when the line is added (Enter), not at the key: typed digits may be a scan on its way.
TEST_F(InvoiceWindow, AQuantityBeforeAnyProductLeavesZero) {
  Form12* w = invoice();
  chooseCustomer(w, addCustomer("Ahmet", "Yılmaz"));
  type(w->Text3, "4");
  EXPECT_EQ(messages("Ürünü Seçmeden Satış Yapamazsınız!"), 0);
  key(w->Text3, Qt::Key_Return);
  EXPECT_EQ(messages("Ürünü Seçmeden Satış Yapamazsınız!"), 1);
  EXPECT_EQ(w->Text3->text(), "0");
  EXPECT_EQ(w->focusWidget(), w->Text1);
}

TEST_F(InvoiceWindow, AddingNeedsACustomerAndAnInvoiceNumber) {
  addProduct("Masa", "m1", 60, 100, 18);
  const qint64 customer = addCustomer("Deniz", "Ak");
  db::exec("UPDATE musteri SET vergidairesi = 'Kadıköy', vergino = '123' WHERE müşterino = ?",
           {customer});
  Form12* w = invoice();
  // Another window is named as the active one, so the check below can only pass if the refused
  // scan puts Form12 back before the picker opens.
  ActiveRegister::aktifform = "Form3";
  scan(w, "m1");
  EXPECT_EQ(msgs_->lastText(), "Cari kartı seçiniz!");
  EXPECT_EQ(msgs_->lastTitle(), "Cari Kart Seçimi");
  EXPECT_TRUE(windows::find("Form67"));
  EXPECT_EQ(ActiveRegister::aktifform, "Form12");  // the picker answers this window
  EXPECT_EQ(lines(w->documentNumber()), 0);

  chooseCustomer(w, customer);
  EXPECT_EQ(w->Text22->text(), QString::number(customer));
  EXPECT_EQ(w->Text24->text(), "Deniz Ak");
  EXPECT_EQ(w->Text25->text(), "Kadıköy");
  EXPECT_EQ(w->Text26->text(), "123");
  // The keyboard waits on the invoice number (the counter's, read-only here).
  EXPECT_EQ(w->focusWidget(), w->Text23);

  // The box is read-only for the keyboard, but code can still empty it, which is how the missing
  // number is brought about.
  w->Text23->clear();
  key(w->Text3, Qt::Key_F2);
  EXPECT_EQ(msgs_->lastText(), "Farura numarasını giriniz!");
  EXPECT_EQ(lines(w->documentNumber()), 0);
  w->refreshInvoiceNumber();
  // The product scanned before the customer was known is still loaded, so F2 adds it without a
  // second scan.
  key(w->Text3, Qt::Key_F2);
  EXPECT_EQ(lines(w->documentNumber()), 1);
  EXPECT_EQ(db::scalar("SELECT carino FROM satış").toLongLong(), customer);
}

TEST_F(InvoiceWindow, ThePayableInWords) {
  addProduct("Dolap", "d1", 500, 1250.5, 0);
  addProduct("Kapak", "k1", 0.1, 0.75, 0);
  const qint64 customer = addCustomer("Ali", "Veli");
  Form12* w = invoice();
  chooseCustomer(w, customer);
  EXPECT_EQ(w->Label37->text(), "");
  scan(w, "d1");
  // 1250,50 is split into 1250 and 50, each put into words with its own unit. The text ends in a
  // space, which the comparison includes.
  EXPECT_EQ(w->Label37->text(), "Yalnız BinİkiYüzElli YTL Elli YKr ");
  EXPECT_EQ(w->Text30->text(), "1250");
  EXPECT_EQ(w->Text29->text(), "50");
  w->Text9->setText("1250");
  // A discount of 1250 leaves 0,50. A whole part of zero gives no word at all, hence the two
  // spaces before YTL.
  EXPECT_EQ(w->Label37->text(), "Yalnız  YTL Elli YKr ");
  w->Text9->setText("0");
  scan(w, "k1");
  // With the discount back at 0 the payable is 1250,50 + 0,75 = 1251,25.
  EXPECT_EQ(w->Label37->text(), "Yalnız BinİkiYüzElliBir YTL YirmiBeş YKr ");
}

TEST_F(InvoiceWindow, F5OpensTheCustomerPickerOnlyOnTheInvoice) {
  Form3* cash = cashSale();
  key(cash->Text1, Qt::Key_F5);
  EXPECT_FALSE(windows::find("Form67"));
  Form12* w = invoice();
  key(w->Text1, Qt::Key_F5);
  EXPECT_TRUE(windows::find("Form67"));
}

// The customer chosen in the real picker with F5 and F11: the keyboard waits on the invoice
// number, read-only here, and the next scan still adds its product for that customer.
TEST_F(InvoiceWindow, AfterTheCustomerIsChosenTheKeyboardWaitsOnTheInvoiceNumberAndAScanAdds) {
  catalogue::registerWindows();
  addProduct("Masa", "8100", 60, 100, 18);
  const qint64 customer = addCustomer("Deniz", "Ak");
  Form12* w = invoice();
  const QString invoiceNumber = w->Text23->text();
  key(w->Text1, Qt::Key_F5);
  // Choosing a customer may destroy the picker, so it is held by a pointer that turns null with
  // it.
  QPointer<Form67> picker = qobject_cast<Form67*>(windows::find("Form67"));
  ASSERT_FALSE(picker.isNull());
  QApplication::setActiveWindow(picker);
  key(picker->Text1, Qt::Key_F11);
  pump();
  EXPECT_TRUE(picker.isNull() || !picker->isVisible());
  // QApplication::focusWidget() follows the active window, so the invoice has to be made active
  // again before the focus is checked.
  QApplication::setActiveWindow(w);
  pump();
  ASSERT_EQ(w->Text22->text(), QString::number(customer));
  EXPECT_EQ(QApplication::focusWidget(), w->Text23);
  // The scan is given no target widget: its digits start out at the focused invoice number box,
  // and the last check shows that they left no trace there.
  testkeys::scan("8100");
  pump();
  EXPECT_EQ(lines(w->documentNumber()), 1);
  EXPECT_EQ(db::scalar("SELECT carino FROM satış").toLongLong(), customer);
  EXPECT_EQ(w->Text23->text(), invoiceNumber);
}
