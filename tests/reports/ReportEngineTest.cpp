/*
 * Takes report definitions through the whole engine: parsed() turns JSON into a Definition,
 * ReportData::read() runs its sources and checks the fields its texts and columns name, and
 * Renderer turns both into plain text or a PDF. A Renderer is therefore built only after read()
 * has succeeded. Number and date formatting is tested by itself, without a definition. Most
 * layouts are checked through plainText(); page breaks need a real PDF, whose text is extracted
 * again by an outside tool.
 */
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "PrintFixture.h"
#include "reports/ReportData.h"
#include "reports/ReportRenderer.h"

using namespace report;

namespace {
// True when every piece occurs in `text`, each after the one before it.
::testing::AssertionResult inOrder(const QString& text, const QStringList& pieces) {
  // The search resumes after the end of the last match, so a piece listed twice must occur twice:
  // for "x" and "x" in "x 1 x" the first match is at 0, the search goes on from 1 and finds the
  // second at 4. Pieces match as substrings, not as whole words.
  qsizetype at = 0;
  for (const QString& p : pieces) {
    const qsizetype found = text.indexOf(p, at);
    if (found < 0)
      return ::testing::AssertionFailure()
             << "\"" << p.toStdString() << "\" missing after position " << at << " in:\n"
             << text.toStdString();
    at = found + p.size();
  }
  return ::testing::AssertionSuccess();
}

Definition parsed(const char* json) {
  QString error;
  auto d = parse(QByteArray(json), &error);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
  // function that returns one. On failure the caller gets an empty Definition and the test goes
  // on, already marked as failed.
  EXPECT_TRUE(d.has_value()) << error.toStdString();
  return d ? *d : Definition{};
}

// Rows of two groups with debits and credits, read through the engine.
const char* kGrouped = R"({
  "name": "T", "window": "FormT", "heading": "DENEME", "layout": "statement",
  "sources": {
    "rows": {"sql": "WITH r(g, a, b) AS (VALUES ('x', 10.0, 4.0), ('x', 5.0, 0.0), ('y', 1.0, 2.5)) SELECT g, a, b FROM r ORDER BY g"}
  },
  "detail": {"source": "rows", "columns": [
      {"caption": "Grup", "field": "g"},
      {"caption": "Borç", "field": "a", "format": "#0.00", "sum": true},
      {"caption": "Ödeme", "field": "b", "format": "#0.00", "sum": true},
      {"caption": "Bakiye", "field": "bakiye", "add": "a", "subtract": "b", "format": "#0.00"}],
    "group": {"field": "g", "header": "Grup {row.g}"}, "sumCaption": "Genel"},
  "totals": [{"label": "Kalan", "value": "{sum.bakiye|#0.00 YTL}"}]
})";
}  // namespace

using ReportEngine = PrintTest;

TEST(ReportFormat, ValuesShowAsTheShopReadsThem) {
  // The format's text around the number is kept, before it ("% 18") or after it ("12,50 YTL"), and
  // decimals are rounded: -3.456 becomes -3,46. A null value shows as nothing at all, without the
  // unit. Text that does not fit a date or number format passes through unchanged. An empty format
  // drops needless decimals, so 3.0 shows as 3.
  const struct {
    QVariant value;
    const char* format;
    const char* shown;
  } cases[] = {
      {12.5, "#0.00 YTL", "12,50 YTL"},
      {-3.456, "#0.00", "-3,46"},
      {QStringLiteral("2024-03-15"), "date", "15.03.2024"},
      {QStringLiteral("bozuk"), "date", "bozuk"},
      {QVariant(), "#0.00 YTL", ""},
      {3.0, "", "3"},
      {2.5, "", "2,5"},
      {QVariant(qlonglong(7)), "", "7"},
      {QStringLiteral("Şeker"), "", "Şeker"},
      {18, "% #0", "% 18"},
      {QStringLiteral("yazı"), "#0.00", "yazı"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReportData::format(c.value, QString::fromLatin1(c.format)), QString::fromUtf8(c.shown))
        << c.format;
}

TEST_F(ReportEngine, TemplatesReadOneRowSourcesAndTheShopsData) {
  setCompany();
  const Definition d = parsed(R"({
    "name": "T", "window": "FormT", "layout": "document",
    "sources": {"h": {"single": true, "sql": "SELECT 'Ayşe' AS ad, 1250.5 AS tutar, '2024-01-02' AS gun"}}
  })");
  ReportData data;
  QString error;
  ASSERT_TRUE(data.read(d, &error)) << error.toStdString();
  // A placeholder is {source.field}, optionally followed by | and a format. "firma" is not among
  // the definition's sources, yet it resolves to the shop's own data.
  EXPECT_EQ(data.expand(QStringLiteral("Sayın {h.ad}, {h.tutar|#0.00 YTL} ({h.gun|date}) — {firma.firmaadi}")),
            QStringLiteral("Sayın Ayşe, 1250,50 YTL (02.01.2024) — Güneş"));
}

