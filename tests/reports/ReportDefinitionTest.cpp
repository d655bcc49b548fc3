/*
 * Checks how report definitions are turned from JSON into the structure the rest of the report
 * code uses. load() is tried on the names that available() lists, and parse() on JSON written
 * here, one complete definition and a table of broken ones. Both return an optional and take an
 * error string, so a refusal is an empty result together with a reason. No statement is run here:
 * the SQL in these definitions is judged as text.
 */
#include <QSet>
#include <gtest/gtest.h>

#include "reports/ReportDefinition.h"

using namespace report;

TEST(ReportDefinition, EveryEmbeddedDefinitionLoadsAndNamesItsOwnWindow) {
  const QStringList names = available();
  ASSERT_GE(names.size(), 4);
  // Collects the windows met so far, so that two definitions claiming the same window fail at the
  // second one. The set is then used to check that the listed windows are all covered.
  QSet<QString> windowsSeen;
  for (const QString& n : names) {
    QString error;
    const auto d = load(n, &error);
    ASSERT_TRUE(d.has_value()) << n.toStdString() << ": " << error.toStdString();
    EXPECT_EQ(d->name, n);
    EXPECT_FALSE(windowsSeen.contains(d->window)) << d->window.toStdString();
    windowsSeen << d->window;
  }
  for (const char* w : {"Form54", "Form101", "Form102", "Form103", "Form115", "Form121"})
    EXPECT_TRUE(windowsSeen.contains(QString::fromLatin1(w))) << w;
}

TEST(ReportDefinition, PrintWindowTitlesAndIcons) {
  EXPECT_EQ(load(QStringLiteral("CrystalReport23"))->windowTitle, QStringLiteral("Yazdır"));
  const auto f121 = load(QStringLiteral("CrystalReport59"));
  EXPECT_EQ(f121->window, QStringLiteral("Form121"));
  EXPECT_EQ(f121->windowTitle, QStringLiteral("Form121"));
  // Three print windows carry no icon; every other one the program's own.
  const QSet<QString> withoutIcon{QStringLiteral("Form102"), QStringLiteral("Form103"), QStringLiteral("Form121")};
  for (const QString& n : available()) {
    const auto d = load(n);
    ASSERT_TRUE(d.has_value()) << n.toStdString();
    // Compares both ways: a window in the set must have no icon, and a window outside it must have
    // one.
    EXPECT_EQ(d->windowIcon, !withoutIcon.contains(d->window)) << d->window.toStdString();
  }
}

TEST(ReportDefinition, ReadsEveryPart) {
  // Fills nearly every part with a value that can be told apart in the result. The second column's
  // field "bak" is not in the source's SELECT: it is worked out from "add" and "subtract", which
  // is what makes it a balance column. The lower-case "select" must be accepted as well.
  const auto d = parse(R"({
    "name": "R", "window": "FormX", "heading": "BAŞLIK", "layout": "statement",
    "page": "A5", "orientation": "landscape", "company": true,
    "sources": {"h": {"single": true, "sql": "SELECT 1 AS a"},
                "rows": {"sql": "select 1 AS b, 2 AS c"}},
    "fields": [{"label": "L", "value": "{h.a}", "side": "right", "hideEmpty": true, "bold": true}],
    "detail": {"source": "rows", "columns": [
       {"caption": "B", "field": "b", "format": "#0.00", "align": "right", "width": 3, "sum": true},
       {"caption": "Bakiye", "field": "bak", "add": "b", "subtract": "c"}],
       "group": {"field": "b", "header": "{row.b}"}, "sumCaption": "Genel"},
    "totals": [{"label": "T", "value": "{sum.b}"}],
    "notes": ["{h.a}"], "footer": "alt"
  })");
  ASSERT_TRUE(d.has_value());
  // The JSON above gives no window title, so this is the default.
  EXPECT_EQ(d->windowTitle, QStringLiteral("Yazdır"));
  EXPECT_EQ(d->layout, Layout::Statement);
  EXPECT_EQ(d->pageSize, QPageSize::A5);
  EXPECT_EQ(d->orientation, QPageLayout::Landscape);
  ASSERT_EQ(d->sources.size(), 2);
  EXPECT_TRUE(d->source(QStringLiteral("h"))->single);
  ASSERT_EQ(d->fields.size(), 1);
  // "side": "right" is stored as a flag rather than as text.
  EXPECT_TRUE(d->fields[0].right && d->fields[0].hideEmpty && d->fields[0].bold);
  ASSERT_EQ(d->columns.size(), 2);
  EXPECT_EQ(d->columns[0].align, Qt::AlignRight);
  EXPECT_TRUE(d->columns[0].sum);
  EXPECT_DOUBLE_EQ(d->columns[0].width, 3);
  EXPECT_TRUE(d->columns[1].isBalance());
  EXPECT_EQ(d->groupField, QStringLiteral("b"));
  EXPECT_EQ(d->sumCaption, QStringLiteral("Genel"));
  EXPECT_EQ(d->notes, QStringList{QStringLiteral("{h.a}")});
  EXPECT_EQ(d->footer, QStringLiteral("alt"));
}

