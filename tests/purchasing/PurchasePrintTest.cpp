// Printing from the purchase windows: F12 writes the buffer, the print timer shows the purchase
// print `Form100`, and the report lists the lines of the entry that was on screen.
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include "PdfText.h"
#include "PurchaseWindowFixture.h"
#include "reports/PrintWindow.h"
#include "reports/Windows.h"

namespace {
class PurchasePrint : public PurchaseWindowTest {
 protected:
  void SetUp() override {
    PurchaseWindowTest::SetUp();
    reports::registerWindows();
    db::exec("UPDATE firmabilgileri SET firmaadi = 'Çağdaş Gıda'");
    addProduct("Çay 1 kg", "101", 60, 90, 18);
    addProduct("Şeker 5 kg", "102", 90, 120, 8);
    addProduct("Un 10 kg", "103", 100, 130, 8);
  }

  static QWidget* waitFor(const QString& name, int ms = 1500) {
    QElapsedTimer t;
    t.start();
    while (!windows::find(name) && t.elapsed() < ms) QTest::qWait(20);
    return windows::find(name);
  }
  // Prints and waits for the print timer: the print window as it then shows.
  static report::PrintWindow* printAndWait(doc::DocumentFrame* w) {
    key(w->Text1, Qt::Key_F12);
    QTest::qWait(650);
    return qobject_cast<report::PrintWindow*>(waitFor("Form100"));
  }
  // A line of `qty` with both discounts, as typed into the entry row and added with Enter.
  static void addLine(doc::DocumentFrame* w, const QString& barcode, const QString& qty,
                      const QString& d1 = "0", const QString& d2 = "0") {
    load(w, barcode);
    enterLine(w, qty, d1, d2);
    key(w->Text21, Qt::Key_Return);
  }
  // The account block of a supplier's invoice.
  static void invoiceHeader(doc::DocumentFrame* w, const QString& invoiceNo) {
    w->Text23->setText(invoiceNo);
    w->Text25->setText("Bornova");
    w->Text26->setText("1112223334");
  }
  // Finishes the entry with F4 (goods already in the store: no dialog), so that the window
  // moves to the next number.
  static void finishEntry(doc::DocumentFrame* w) {
    w->Combo2->setEditText("Depodaki Eski Stok");
    key(w->Text1, Qt::Key_F4);
  }
};
}  // namespace

TEST_F(PurchasePrint, TheInvoicePrintsAfterItsDelayWithSupplierLinesAndTotals) {
  doc::DocumentFrame* w = readyWindow("Form11");
  invoiceHeader(w, "A-7001");
  addLine(w, "101", "2", "10", "5");
  addLine(w, "102", "1");
  w->Combo2->setEditText("Açık Hsp.");
  w->Text9->setText("1,5");
  const QStringList shown{w->Text10->text() + " YTL", w->Text11->text() + " YTL",
                          w->Text13->text() + " YTL", "1,50 YTL", w->Text12->text() + " YTL"};

  key(w->Text1, Qt::Key_F12);
  auto* timer = w->findChild<QTimer*>("Timer4");
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 500);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(windows::find("Form100"), nullptr) << "the print waits for its delay";
  auto* pw = qobject_cast<report::PrintWindow*>(waitFor("Form100"));
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(pw->windowTitle(), "Yazdır");
  EXPECT_FALSE(timer->isActive());

  const QString text = pw->reportText();
  printout::expectAll(text, {"ALIŞ FATURASI", "Firma: Toptan Gıda", "Fatura No: A-7001",
                   "Vergi Dairesi: Bornova", "Vergi No: 1112223334",
                   "Giriş No: " + w->Label8->text(), "Ödeme Şekli: Açık Hsp.",
                   "Çay 1 kg\n2\nAdet\n60,00\n% 10\n% 5\n% 18\n102,60",
                   "Şeker 5 kg\n1\nAdet\n90,00\n% 0\n% 0\n% 8\n90,00"});
  printout::expectAll(text, shown);
  EXPECT_FALSE(text.contains("Un 10 kg"));
  EXPECT_FALSE(text.contains("STOK GİRİŞ FİŞİ"));

  const QString pdf = printout::text(pw, dir_->path());
  if (pdf.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  printout::expectAll(pdf, {"ALIŞ FATURASI", "Toptan Gıda", "A-7001", "Çay 1 kg", "Şeker 5 kg"});
  printout::expectAll(pdf, shown);
  EXPECT_TRUE(msgs_->empty());
}

