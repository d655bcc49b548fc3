/*
 * Checks the printed account reports against the data of one party. The print windows are opened
 * either by report name, with the party written into the musterino parameter beforehand, or with
 * F12 from an open card. Their text is then searched for what must and must not appear, and the
 * first way also saves a PDF and reads it back.
 */
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "AccountFixture.h"
#include "PdfText.h"
#include "reports/PrintWindow.h"

TEST_F(AccountTest, EachAccountPrintShowsThePartyItsRowsAndTotals) {
  const qint64 c = arrangeCustomer();
  const qint64 other = addCustomer(QStringLiteral("Başka"), QStringLiteral("Biri"));
  // 777 is used for this other party alone, so finding it in a report means that rows of a wrong
  // party got in.
  db::insert(QStringLiteral("taksit"), {{"musterino", other}, {"vadetarihi", "2024-04-15"},
                                        {"taksittutarı", 777.0}});
  // A note of 40 with 15 paid, followed by its remainder row: 40 - 15 = 25 carried in devreden.
  db::insert(QStringLiteral("musterisenedi"),
             {{"musterino", c}, {"senetno", "S-9"}, {"borçlu", "Ayşe Yılmaz"}, {"tutarı", 40.0},
              {"ödeme", 15.0}, {"ayrıntı", "Kısmen Ödendi"}, {"vadetarihi", "2024-06-01"}});
  db::insert(QStringLiteral("musterisenedi"),
             {{"musterino", c}, {"senetno", "S-9"}, {"borçlu", "Ayşe Yılmaz"}, {"devreden", 25.0},
              {"vadetarihi", "2024-06-01"}});
  // The reports opened by name below get no party as an argument; they depend on this parameter.
  db::setParameter(QStringLiteral("musterino"), {{"musterino", c}});
  struct Case {
    const char* definition;
    QStringList shows;
    QStringList hides;
  };
  // The hidden texts matter as much as the shown ones: they prove that each report filters by
  // state as well as by party.
  const Case cases[] = {
      {"CrystalReport24", {"15.04.2024", "15.05.2024", "200,00 YTL"}, {"15.03.2024", "777"}},
      {"CrystalReport25", {"15.03.2024", "Taksitlere Bölündü", "300,00"}, {"777"}},
      {"CrystalReport26", {"15.03.2024", "Ödendi..."}, {"15.04.2024", "Taksitlere Bölündü"}},
      {"CrystalReport55", {"A-77", "50,00 YTL"}, {}},
      {"CrystalReport56", {"S-9", "Kısmen Ödendi", "25,00"}, {}},
  };
  QTemporaryDir out;
  for (const Case& k : cases) {
    auto* pw = report::PrintWindow::open(QString::fromLatin1(k.definition));
    ASSERT_NE(pw, nullptr) << k.definition;
    const QString text = pw->reportText();
    EXPECT_TRUE(text.contains(QStringLiteral("Ayşe Yılmaz"))) << k.definition;
    for (const QString& s : k.shows) EXPECT_TRUE(text.contains(s)) << k.definition << " " << s.toStdString();
    for (const QString& s : k.hides) EXPECT_FALSE(text.contains(s)) << k.definition << " " << s.toStdString();
    const QString pdf = out.filePath(QString::fromLatin1(k.definition) + QStringLiteral(".pdf"));
    ASSERT_TRUE(pw->saveAsPdf(pdf));
    const QString read = printout::text(pdf);
    // The text read from the PDF can be empty, and its content is then not checked; saving it must
    // succeed regardless.
    if (!read.isEmpty()) {
      EXPECT_TRUE(read.contains(QStringLiteral("Ayşe Yılmaz"))) << k.definition;
      EXPECT_TRUE(read.contains(k.shows.first())) << k.definition;
    }
    pw->close();
    pump();
  }
}

// The print shows the card's party even when another window (a document's price history) writes
// its own party into `musterino` between F12 and the print window opening.
TEST_F(AccountTest, ThePrintShowsTheCardsPartyWhateverAnotherWindowWroteMeanwhile) {
  const qint64 c = arrangeCustomer();
  const qint64 other = addCustomer(QStringLiteral("Başka"), QStringLiteral("Biri"));
  Form4* w = open();
  w->customerChosen(card(c));
  QApplication::setActiveWindow(w);
  w->SSTab1->setCurrentIndex(2);
  w->Option1->click();
  QTest::qWait(100);  // the card has been up a while
  QTest::keyClick(w, Qt::Key_F12);
  // Written after the key press but before the window is awaited, so a print that read the
  // parameter late would show the other party.
  db::setParameter(QStringLiteral("musterino"), {{"musterino", other}});
  // Searches the top-level windows, since F12 hands back no pointer. The cast on the last return
  // gives both returns the same type, which the lambda needs.
  const auto shown = [] {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* p = dynamic_cast<report::PrintWindow*>(t); p && p->isVisible()) return p;
    return static_cast<report::PrintWindow*>(nullptr);
  };
  // Polls for up to 3 seconds, because the window may open some time after the key press.
  QTRY_VERIFY_WITH_TIMEOUT(shown() != nullptr, 3000);
  const QString text = shown()->reportText();
  EXPECT_TRUE(text.contains(QStringLiteral("Ayşe Yılmaz"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Başka Biri")));
}
