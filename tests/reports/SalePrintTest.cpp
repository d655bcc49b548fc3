/*
 * Drives saleprint::print() with a fake sale window and checks both halves of its work: the row it
 * writes to yazsatışayrıntı during the call, and the window that follows after a delay.
 * Style::CashSale leads to the receipt window Form54. Style::Invoice leads to the choice Form114,
 * whose option and the register in ActiveRegister::aktifform decide between Form101, Form115 and
 * Form121. A test must therefore fill the window's figures before it prints, and set aktifform
 * before it confirms the choice. The delayed half needs a running event loop, so those tests wait
 * or pump before they look for a window by name.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "PrintFixture.h"
#include "platform/Geometry.h"
#include "sales/Form114.h"
#include "sales/SalePrint.h"

using saleprint::Style;

namespace {
// The query has no WHERE clause, so it stands for the current print just as long as the table
// holds one row. Tests that care about this check bufferRows() as well.
QSqlRecord buffer() {
  return db::row(QStringLiteral("SELECT * FROM yazsatışayrıntı"));
}
int bufferRows() { return db::scalar(QStringLiteral("SELECT count(*) FROM yazsatışayrıntı")).toInt(); }
}  // namespace

class SalePrint : public PrintTest {
 protected:
  // A cash sale of three lines on sale number 41.
  DocumentSummary threeLineSale(FakeSaleWindow& w) {
    // Each line gives name, quantity, unit price and VAT rate. The returned summary becomes the
    // window's figures, so the stored sale and the window agree on number 41.
    w.figures = addSale(41,
                        {{QStringLiteral("Çikolatalı Gofret"), 3, 2.5, 18},
                         {QStringLiteral("Şeker (Küp) 1 kg"), 1, 21.19, 8},
                         {QStringLiteral("Islak Mendil Ilgın"), 2, 7.75, 18}},
                        QStringLiteral("Peşin"));
    // The discount is put on the figures after the sale is stored, so payable has to be lowered by
    // the same 1.5 to keep payable = grossBeforeDiscount - discount.
    w.figures.discount = 1.5;
    w.figures.payable = w.figures.grossBeforeDiscount - 1.5;
    return w.figures;
  }

  // Gives a shown Form12 window with a credit sale to a customer. It is created with new and not
  // owned here, so the calling test has to close it.
  FakeSaleWindow* invoiceWindow(qint64 number, qint64* carino = nullptr) {
    const qint64 c = addCustomer(QStringLiteral("Gülşen"), QStringLiteral("Öztürk"));
    // This helper sets the address on the customer row alone, while tax office and number also go
    // into the figures below with the same values. The invoice test expects all three on paper.
    db::exec(QStringLiteral("UPDATE musteri SET adres = 'İnönü Mah. Çınar Sok. 4', "
                            "vergidairesi = 'Karşıyaka', vergino = '9876543210' WHERE müşterino = ?"),
             {c});
    auto* w = new FakeSaleWindow(QStringLiteral("Form12"));
    // The last two numbers of a line are its two percentage discounts, applied one after the
    // other: 2 x 100 = 200, less 10 % is 180, less 5 % is 171. The second line has none: 1.5 x 80
    // = 120. The invoice test looks for 171,00 and 120,00.
    w->figures = addSale(number,
                         {{QStringLiteral("Zeytinyağı 1 lt"), 2, 100, 8, 10, 5},
                          {QStringLiteral("Kaşar Peyniri"), 1.5, 80, 8, 0, 0}},
                         QStringLiteral("Açık Hsp."), c, QStringLiteral("A-1024"));
    w->figures.invoiceNo = QStringLiteral("A-1024");
    w->figures.carino = c;
    w->figures.taxOffice = QStringLiteral("Karşıyaka");
    w->figures.taxNo = QStringLiteral("9876543210");
    w->figures.inWords = QStringLiteral("Yalnız ÜçYüzOnÜç YTL İkiYüz YKr ");
    w->show();
    if (carino) *carino = c;
    return w;
  }

  // Waits for the print timer; the window of that name once it showed.
  static QWidget* waitFor(const QString& name, int ms = 1500) {
    // Polls in steps of 20 ms with QTest::qWait, which keeps the event loop running. A plain sleep
    // would block the very timer being waited for.
    QElapsedTimer t;
    t.start();
    while (!windows::find(name) && t.elapsed() < ms) QTest::qWait(20);
    // Null once the time is up, so the helper also serves to show that nothing opened, provided ms
    // is longer than the print delay.
    return windows::find(name);
  }
};

TEST_F(SalePrint, CashSaleWritesTheBufferAsShown) {
  // The window is on the stack and the event loop does not run before the test ends. The pending
  // print timer is a child of the window and is destroyed with it, so no print window opens.
  FakeSaleWindow w;
  w.figures.number = 12;
  w.figures.date = QDate(2024, 5, 6);
  w.figures.kind = QStringLiteral("Kredi Kartı");
  w.figures.net = -10;  // a return prints its signs as shown
  w.figures.vat = -1.8;
  w.figures.grossBeforeDiscount = -11.8;
  w.figures.discount = 0;
  w.figures.payable = -11.8;
  w.figures.profitBeforeDiscount = -4.25;
  w.figures.posno = 3;
  w.figures.chargeKind = QStringLiteral("tekçekim");
  saleprint::print(&w, Style::CashSale);
  // Read directly after print(), without a turn of the event loop: the row must be written within
  // the call, and just the window is delayed.
  const QSqlRecord b = buffer();
  EXPECT_EQ(bufferRows(), 1);
  EXPECT_EQ(b.value("satışkodu").toLongLong(), 12);
  EXPECT_EQ(b.value("satistarihi").toString(), QStringLiteral("2024-05-06"));
  EXPECT_EQ(b.value("ayrıntı").toString(), QStringLiteral("Kredi Kartı"));
  EXPECT_DOUBLE_EQ(b.value("toplam").toDouble(), -10);
  EXPECT_DOUBLE_EQ(b.value("kdvtoplam").toDouble(), -1.8);
  EXPECT_DOUBLE_EQ(b.value("iskontosuztutar").toDouble(), -11.8);
  EXPECT_DOUBLE_EQ(b.value("iskonto").toDouble(), 0);
  EXPECT_DOUBLE_EQ(b.value("tutar").toDouble(), -11.8);
  EXPECT_DOUBLE_EQ(b.value("iskontosuzkar").toDouble(), -4.25);
  EXPECT_EQ(b.value("posno").toLongLong(), 3);
  EXPECT_EQ(b.value("cekimtürü").toString(), QStringLiteral("tekçekim"));
  // The columns that belong to the invoice must be NULL, not zero or empty text.
  for (const char* f : {"faturano", "carino", "vergidaire", "vergino", "yalniz"})
    EXPECT_TRUE(b.value(f).isNull()) << f;
}

// Unlike the cash sale, the invoice drops the signs: net -100 is stored as 100, payable -113 as
// 113, and even the account number -9 as 9. Profit and card columns stay NULL although
// profitBeforeDiscount and posno are set.
TEST_F(SalePrint, InvoiceWritesAbsoluteAmountsAndItsAccountData) {
  FakeSaleWindow w(QStringLiteral("Form12"));
  w.figures.number = 55;
  w.figures.date = QDate(2024, 5, 6);
  w.figures.kind = QStringLiteral("Açık Hsp.");
  w.figures.net = -100;
  w.figures.vat = -18;
  w.figures.grossBeforeDiscount = -118;
  w.figures.discount = -5;
  w.figures.payable = -113;
  w.figures.profitBeforeDiscount = 40;
  w.figures.invoiceNo = QStringLiteral("F-77");
  w.figures.carino = -9;
  w.figures.taxOffice = QStringLiteral("Bornova");
  w.figures.taxNo = QStringLiteral("111");
  w.figures.inWords = QStringLiteral("Yalnız YüzOnÜç YTL ");
  w.figures.posno = 4;  // not the invoice's to print
  saleprint::print(&w, Style::Invoice);
  const QSqlRecord b = buffer();
  EXPECT_EQ(b.value("satışkodu").toLongLong(), 55);
  EXPECT_DOUBLE_EQ(b.value("toplam").toDouble(), 100);
  EXPECT_DOUBLE_EQ(b.value("kdvtoplam").toDouble(), 18);
  EXPECT_DOUBLE_EQ(b.value("iskontosuztutar").toDouble(), 118);
  EXPECT_DOUBLE_EQ(b.value("iskonto").toDouble(), 5);
  EXPECT_DOUBLE_EQ(b.value("tutar").toDouble(), 113);
  EXPECT_EQ(b.value("faturano").toString(), QStringLiteral("F-77"));
  EXPECT_EQ(b.value("carino").toLongLong(), 9);
  EXPECT_EQ(b.value("vergidaire").toString(), QStringLiteral("Bornova"));
  EXPECT_EQ(b.value("vergino").toString(), QStringLiteral("111"));
  EXPECT_EQ(b.value("yalniz").toString(), QStringLiteral("Yalnız YüzOnÜç YTL "));
  for (const char* f : {"iskontosuzkar", "posno", "cekimtürü"}) EXPECT_TRUE(b.value(f).isNull()) << f;
}

TEST_F(SalePrint, NothingOfAnEarlierPrintSurvives) {
  FakeSaleWindow inv(QStringLiteral("Form12"));
  inv.figures.number = 1;
  inv.figures.invoiceNo = QStringLiteral("F-1");
  inv.figures.carino = 3;
  inv.figures.taxOffice = QStringLiteral("Konak");
  inv.figures.inWords = QStringLiteral("Yalnız Bir YTL ");
  saleprint::print(&inv, Style::Invoice);
  // The card sale between the other two fills posno and cekimtürü, which the invoice leaves NULL.
  // Together the first two prints put values into both groups of columns before the cash sale has
  // to clear them.
  FakeSaleWindow card;
  card.figures.number = 2;
  card.figures.kind = QStringLiteral("Kredi Kartı");
  card.figures.posno = 8;
  card.figures.chargeKind = QStringLiteral("taksitliçekim");
  saleprint::print(&card, Style::CashSale);
  FakeSaleWindow cash;
  cash.figures.number = 3;
  cash.figures.kind = QStringLiteral("Peşin");
  cash.figures.posno = 8;  // left over in the window; only a card sale prints it
  saleprint::print(&cash, Style::CashSale);
  const QSqlRecord b = buffer();
  // Three prints still leave one row, so each print replaces the row instead of adding to it.
  EXPECT_EQ(bufferRows(), 1);
  EXPECT_EQ(b.value("satışkodu").toLongLong(), 3);
  for (const char* f : {"posno", "cekimtürü", "faturano", "carino", "vergidaire", "vergino", "yalniz"})
    EXPECT_TRUE(b.value(f).isNull()) << f;
}

// print() must not depend on finding a row to change: with the table emptied, it has to create the
// row and show no message.
TEST_F(SalePrint, AMissingBufferRowIsPutBack) {
  db::exec(QStringLiteral("DELETE FROM yazsatışayrıntı"));
  FakeSaleWindow w;
  w.figures.number = 5;
  saleprint::print(&w, Style::CashSale);
  EXPECT_EQ(bufferRows(), 1);
  EXPECT_EQ(buffer().value("satışkodu").toLongLong(), 5);
  EXPECT_TRUE(msgs_->empty());
}

TEST_F(SalePrint, AFailedWriteShowsOneMessageAndPrintsNothing) {
  // The trigger fires on INSERT, so the test relies on print() writing its row by an insert; an
  // update in place would pass it by.
  db::exec(QStringLiteral("CREATE TRIGGER kilit BEFORE INSERT ON yazsatışayrıntı "
                          "BEGIN SELECT RAISE(ABORT, 'kilitli'); END"));
  auto* w = new FakeSaleWindow;
  w->show();
  w->figures.number = 5;
  saleprint::print(w, Style::CashSale);
  EXPECT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Hata"));
  // 800 ms is longer than the half-second delay, so a timer started in spite of the failed write
  // would have shown the window by then.
  EXPECT_EQ(waitFor(QStringLiteral("Form54"), 800), nullptr);
  w->close();
}

TEST_F(SalePrint, CashSaleShowsTheReceiptAfterHalfASecond) {
  setCompany();
  auto* w = new FakeSaleWindow;
  w->show();
  // A copy of the figures, kept for the expected texts further down.
  const DocumentSummary s = threeLineSale(*w);
  QElapsedTimer clock;
  // Started before print(), so the measured time covers the whole delay. The lower limit of 480 ms
  // instead of 500 allows for a timer that fires slightly early.
  clock.start();
  saleprint::print(w, Style::CashSale);
  QTest::qWait(350);
  EXPECT_EQ(windows::find(QStringLiteral("Form54")), nullptr) << "shown before its delay";
  // The cast gives null both when no window came and when Form54 is of another type, so the
  // assertion below covers both cases.
  auto* pw = qobject_cast<report::PrintWindow*>(waitFor(QStringLiteral("Form54")));
  ASSERT_NE(pw, nullptr);
  EXPECT_GE(clock.elapsed(), 480);
  EXPECT_EQ(pw->windowTitle(), QStringLiteral("Yazdır"));
  EXPECT_TRUE(pw->isWindow());
  EXPECT_EQ(pw->parentWidget(), nullptr);
  EXPECT_TRUE(pw->windowState() & Qt::WindowMaximized);
  EXPECT_DOUBLE_EQ(pw->zoom(), 1.0);
  EXPECT_EQ(pw->pageCount(), 1);
  EXPECT_TRUE(msgs_->empty());
  // For a look at the receipt on a real display (README, developer notes).
  if (qEnvironmentVariableIsSet("DENVO_SHOW_MS")) QTest::qWait(qEnvironmentVariableIntValue("DENVO_SHOW_MS"));

  // Skipping ends the test here, so the checks that need no external tool have to come before this
  // line.
  if (!printout::haveTool()) GTEST_SKIP() << "pdftotext is not installed";
  const QString pdf = QDir(dir_->path()).filePath(QStringLiteral("fiş.pdf"));
  ASSERT_TRUE(pw->saveAsPdf(pdf));
  const QString text = printout::text(pdf);
  for (const QString& piece :
       {QStringLiteral("Güneş Şarküteri Ltd. Şti."), QStringLiteral("Çarşı Cad. No: 12 Ödemiş"),
        QStringLiteral("SATIŞ FİŞİ"), QStringLiteral("Fiş No: 41"), QStringLiteral("15.03.2024"),
        QStringLiteral("Çikolatalı Gofret"), QStringLiteral("Şeker (Küp) 1 kg"),
        QStringLiteral("Islak Mendil Ilgın"), fmt("#0.00 YTL", s.net), fmt("#0.00 YTL", s.vat),
        fmt("#0.00 YTL", s.grossBeforeDiscount), QStringLiteral("1,50 YTL"),
        fmt("#0.00 YTL", s.payable), QStringLiteral("Ödenecek Tutar"),
        QStringLiteral("Bizi tercih ettiğiniz için teşekkürler")})
    EXPECT_TRUE(text.contains(piece)) << piece.toStdString() << "\n" << text.toStdString();
  w->close();
}

TEST_F(SalePrint, ThePrintWindowLeftOpenShowsTheNextSale) {
  auto* w = new FakeSaleWindow;
  w->show();
  w->figures = addSale(1, {{QStringLiteral("Ayran"), 2, 5, 8}}, QStringLiteral("Peşin"));
  saleprint::print(w, Style::CashSale);
  auto* pw = qobject_cast<report::PrintWindow*>(waitFor(QStringLiteral("Form54")));
  ASSERT_NE(pw, nullptr);
  EXPECT_TRUE(pw->reportText().contains(QStringLiteral("Ayran")));

  w->figures = addSale(2, {{QStringLiteral("Simit"), 4, 2.5, 8}}, QStringLiteral("Peşin"));
  saleprint::print(w, Style::CashSale);
  // A fixed wait is needed here: waitFor() would return at once, because the window from the first
  // sale is still open. 700 ms leaves room for the half-second delay to run out.
  QTest::qWait(700);
  EXPECT_EQ(windows::find(QStringLiteral("Form54")), pw) << "the open window is reused";
  const QString text = pw->reportText();
  EXPECT_TRUE(text.contains(QStringLiteral("Simit")));
  EXPECT_TRUE(text.contains(QStringLiteral("Fiş No: 2")));
  EXPECT_FALSE(text.contains(QStringLiteral("Ayran")));

  // A sale with no lines prints as an empty receipt, not as the sale before it.
  w->figures = DocumentSummary{};
  // Number 3 is never stored with addSale(), so there are no lines to find. The receipt must still
  // take the new number and drop the lines of sale 2.
  w->figures.number = 3;
  w->figures.kind = QStringLiteral("Peşin");
  saleprint::print(w, Style::CashSale);
  QTest::qWait(700);
  EXPECT_FALSE(pw->reportText().contains(QStringLiteral("Simit")));
  EXPECT_TRUE(pw->reportText().contains(QStringLiteral("Fiş No: 3")));
  EXPECT_TRUE(msgs_->empty());
  w->close();
}

TEST_F(SalePrint, ASecondPrintKeyRestartsTheDelayAndClosingTheWindowCancelsIt) {
  auto* w = new FakeSaleWindow;
  w->show();
  saleprint::print(w, Style::CashSale);
  QTest::qWait(300);
  saleprint::print(w, Style::CashSale);
  // The second print must restart the existing Timer3, not add another. With two timers the first
  // would still fire at its own time.
  EXPECT_EQ(w->findChildren<QTimer*>(QStringLiteral("Timer3")).size(), 1);
  QTest::qWait(300);
  // About 600 ms after the first print, but just 300 ms after the second. Without a restart the
  // window would have opened at about 500 ms; with it, it is due at about 800 ms.
  EXPECT_EQ(windows::find(QStringLiteral("Form54")), nullptr);
  EXPECT_NE(waitFor(QStringLiteral("Form54")), nullptr);
  windows::find(QStringLiteral("Form54"))->close();
  // Lets the closing finish, so that the last check below cannot find this window instead of a new
  // one.
  pump();

  // Closed while the delay is still running: the pending print must go with the sale window. The
  // 800 ms wait outlasts the delay.
  saleprint::print(w, Style::CashSale);
  w->close();
  pump();
  EXPECT_EQ(waitFor(QStringLiteral("Form54"), 800), nullptr);
}

TEST_F(SalePrint, InvoiceOpensThePrintChoiceAfterItsDelay) {
  auto* w = invoiceWindow(70);
  saleprint::print(w, Style::Invoice);
  QTest::qWait(100);
  EXPECT_EQ(windows::find(QStringLiteral("Form114")), nullptr);
  auto* choice = qobject_cast<Form114*>(waitFor(QStringLiteral("Form114"), 600));
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->windowTitle(), QStringLiteral("Seçim"));
  EXPECT_TRUE(choice->Option4->isChecked());
  EXPECT_FALSE(choice->Option5->isChecked());
  EXPECT_EQ(choice->Option4->text(), QStringLiteral("Satış Fişi Yazdır"));
  EXPECT_EQ(choice->Option5->text(), QStringLiteral("Satış Faturası Yazdır"));
  // The size is that of the outer frame. At 15 twips to the pixel, 2415 x 1695 twips is 161 x 113
  // pixels.
  EXPECT_EQ(windows::frameRect(choice).size(), geo::twipsSize(2415, 1695));
  w->close();
}

TEST_F(SalePrint, InvoicePrintedThroughTheChoiceShowsTheInvoice) {
  setCompany();
  // Set before the choice is confirmed, because the register takes part in picking the print
  // window.
  ActiveRegister::aktifform = QStringLiteral("Form12");
  auto* w = invoiceWindow(70);
  w->figures.discount = 3.2;
  w->figures.payable = w->figures.grossBeforeDiscount - 3.2;
  saleprint::print(w, Style::Invoice);
  auto* choice = qobject_cast<Form114*>(waitFor(QStringLiteral("Form114")));
  ASSERT_NE(choice, nullptr);
  QTest::mouseClick(choice->Option5, Qt::LeftButton);
  // Makes sure the click really changed the option; otherwise F12 would confirm the receipt, which
  // is checked by default, and the failure would show up later and less clearly.
  ASSERT_TRUE(choice->Option5->isChecked());
  QTest::keyClick(choice->Option5, Qt::Key_F12);
  pump();
  EXPECT_EQ(windows::find(QStringLiteral("Form114")), nullptr) << "the choice closes";
  auto* pw = printWindow(QStringLiteral("Form101"));
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(windows::find(QStringLiteral("Form115")), nullptr);
  EXPECT_EQ(pw->windowTitle(), QStringLiteral("Yazdır"));
  // A reference into the sale window, so w has to stay open until the last use of s.
  const DocumentSummary& s = w->figures;
  // Both line discounts of the first line, in the order of the line's cells.
  EXPECT_TRUE(pw->reportText().contains(QStringLiteral("Zeytinyağı 1 lt\n2\nAdet\n100,00\n% 10\n% 5\n% 8\n171,00")))
      << pw->reportText().toStdString();

  if (!printout::haveTool()) GTEST_SKIP() << "pdftotext is not installed";
  const QString pdf = QDir(dir_->path()).filePath(QStringLiteral("fatura.pdf"));
  ASSERT_TRUE(pw->saveAsPdf(pdf));
  const QString text = printout::text(pdf);
  for (const QString& piece :
       {QStringLiteral("SATIŞ FATURASI"), QStringLiteral("Gülşen Öztürk"),
        QStringLiteral("İnönü Mah. Çınar Sok. 4"), QStringLiteral("Vergi Dairesi: Karşıyaka"),
        QStringLiteral("Vergi No: 9876543210"), QStringLiteral("Fatura No: A-1024"),
        QStringLiteral("Zeytinyağı 1 lt"), QStringLiteral("Kaşar Peyniri"), QStringLiteral("171,00"), QStringLiteral("120,00"),
        fmt("#0.00 YTL", s.net), fmt("#0.00 YTL", s.vat), fmt("#0.00 YTL", s.grossBeforeDiscount),
        QStringLiteral("3,20 YTL"), fmt("#0.00 YTL", s.payable),
        QStringLiteral("Yalnız ÜçYüzOnÜç YTL İkiYüz YKr")})
    EXPECT_TRUE(text.contains(piece)) << piece.toStdString() << "\n" << text.toStdString();
  w->close();
}

TEST_F(SalePrint, ThePrintChoiceRoutesByOptionAndRegister) {
  // With the invoice option, both registers tried lead to Form101. The receipt depends on the
  // register: Form118 leads to Form121, while Form12 and an empty register lead to Form115.
  const struct {
    const char* register_;
    bool invoice;
    const char* shown;  // "" = nothing
  } cases[] = {
      {"Form12", false, "Form115"},
      {"Form12", true, "Form101"},
      {"", false, "Form115"},
      {"Form118", false, "Form121"},
      {"Form118", true, "Form101"},
  };
  for (const auto& c : cases) {
    ActiveRegister::aktifform = QString::fromLatin1(c.register_);
    auto* choice = qobject_cast<Form114*>(windows::show(QStringLiteral("Form114")));
    ASSERT_NE(choice, nullptr);
    // The receipt cases need no click, since Option4 is checked when the choice opens.
    if (c.invoice) QTest::mouseClick(choice->Option5, Qt::LeftButton);
    QTest::mouseClick(choice->Command7, Qt::LeftButton);
    pump();
    EXPECT_EQ(windows::find(QStringLiteral("Form114")), nullptr);
    // Looks for all three windows in each case, so a second window opened beside the right one
    // fails too.
    for (const char* name : {"Form101", "Form115", "Form121"}) {
      const bool expected = qstrcmp(name, c.shown) == 0;
      EXPECT_EQ(windows::find(QString::fromLatin1(name)) != nullptr, expected)
          << c.register_ << (c.invoice ? " invoice " : " receipt ") << name;
      // Closed before the next case, which would otherwise find this window and take it for its
      // own.
      if (QWidget* pw = windows::find(QString::fromLatin1(name))) pw->close();
    }
    pump();
  }
  EXPECT_TRUE(msgs_->empty());
}

TEST_F(SalePrint, EscapeClosesTheChoiceAndPrintsNothing) {
  auto* w = invoiceWindow(71);
  saleprint::print(w, Style::Invoice);
  auto* choice = qobject_cast<Form114*>(waitFor(QStringLiteral("Form114")));
  ASSERT_NE(choice, nullptr);
  QTest::keyClick(choice->Option4, Qt::Key_Escape);
  pump();
  EXPECT_EQ(windows::find(QStringLiteral("Form114")), nullptr);
  // No timer wait is needed here: the routing test finds the window of a confirmed choice after a
  // single pump().
  for (const char* name : {"Form101", "Form115", "Form121"})
    EXPECT_EQ(windows::find(QString::fromLatin1(name)), nullptr) << name;
  w->close();
}

TEST_F(SalePrint, ReceiptOfTheInvoiceListsItsLinesAndCustomer) {
  ActiveRegister::aktifform = QStringLiteral("Form12");
  auto* w = invoiceWindow(72);
  saleprint::print(w, Style::Invoice);
  auto* choice = qobject_cast<Form114*>(waitFor(QStringLiteral("Form114")));
  ASSERT_NE(choice, nullptr);
  // The key goes to the form itself and no option is touched, so this takes the default path to
  // the receipt.
  QTest::keyClick(choice, Qt::Key_F12);
  pump();
  auto* pw = printWindow(QStringLiteral("Form115"));
  ASSERT_NE(pw, nullptr);
  const QString text = pw->reportText();
  for (const QString& piece : {QStringLiteral("SATIŞ FİŞİ"), QStringLiteral("Müşteri: Gülşen Öztürk"),
                               QStringLiteral("Fatura No: A-1024"), QStringLiteral("Zeytinyağı 1 lt"),
                               QStringLiteral("Kaşar Peyniri")})
    EXPECT_TRUE(text.contains(piece)) << piece.toStdString() << "\n" << text.toStdString();
  w->close();
}

TEST_F(SalePrint, CorrectionReceiptListsTheWorkingCopy) {
  // The stored sale and its working copy differ; the correction's receipt shows the copy.
  addSale(80, {{QStringLiteral("Eski Ürün"), 1, 10, 8}}, QStringLiteral("Peşin"));
  // The copy shares sale number 80 with the stored sale but has another product. It carries no
  // unit price, just the total 21.6 for quantity 2, so the 10,80 expected below is 21.6 / 2.
  db::insert(QStringLiteral("satışdüzelt"),
             {{"satışkodu", 80}, {"ürünisim", QStringLiteral("Düzeltilmiş Ürün")}, {"miktar", 2},
              {"kdv", 8}, {"toplamsatış", 21.6}, {"birim", "Adet"}});
  ActiveRegister::aktifform = QStringLiteral("Form118");
  FakeSaleWindow w(QStringLiteral("Form118"));
  w.figures.number = 80;
  w.figures.payable = 21.6;
  saleprint::print(&w, Style::Invoice);
  // Shown by name right away instead of waiting for the print timer; print() has already written
  // the buffer row by now.
  auto* choice = qobject_cast<Form114*>(windows::show(QStringLiteral("Form114")));
  ASSERT_NE(choice, nullptr);
  choice->choose();
  pump();
  auto* pw = printWindow(QStringLiteral("Form121"));
  ASSERT_NE(pw, nullptr);
  // This window's caption is its own name, not "Yazdır" as on Form54 and Form101.
  EXPECT_EQ(pw->windowTitle(), QStringLiteral("Form121"));
  const QString text = pw->reportText();
  EXPECT_TRUE(text.contains(QStringLiteral("Düzeltilmiş Ürün")));
  EXPECT_TRUE(text.contains(QStringLiteral("10,80")));
  EXPECT_FALSE(text.contains(QStringLiteral("Eski Ürün")));
}
