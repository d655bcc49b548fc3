// Printing from the real sale windows: F12, the print delay, the print choice and the print
// windows with the document that was on screen.
#include <QDir>
#include <QElapsedTimer>
#include <QRadioButton>

#include "PdfText.h"
#include "SaleWindowFixture.h"
#include "platform/ActiveRegister.h"
#include "reports/PrintWindow.h"
#include "reports/Windows.h"
#include "sales/Form114.h"

namespace {
// Adds the report windows and the company's name and address to the sale fixture, along with ways
// to wait for windows that open only after the print delay.
class PrintSaleWindows : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    reports::registerWindows();
    db::exec("UPDATE firmabilgileri SET firmaadi = 'Çağdaş Gıda', adres = 'Atatürk Bulvarı 7 Iğdır'");
  }

  // Polls every 20 ms with qWait, which keeps the event loop running so that the delay timer can
  // fire. Returns null if the window has not appeared in time.
  static QWidget* waitFor(const QString& name, int ms = 1500) {
    QElapsedTimer t;
    t.start();
    while (!windows::find(name) && t.elapsed() < ms) QTest::qWait(20);
    return windows::find(name);
  }
  // Null also when a window of that name exists but is not a print window, so callers assert on
  // the result before using it.
  static report::PrintWindow* printWindow(const QString& name) {
    return qobject_cast<report::PrintWindow*>(waitFor(name));
  }
};
}  // namespace

TEST_F(PrintSaleWindows, CashSaleOfThreeLinesPrintsItsReceipt) {
  addProduct("Çikolatalı Gofret", "1", 1, 2.5, 18);
  addProduct("Şeker 1 kg", "2", 15, 21.19, 8);
  addProduct("Islak Mendil Ilgın", "3", 4, 7.75, 18);
  Form3* w = cashSale();
  // Product 1 is scanned twice, so four scans cover three products.
  for (const char* b : {"1", "1", "2", "3"}) scan(w, b);
  w->Text9->setText("1,5");
  // The amounts are copied from the screen before F12, so the receipt is compared with what the
  // cashier saw. The discount is spelled out because the box holds 1,5 where the receipt prints
  // 1,50.
  const QStringList shown{w->Text10->text() + " YTL", w->Text11->text() + " YTL",
                          w->Text13->text() + " YTL", "1,50 YTL", w->Text12->text() + " YTL"};

  key(w->Text1, Qt::Key_F12);
  // Looks inside the delay first: after 300 ms the receipt must not be open yet, and only then
  // does the test wait for it.
  QTest::qWait(300);
  EXPECT_EQ(windows::find("Form54"), nullptr) << "the receipt waits for its delay";
  auto* pw = printWindow("Form54");
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(pw->windowTitle(), "Yazdır");
  const QString text = printout::text(pw, dir_->path());
  // Empty text is taken to mean that the tool is absent. The checks above have run by then; those
  // on the printed text are skipped.
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  printout::expectAll(text, {"Çağdaş Gıda", "Atatürk Bulvarı 7 Iğdır", "SATIŞ FİŞİ",
                   "Fiş No: " + w->Label8->text(), "Çikolatalı Gofret", "Şeker 1 kg",
                   "Islak Mendil Ilgın", "Peşin"});
  printout::expectAll(text, shown);
  EXPECT_TRUE(msgs_->empty());
}

TEST_F(PrintSaleWindows, TheOpenReceiptFollowsTheNextSale) {
  addProduct("Ayran", "1", 2, 5, 8);
  addProduct("Simit", "2", 1, 2.5, 8);
  Form3* w = cashSale();
  scan(w, "1");
  key(w->Text1, Qt::Key_F12);
  auto* pw = printWindow("Form54");
  ASSERT_NE(pw, nullptr);
  EXPECT_TRUE(pw->reportText().contains("Ayran"));
  key(w->Text1, Qt::Key_F4);  // finished in cash: the window holds the next sale
  scan(w, "2");
  key(w->Text1, Qt::Key_F12);
  // waitFor would return at once here, since Form54 is still open from the first receipt, so a
  // fixed wait lets the delay pass.
  QTest::qWait(700);
  // The same window object is reused with new contents; no second one is opened.
  EXPECT_EQ(windows::find("Form54"), pw);
  EXPECT_TRUE(pw->reportText().contains("Simit"));
  EXPECT_FALSE(pw->reportText().contains("Ayran"));
}

