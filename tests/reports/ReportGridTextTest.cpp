// What the report screens' grids show for a field they give no format: dates and numbers as the
// rest of the program writes them (15.03.2024, 0,5), every other value as it is stored.
#include <QDateEdit>
#include <QLabel>
#include <QSqlQuery>
#include <QTableView>

#include "ScreenTestSupport.h"
#include "reports/ListModel.h"
#include "reports/ReceivableScreens.h"
#include "reports/ReportScreens.h"

using reports::ListModel;

namespace {

// Asks for the display role, the text a view would paint, not the raw value.
QString shown(const ListModel& m, int row, int column) {
  return m.data(m.index(row, column), Qt::DisplayRole).toString();
}

// One row of `select`, listed under plain columns named a, b, c...
QStringList plainRow(const QString& select) {
  QVector<Column> cols;
  QSqlQuery q = db::exec(QStringLiteral("SELECT ") + select);
  // Fields are named after the query's own result columns, so the model finds them whatever
  // expression was selected. This has to come before show(), which takes the query over by move.
  for (int i = 0; i < q.record().count(); ++i) cols << Column{q.record().fieldName(i), QString(), QString()};
  ListModel m(cols);
  m.show(std::move(q));
  QStringList out;
  for (int c = 0; c < m.columnCount(); ++c) out << shown(m, 0, c);
  return out;
}

}  // namespace

class ReportGridText : public ScreenTest {};

TEST_F(ReportGridText, FieldsWithoutAFormatShowAsTheProgramWritesThem) {
  // The left side is an SQL literal, so its quotes decide whether a value is stored as text or as
  // a number. Text is rewritten only when the whole of it is a real date: month 13 and the
  // trailing " ek" both leave it as stored. Numbers get a decimal comma and lose an empty
  // fraction, so 3.0 shows as 3.
  const std::pair<const char*, const char*> cases[] = {
      {"'2024-03-15'", "15.03.2024"},  // a stored date
      {"0.5", "0,5"},                  // a fractional quantity
      {"360.25", "360,25"},
      {"3.0", "3"},
      {"-1.125", "-1,125"},
      {"12", "12"},
      {"'K-2'", "K-2"},
      {"'Peşin'", "Peşin"},
      {"'2024-13-45'", "2024-13-45"},  // not a date: as stored
      {"'2024-03-15 ek'", "2024-03-15 ek"},
      {"NULL", ""},
  };
  for (const auto& [sql, expected] : cases)
    EXPECT_EQ(plainRow(QString::fromUtf8(sql)).value(0), QString::fromUtf8(expected)) << sql;
}

TEST_F(ReportGridText, EveryScreenShowsItsDatesAndPlainNumbersAsElsewhere) {
  // Every column of every grid of the eight screens, filled with a date for its date fields and
  // a fractional number for the others.
  const reports::ScreenConfig screens[] = {
      reports::stockEntryScreen(),   reports::salesScreen(),      reports::expenseScreen(),
      reports::receivablesScreen(),  reports::papersScreen(),     reports::invoicesScreen(),
      reports::partySalesScreen(),   reports::partyPurchasesScreen()};
  // Counted so that the test notices when the name check below stops recognising date columns,
  // which would otherwise be tested as numbers or dropped from the check.
  int dateColumns = 0;
  for (const reports::ScreenConfig& s : screens) {
    for (const reports::Grid& g : s.grids) {
      QStringList select;
      // Builds a one-row SELECT with a value for each field the grid expects: "satistarihi"
      // becomes '2024-03-15' AS "satistarihi", and "tutar" becomes 360.5 AS "tutar". The quoted
      // alias keeps the field name exactly as the column has it, Turkish letters included.
      for (const Column& c : g.columns)
        select << (c.field.contains(QStringLiteral("tarih")) ? QStringLiteral("'2024-03-15'")
                                                              : QStringLiteral("360.5"))
                      + QStringLiteral(" AS \"%1\"").arg(c.field);
      ListModel m(g.columns);
      m.show(db::exec(QStringLiteral("SELECT ") + select.join(QStringLiteral(", "))));
      ASSERT_EQ(m.rowCount(), 1);
      for (int i = 0; i < g.columns.size(); ++i) {
        const Column& c = g.columns[i];
        const QString where = s.name + QLatin1Char(' ') + g.name + QLatin1Char(' ') + c.caption;
        const QString text = shown(m, 0, i);
        if (c.field.contains(QStringLiteral("tarih"))) {
          ++dateColumns;
          EXPECT_EQ(text, QStringLiteral("15.03.2024")) << where.toStdString();
        } else {
          // The exact text is known only for a column without a format. A formatted one may add
          // decimals or a unit, so it is held just to the rule that no point appears, neither as
          // decimal sign nor between thousands.
          if (c.format.isEmpty()) EXPECT_EQ(text, QStringLiteral("360,5")) << where.toStdString();
          EXPECT_FALSE(text.contains(QLatin1Char('.'))) << where.toStdString() << ": " << text.toStdString();
        }
      }
    }
  }
  // Form25 (two), Form26 (two), Form27, Form29 (two), Form30, Form105, Form106.
  EXPECT_EQ(dateColumns, 10);
}