TEST_F(ReportEngine, ABadTextOrStatementIsOneReasonNotACrash) {
  // These definitions are well formed, so parsed() accepts them and the fault shows only in
  // read(). A wrong name is reported as source.field, whether it stands in a header field, a total
  // or a column. The missing table must stay the last case, because the check after the loop looks
  // at the last log line.
  const struct {
    const char* what;
    const char* json;
    const char* reason;
  } cases[] = {
      {"unknown field in a header field",
       R"({"name": "T", "window": "F", "layout": "document",
           "sources": {"h": {"single": true, "sql": "SELECT 1 AS a"}},
           "fields": [{"label": "X", "value": "{h.yok}"}]})",
       "h.yok"},
      {"unknown source in a total",
       R"({"name": "T", "window": "F", "layout": "document",
           "totals": [{"label": "X", "value": "{kayıp.a}"}]})",
       "kayıp.a"},
      {"brace left open", R"({"name": "T", "window": "F", "layout": "document", "notes": ["{firma.adres"]})",
       "hatalı"},
      {"unknown column field",
       R"({"name": "T", "window": "F", "layout": "list", "sources": {"r": {"sql": "SELECT 1 AS a"}},
           "detail": {"source": "r", "columns": [{"caption": "B", "field": "b"}]}})",
       "r.b"},
      {"statement on a missing table",
       R"({"name": "T", "window": "F", "layout": "list", "sources": {"r": {"sql": "SELECT * FROM olmayantablo"}},
           "detail": {"source": "r", "columns": [{"caption": "B", "field": "b"}]}})",
       "Veritabanı hatası."},
  };
  for (const auto& c : cases) {
    const Definition d = parsed(c.json);
    ReportData data;
    QString error;
    EXPECT_FALSE(data.read(d, &error)) << c.what;
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << c.what << ": " << error.toStdString();
  }
  // The statement the database refused is named in the log, not to the user.
  EXPECT_TRUE(lastLogLine().contains("olmayantablo")) << lastLogLine().toStdString();
}

TEST_F(ReportEngine, GroupsSumsAndRunningBalance) {
  const Definition d = parsed(kGrouped);
  ReportData data;
  QString error;
  ASSERT_TRUE(data.read(d, &error)) << error.toStdString();
  const QString text = Renderer(d, data).plainText();
  // The balance adds a and subtracts b row by row and carries on across groups: 10 - 4 = 6, 6 + 5
  // - 0 = 11, then 11 + 1 - 2.5 = 9.5 in group y. The subtotals do start afresh for each group: 15
  // and 4, then 1 and 2.5, giving 16 and 6.5 overall. {sum.bakiye} is the closing balance, 16 -
  // 6.5 = 9.5, not the sum of the balances shown.
  EXPECT_TRUE(inOrder(text, {"DENEME", "Grup", "Borç", "Ödeme", "Bakiye",
                             "Grup x", "x", "10,00", "4,00", "6,00",
                             "x", "5,00", "0,00", "11,00",
                             "Ara Toplam", "15,00", "4,00",
                             "Grup y", "y", "1,00", "2,50", "9,50",
                             "Ara Toplam", "1,00", "2,50",
                             "Genel", "16,00", "6,50",
                             "Kalan", "9,50 YTL"}));
}

