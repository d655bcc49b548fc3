// Long reports: the print window opens with its first page and the page count, draws the other
// pages when they are looked at, writes the same pages to PDF page by page with a progress
// dialog, and leaves no file when that is cancelled. Text fits its box on every definition.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <optional>

#include "PrintFixture.h"
#include "reports/PrintJob.h"
#include "reports/ReportData.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportTable.h"

using report::PrintJob;
using report::PrintWindow;

namespace {
// `n` rows named "Ürün <i>" with an amount of i × 1,5 each, a closing sum and a totals box.
QByteArray longList(int n) {
  return QStringLiteral(R"({
    "name": "Uzun", "window": "FormUzun", "heading": "UZUN LİSTE", "layout": "list", "company": true,
    "sources": {
      "r": {"sql": "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT i, 'Ürün <' || i || '>' AS ad, i * 1.5 AS tutar, '2024-03-15' AS gun FROM n"},
      "t": {"single": true, "sql": "SELECT %1 * (%1 + 1) * 0.75 AS toplam"}
    },
    "detail": {"source": "r", "sumCaption": "Toplam", "columns": [
      {"caption": "SIRA", "field": "i", "width": 8},
      {"caption": "ÜRÜN ADI", "field": "ad", "width": 30},
      {"caption": "TARİH", "field": "gun", "format": "date", "width": 12},
      {"caption": "TUTAR", "field": "tutar", "format": "0.00 YTL", "align": "right", "sum": true, "width": 14}]},
    "totals": [{"label": "GENEL TOPLAM", "value": "{t.toplam|0.00 YTL}"}],
    "footer": "{firma.açıklama}"
  })")
      .arg(n)
      .toUtf8();
}

// The pages of a PDF read back, in order.
QStringList pdfPages(const QString& path) {
  QStringList pages = printout::text(path).split(QLatin1Char('\f'));
  while (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// The first and last "Ürün <i>" a page's rows name.
QStringList firstAndLastRow(const QString& pageText) {
  QStringList names;
  for (const QString& line : pageText.split(QLatin1Char('\n')))
    if (line.startsWith(QStringLiteral("Ürün <"))) names << line;
  return names.isEmpty() ? QStringList{} : QStringList{names.first(), names.last()};
}
}  // namespace

class LongReport : public PrintTest {
 protected:
  PrintWindow* open(int rows) {
    QString error;
    auto def = report::parse(longList(rows), &error);
    EXPECT_TRUE(def.has_value()) << error.toStdString();
    if (!def) return nullptr;
    auto* pw = new PrintWindow(std::move(*def));
    EXPECT_TRUE(pw->reload());
    pw->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(pw));
    pump();
    return pw;
  }

  // Runs the event loop until `job` has ended; its outcome.
  static PrintJob::Outcome waitFor(PrintJob* job, int ms = 60000) {
    std::optional<PrintJob::Outcome> outcome;
    QObject::connect(job, &PrintJob::finished, [&](PrintJob::Outcome o) { outcome = o; });
    QElapsedTimer clock;
    clock.start();
    while (!outcome && clock.elapsed() < ms) QTest::qWait(5);
    return outcome.value_or(PrintJob::Outcome::Failed);
  }
};

TEST_F(LongReport, OpensWithItsPageCountBeforeItsLaterPagesAreDrawn) {
  PrintWindow* pw = open(5000);
  ASSERT_NE(pw, nullptr);
  const int pages = pw->pageCount();
  EXPECT_GT(pages, 60);
  EXPECT_EQ(pw->findChild<QLabel*>(QStringLiteral("pageLabel"))->text(), QStringLiteral("Sayfa 1 / %1").arg(pages));
  EXPECT_TRUE(pw->CRViewer1->isDrawn(0)) << "the first page is shown";
  EXPECT_LE(pw->CRViewer1->drawnPages(), 2) << "later pages wait until they are looked at";
  EXPECT_FALSE(pw->CRViewer1->isDrawn(pages - 1));

  // The last page is drawn when asked for; pages looked at on the way are not all kept.
  auto* next = pw->findChild<QToolButton*>(QStringLiteral("nextPage"));
  for (int i = 0; i < 20; ++i) QTest::mouseClick(next, Qt::LeftButton);
  pump();
  QTest::mouseClick(pw->findChild<QToolButton*>(QStringLiteral("lastPage")), Qt::LeftButton);
  QTest::qWait(50);
  EXPECT_EQ(pw->currentPage(), pages);
  EXPECT_TRUE(pw->CRViewer1->isDrawn(pages - 1));
  EXPECT_GE(pw->CRViewer1->drawnPages(), 20);
  EXPECT_LE(pw->CRViewer1->heldPages(), 8);
  const QStringList last = firstAndLastRow(pw->renderer().pageText(pages - 1));
  ASSERT_EQ(last.size(), 2);
  EXPECT_EQ(last.last(), QStringLiteral("Ürün <5000>"));
  EXPECT_TRUE(msgs_->empty());
  pw->close();
}

