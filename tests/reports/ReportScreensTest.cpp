/*
 * Checks the report views of the database and the screens built on them for sales, stock entries
 * and expenses. The view tests write the period, product or expense card into parameter tables and
 * then query the views, which filter by those values. The screen tests reach the same views
 * through widgets: dates and an option are set, and a button press stores the period, reloads list
 * and totals and, when printing, opens a print window. The helpers insert documents dated March
 * 2024, so tests that list them set the period first, while tests of a screen's opening state
 * insert rows dated today.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>

#include "ScreenTestSupport.h"
#include "platform/PictureButton.h"
#include "catalogue/NameSearch.h"
#include "reports/ReportScreen.h"
#include "reports/ReportScreens.h"

using reports::ReportScreen;
using reports::todayIso;

namespace {

// One summary row. In both tables below tutar = toplam + kdv - iskonto, so sale 2 is 50 + 9 - 2 =
// 57. kar is the profit before the discount; the totals views are expected to report netkar = kar
// - iskonto, which for sale 2 is 12 - 2 = 10.
struct Doc {
  qint64 number;
  const char* date;
  const char* kind;
  double toplam, kdv, iskonto, tutar, kar;
};

// Sales on 14 and 15 March 2024 of every kind; returns are stored negative.
const Doc kSales[] = {
    {1, "2024-03-14", "Peşin", 100, 18, 0, 118, 30},
    {2, "2024-03-15", "Peşin", 50, 9, 2, 57, 12},
    {3, "2024-03-15", "Kredi Kartı", 50, 9, 0, 59, 15},
    {4, "2024-03-15", "Peşin İade", -20, -3.6, -3.6, -20, -5},
    {5, "2024-03-16", "Açık Hsp.", 200, 36, 20, 216, 50},
    {6, "2024-03-16", "Taksitli", 300, 54, 0, 354, 70},
    {7, "2024-03-16", "Çek - Senet", 400, 72, 0, 472, 80},
    {8, "2024-03-16", "İade", -100, -18, 0, -118, -25},
};

// Stock entries, with the same arithmetic as the sales. Entry 5 is of a kind that none of the
// per-kind lists tested below picks up, so it shows up in the list of all entries alone. Entry 6
// lies a day before the others to prove the period filter.
const Doc kEntries[] = {
    {1, "2024-03-15", "Peşin", 100, 18, 0, 118, 0},
    {2, "2024-03-15", "Açık Hsp.", 200, 36, 10, 226, 0},
    {3, "2024-03-15", "Çek - Senet", 300, 54, 0, 354, 0},
    {4, "2024-03-15", "İade", -50, -9, 0, -59, 0},
    {5, "2024-03-15", "Depodaki Eski Stok", 500, 90, 0, 590, 0},
    {6, "2024-03-14", "Peşin", 70, 12.6, 0, 82.6, 0},
};

}  // namespace

class ReportScreens : public ScreenTest {
 protected:
  // Writes summary rows without any product lines; a test that needs lines adds them with
  // saleLine(). The amount before discount is derived as tutar + iskonto, so sale 2 stores 57 + 2
  // = 59.
  void addSales() {
    for (const Doc& d : kSales)
      db::insert(QStringLiteral("satışayrıntı"), {{"satışkodu", d.number},
                                                  {"satistarihi", d.date},
                                                  {"ayrıntı", QString::fromUtf8(d.kind)},
                                                  {"toplam", d.toplam},
                                                  {"kdvtoplam", d.kdv},
                                                  {"iskonto", d.iskonto},
                                                  {"tutar", d.tutar},
                                                  {"iskontosuztutar", d.tutar + d.iskonto},
                                                  {"iskontosuzkar", d.kar}});
  }
  // The entry table gets no profit value, so kar in kEntries is unused here and the expected
  // netkar of the entry views is 0, even for entry 2 with its discount of 10.
  void addEntries() {
    for (const Doc& d : kEntries)
      db::insert(QStringLiteral("stokgirişayrıntı"), {{"girişkodu", d.number},
                                                      {"satistarihi", d.date},
                                                      {"ayrıntı", QString::fromUtf8(d.kind)},
                                                      {"toplam", d.toplam},
                                                      {"kdvtoplam", d.kdv},
                                                      {"iskonto", d.iskonto},
                                                      {"tutar", d.tutar},
                                                      {"iskontosuztutar", d.tutar + d.iskonto}});
  }
  // Adds one product line and derives the rest from quantity and net amount at 8 % tax: qty 2 and
  // net 20 give a unit price of 10, tax 1.60 and gross 21.60. A return passes both as negatives,
  // which keeps the price positive (-10 / -1 = 10). qty must not be zero. Name and barcode are
  // fixed whatever product is passed, so the product id is what ties the line to a product.
  void saleLine(qint64 doc, qint64 product, const char* date, double qty, double net) {
    db::insert(QStringLiteral("satış"), {{"satışkodu", doc},
                                         {"stokkodu", product},
                                         {"ürünisim", "Çikolata"},
                                         {"barkod", "111"},
                                         {"birim", "Adet"},
                                         {"miktar", qty},
                                         {"kdv", 8},
                                         {"satışfiyat", net / qty},
                                         {"toplam", net},
                                         {"kdvtutar", net * 0.08},
                                         {"toplamsatış", net * 1.08},
                                         {"satıştarihi", date}});
  }
  // Stores the period that the views filter by, both ends included. Call it before querying a
  // view, since the views take no dates of their own. The dates are ISO text.
  void period(const char* from, const char* to) {
    db::setParameter(QStringLiteral("tarihler"), {{"bastarihi", from}, {"sontarihi", to}});
  }
  // Reads one column straight from a view, bypassing the screens. The query has no ORDER BY, so
  // comparing the result with a list also checks the order in which the view itself delivers its
  // rows.
  static QList<qint64> numbers(const QString& view, const char* field) {
    QList<qint64> out;
    QSqlQuery q = db::exec(QStringLiteral("SELECT %1 FROM %2").arg(QString::fromUtf8(field), view));
    while (q.next()) out << q.value(0).toLongLong();
    return out;
  }

  // The sales screen listing the cash sales of 15 March 2024 (the sale numbered 2).
  ReportScreen* cashSalesOfThe15th() {
    // The rows must exist before the query button is pressed. The screen opens with the cash
    // option checked, so no option is clicked here. A failed open is handed back as null for the
    // caller to assert on, because the ASSERT macros of GoogleTest work only in functions
    // returning void.
    addSales();
    ReportScreen* s = open("Form26");
    if (!s) return nullptr;
    setPeriod(s, QDate(2024, 3, 15), QDate(2024, 3, 15));
    QTest::mouseClick(s->queryButton, Qt::LeftButton);
    EXPECT_EQ(listed(s, 0, "satışkodu"), QList<qint64>{2});
    return s;
  }
  // A screen has two pairs of date pickers: one for the report and one, chosen by analysis, for
  // the product analysis. Setting them does not reload anything; a button has to be pressed
  // afterwards.
  static void setPeriod(ReportScreen* s, QDate from, QDate to, bool analysis = false) {
    (analysis ? s->DTPicker3 : s->DTPicker1)->setDate(from);
    (analysis ? s->DTPicker4 : s->DTPicker2)->setDate(to);
  }
  // Reads the numbers from what the grid shows, in contrast to numbers(), which asks the database.
  // Comparing with this one proves that a reload did or did not reach the user. Text that is not a
  // number would come out as 0.
  static QList<qint64> listed(ReportScreen* s, int grid, const char* field) {
    QList<qint64> out;
    for (const QString& v : listedTexts(s, grid, field)) out << v.toLongLong();
    return out;
  }
};

// Each list view is paired with its totals view and both must agree on the same documents for 15
// and 16 March, so sale 1 and entry 6 must drop out everywhere.
TEST_F(ReportScreens, DocumentViewsListAndTotalTheirKindOfThePeriod) {
  addSales();
  addEntries();
  period("2024-03-15", "2024-03-16");
  // rows is compared in order, not as a set.
  struct Case {
    const char *list, *totals, *field;
    QList<qint64> rows;
    double ttutar, netkar;
  };
  // The return list joins both return kinds: 4 (a cash return) and 8. Their tutar is -20 - 118 =
  // -138, and netkar is (-5 + 3.6) + (-25 - 0) = -26.4, because a negative discount is subtracted.
  // Sale 4 therefore must not appear in the cash list, although its kind begins with the same
  // word.
  const Case cases[] = {
      {"satışdetaypeşin", "toplasatışpeşin", "satışkodu", {2}, 57, 10},
      {"satışdetaykredikart", "toplasatışkredikartı", "satışkodu", {3}, 59, 15},
      {"satışdetayiade", "toplasatışiade", "satışkodu", {4, 8}, -138, -26.4},
      {"satışdetayaçıkhesap", "toplasatışaçıkhsp", "satışkodu", {5}, 216, 30},
      {"satışdetaytaksitli", "toplasatıştaksitli", "satışkodu", {6}, 354, 70},
      {"satışdetayçeksenet", "toplasatışçeksenet", "satışkodu", {7}, 472, 80},
      {"satışdetaytarihler", "toplasatışhepsi", "satışkodu", {2, 3, 4, 5, 6, 7, 8}, 1020, 178.6},
      {"girişdetaypeşin", "toplagirişpeşin", "girişkodu", {1}, 118, 0},
      {"girişdetayaçıkhsp", "toplagirişaçık", "girişkodu", {2}, 226, 0},
      {"girişdetayçeksenet", "toplagirişçeksenet", "girişkodu", {3}, 354, 0},
      {"girişdetayiade", "toplagirişiade", "girişkodu", {4}, -59, 0},
      {"girişdetayhepsi", "toplagirişhepsi", "girişkodu", {1, 2, 3, 4, 5}, 1229, 0},
  };
  for (const Case& c : cases) {
    // Names the view in a failure message, since all cases share the same checks.
    SCOPED_TRACE(c.list);
    EXPECT_EQ(numbers(QString::fromUtf8(c.list), c.field), c.rows);
    const QSqlRecord t = db::row(QStringLiteral("SELECT * FROM %1").arg(QString::fromUtf8(c.totals)));
    // Amounts such as 3.6 have no exact binary form, so their sums are compared with a tolerance.
    EXPECT_NEAR(t.value("ttutar").toDouble(), c.ttutar, 1e-9);
    EXPECT_NEAR(t.value("netkar").toDouble(), c.netkar, 1e-9);
    for (const char* f : {"ttoplam", "tkdvtoplam", "tiskonto"}) EXPECT_FALSE(t.value(f).isNull()) << f;
  }
  // A start after the end lists nothing; the totals still give one row of zeros.
  period("2024-03-16", "2024-03-15");
  EXPECT_TRUE(numbers(QStringLiteral("satışdetaytarihler"), "satışkodu").isEmpty());
  const QSqlRecord t = db::row(QStringLiteral("SELECT * FROM toplasatışhepsi"));
  EXPECT_EQ(t.value("ttutar").toDouble(), 0.0);
  EXPECT_FALSE(t.value("ttutar").isNull());
}

// Product lines count only when their document has a summary row, and expenses count by card or,
// when typed in without one, by name.
TEST_F(ReportScreens, ProductAndExpenseViewsCountFinishedDocumentsAndTypedInTypes) {
  const qint64 p = addProduct(QStringLiteral("Çikolata"), QStringLiteral("111"), 5, 10, 8);
  addSales();  // documents 1..8 have summary rows
  saleLine(2, p, "2024-03-15", 2, 20);
  saleLine(4, p, "2024-03-15", -1, -10);  // counter return
  saleLine(9, p, "2024-03-15", 5, 50);    // still open at the till: no summary row
  saleLine(1, p, "2024-03-14", 1, 10);    // outside the period
  db::insert(
      QStringLiteral("stokgiriş"),
      {{"alışkodu", 1}, {"stokkodu", p}, {"miktar", 10}, {"toplamalış", 54}, {"alıştarihi", "2024-03-15"}});
  // Purchase 77 has no summary row, because addEntries() creates 1 to 6, so it must be left out
  // just like the open sale 9.
  db::insert(
      QStringLiteral("stokgiriş"),
      {{"alışkodu", 77}, {"stokkodu", p}, {"miktar", 3}, {"toplamalış", 9}, {"alıştarihi", "2024-03-15"}});
  addEntries();
  period("2024-03-15", "2024-03-15");
  db::setParameter(QStringLiteral("stokkod"), {{"stokkodu", p}});
  // Sale 9 drops out for want of a summary row and sale 1 for its date. What remains is 2 - 1 = 1
  // piece, 20 - 10 = 10 net and 21.60 - 10.80 = 10.80 gross, so the return reduces the totals.
  EXPECT_EQ(numbers(QStringLiteral("satışüründetay"), "satışkodu"), (QList<qint64>{2, 4}));
  QSqlRecord t = db::row(QStringLiteral("SELECT * FROM toplasatışürün"));
  EXPECT_DOUBLE_EQ(t.value("tmiktar").toDouble(), 1);
  EXPECT_DOUBLE_EQ(t.value("ttoplam").toDouble(), 10);
  EXPECT_DOUBLE_EQ(t.value("ttoplamsatış").toDouble(), 10.8);
  EXPECT_EQ(numbers(QStringLiteral("stoküründetaytarihler"), "alışkodu"), (QList<qint64>{1}));
  t = db::row(QStringLiteral("SELECT * FROM toplastokürün"));
  EXPECT_DOUBLE_EQ(t.value("tmiktar").toDouble(), 10);
  EXPECT_DOUBLE_EQ(t.value("ttoplam").toDouble(), 54);

  const qint64 rent = db::insert(QStringLiteral("masraftipi"), {{"masraftipi", "Kira"}});
  const qint64 fuel = db::insert(QStringLiteral("masraftipi"), {{"masraftipi", "Yakıt"}});
  db::insert(QStringLiteral("masraf"),
             {{"tarih", "2024-03-15"}, {"masraftipi", "Kira"}, {"kartno", rent}, {"masraftutarı", 1000}});
  // This entry carries the type's name but no card number. It must still be counted when the card
  // of that name is analysed.
  db::insert(QStringLiteral("masraf"),
             {{"tarih", "2024-03-15"}, {"masraftipi", "Kira"}, {"masraftutarı", 50}});
  db::insert(QStringLiteral("masraf"),
             {{"tarih", "2024-03-15"}, {"masraftipi", "Yakıt"}, {"kartno", fuel}, {"masraftutarı", 300}});
  db::insert(QStringLiteral("masraf"),
             {{"tarih", "2024-03-14"}, {"masraftipi", "Kira"}, {"kartno", rent}, {"masraftutarı", 7}});
  db::setParameter(QStringLiteral("masrafkartno"), {{"kartno", rent}});
  // The entry of 14 March is outside the period, which leaves 1000 + 50 + 300 = 1350 for all
  // types. For the rent card alone it is 1000 + 50 = 1050, the second amount being matched by its
  // name.
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT count(*) FROM masrafdetay")).toInt(), 3);
  EXPECT_DOUBLE_EQ(db::scalar(QStringLiteral("SELECT masraftoplam FROM masraftoplamtarihler")).toDouble(),
                   1350);
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT count(*) FROM masraftipidetay")).toInt(), 2);
  EXPECT_DOUBLE_EQ(db::scalar(QStringLiteral("SELECT masraftoplam FROM masrafkarttoplamtarihler")).toDouble(),
                   1050);
}

// Follows one screen through query, change of option, print and reprint, to show that print
// refreshes the list by itself and that each option prints to its own window.
TEST_F(ReportScreens, SalesScreenListsTheOptionAndPrintsIt) {
  addSales();
  ReportScreen* s = open("Form26");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->windowTitle(), QStringLiteral("Satış Raporları"));
  EXPECT_TRUE(child<QWidget>(s, "Option1")->property("checked").toBool());
  setPeriod(s, QDate(2024, 3, 15), QDate(2024, 3, 15));
  QTest::mouseClick(s->queryButton, Qt::LeftButton);
  EXPECT_EQ(listed(s, 0, "satışkodu"), QList<qint64>{2});
  auto* frame2 = child<QWidget>(s, "Frame2");
  // isVisibleTo() asks whether the widget would be visible if the screen were, so the check does
  // not depend on the screen's own window being shown.
  EXPECT_TRUE(frame2->isVisibleTo(s));
  EXPECT_EQ(s->totalLabel(QStringLiteral("ttoplam"))->text(), QStringLiteral("50,00 YTL"));
  EXPECT_EQ(s->totalLabel(QStringLiteral("tkdvtoplam"))->text(), QStringLiteral("9,00 YTL"));
  EXPECT_EQ(s->totalLabel(QStringLiteral("tiskonto"))->text(), QStringLiteral("2,00 YTL"));
  // The profit of 12 less the discount of 2.
  EXPECT_EQ(s->totalLabel(QStringLiteral("netkar"))->text(), QStringLiteral("10,00 YTL"));
  EXPECT_EQ(s->totalLabel(QStringLiteral("ttutar"))->text(), QStringLiteral("57,00 YTL"));

  // Choosing another option changes nothing until a button is pressed.
  screentest::clickOption(child<QWidget>(s, "Option5"));
  EXPECT_EQ(listed(s, 0, "satışkodu"), QList<qint64>{2});
  QTest::mouseClick(s->printButton, Qt::LeftButton);
  // The print button runs the query for the newly chosen option first, so screen and paper agree.
  // All sales of 15 March come to 57 + 59 - 20 = 96.
  EXPECT_EQ(listed(s, 0, "satışkodu"), (QList<qint64>{2, 3, 4}));
  EXPECT_EQ(s->totalLabel(QStringLiteral("ttutar"))->text(), QStringLiteral("96,00 YTL"));
  // The period that was stored is the one in the pickers.
  EXPECT_EQ(db::row(QStringLiteral("SELECT bastarihi, sontarihi FROM tarihler")).value(1).toString(),
            QStringLiteral("2024-03-15"));
  auto* pw = printWindow(QStringLiteral("Form40"));
  ASSERT_NE(pw, nullptr);
  const QString text = pw->reportText();
  EXPECT_TRUE(text.contains(QStringLiteral("SATIŞ RAPORU - BÜTÜN SATIŞLAR")));
  EXPECT_TRUE(text.contains(QStringLiteral("96,00 YTL")));
  EXPECT_FALSE(text.contains(QStringLiteral("14.03.2024")));
  // Reading a PDF back needs an external tool. Without it these checks are skipped and the rest of
  // the test still runs.
  if (printout::haveTool()) {
    const QString pdf = dir_->filePath(QStringLiteral("r.pdf"));
    ASSERT_TRUE(pw->saveAsPdf(pdf));
    const QString p = printout::text(pdf);
    EXPECT_TRUE(p.contains(QStringLiteral("15.03.2024")));
    EXPECT_TRUE(p.contains(QStringLiteral("-20,00 YTL")));
    // 118,00 is the amount of sale 1, from the day before the period. It becomes the proof of a
    // refresh below, once the start date moves to 14 March.
    EXPECT_FALSE(p.contains(QStringLiteral("118,00 YTL")));
  }
  // Printing again while the window is still open shows the new rows.
  s->DTPicker1->setDate(QDate(2024, 3, 14));
  QTest::mouseClick(s->printButton, Qt::LeftButton);
  // The same pointer means that the open window was filled again and no second one was created.
  EXPECT_EQ(printWindow(QStringLiteral("Form40")), pw);
  EXPECT_TRUE(pw->reportText().contains(QStringLiteral("118,00 YTL")));
  screentest::clickOption(child<QWidget>(s, "Option1"));
  QTest::mouseClick(s->printButton, Qt::LeftButton);
  ASSERT_NE(printWindow(QStringLiteral("Form36")), nullptr);
  EXPECT_TRUE(printWindow(QStringLiteral("Form36"))->reportText().contains(QStringLiteral("SATIŞ RAPORU - PEŞİN SATIŞLAR")));
  EXPECT_TRUE(msgs_->empty());
}

// Covers the ways to choose a product (typing a name, picking from the list, entering a barcode)
// and the analysis that needs that choice.
TEST_F(ReportScreens, ProductSearchChoosesTheFirstMatchAndAnalyses) {
  const qint64 choc = addProduct(QStringLiteral("Çikolata Bitter"), QStringLiteral("111"), 5, 10, 8);
  addProduct(QStringLiteral("Çikolata Sütlü"), QStringLiteral("112"), 5, 10, 8);
  addProduct(QStringLiteral("Ekmek"), QStringLiteral("113"), 1, 2, 8);
  addSales();
  saleLine(2, choc, "2024-03-15", 2, 20);
  saleLine(9, choc, "2024-03-15", 5, 50);  // open at the till
  ReportScreen* s = open("Form26");
  ASSERT_NE(s, nullptr);
  // No product chosen yet.
  QTest::mouseClick(s->Command4, Qt::LeftButton);
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Ürün Seçiniz!"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Hata"));
  EXPECT_EQ(printWindow(QStringLiteral("Form41")), nullptr);
  msgs_->clear();

  auto* combo = child<QComboBox>(s, "Combo1");
  combo->lineEdit()->setFocus();
  // Typing capitals, with the dotted capital İ, must find names spelled with a small i. Two of the
  // three products match, and the first is taken as the choice at once, without a click.
  screentest::type(combo->lineEdit(), QStringLiteral("ÇİK"));
  auto* list = child<QListWidget>(s, "List1");
  EXPECT_EQ(list->count(), 2);
  EXPECT_EQ(s->Label4->text(), QStringLiteral("Çikolata Bitter"));
  // Down into the list, the second name, Enter: that product is chosen.
  QTest::keyClick(combo->lineEdit(), Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(s->Label4->text(), QStringLiteral("Çikolata Sütlü"));
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(combo->currentText(), QStringLiteral("Çikolata Sütlü"));
  // The barcode chooses again.
  auto* barcode = child<QLineEdit>(s, "Text1");
  barcode->setText(QStringLiteral("111"));
  barcode->setFocus();
  QTest::keyClick(barcode, Qt::Key_Return);
  EXPECT_EQ(s->Label4->text(), QStringLiteral("Çikolata Bitter"));

  // The analysis reads the second pair of pickers, hence the last argument.
  setPeriod(s, QDate(2024, 3, 15), QDate(2024, 3, 15), true);
  QTest::mouseClick(s->Command4, Qt::LeftButton);
  // The chosen product reaches the views through this parameter, so it has to be stored before the
  // list is read.
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT stokkodu FROM stokkod")).toLongLong(), choc);
  // Sale 9 is still open and is left out, as in the view test.
  EXPECT_EQ(listed(s, 1, "satışkodu"), QList<qint64>{2});
  // The report and the analysis have a grid each, and just one of the two is shown at a time.
  EXPECT_TRUE(s->grid(1)->isVisibleTo(s));
  EXPECT_FALSE(s->grid(0)->isVisibleTo(s));
  EXPECT_TRUE(child<QWidget>(s, "Frame5")->isVisibleTo(s));
  // The net 20 plus 8 % tax.
  EXPECT_EQ(s->totalLabel(QStringLiteral("ttoplamsatış"))->text(), QStringLiteral("21,60 YTL"));
  ASSERT_NE(printWindow(QStringLiteral("Form41")), nullptr);
  EXPECT_TRUE(
      printWindow(QStringLiteral("Form41"))->reportText().contains(QStringLiteral("Çikolata Bitter")));

  // An unknown barcode chooses nothing.
  barcode->setText(QStringLiteral("999"));
  QTest::keyClick(barcode, Qt::Key_Return);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Bu Barkodlu Ürün Yok!"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("bilgi"));
  // The earlier choice is dropped too, so a following analysis cannot run for the wrong product.
  EXPECT_TRUE(s->Label4->text().isEmpty());
  // The report query brings the report view back.
  QTest::mouseClick(s->queryButton, Qt::LeftButton);
  EXPECT_TRUE(s->grid(0)->isVisibleTo(s));
  EXPECT_FALSE(child<QWidget>(s, "Frame5")->isVisibleTo(s));
}

// Double-clicking a purchase stores its number for the correction window and must leave the sale
// number beside it alone.
TEST_F(ReportScreens, StockEntryScreenHandsAPurchaseToItsCorrectionOnly) {
  addProduct(QStringLiteral("Ekmek"), QStringLiteral("113"), 1, 2, 8);
  // Dated today because the screen fills its list on opening with today's documents; no query
  // button is pressed in this test.
  db::insert(QStringLiteral("stokgirişayrıntı"),
             {{"girişkodu", 41}, {"satistarihi", todayIso()}, {"ayrıntı", "Peşin"}, {"tutar", 10}});
  db::insert(QStringLiteral("stokgirişayrıntı"),
             {{"girişkodu", 42}, {"satistarihi", todayIso()}, {"ayrıntı", "Açık Hsp."}, {"tutar", 10}});
  // The 5 is there to be preserved: the hand-off may replace alisno and nothing else.
  db::setParameter(QStringLiteral("düzeltno"), {{"alisno", 0}, {"satisno", 5}});
  ReportScreen* s = open("Form25");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->windowTitle(), QStringLiteral("Stok Giriş Raporlar"));
  EXPECT_TRUE(child<QWidget>(s, "Option4")->property("checked").toBool());
  // Entry 42 is of another kind than the option checked at the start, so it is not listed.
  EXPECT_EQ(listed(s, 0, "girişkodu"), QList<qint64>{41});
  EXPECT_EQ(s->grid(0)->objectName(), QStringLiteral("DataGrid2"));

  // A product is chosen first, so that the check for an empty label after the hand-off means
  // something.
  screentest::type(child<QComboBox>(s, "Combo1")->lineEdit(), QStringLiteral("Ek"));
  EXPECT_EQ(s->Label4->text(), QStringLiteral("Ekmek"));
  const QModelIndex first = s->grid(0)->model()->index(0, 0);
  // Emitting the signal directly spares the test from finding the row's position on the screen.
  emit s->grid(0)->doubleClicked(first);
  EXPECT_EQ(shown_, QStringList{QStringLiteral("Form113")});
  const QSqlRecord d = db::row(QStringLiteral("SELECT alisno, satisno FROM düzeltno"));
  EXPECT_EQ(d.value(0).toLongLong(), 41);
  EXPECT_EQ(d.value(1).toLongLong(), 5);
  EXPECT_TRUE(s->Label4->text().isEmpty()) << "a hand-off leaves no product chosen";

  // No product: the analysis and its print answer with the message, no print window.
  QTest::mouseClick(s->Command4, Qt::LeftButton);
  // The wording differs from that of the sales screen for the same situation, so each screen's
  // texts are checked separately.
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Stok kartı seçiniz!"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Uyarı"));
  EXPECT_EQ(printWindow(QStringLiteral("Form35")), nullptr);
  auto* barcode = child<QLineEdit>(s, "Text1");
  barcode->setText(QStringLiteral("999"));
  QTest::keyClick(barcode, Qt::Key_Return);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("bu Barkodlu Ürün Yok!"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("bilgi"));
}

TEST_F(ReportScreens, SalesScreenHandsASaleToTheSaleCorrection) {
  db::insert(QStringLiteral("satışayrıntı"),
             {{"satışkodu", 12}, {"satistarihi", todayIso()}, {"ayrıntı", "Peşin"}, {"tutar", 10}});
  ReportScreen* s = open("Form26");
  ASSERT_NE(s, nullptr);
  emit s->grid(0)->doubleClicked(s->grid(0)->model()->index(0, 0));
  EXPECT_EQ(shown_, QStringList{QStringLiteral("Form118")});
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT satisno FROM düzeltno")).toLongLong(), 12);
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT alisno FROM düzeltno")).toLongLong(), 0);
  // An empty list opens nothing.
  screentest::clickOption(child<QWidget>(s, "Option2"));
  QTest::mouseClick(s->queryButton, Qt::LeftButton);
  emit s->grid(0)->doubleClicked(s->grid(0)->model()->index(0, 0));
  // Still the one window from the first double-click.
  EXPECT_EQ(shown_.size(), 1);
}

// Expenses have one list for both uses: the analysis narrows the list already shown, where the
// sales screen switches to a second grid.
TEST_F(ReportScreens, ExpenseScreenOpensOnTodayAndAnalysesAType) {
  const qint64 rent = db::insert(QStringLiteral("masraftipi"), {{"masraftipi", "Kira"}});
  db::insert(QStringLiteral("masraftipi"), {{"masraftipi", "Yakıt"}});
  db::insert(QStringLiteral("masraf"),
             {{"tarih", todayIso()}, {"masraftipi", "Kira"}, {"kartno", rent}, {"masraftutarı", 1000}});
  db::insert(QStringLiteral("masraf"), {{"tarih", todayIso()}, {"masraftipi", "Kira"}, {"masraftutarı", 50}});
  db::insert(QStringLiteral("masraf"),
             {{"tarih", todayIso()}, {"masraftipi", "Yakıt"}, {"masraftutarı", 300}});
  db::insert(QStringLiteral("masraf"),
             {{"tarih", "2024-01-01"}, {"masraftipi", "Kira"}, {"masraftutarı", 9}});
  ReportScreen* s = open("Form27");
  ASSERT_NE(s, nullptr);
  // The row of January is outside today's period, leaving 1000 + 50 + 300 = 1350. The first type
  // is already chosen without any typing.
  EXPECT_EQ(s->list(0).recordCount(), 3);
  EXPECT_EQ(s->totalLabel(QStringLiteral("masraftoplam"))->text(), QStringLiteral("1350,00 YTL"));
  EXPECT_EQ(s->Label4->text(), QStringLiteral("Kira"));

  QTest::mouseClick(s->Command4, Qt::LeftButton);
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT kartno FROM masrafkartno")).toLongLong(), rent);
  EXPECT_EQ(s->list(0).recordCount(), 2) << "the typed-in entry of that name counts too";
  EXPECT_EQ(s->totalLabel(QStringLiteral("masraftoplam"))->text(), QStringLiteral("1050,00 YTL"));
  ASSERT_NE(printWindow(QStringLiteral("Form43")), nullptr);
  EXPECT_TRUE(
      printWindow(QStringLiteral("Form43"))->reportText().contains(QStringLiteral("Masraf Tipi: Kira")));

  // Text that matches no type clears the choice made at opening.
  screentest::type(child<QComboBox>(s, "Combo1")->lineEdit(), QStringLiteral("Zz"));
  EXPECT_TRUE(s->Label4->text().isEmpty());
  EXPECT_EQ(child<QListWidget>(s, "List1")->count(), 0);
  // The window of the first analysis has to be gone, with its pending events handled, or the null
  // check below would find it.
  printWindow(QStringLiteral("Form43"))->close();
  pump();
  QTest::mouseClick(s->Command4, Qt::LeftButton);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Herhangi Bir Masraf Tipi Şeçmemişsiniz!"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Uyarı!"));
  EXPECT_EQ(printWindow(QStringLiteral("Form43")), nullptr);
  EXPECT_EQ(s->list(0).recordCount(), 2) << "the list stays as it was";
}

// Two failures at different points of a refresh, each of which must leave stored period, list and
// totals as they were.
TEST_F(ReportScreens, AFailedRefreshShowsOneMessageAndChangesNothing) {
  ReportScreen* s = cashSalesOfThe15th();
  ASSERT_NE(s, nullptr);
  // The product row is missing: nothing is written, the list stays.
  const qint64 p = addProduct(QStringLiteral("Çay"), QStringLiteral("5"), 1, 2);
  saleLine(2, p, "2024-03-15", 1, 2);
  db::exec(QStringLiteral("DELETE FROM stokkod"));
  // A date different from the stored one, so that a period written before the failure would be
  // noticed.
  s->DTPicker3->setDate(QDate(2024, 1, 1));
  screentest::type(child<QComboBox>(s, "Combo1")->lineEdit(), QStringLiteral("Ç"));
  QTest::mouseClick(s->Command1, Qt::LeftButton);
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT bastarihi FROM tarihler")).toString(),
            QStringLiteral("2024-03-15"));
  EXPECT_TRUE(s->grid(0)->isVisibleTo(s));
  EXPECT_EQ(listed(s, 0, "satışkodu"), QList<qint64>{2});
  // A view the database refuses: the same.
  db::exec(QStringLiteral("DROP VIEW toplasatışpeşin"));
  QTest::mouseClick(s->queryButton, Qt::LeftButton);
  EXPECT_EQ(msgs_->calls().size(), 2u);
  EXPECT_EQ(s->totalLabel(QStringLiteral("ttutar"))->text(), QStringLiteral("57,00 YTL"));
}

// Opening must not wait for a long list: the first batch is there at once and the event loop
// brings the rest.
TEST_F(ReportScreens, ALongListShowsItsFirstRowsAtOnceAndTheRestStreamIn) {
  // One transaction spares 1200 separate commits.
  db::transaction([] {
    for (int i = 1; i <= 1200; ++i)
      db::insert(QStringLiteral("satışayrıntı"),
                 {{"satışkodu", i}, {"satistarihi", todayIso()}, {"ayrıntı", "Peşin"}, {"tutar", 1.0}});
  });
  ReportScreen* s = open("Form26");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->list(0).fetched(), reports::ListModel::kBatch);
  // The total comes from its own view, so it already covers all 1200 rows while the list holds one
  // batch.
  EXPECT_EQ(s->totalLabel(QStringLiteral("ttutar"))->text(), QStringLiteral("1200,00 YTL"));
  // Bounded, so that a list which never completes fails the test instead of hanging it.
  for (int i = 0; i < 10 && !s->list(0).complete(); ++i) pump();
  EXPECT_TRUE(s->list(0).complete()) << "the statement is finished soon after";
  EXPECT_EQ(s->grid(0)->model()->rowCount(), 1200);
}

TEST_F(ReportScreens, AMissingListViewShowsTheOneSentenceLogsTheStatementAndChangesNothing) {
  ReportScreen* s = cashSalesOfThe15th();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->totalLabel(QStringLiteral("ttutar"))->text(), QStringLiteral("57,00 YTL"));
  db::exec(QStringLiteral("DROP VIEW satışdetaypeşin"));
  // The wider period would add sale 1 to the list and change the stored start date, so a partial
  // update could not go unnoticed.
  setPeriod(s, QDate(2024, 3, 14), QDate(2024, 3, 16));
  msgs_->clear();

  // Query and print must fail in the same way, so both run through the same checks.
  for (QAbstractButton* b : {s->queryButton, s->printButton}) {
    SCOPED_TRACE(b->objectName().toStdString());
    QTest::mouseClick(b, Qt::LeftButton);
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), QStringLiteral("Veritabanı hatası."));
    EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Hata"));
    const QStringList fields = lastLogLine().split('\t');
    // Asserted before the fields are indexed, since a shorter line would be read out of range.
    ASSERT_EQ(fields.size(), 5) << lastLogLine().toStdString();
    EXPECT_EQ(fields[1], QStringLiteral("other"));
    EXPECT_EQ(fields[4], QStringLiteral("SELECT * FROM satışdetaypeşin"));
    EXPECT_EQ(listed(s, 0, "satışkodu"), QList<qint64>{2});
    EXPECT_EQ(s->grid(0)->model()->rowCount(), 1);
    EXPECT_EQ(s->totalLabel(QStringLiteral("ttutar"))->text(), QStringLiteral("57,00 YTL"));
    EXPECT_EQ(db::scalar(QStringLiteral("SELECT bastarihi FROM tarihler")).toString(),
              QStringLiteral("2024-03-15"));
    EXPECT_EQ(printWindow(QStringLiteral("Form36")), nullptr);
    // Lets the next button start again from a count of one.
    msgs_->clear();
  }
}

// A print window closing gives the screen back as the user left it: the keyboard returns to the
// date it was in, and the keys typed next change that date, never the product name box.
TEST_F(ReportScreens, AfterItsPrintWindowClosesTheScreenKeepsTheKeyboardWhereTheUserLeftIt) {
  addSales();
  for (const char* name : {"Form25", "Form26"}) {
    SCOPED_TRACE(name);
    ReportScreen* s = open(name);
    ASSERT_NE(s, nullptr);
    // Keyboard focus is given only inside the active window, so the screen is made active before
    // the click and again after the print window closes.
    QApplication::setActiveWindow(s->window());
    pump();
    // A date edit keeps its text in an inner line edit. The click goes there, near the left edge,
    // to land in the first part of the date.
    QLineEdit* day = s->DTPicker1->findChild<QLineEdit*>();
    ASSERT_NE(day, nullptr);
    QTest::mouseClick(day, Qt::LeftButton, {}, QPoint(6, day->height() / 2));
    pump();
    // Qt may report the focus on the picker or on its inner line edit, and either is accepted here
    // and below.
    ASSERT_TRUE(s->DTPicker1->hasFocus() || day->hasFocus());
    QTest::mouseClick(s->printButton, Qt::LeftButton);
    pump();
    QWidget* shown = QApplication::activeWindow();
    ASSERT_NE(shown, s->window()) << "the print window is in front";
    shown->close();
    pump();
    QApplication::setActiveWindow(s->window());
    pump();
    pump();
    QWidget* f = QApplication::focusWidget();
    EXPECT_TRUE(f == s->DTPicker1 || f == day) << (f ? f->objectName().toStdString() : "nothing");
    const QString names = s->search()->Combo1->currentText();
    // The key goes to whichever widget holds the focus, as with a real keyboard, so a stolen focus
    // would show up as changed text in the name box.
    QTest::keyClicks(QApplication::focusWidget(), "5");
    pump();
    EXPECT_EQ(s->search()->Combo1->currentText(), names) << "the name box took no key";
    // Leaves no window behind that could take the focus from the next screen.
    windows::closeAll();
    pump();
  }
}