// The print window left open from the first entry shows the second when printed again.
TEST_F(PurchasePrint, PrintingAThenBWithTheWindowOpenShowsB) {
  doc::DocumentFrame* w = readyWindow("Form11");
  invoiceHeader(w, "A-1");
  addLine(w, "101", "2");
  auto* pw = printAndWait(w);
  ASSERT_NE(pw, nullptr);
  EXPECT_TRUE(pw->reportText().contains("Çay 1 kg"));
  EXPECT_TRUE(pw->reportText().contains("Fatura No: A-1"));

  const QString first = w->Label8->text();
  finishEntry(w);
  ASSERT_NE(w->Label8->text(), first);
  chooseSupplier(w, addCustomer("Yıldız", "Toptan"));
  invoiceHeader(w, "B-2");
  addLine(w, "102", "3");
  ASSERT_EQ(printAndWait(w), pw) << "the open print window is brought forward";
  const QString text = pw->reportText();
  printout::expectAll(text, {"Firma: Yıldız Toptan", "Fatura No: B-2", "Giriş No: " + w->Label8->text(),
                   "Şeker 5 kg\n3\n"});
  EXPECT_FALSE(text.contains("Çay 1 kg"));
  EXPECT_FALSE(text.contains("A-1"));
}

// The stock entry prints its own lines on the same print, headed as a stock entry; an entry
// without lines prints no lines, whatever the last print held.
TEST_F(PurchasePrint, TheStockEntryPrintsItsOwnEntryHeadedAsSuch) {
  doc::DocumentFrame* invoice = readyWindow("Form11");
  invoiceHeader(invoice, "A-9");
  addLine(invoice, "101", "4");
  ASSERT_NE(printAndWait(invoice), nullptr);

  doc::DocumentFrame* entry = readyWindow("Form2");
  entry->Text23->setText("İrsaliye 12");
  addLine(entry, "103", "5", "2", "0");
  ASSERT_NE(entry->Label8->text(), invoice->Label8->text());
  auto* pw = printAndWait(entry);
  ASSERT_NE(pw, nullptr);
  QString text = pw->reportText();
  printout::expectAll(text, {"STOK GİRİŞ FİŞİ", "Firma: Toptan Gıda", "Fatura No: İrsaliye 12",
                   "Giriş No: " + entry->Label8->text(), "Un 10 kg\n5\nAdet\n100,00\n% 2\n% 0",
                   entry->Text12->text() + " YTL"});
  EXPECT_FALSE(text.contains("ALIŞ FATURASI"));
  EXPECT_FALSE(text.contains("Çay 1 kg"));
  EXPECT_TRUE(db::row("SELECT başlık FROM yazsatışayrıntı").value(0).toString() == "STOK GİRİŞ FİŞİ");

  finishEntry(entry);
  ASSERT_EQ(purchaseLines(entry->documentNumber()), 0);
  ASSERT_EQ(printAndWait(entry), pw);
  text = pw->reportText();
  EXPECT_TRUE(text.contains("Giriş No: " + entry->Label8->text()));
  for (const char* product : {"Un 10 kg", "Çay 1 kg", "Şeker 5 kg"})
    EXPECT_FALSE(text.contains(product)) << product;

  const QString pdf = printout::text(pw, dir_->path());
  if (pdf.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_TRUE(pdf.contains("STOK GİRİŞ FİŞİ")) << pdf.toStdString();
}

// A second F12 within the delay writes the buffer again and starts the delay over; an emptied
// discount box is printed as 0 and the payable follows it.
TEST_F(PurchasePrint, ASecondPressWithinTheDelayStartsItOverWithTheDiscountAsZero) {
  doc::DocumentFrame* w = readyWindow("Form11");
  invoiceHeader(w, "A-5");
  addLine(w, "102", "1");
  w->Text9->setText("10");
  key(w->Text1, Qt::Key_F12);
  QTest::qWait(300);
  w->Text9->clear();
  key(w->Text1, Qt::Key_F12);
  auto* timer = w->findChild<QTimer*>("Timer4");
  ASSERT_NE(timer, nullptr);
  EXPECT_GT(timer->remainingTime(), 400) << "the second press started the delay over";
  EXPECT_EQ(w->Text9->text(), "0");
  EXPECT_EQ(w->Text12->text(), "97,20");
  EXPECT_DOUBLE_EQ(db::scalar("SELECT iskonto FROM yazsatışayrıntı").toDouble(), 0);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT tutar FROM yazsatışayrıntı").toDouble(), 97.2);
  auto* pw = qobject_cast<report::PrintWindow*>(waitFor("Form100"));
  ASSERT_NE(pw, nullptr);
  EXPECT_TRUE(pw->reportText().contains("97,20 YTL"));
}