TEST_F(LongReport, ZoomedInPagesStayWithinTheirMemory) {
  PrintWindow* pw = open(2000);
  ASSERT_NE(pw, nullptr);
  // "+" stops at 400 %: a page drawn at 1000 % would take some 350 MB.
  auto* zoomIn = pw->findChild<QToolButton*>(QStringLiteral("zoomIn"));
  for (int i = 0; i < 20; ++i) QTest::mouseClick(zoomIn, Qt::LeftButton);
  ASSERT_LE(pw->zoom(), 4.0);
  EXPECT_EQ(pw->findChild<QLabel*>(QStringLiteral("zoomLabel"))->text(), QStringLiteral("%400"));
  pump();

  // Paging through a zoomed report keeps few of those large pictures.
  auto* next = pw->findChild<QToolButton*>(QStringLiteral("nextPage"));
  for (int i = 0; i < 10; ++i) {
    QTest::mouseClick(next, Qt::LeftButton);
    pump();
  }
  EXPECT_EQ(pw->currentPage(), 11);
  EXPECT_GE(pw->CRViewer1->heldPages(), 1);
  EXPECT_LE(pw->CRViewer1->heldBytes(), 160LL << 20);
  EXPECT_TRUE(msgs_->empty());
  pw->close();
}

TEST_F(LongReport, ThePdfHoldsPageForPageWhatTheViewerShows) {
  if (!printout::haveTool()) GTEST_SKIP() << "pdftotext is not installed";
  setCompany();
  PrintWindow* pw = open(3000);
  ASSERT_NE(pw, nullptr);
  const QString path = QDir(dir_->path()).filePath(QStringLiteral("uzun.pdf"));
  PrintJob* job = pw->startPdf(path);
  ASSERT_NE(job->progress(), nullptr);
  EXPECT_EQ(waitFor(job), PrintJob::Outcome::Done);
  const QStringList pdf = pdfPages(path);
  ASSERT_EQ(pdf.size(), pw->pageCount());
  for (int i = 0; i < pdf.size(); ++i) {
    EXPECT_TRUE(pdf[i].contains(QStringLiteral("Sayfa %1 / %2").arg(i + 1).arg(pdf.size()))) << i;
    EXPECT_TRUE(pdf[i].contains(QStringLiteral("Bizi tercih ettiğiniz için teşekkürler"))) << i;
    EXPECT_TRUE(pdf[i].contains(QStringLiteral("ÜRÜN ADI"))) << "the heading row on page " << i;
    for (const QString& row : firstAndLastRow(pw->renderer().pageText(i)))
      EXPECT_TRUE(pdf[i].contains(row)) << row.toStdString() << " on page " << i + 1;
  }
  EXPECT_TRUE(pdf.first().contains(QStringLiteral("Ürün <1>")));
  EXPECT_FALSE(pdf.first().contains(QStringLiteral("Ürün <3000>")));
  EXPECT_TRUE(pdf.last().contains(QStringLiteral("Ürün <3000>")));
  // 1,5 × (1 + … + 3000) in the closing row and the totals box.
  EXPECT_EQ(pdf.last().count(QStringLiteral("6752250,00 YTL")), 2) << pdf.last().toStdString();
  EXPECT_TRUE(msgs_->empty());
  pw->close();
}