TEST(ReportDefinition, BrokenDefinitionsAreRefusedWithAReason) {
  // Apart from the first two, which are not definitions at all, each entry is a small definition
  // with one thing wrong, so a refusal points to one rule. "sum" is refused as a source name
  // because templates such as {sum.b} already use it for column totals. A detail table needs a
  // source that is declared and not single, at least one column, a field in each column and a
  // width above zero.
  const struct {
    const char* what;
    const char* json;
  } cases[] = {
      {"not JSON", "{ name: "},
      {"not an object", "[1, 2]"},
      {"no window", R"({"name": "R", "layout": "list"})"},
      {"unknown layout", R"({"name": "R", "window": "F", "layout": "poster"})"},
      {"unknown paper", R"({"name": "R", "window": "F", "layout": "list", "page": "B9"})"},
      {"unknown orientation",
       R"({"name": "R", "window": "F", "layout": "list", "orientation": "diagonal"})"},
      {"a statement that writes",
       R"({"name": "R", "window": "F", "layout": "list",
           "sources": {"x": {"sql": "DELETE FROM satış"}}})"},
      {"two statements",
       R"({"name": "R", "window": "F", "layout": "list",
           "sources": {"x": {"sql": "SELECT 1; DROP TABLE satış"}}})"},
      {"reserved source name",
       R"({"name": "R", "window": "F", "layout": "list", "sources": {"sum": {"sql": "SELECT 1"}}})"},
      {"table on an unknown source",
       R"({"name": "R", "window": "F", "layout": "list",
           "detail": {"source": "yok", "columns": [{"caption": "A", "field": "a"}]}})"},
      {"table on a one-row source",
       R"({"name": "R", "window": "F", "layout": "list",
           "sources": {"h": {"single": true, "sql": "SELECT 1 AS a"}},
           "detail": {"source": "h", "columns": [{"caption": "A", "field": "a"}]}})"},
      {"table without columns",
       R"({"name": "R", "window": "F", "layout": "list",
           "sources": {"r": {"sql": "SELECT 1 AS a"}}, "detail": {"source": "r", "columns": []}})"},
      {"column without field",
       R"({"name": "R", "window": "F", "layout": "list",
           "sources": {"r": {"sql": "SELECT 1 AS a"}},
           "detail": {"source": "r", "columns": [{"caption": "A"}]}})"},
      {"column of no width",
       R"({"name": "R", "window": "F", "layout": "list",
           "sources": {"r": {"sql": "SELECT 1 AS a"}},
           "detail": {"source": "r", "columns": [{"caption": "A", "field": "a", "width": 0}]}})"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that a reason left by one case cannot satisfy the check of the
    // next.
    QString error;
    EXPECT_FALSE(parse(QByteArray(c.json), &error).has_value()) << c.what;
    EXPECT_FALSE(error.isEmpty()) << c.what;
  }
}

TEST(ReportDefinition, UnknownNameIsNotFound) {
  QString error;
  // A name without a definition gives an empty result and a reason, the same contract as a
  // definition that does not parse.
  EXPECT_FALSE(load(QStringLiteral("CrystalReport999"), &error).has_value());
  EXPECT_FALSE(error.isEmpty());
}
