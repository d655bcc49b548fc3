// The chart element of report definitions: what a definition may say about its charts, and
// charts drawn into the pages from their source's fields.
#include <QImage>
#include <gtest/gtest.h>

#include "Fixture.h"
#include "reports/ReportChart.h"
#include "reports/ReportData.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportRenderer.h"

using namespace report;

namespace {
// Splices `charts` in verbatim as the last member, so it must be a complete JSON value. Source
// "one" yields a single row with a = 10, b = 30 and c = -5; "rows" yields two rows, named x and y
// by their `ad` field.
QByteArray withCharts(const char* charts) {
  return QByteArray(R"({"name": "R", "window": "FormX", "layout": "list",
    "sources": {"one": {"single": true, "sql": "SELECT 10.0 AS a, 30.0 AS b, -5.0 AS c"},
                "rows": {"sql": "SELECT 'x' AS ad, 1.0 AS v, 2.0 AS w UNION ALL SELECT 'y', 3.0, 4.0"}},
    "charts": )") + charts + "}";
}

TEST(ReportChart, ADefinitionNamesKindSourceAndValues) {
  // The second chart leaves out "kind" to show the default. It also names a labelField, because
  // "rows" is not a one-row source and each row needs a name to stand under.
  const auto d = parse(withCharts(R"([
      {"title": "Pasta", "kind": "pie", "source": "one", "half": true,
       "values": [{"label": "A", "field": "a"}, {"label": "B", "field": "b"}]},
      {"title": "Çubuk", "source": "rows", "labelField": "ad",
       "values": [{"label": "V", "field": "v"}, {"label": "W", "field": "w"}]}])"));
  ASSERT_TRUE(d.has_value());
  ASSERT_EQ(d->charts.size(), 2);
  EXPECT_EQ(d->charts[0].kind, Chart::Kind::Pie);
  EXPECT_TRUE(d->charts[0].half);
  EXPECT_EQ(d->charts[1].kind, Chart::Kind::Bar) << "bars unless told";
  EXPECT_EQ(d->charts[1].labelField, QStringLiteral("ad"));
  EXPECT_EQ(d->charts[1].values[1].field, QStringLiteral("w"));

  // Each list breaks one rule: a kind the parser does not know, a source missing from the
  // definition, a many-row source without a labelField, and an empty value list. The second string
  // is a fragment the reason must contain, not the whole message.
  const std::pair<const char*, const char*> refused[] = {
      {R"([{"title": "T", "kind": "line", "source": "one", "values": [{"label": "A", "field": "a"}]}])",
       "bilinmeyen grafik türü"},
      {R"([{"title": "T", "source": "none", "values": [{"label": "A", "field": "a"}]}])",
       "tanımlı değil"},
      {R"([{"title": "T", "source": "rows", "values": [{"label": "A", "field": "v"}]}])",
       "satır adı alanı yok"},
      {R"([{"title": "T", "source": "one", "values": []}])", "değeri yok"}};
  for (const auto& [charts, why] : refused) {
    QString error;
    EXPECT_FALSE(parse(withCharts(charts), &error).has_value()) << charts;
    EXPECT_TRUE(error.contains(QString::fromUtf8(why))) << error.toStdString();
  }
}

// Needs the database fixture because reading the data runs the sources' SQL; the PDF also goes
// into the fixture's directory.
class ReportChartData : public DbTest {};

TEST_F(ReportChartData, ChartsAreDrawnFromTheirSourceIntoEveryPage) {
  const auto d = parse(withCharts(R"([
      {"title": "Pasta", "kind": "pie", "source": "one", "half": true,
       "values": [{"label": "A", "field": "a"}, {"label": "B", "field": "b"}, {"label": "C", "field": "c"}]},
      {"title": "Çubuk", "source": "rows", "labelField": "ad", "half": true,
       "values": [{"label": "V", "field": "v"}]}])"));
  ASSERT_TRUE(d.has_value());
  ReportData data;
  QString error;
  ASSERT_TRUE(data.read(*d, &error)) << error.toStdString();

  // A picture with more than the background in it, at the size asked for.
  const QImage pie = drawChart(d->charts[0], *data.table(QStringLiteral("one")), QSizeF(480, 320), QSize(600, 400));
  ASSERT_EQ(pie.size(), QSize(600, 400));
  // Counts strongly coloured samples on every fourth pixel both ways: 150 x 100 = 15000 samples of
  // the 600 x 400 picture, of which more than 500 must pass. White, grey and black have no
  // saturation, so background and black lettering alone cannot reach the count.
  int coloured = 0;
  for (int y = 0; y < pie.height(); y += 4)
    for (int x = 0; x < pie.width(); x += 4)
      if (QColor(pie.pixel(x, y)).saturation() > 60) ++coloured;
  EXPECT_GT(coloured, 500);

  Renderer r(*d, data);
  const QString text = r.plainText();
  EXPECT_TRUE(text.contains(QStringLiteral("Pasta")));
  EXPECT_TRUE(text.contains(QStringLiteral("Çubuk")));
  const QString pdf = dir_->filePath(QStringLiteral("grafik.pdf"));
  EXPECT_TRUE(r.savePdf(pdf));

  // A field the source lacks is caught when the data is read.
  auto wrong = *d;
  // Changes a copy after parsing, so the bad field name reaches read() without passing through
  // parse(). The reason names it as source.field.
  wrong.charts[0].values[0].field = QStringLiteral("yok");
  EXPECT_FALSE(data.read(wrong, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("one.yok")));
}
}  // namespace