TEST_F(PrintSaleWindows, InvoicePrintsThroughTheChoice) {
  addProduct("Zeytinyağı 1 lt", "z", 60, 100, 8);
  addProduct("Kaşar Peyniri", "k", 50, 80, 8);
  const qint64 customer = addCustomer("Gülşen", "Öztürk");
  db::exec("UPDATE musteri SET vergidairesi = 'Karşıyaka', vergino = '9876543210' "
           "WHERE müşterino = ?", {customer});
  Form12* w = invoice();
  chooseCustomer(w, customer);
  w->Check1->setChecked(false);
  scan(w, "z");
  w->Text20->setText("10");
  w->Text21->setText("5");
  // Typing adds to whatever the box holds, so it is emptied first.
  w->Text3->clear();
  type(w->Text3, "2");
  key(w->Text3, Qt::Key_Return);
  scan(w, "k");
  // Set back explicitly so that the second line carries no discount, whatever the first left in
  // the boxes.
  w->Text20->setText("0");
  w->Text21->setText("0");
  w->Text3->clear();
  type(w->Text3, "1");
  key(w->Text3, Qt::Key_Return);
  ASSERT_EQ(lines(w->documentNumber()), 2);
  // The label's text ends in a space, which is dropped before looking for the words on the page.
  const QString words = w->Label37->text().trimmed();
  const QString invoiceNo = w->Text23->text();

  key(w->Text1, Qt::Key_F12);
  auto* choice = qobject_cast<Form114*>(waitFor("Form114", 800));
  ASSERT_NE(choice, nullptr);
  EXPECT_TRUE(choice->Option4->isChecked());
  // Option5 leads to the invoice in Form101; the preselected Option4 leads to the receipt in
  // Form115, used further down.
  QTest::mouseClick(choice->Option5, Qt::LeftButton);
  key(choice, Qt::Key_F12);
  auto* pw = printWindow("Form101");
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(windows::find("Form114"), nullptr);
  // The cells of a line follow each other, one to a row of text. The last is the net amount: 2 x
  // 100 less 10 % is 180, less 5 % is 171. The 8 % VAT is not in it.
  EXPECT_TRUE(pw->reportText().contains("Zeytinyağı 1 lt\n2\nAdet\n100,00\n% 10\n% 5\n% 8\n171,00"))
      << pw->reportText().toStdString();
  const QString text = printout::text(pw, dir_->path());
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  printout::expectAll(text, {"SATIŞ FATURASI", "Gülşen Öztürk", "Vergi Dairesi: Karşıyaka",
                   "Vergi No: 9876543210", "Fatura No: " + invoiceNo, "Kaşar Peyniri",
                   w->Text10->text() + " YTL", w->Text11->text() + " YTL",
                   w->Text12->text() + " YTL", words});
  EXPECT_TRUE(words.startsWith("Yalnız ")) << words.toStdString();

  // The receipt of the same invoice, chosen with the option the choice opens with.
  key(w->Text1, Qt::Key_F12);
  // The first choice window is gone by now, so this finds a new one, which again starts on its
  // default option.
  choice = qobject_cast<Form114*>(waitFor("Form114", 800));
  ASSERT_NE(choice, nullptr);
  key(choice, Qt::Key_F12);
  auto* receipt = printWindow("Form115");
  ASSERT_NE(receipt, nullptr);
  EXPECT_TRUE(receipt->reportText().contains("Müşteri: Gülşen Öztürk"));
  EXPECT_TRUE(receipt->reportText().contains("Kaşar Peyniri"));
}

// F12 with the discount box emptied: the box gets "0", the totals follow it, and the buffer is
// written with no discount.
TEST_F(PrintSaleWindows, AnEmptyDiscountBoxBecomesZeroBeforeTheBufferIsWritten) {
  addProduct("Çay", "118", 80, 100, 18);
  auto* w = cashSale();
  scan(w, "118");
  // A real discount goes in first: if it survived the clearing, the total would read 113,00
  // instead of 118,00.
  w->Text9->setText("5");
  w->Text9->clear();
  key(w->Text1, Qt::Key_F12);
  EXPECT_EQ(w->Text9->text(), "0");
  EXPECT_EQ(w->Text12->text(), "118,00");
  // The print buffer tables are separate from the sale's own, so the sale is still unfinished when
  // these rows are read.
  EXPECT_DOUBLE_EQ(db::scalar("SELECT iskonto FROM yazsatışayrıntı").toDouble(), 0);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT tutar FROM yazsatışayrıntı").toDouble(), 118);
}