TEST_F(ReportGridText, SalesScreenShowsAHalfQuantityAndItsDate) {
  const qint64 choc = addProduct(QStringLiteral("Çikolata"), QStringLiteral("111"), 5, 10, 8);
  // The sale's summary row and the line below share satışkodu 7. The amounts agree with each
  // other: 0.5 x 10 = 5, 8 percent tax on it is 0.4, together 5.4.
  db::insert(QStringLiteral("satışayrıntı"),
             {{"satışkodu", 7}, {"satistarihi", "2024-03-15"}, {"ayrıntı", "Peşin"}, {"toplam", 5},
              {"kdvtoplam", 0.4}, {"iskonto", 0}, {"tutar", 5.4}, {"iskontosuztutar", 5.4}});
  db::insert(QStringLiteral("satış"), {{"satışkodu", 7}, {"stokkodu", choc}, {"ürünisim", "Çikolata"},
                                       {"barkod", "111"}, {"birim", "Kg"}, {"miktar", 0.5}, {"kdv", 8},
                                       {"satışfiyat", 10}, {"toplam", 5}, {"kdvtutar", 0.4},
                                       {"toplamsatış", 5.4}, {"satıştarihi", "2024-03-15"}});
  reports::ReportScreen* s = open("Form26");
  ASSERT_NE(s, nullptr);
  // DTPicker1 and DTPicker2 bound the document query, which fills grid 0. The dates and the option
  // must be set before query() runs, since it reads them.
  s->DTPicker1->setDate(QDate(2024, 3, 1));
  s->DTPicker2->setDate(QDate(2024, 3, 31));
  s->choose(QStringLiteral("Option5"));
  ASSERT_TRUE(s->query());
  const ListModel& docs = s->list(0);
  ASSERT_EQ(docs.rowCount(), 1);
  // Looks a column up by its field name, so the checks survive a change in column order. It gives
  // -1 when the grid has no such field.
  const auto column = [](const reports::ReportScreen* s, int grid, const char* field) {
    const QVector<Column>& cols = s->config().grids[grid].columns;
    for (int i = 0; i < cols.size(); ++i)
      if (cols[i].field == QString::fromUtf8(field)) return i;
    return -1;
  };
  EXPECT_EQ(shown(docs, 0, column(s, 0, "satistarihi")), QStringLiteral("15.03.2024"));
  EXPECT_EQ(shown(docs, 0, column(s, 0, "tutar")), QStringLiteral("5,40 YTL"));

  s->search()->chooseFirst();
  // The analysis has its own pair of dates and fills grid 1 for the entry chosen in the search.
  // Both ends are set to the day of the sale and the line is still expected, so the range includes
  // its first and last day.
  s->DTPicker3->setDate(QDate(2024, 3, 15));
  s->DTPicker4->setDate(QDate(2024, 3, 15));
  ASSERT_TRUE(s->analyse());
  const ListModel& lines = s->list(1);
  ASSERT_EQ(lines.rowCount(), 1);
  EXPECT_EQ(shown(lines, 0, column(s, 1, "miktar")), QStringLiteral("0,5"));
  EXPECT_EQ(shown(lines, 0, column(s, 1, "satıştarihi")), QStringLiteral("15.03.2024"));
  // The view shows the model's text as it is.
  QTableView* view = s->grid(1);
  EXPECT_EQ(view->model()->index(0, column(s, 1, "miktar")).data().toString(), QStringLiteral("0,5"));
  // Neither the query nor the analysis may have raised a message on the way.
  EXPECT_TRUE(msgs_->empty());
}

// A total without a format of its own (the quantity) reads as stored, as the grid's cells do.
TEST_F(ReportGridText, AQuantityTotalShowsAsStored) {
  const qint64 choc = addProduct(QStringLiteral("Çikolata"), QStringLiteral("111"), 5, 10, 8);
  db::insert(QStringLiteral("satışayrıntı"),
             {{"satışkodu", 7}, {"satistarihi", "2024-03-15"}, {"ayrıntı", "Peşin"}, {"toplam", 23.45},
              {"kdvtoplam", 0}, {"iskonto", 0}, {"tutar", 23.45}, {"iskontosuztutar", 23.45}});
  // The quantity has three decimals on purpose: a two-decimal format would cut 2.345 short and be
  // noticed. The amount is 2.345 x 10 = 23.45, with no tax.
  db::insert(QStringLiteral("satış"), {{"satışkodu", 7}, {"stokkodu", choc}, {"ürünisim", "Çikolata"},
                                       {"barkod", "111"}, {"birim", "Kg"}, {"miktar", 2.345}, {"kdv", 0},
                                       {"satışfiyat", 10}, {"toplam", 23.45}, {"kdvtutar", 0},
                                       {"toplamsatış", 23.45}, {"satıştarihi", "2024-03-15"}});
  reports::ReportScreen* s = open("Form26");
  ASSERT_NE(s, nullptr);
  // The analysis needs only a chosen entry and its own two dates; the document query is not run
  // first.
  s->search()->chooseFirst();
  s->DTPicker3->setDate(QDate(2024, 3, 15));
  s->DTPicker4->setDate(QDate(2024, 3, 15));
  ASSERT_TRUE(s->analyse());
  // With a single line in the range, each total equals that line's value. The quantity total has
  // no format and keeps all its decimals, while the amount total shows two decimals and the
  // currency.
  EXPECT_EQ(s->totalLabel(QStringLiteral("tmiktar"))->text(), QStringLiteral("2,345"));
  EXPECT_EQ(s->totalLabel(QStringLiteral("ttoplamsatış"))->text(), QStringLiteral("23,45 YTL"));
}