TEST_F(ReportEngine, EmptyFieldsHideOnlyWhenAsked) {
  // Two fields read the same NULL and differ only in hideEmpty: one disappears with its label, the
  // other keeps its label with nothing after it.
  const Definition d = parsed(R"({
    "name": "T", "window": "F", "layout": "document",
    "sources": {"h": {"single": true, "sql": "SELECT NULL AS bos, 'dolu' AS dolu"}},
    "fields": [{"label": "Gizli", "value": "{h.bos}", "hideEmpty": true},
               {"label": "Görünür", "value": "{h.bos}"},
               {"label": "Dolu", "value": "{h.dolu}", "side": "right"}]
  })");
  ReportData data;
  ASSERT_TRUE(data.read(d, nullptr));
  const QString text = Renderer(d, data).plainText();
  EXPECT_FALSE(text.contains(QStringLiteral("Gizli")));
  EXPECT_TRUE(text.contains(QStringLiteral("Görünür:")));
  EXPECT_TRUE(text.contains(QStringLiteral("Dolu: dolu")));
}

TEST_F(ReportEngine, LogoSavedAsBitmapUnderTheJpegNameIsRead) {
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(Qt::red);
  // The explicit "BMP" overrides the format Qt would take from the extension, so name and content
  // disagree. The relative path puts the file in the current directory, where read() has to find
  // it.
  ASSERT_TRUE(img.save(QStringLiteral("logo.jpg"), "BMP"));
  const Definition d = parsed(R"({"name": "T", "window": "F", "layout": "document", "company": true})");
  ReportData data;
  ASSERT_TRUE(data.read(d, nullptr));
  EXPECT_EQ(data.logo().size(), QSize(40, 20));
}

TEST_F(ReportEngine, LongListsBreakIntoPagesWithTheirHeadingsRepeated) {
  if (!printout::haveTool()) GTEST_SKIP() << "pdftotext is not installed";
  setCompany();
  // The recursive query makes 150 rows, enough for more than one page. The amounts are 1.5 times
  // the row number, so their total is 1.5 x (150 x 151 / 2) = 16987.5.
  const Definition d = parsed(R"({
    "name": "T", "window": "F", "heading": "UZUN LİSTE", "layout": "list",
    "sources": {"r": {"sql": "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) SELECT i, 'Satır ' || i AS ad, i * 1.5 AS tutar FROM n"}},
    "detail": {"source": "r", "columns": [{"caption": "Sıra", "field": "i"},
               {"caption": "Ürün Adı", "field": "ad", "width": 30},
               {"caption": "Tutar", "field": "tutar", "format": "#0.00", "align": "right", "sum": true}]},
    "footer": "{firma.açıklama}"
  })");
  ReportData data;
  ASSERT_TRUE(data.read(d, nullptr));
  const QString pdf = QDir(dir_->path()).filePath(QStringLiteral("uzun.pdf"));
  ASSERT_TRUE(Renderer(d, data).savePdf(pdf));
  const QString text = printout::text(pdf);
  // Takes the page count from the first page's own numbering, so the test does not depend on how
  // many rows fit on a page.
  const QRegularExpression pageRe(QStringLiteral("Sayfa 1 / (\\d+)"));
  const auto m = pageRe.match(text);
  ASSERT_TRUE(m.hasMatch()) << text.toStdString();
  const int pages = m.captured(1).toInt();
  EXPECT_GE(pages, 2);
  // The last page must carry the same total as the first. Column headings and footer must then
  // occur exactly once per page, neither missing nor doubled.
  EXPECT_TRUE(text.contains(QStringLiteral("Sayfa %1 / %1").arg(pages)));
  EXPECT_EQ(text.count(QStringLiteral("Ürün Adı")), pages);
  EXPECT_EQ(text.count(QStringLiteral("Bizi tercih ettiğiniz için teşekkürler")), pages);
  EXPECT_TRUE(inOrder(text, {"Satır 1", "Satır 75", "Satır 150", "Toplam", "16987,50"}));
}

TEST_F(ReportEngine, UnwritablePdfIsReported) {
  const Definition d = parsed(R"({"name": "T", "window": "F", "layout": "document", "heading": "X"})");
  ReportData data;
  ASSERT_TRUE(data.read(d, nullptr));
  QString error;
  // The folder does not exist, so the file cannot be created; savePdf() must return false and name
  // the path in its reason.
  EXPECT_FALSE(Renderer(d, data).savePdf(QStringLiteral("/olmayan/klasor/x.pdf"), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("/olmayan/klasor/x.pdf")));
}