TEST_F(LongReport, CancellingAPdfLeavesNoFileAndTheProgramRepaintsMeanwhile) {
  PrintWindow* pw = open(5000);
  ASSERT_NE(pw, nullptr);
  QTemporaryDir out;
  const QString path = QDir(out.path()).filePath(QStringLiteral("iptal.pdf"));
  int ticks = 0;
  QTimer beat;
  QObject::connect(&beat, &QTimer::timeout, [&] { ++ticks; });
  beat.start(5);

  PrintJob* job = pw->startPdf(path);
  std::optional<PrintJob::Outcome> outcome;
  QObject::connect(job, &PrintJob::finished, [&](PrintJob::Outcome o) { outcome = o; });
  QProgressDialog* progress = pw->findChild<QProgressDialog*>();
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_TRUE(progress->isModal());
  QElapsedTimer clock;
  clock.start();
  while (job->pagesDone() == 0 && clock.elapsed() < 20000) QTest::qWait(1);
  const int done = job->pagesDone(), before = ticks;
  while (job->pagesDone() == done && clock.elapsed() < 20000) QTest::qWait(1);
  ASSERT_GT(job->pagesDone(), done);
  ASSERT_LT(job->pagesDone(), pw->pageCount()) << "still writing";
  EXPECT_GT(ticks, before) << "the event loop ran between pages";
  const QRegularExpression counting(QStringLiteral("^Sayfa \\d+ / %1$").arg(pw->pageCount()));
  EXPECT_TRUE(progress->labelText().contains(counting))
      << progress->labelText().toStdString();

  QPushButton* cancel = progress->findChild<QPushButton*>();
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), QStringLiteral("İptal"));
  QTest::mouseClick(cancel, Qt::LeftButton);
  while (!outcome && clock.elapsed() < 30000) QTest::qWait(5);
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(*outcome, PrintJob::Outcome::Cancelled);
  pump();
  EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
      << QDir(out.path()).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(pw->findChild<QProgressDialog*>(), nullptr);
  EXPECT_TRUE(msgs_->empty());
  pw->close();
}

TEST_F(LongReport, PrintingALongReportGoesPageByPageToThePrinter) {
  if (!printout::haveTool()) GTEST_SKIP() << "pdftotext is not installed";
  PrintWindow* pw = open(2000);
  ASSERT_NE(pw, nullptr);
  // A printer that prints into a file stands in for paper.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString path = QDir(dir_->path()).filePath(QStringLiteral("kağıt.pdf"));
  printer.setOutputFileName(path);
  printer.setPageLayout(pw->renderer().pageLayout());
  auto renderer = std::make_shared<const report::Renderer>(pw->definition(), pw->data());
  PrintJob* job = PrintJob::toPrinter(renderer, &printer, pw);
  EXPECT_NE(pw->findChild<QProgressDialog*>(), nullptr);
  EXPECT_EQ(waitFor(job), PrintJob::Outcome::Done);
  const QStringList pages = pdfPages(path);
  EXPECT_EQ(pages.size(), pw->pageCount());
  ASSERT_FALSE(pages.isEmpty());
  EXPECT_TRUE(pages.last().contains(QStringLiteral("Ürün <2000>")));
  pw->close();
}

// A row is one line high unless a cell needs more: a text wraps between its words, an amount too
// wide for its column is set smaller on one line, and so is anything in a date column.
TEST_F(LongReport, ARowIsAsHighAsItsTallestCell) {
  QString error;
  const auto def = report::parse(R"({
    "name": "T", "window": "F", "layout": "list",
    "sources": {"r": {"sql": "SELECT 'Süt' AS ad, 12.5 AS tutar, '2024-03-15' AS gun UNION ALL SELECT 'Çok uzun bir ürün adı ki bu dar sütuna bir satırda sığmaz, iki üç satıra iner', 1.0, '2024-03-16' UNION ALL SELECT 'Şeker', 12345678901.23, '2024-03-17' UNION ALL SELECT 'Çay', -999.99, 'bozuk tarih metni burada'"}},
    "detail": {"source": "r", "columns": [{"caption": "AD", "field": "ad", "width": 10},
      {"caption": "TUTAR", "field": "tutar", "format": "#0.00 YTL", "align": "right", "width": 6},
      {"caption": "TARİH", "field": "gun", "format": "date", "width": 6}]}
  })", &error);
  ASSERT_TRUE(def.has_value()) << error.toStdString();
  report::ReportData data;
  ASSERT_TRUE(data.read(*def, &error)) << error.toStdString();
  const report::Fonts fonts;
  const report::DetailTable table(*def, data, fonts, 110 * report::kDotsPerInch / 25.4);  // 110 mm
  ASSERT_EQ(table.rowCount(), 4);
  const double one = table.rowHeight(0);
  EXPECT_GT(table.rowHeight(1), one) << "the long name wraps";
  EXPECT_DOUBLE_EQ(table.rowHeight(2), one) << "the large amount is set smaller on its line";
  EXPECT_DOUBLE_EQ(table.rowHeight(3), one) << "a date column keeps to one line, whatever it holds";
  EXPECT_LT(table.fitted(1, QStringLiteral("12345678901,23 YTL")).pt, report::Fonts::kBodyPt);
}

// Every definition's table: a heading breaks only between its words, and an amount of
// 123.456,78 YTL keeps to one line in every amount column (rates are two-figure and left out).
TEST_F(LongReport, TextFitsItsBoxOnEveryDefinition) {
  int checked = 0;
  for (const QString& name : report::available()) {
    const auto def = report::load(name);
    ASSERT_TRUE(def.has_value()) << name.toStdString();
    report::ReportData data;
    ASSERT_TRUE(data.read(*def, nullptr)) << name.toStdString();
    const report::Renderer r(*def, data);
    for (int k = 0; k < def->columns.size(); ++k) {
      const report::Column& col = def->columns[k];
      const QStringList lines = r.fitted(k, col.caption, true).lines;
      EXPECT_EQ(lines.join(QLatin1Char(' ')), col.caption.simplified())
          << name.toStdString() << ": " << lines.join(QLatin1Char('/')).toStdString();
      const bool amount = !col.format.contains(QLatin1Char('%')) &&
                          (col.format.contains(QLatin1Char('0')) || col.format.contains(QLatin1Char('#')));
      if (amount) {
        const QString figure = report::ReportData::format(123456.78, col.format);
        EXPECT_EQ(r.fitted(k, figure).lines.size(), 1) << name.toStdString() << " " << figure.toStdString();
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 100);
}

// The portrait list of cash sales in its PDF: "İSKONTOSUZ KAR" whole and a six-figure amount on one line;
// the expense lists show half a lira as "0,50 YTL".
TEST_F(LongReport, PortraitListsPrintHeadingsWholeAndLargeAmountsOnOneLine) {
  EXPECT_EQ(report::ReportData::format(0.5, report::load(QStringLiteral("CrystalReport11"))->columns[2].format),
            QStringLiteral("0,50 YTL"));
  EXPECT_EQ(report::ReportData::format(0.5, report::load(QStringLiteral("CrystalReport12"))->columns[2].format),
            QStringLiteral("0,50 YTL"));
  if (!printout::haveTool()) GTEST_SKIP() << "pdftotext is not installed";
  db::insert(QStringLiteral("satışayrıntı"), {{"satışkodu", 7},
                                              {"satistarihi", "2024-03-15"},
                                              {"ayrıntı", "Peşin"},
                                              {"toplam", 123456.78}, {"kdvtoplam", 9876.5}, {"iskonto", 0.0},
                                              {"tutar", 133333.28}, {"iskontosuztutar", 133333.28},
                                              {"iskontosuzkar", 100000.0}});
  db::setParameter(QStringLiteral("tarihler"), {{"bastarihi", "2024-03-01"}, {"sontarihi", "2024-03-31"}});
  auto* pw = qobject_cast<PrintWindow*>(windows::show(QStringLiteral("Form36")));
  ASSERT_NE(pw, nullptr);
  const QString path = QDir(dir_->path()).filePath(QStringLiteral("satış.pdf"));
  ASSERT_TRUE(pw->saveAsPdf(path));
  const QString text = printout::text(path, true);
  EXPECT_TRUE(text.contains(QStringLiteral("İSKONTOSUZ"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("İSKONTOSU\\s")))) << text.toStdString();
  // The sale's row is one line of the page (the totals box below has room of its own).
  QString row;
  for (const QString& line : text.split(QLatin1Char('\n')))
    if (line.contains(QStringLiteral("15.03.2024"))) row = line;
  for (const char* amount : {"123456,78 YTL", "9876,50 YTL", "133333,28 YTL", "100000,00 YTL"})
    EXPECT_TRUE(row.contains(QString::fromUtf8(amount))) << amount << "\n" << text.toStdString();
  pw->close();
}
