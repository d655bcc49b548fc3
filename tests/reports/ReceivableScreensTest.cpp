/*
 * Drives the receivables report windows the way a user would and compares what they show with rows
 * seeded into the test database. A test inserts parties and documents, opens a window by its form
 * name, picks an option or dates, presses the query or print button, then reads the grid, the
 * total labels and the print text. Windows also talk to each other through parameter tables such
 * as `musterino`, `bölge` and `düzeltno`, so the tests seed those before an action and read them
 * back after it. The last tests open prints without a report screen and check that print windows
 * and report definitions match.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "ScreenTestSupport.h"
#include "catalogue/PickerRouting.h"
#include "platform/ActiveRegister.h"
#include "platform/PictureButton.h"
#include "reports/ReceivableScreens.h"

using reports::ReportScreen;

// Helpers shared by the tests below, plus one set of parties. The set is not seeded automatically:
// a test that needs it calls parties() itself, and the other tests add their own customers so that
// their totals stay easy to trace.
class ReceivableScreens : public ScreenTest {
 protected:
  // Dates are counted from today because the screen compares due dates with the current day. A due
  // date of day(-5) is overdue whenever the test runs, which a fixed recent date would not make
  // obvious.
  static QString day(int offset) { return db::isoDate(QDate::currentDate().addDays(offset)); }
  static void click(QWidget* s, const char* name) { screentest::clickOption(child<QWidget>(s, name)); }
  static QStringList listed(ReportScreen* s, int grid, const char* field) {
    return listedTexts(s, grid, field);
  }
  static QString label(QWidget* s, const char* name) { return child<QLabel>(s, name)->text(); }

  // A customer owing 300 on open account and a cheque of 150 due in 2030 (Merkez), a settled
  // customer, a supplier owed 800.
  void parties() {
    a_ = addCustomer(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    b_ = addCustomer(QStringLiteral("Bora"), QStringLiteral("Kaya"));
    c_ = addCustomer(QStringLiteral("Cem Gıda"), QStringLiteral("Ltd."));
    db::exec(QStringLiteral("UPDATE musteri SET bölge = 'Merkez' WHERE müşterino = ?"), {a_});
    // The `<>` gives the second region to everyone but a_, so a filter on Merkez must leave
    // exactly one of the three customers.
    db::exec(QStringLiteral("UPDATE musteri SET bölge = 'Sahil' WHERE müşterino <> ?"), {a_});
    // Due five days ago, so these 300 count as overdue while the cheque below does not. That
    // difference is what separates the overdue balance from the full one.
    db::insert(QStringLiteral("acikhesap"),
               {{"musterino", a_}, {"tutarı", 300}, {"tarih", day(-20)}, {"vadetarihi", day(-5)}});
    db::insert(QStringLiteral("musteriçeki"), {{"musterino", a_},
                                               {"çekno", "C-1"},
                                               {"tutarı", 150},
                                               {"tarih", day(-20)},
                                               {"vadetarihi", "2030-01-01"},
                                               {"bankaadı", "Ziraat"}});
    // The debit and its payment are two rows with different dates. Over all time they cancel to 0,
    // but a period starting between day -20 and day -10 sees only the payment and gives -100.
    db::insert(QStringLiteral("acikhesap"), {{"musterino", b_}, {"tutarı", 100}, {"tarih", day(-20)}});
    db::insert(QStringLiteral("acikhesap"), {{"musterino", b_}, {"ödeme", 100}, {"ödemetarihi", day(-10)}});
    // A negative debit makes this party a creditor. Its due date has passed too, so it appears
    // both in the creditor list and in the overdue list.
    db::insert(QStringLiteral("acikhesap"),
               {{"musterino", c_}, {"tutarı", -800}, {"tarih", day(-40)}, {"vadetarihi", day(-10)}});
  }
  // Customer numbers, 0 until parties() has run.
  qint64 a_ = 0, b_ = 0, c_ = 0;
};

TEST_F(ReceivableScreens, ReceivablesListBalancesByOptionAndRegion) {
  parties();
  // An old date is planted before the window opens and again before the query. The second one
  // matters: without it, today's date in `tarihbugün` could have come from opening the window
  // rather than from pressing the button.
  db::setParameter(QStringLiteral("tarihbugün"), {{"tarih", "2001-01-01"}});
  auto* s = qobject_cast<reports::Form28*>(open("Form28"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->windowTitle(), QStringLiteral("Alacak Raporları"));
  EXPECT_EQ(s->Label23->text(), QStringLiteral("ALACAK TUTARI"));
  EXPECT_FALSE(child<QWidget>(s, "Frame4")->isVisibleTo(s));
  db::setParameter(QStringLiteral("tarihbugün"), {{"tarih", "2001-01-01"}});
  QTest::mouseClick(s->queryButton, Qt::LeftButton);
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT tarih FROM tarihbugün")).toString(), reports::todayIso());
  // The plain list includes Kaya, whose balance is 0. The options tried next drop that settled
  // customer.
  EXPECT_EQ(listed(s, 0, "soyadı"), (QStringList{"Kaya", "Ltd.", "Yılmaz"}));
  // The customer number is read from the row itself, so each balance is compared with the view's
  // figure for that same customer and not with a position in the list.
  for (int i = 0; i < 3; ++i) {
    const QVariant no = s->list(0).value(i, QStringLiteral("musterino"));
    EXPECT_EQ(s->list(0).value(i, QStringLiteral("bakiye")).toDouble(),
              db::scalar(QStringLiteral("SELECT bakiye FROM alacakhepsilisteleme WHERE müşterino = ?"), {no})
                  .toDouble());
  }
  // 300 on account plus the 150 cheque, plus 0 for Kaya, minus 800 for the supplier gives -350.
  EXPECT_EQ(label(s, "Label22"), QStringLiteral("-350,00 YTL"));
  EXPECT_EQ(s->Label23->text(), QStringLiteral("Bütün cari tahsilatlar/ödemeler"));

  // Option4 keeps negative balances, Option5 positive ones and Option3 overdue ones. Option3 has
  // to stay last, because the checks after the loop read the list and the heading it leaves
  // behind.
  const struct {
    const char* option;
    QStringList names;
  } cases[] = {{"Option4", {"Ltd."}}, {"Option5", {"Yılmaz"}}, {"Option3", {"Ltd.", "Yılmaz"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    click(s, c.option);
    QTest::mouseClick(s->queryButton, Qt::LeftButton);
    EXPECT_EQ(listed(s, 0, "soyadı"), c.names);
  }
  // Overdue: the cheque due in 2030 is not yet due.
  EXPECT_EQ(listed(s, 0, "bakiye"), (QStringList{"-800", "300"}));
  // Row 1 is Yılmaz. `bakiyec` is the cheque part of the balance, and it is 0 here although the
  // customer has a cheque of 150.
  EXPECT_EQ(s->list(0).value(1, QStringLiteral("bakiyec")).toDouble(), 0.0);
  EXPECT_EQ(s->Label23->text(), QStringLiteral("Vadesi Geçen tahsilatlar/ödemeler "));

  // The period: the settled customer moved in it; the others' debits are older.
  click(s, "Option2");
  EXPECT_TRUE(child<QWidget>(s, "Frame4")->isVisibleTo(s));
  // Fifteen days back falls between the seeded debits (days -20 and -40) and Kaya's payment (day
  // -10). Only that payment is inside, hence one name and a total of -100.
  s->DTPicker1->setDate(QDate::currentDate().addDays(-15));
  s->DTPicker2->setDate(QDate::currentDate());
  QTest::mouseClick(s->queryButton, Qt::LeftButton);
  EXPECT_EQ(listed(s, 0, "soyadı"), QStringList{"Kaya"});
  EXPECT_EQ(label(s, "Label22"), QStringLiteral("-100,00 YTL"));
  click(s, "Option4");
  EXPECT_TRUE(child<QWidget>(s, "Frame4")->isVisibleTo(s)) << "a variant leaves the date frame as it is";
  click(s, "Option1");
  EXPECT_FALSE(child<QWidget>(s, "Frame4")->isVisibleTo(s));

  // F5 in the grid, "Merkez" picked: in `bölge` at once, the region option on.
  s->grid(0)->setFocus();
  // F5 opens the region picker and leaves this window's name in `aktifform1`. The delivery below
  // is addressed by that name, so the name has to be there before a region is handed over.
  QTest::keyClick(s->grid(0), Qt::Key_F5);
  EXPECT_EQ(ActiveRegister::aktifform1, QStringLiteral("Form28"));
  EXPECT_TRUE(shown_.contains(QStringLiteral("Form111")));
  // Hands over the region directly instead of choosing a row in the picker window, so this covers
  // the routing back to the caller and not the picker's own list.
  picker::deliverRegion(ActiveRegister::aktifform1, QStringLiteral("Merkez"));
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT bölge FROM bölge")).toString(), QStringLiteral("Merkez"));
  EXPECT_TRUE(s->Option11->isChecked());
  EXPECT_TRUE(s->Label71->isVisibleTo(s));
  EXPECT_EQ(s->Label71->text(), QStringLiteral("Merkez"));
  // Option1 is still the chosen variant from above, so the region alone reduces the three
  // customers to the one in Merkez.
  QTest::mouseClick(s->queryButton, Qt::LeftButton);
  EXPECT_EQ(listed(s, 0, "soyadı"), QStringList{"Yılmaz"});

  click(s, "Option4");
  // The region options and the balance variants are separate choices: Option10 removes the region
  // while Option4 stays on, as the title of the print below confirms with both "BÜTÜN CARİLER" and
  // "ALACAKLILAR".
  screentest::clickOption(s->Option10);
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT bölge FROM bölge")).toString(), QString());
  // The query button is not pressed after the options change. The print must therefore follow the
  // options as they stand now, not the Merkez list queried last.
  QTest::mouseClick(s->printButton, Qt::LeftButton);
  auto* pw = printWindow(QStringLiteral("Form82"));
  ASSERT_NE(pw, nullptr);
  const QString text = pw->reportText();
  EXPECT_TRUE(text.contains(QStringLiteral("ALACAK RAPORU - BÜTÜN CARİLER - ALACAKLILAR")));
  EXPECT_TRUE(text.contains(QStringLiteral("Cem Gıda")));
  EXPECT_FALSE(text.contains(QStringLiteral("Ayşe")));
  // The PDF is read back only where the text extraction tool is installed; the checks on
  // reportText() above run everywhere.
  if (printout::haveTool()) {
    const QString pdf = dir_->filePath(QStringLiteral("a.pdf"));
    ASSERT_TRUE(pw->saveAsPdf(pdf));
    EXPECT_TRUE(printout::text(pdf).contains(QStringLiteral("Cem Gıda")));
  }
  EXPECT_TRUE(msgs_->empty());
}

TEST_F(ReceivableScreens, PeriodBalancesCountEachDebitAndCreditByItsOwnDate) {
  // March 2024. A debit is dated by `tarih` (else `ödemetarihi`), a credit by `ödemetarihi`
  // (else `tarih`); a row whose debit and credit both fall in March counts both.
  const qint64 x = addCustomer(QStringLiteral("Xenia"), QStringLiteral("Arslan"));
  const qint64 y = addCustomer(QStringLiteral("Yusuf"), QStringLiteral("Bayram"));
  const qint64 z = addCustomer(QStringLiteral("Zeki"), QStringLiteral("Cengiz"));
  // An invalid QVariant leaves the amount or date without a value, which is what makes a row fall
  // back to its other date.
  const QVariant none;
  const struct {
    const char* table;
    qint64 party;
    QVariant debit, debitDate, credit, creditDate;
  } rows[] = {
      {"acikhesap", x, 100, "2024-03-02", none, none},                // +100
      {"acikhesap", x, 50, "2024-02-10", 20, "2024-03-05"},           // -20
      {"acikhesap", x, 70, "2024-03-06", 30, "2024-03-20"},           // +70 -30
      {"acikhesap", x, 40, "2024-03-07", 10, "2024-04-02"},           // +40
      {"acikhesap", x, 25, none, 5, "2024-03-08"},                    // +25 -5 (debit by payment date)
      {"acikhesap", x, 0, "2024-03-09", 7, none},                     // -7 (credit by its row's date)
      {"acikhesap", y, 60, "2024-04-01", 60, "2024-02-01"},           // neither in March: not listed
      {"taksit", x, 60, "2024-03-10", 15, none},                      // +60 -15
      {"musteriçeki", x, 200, "2024-01-15", 200, "2024-03-11"},       // -200
      {"musterisenedi", x, 80, none, none, "2024-03-12"},             // +80
      {"musterisenedi", z, 30, "2023-12-01", 30, "2024-03-13"},       // -30
  };
  for (const auto& r : rows) {
    const QString table = QString::fromUtf8(r.table);
    // The instalment table keeps its debit in `borç` where the other three use `tutarı`, and it is
    // given no payment date. Its credit can then only be dated by `tarih`: the row of 60 and 15
    // counts as 45 in March.
    const bool instalment = table == QStringLiteral("taksit");
    QVariantMap v{{"musterino", r.party},
                  {instalment ? "borç" : "tutarı", r.debit},
                  {"tarih", r.debitDate},
                  {"ödeme", r.credit}};
    if (!instalment) v.insert(QStringLiteral("ödemetarihi"), r.creditDate);
    db::insert(table, v);
  }
  auto* s = qobject_cast<reports::Form28*>(open("Form28"));
  ASSERT_NE(s, nullptr);
  const auto query = [&](const char* option, const QDate& from, const QDate& to) {
    click(s, option);
    s->DTPicker1->setDate(from);
    s->DTPicker2->setDate(to);
    QTest::mouseClick(s->queryButton, Qt::LeftButton);
  };
  const QDate first(2024, 3, 1), last(2024, 3, 31);
  // Arslan's balance in March is 98 and Cengiz's is -30. Option2 takes both for 68, Option8 only
  // the negative one and Option9 only the positive one. Bayram moved on both sides of March but
  // not in it, so no option lists that customer.
  const struct {
    const char* option;
    QStringList names;
    const char *total, *totalsView;
  } cases[] = {{"Option2", {"Arslan", "Cengiz"}, "68,00 YTL", "toplaalacaktarihler"},
               {"Option8", {"Cengiz"}, "-30,00 YTL", "toplaalacaktarihleralacak"},
               {"Option9", {"Arslan"}, "98,00 YTL", "toplaalacaktarihlerborç"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    query(c.option, first, last);
    EXPECT_EQ(listed(s, 0, "soyadı"), c.names);
    EXPECT_EQ(label(s, "Label22"), QString::fromUtf8(c.total));
    // The total shown is the totals view's.
    EXPECT_DOUBLE_EQ(
        s->totalsRow(0).value(QStringLiteral("bakiyem")).toDouble(),
        db::scalar(QStringLiteral("SELECT bakiyem FROM %1").arg(QString::fromUtf8(c.totalsView))).toDouble());
  }
  // The loop ended on Option9, so the full period list is queried again before its first row,
  // Arslan, is split by kind of paper.
  query("Option2", first, last);
  // On open account: 100 - 20 + 70 - 30 + 40 + 25 - 5 - 7 = 173. With 45 from instalments, -200
  // from cheques and 80 from notes this makes the 98 seen above.
  EXPECT_DOUBLE_EQ(s->list(0).value(0, QStringLiteral("bakiyeaçık")).toDouble(), 173.0);
  EXPECT_DOUBLE_EQ(s->list(0).value(0, QStringLiteral("bakiyet")).toDouble(), 45.0);
  EXPECT_DOUBLE_EQ(s->list(0).value(0, QStringLiteral("bakiyec")).toDouble(), -200.0);
  EXPECT_DOUBLE_EQ(s->list(0).value(0, QStringLiteral("bakiyes")).toDouble(), 80.0);
  // A period nobody moved in lists nobody and totals zero.
  query("Option2", QDate(2025, 1, 1), QDate(2025, 1, 31));
  // With no rows to add up, the label must still read as a zero amount and not stay blank or keep
  // the previous total.
  EXPECT_TRUE(listed(s, 0, "soyadı").isEmpty());
  EXPECT_EQ(label(s, "Label22"), QStringLiteral("0,00 YTL"));
  EXPECT_TRUE(msgs_->empty());
}

TEST_F(ReceivableScreens, MonthRangeRunsFromTheFirstToTheLastDay) {
  // The cases cover months of 30 and 31 days, a day that is already the first or the last of its
  // month, December, where the next month lies in another year, and February in a leap year (2008,
  // 29 days) and in a common one (2009, 28 days).
  const struct {
    QDate day, last;
  } cases[] = {{{2024, 9, 14}, {2024, 9, 30}},   {{2024, 11, 1}, {2024, 11, 30}},
               {{2024, 8, 31}, {2024, 8, 31}},   {{2024, 10, 5}, {2024, 10, 31}},
               {{2024, 12, 25}, {2024, 12, 31}}, {{2008, 2, 3}, {2008, 2, 29}},
               {{2009, 2, 3}, {2009, 2, 28}}};
  for (const auto& c : cases) {
    const auto [first, last] = reports::monthOf(c.day);
    EXPECT_EQ(first, QDate(c.day.year(), c.day.month(), 1));
    EXPECT_EQ(last, c.last);
  }
}

TEST_F(ReceivableScreens, PapersScreenListsOpenPapersByKind) {
  const qint64 a = addCustomer(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
  // The screen starts with the current month as its range. Papers due on the month's last day fall
  // inside it whatever day the test runs, while those dated 2001 fall outside it and are overdue.
  const auto month = reports::monthOf(QDate::currentDate());
  const QString inMonth = db::isoDate(month.second);
  // Own cheque to a card party, own cheque to a payee without a card.
  db::insert(QStringLiteral("çek"),
             {{"carino", a}, {"çekno", "K-1"}, {"tutarı", 500}, {"vadetarihi", inMonth}});
  // No `carino` here, only a payee's name. The list has to show that name in the same `adı` column
  // that shows the customer's name for K-1.
  db::insert(
      QStringLiteral("çek"),
      {{"alacaklı", "Elektrik İdaresi"}, {"çekno", "K-2"}, {"tutarı", 70}, {"vadetarihi", "2001-01-01"}});
  db::insert(QStringLiteral("çek"), {{"carino", a},
                                     {"çekno", "K-3"},
                                     {"tutarı", 90},
                                     {"vadetarihi", "2001-01-01"},
                                     {"ayrıntı", "Çek Ödendi..."}});
  // Customer cheques: open, a remainder row, paid.
  db::insert(QStringLiteral("musteriçeki"),
             {{"musterino", a}, {"çekno", "M-1"}, {"tutarı", 150}, {"vadetarihi", "2001-02-01"}});
  // A remainder row has its amount in `devreden` and none in `tutarı`. It must count with 40,
  // which makes the total of open customer cheques 150 + 40 = 190.
  db::insert(QStringLiteral("musteriçeki"),
             {{"musterino", a}, {"çekno", "M-2"}, {"devreden", 40}, {"vadetarihi", inMonth}});
  db::insert(QStringLiteral("musteriçeki"), {{"musterino", a},
                                             {"çekno", "M-3"},
                                             {"tutarı", 60},
                                             {"vadetarihi", inMonth},
                                             {"ayrıntı", "Kısmen Ödendi"}});
  db::insert(QStringLiteral("musterisenedi"),
             {{"musterino", a}, {"senetno", "S-1"}, {"tutarı", 25}, {"vadetarihi", inMonth}});

  ReportScreen* s = open("Form29");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->DTPicker1->date(), month.first);
  EXPECT_EQ(s->DTPicker2->date(), month.second);
  EXPECT_TRUE(child<QRadioButton>(s, "Option5")->isChecked());
  // Nothing has been pressed yet, so opening the window already ran a query. K-2 is listed
  // although it is due outside the date range, ahead of K-1, which is due later; K-3 is left out
  // because its text marks it as paid. The total is 500 + 70.
  EXPECT_EQ(listed(s, 0, "çekno"), (QStringList{"K-2", "K-1"}));
  EXPECT_EQ(listed(s, 0, "adı"), (QStringList{"Elektrik İdaresi", "Ayşe"}));
  EXPECT_EQ(label(s, "Label22"), QStringLiteral("570,00"));

  // Option1 takes the open customer cheques whatever their due date, Option2 only the overdue M-1,
  // and Option11 only M-2, which is due in the chosen month. Option6 takes the overdue own cheque,
  // and Option3 moves to the notes in the second grid.
  const struct {
    const char* option;
    int grid;
    const char* field;
    QStringList rows;
    const char* total;
  } cases[] = {
      {"Option1", 0, "çekno", {"M-1", "M-2"}, "190,00"}, {"Option2", 0, "çekno", {"M-1"}, "150,00"},
      {"Option11", 0, "çekno", {"M-2"}, "40,00"},        {"Option6", 0, "çekno", {"K-2"}, "70,00"},
      {"Option3", 1, "senetno", {"S-1"}, "25,00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    click(s, c.option);
    QTest::mouseClick(s->queryButton, Qt::LeftButton);
    EXPECT_EQ(listed(s, c.grid, c.field), c.rows);
    EXPECT_EQ(label(s, "Label22"), QString::fromLatin1(c.total));
    // The two grids share one place in the window, so showing the one for the chosen kind must
    // hide the other; `1 - c.grid` is that other one.
    EXPECT_TRUE(s->grid(c.grid)->isVisibleTo(s));
    EXPECT_FALSE(s->grid(1 - c.grid)->isVisibleTo(s));
  }
  click(s, "Option1");
  QTest::mouseClick(s->printButton, Qt::LeftButton);
  auto* pw = printWindow(QStringLiteral("Form94"));
  ASSERT_NE(pw, nullptr);
  EXPECT_TRUE(pw->reportText().contains(QStringLiteral("M-2")));
  EXPECT_FALSE(pw->reportText().contains(QStringLiteral("M-3")));
}

TEST_F(ReceivableScreens, InvoiceScreenListsInvoicesAndHandsThemOver) {
  const qint64 a = addCustomer(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
  const QString d = QStringLiteral("2024-05-10");
  db::insert(QStringLiteral("satışayrıntı"), {{"satışkodu", 7},
                                              {"satistarihi", d},
                                              {"ayrıntı", "Açık Hsp."},
                                              {"faturano", "A-7"},
                                              {"carino", a},
                                              {"toplam", 100},
                                              {"kdvtoplam", 18},
                                              {"tutar", 118}});
  // This sale has no invoice number, and the next one is dated a day after the queried range. Each
  // must be missing from the list for its own reason.
  db::insert(QStringLiteral("satışayrıntı"),
             {{"satışkodu", 8}, {"satistarihi", d}, {"ayrıntı", "Peşin"}, {"tutar", 50}});
  db::insert(QStringLiteral("satışayrıntı"), {{"satışkodu", 9},
                                              {"satistarihi", "2024-05-11"},
                                              {"ayrıntı", "Peşin"},
                                              {"faturano", "A-9"},
                                              {"tutar", 50}});
  db::insert(QStringLiteral("stokgirişayrıntı"), {{"girişkodu", 4},
                                                  {"satistarihi", d},
                                                  {"ayrıntı", "Açık Hsp."},
                                                  {"faturano", "F-4"},
                                                  {"carino", a},
                                                  {"toplam", 10},
                                                  {"kdvtoplam", 1.8},
                                                  {"tutar", 11.8}});
  // Both numbers are set beforehand so that a double click can be seen to change only its own: a
  // sale writes 7 to `satisno` and must leave the 3 in `alisno` alone.
  db::setParameter(QStringLiteral("düzeltno"), {{"alisno", 3}, {"satisno", 0}});
  ReportScreen* s = open("Form30");
  ASSERT_NE(s, nullptr);
  // The same day at both ends must still find that day's invoices, so the range includes its first
  // and last day.
  s->DTPicker1->setDate(QDate(2024, 5, 10));
  s->DTPicker2->setDate(QDate(2024, 5, 10));
  QTest::mouseClick(s->queryButton, Qt::LeftButton);
  EXPECT_EQ(listed(s, 0, "faturano"), QStringList{"A-7"});
  EXPECT_EQ(listed(s, 0, "soyadı"), QStringList{"Yılmaz"});
  EXPECT_EQ(label(s, "Label24"), QStringLiteral("100,00 YTL"));
  EXPECT_EQ(label(s, "Label22"), QStringLiteral("18,00 YTL"));
  EXPECT_EQ(label(s, "Label20"), QStringLiteral("118,00 YTL"));
  emit s->grid(0)->doubleClicked(s->grid(0)->model()->index(0, 0));
  EXPECT_EQ(shown_, QStringList{"Form118"});
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT satisno FROM düzeltno")).toLongLong(), 7);
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT alisno FROM düzeltno")).toLongLong(), 3);

  click(s, "Option2");
  // Print is pressed without a query first, yet the grid shows the purchase invoice, so list and
  // print agree on the newly chosen kind.
  QTest::mouseClick(s->printButton, Qt::LeftButton);
  EXPECT_EQ(listed(s, 0, "faturano"), QStringList{"F-4"});
  ASSERT_NE(printWindow(QStringLiteral("Form52")), nullptr);
  EXPECT_TRUE(printWindow(QStringLiteral("Form52"))->reportText().contains(QStringLiteral("F-4")));
  emit s->grid(0)->doubleClicked(s->grid(0)->model()->index(0, 0));
  EXPECT_EQ(shown_, (QStringList{"Form118", "Form113"}));
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT alisno FROM düzeltno")).toLongLong(), 4);
}

TEST_F(ReceivableScreens, PartyListsShowTheCustomersDocumentsOfTheKind) {
  const qint64 a = addCustomer(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
  const qint64 b = addCustomer(QStringLiteral("Bora"), QStringLiteral("Kaya"));
  // `carino` is a QVariant and not a number so that a sale can be stored without a party.
  const auto sale = [](qint64 no, const char* kind, QVariant carino, double tutar, double kar) {
    db::insert(QStringLiteral("satışayrıntı"), {{"satışkodu", no},
                                                {"satistarihi", "2024-05-10"},
                                                {"ayrıntı", kind},
                                                {"carino", carino},
                                                {"toplam", tutar},
                                                {"kdvtoplam", 0},
                                                {"iskonto", 0},
                                                {"tutar", tutar},
                                                {"iskontosuzkar", kar}});
  };
  sale(1, "Açık Hsp.", a, 200, 50);
  sale(2, "Açık Hsp.", QVariant(), 80, 20);  // a cash sale settled on account: only its lines carry the party
  // This line is the only link between sale 2 and the customer. Without it the list would hold
  // sale 1 alone and the total would be 200 instead of 280.
  db::insert(QStringLiteral("satış"), {{"satışkodu", 2}, {"carino", a}, {"miktar", 1}, {"toplamsatış", 80}});
  sale(3, "Açık Hsp.", b, 999, 1);
  sale(4, "Peşin", a, 10, 1);
  db::insert(QStringLiteral("stokgirişayrıntı"), {{"girişkodu", 21},
                                                  {"satistarihi", "2024-05-10"},
                                                  {"ayrıntı", "Açık Hsp."},
                                                  {"carino", a},
                                                  {"tutar", 300}});
  // The party has to be in `musterino` before the window opens, since opening it already lists
  // that party's documents.
  db::setParameter(QStringLiteral("musterino"), {{"musterino", a}});

  auto* s = qobject_cast<reports::PartyDocuments*>(open("Form105"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->windowTitle(), QStringLiteral("Satış Raporu"));
  EXPECT_EQ(s->Combo2->currentText(), QStringLiteral("Peşin"));
  EXPECT_EQ(listed(s, 0, "satışkodu"), QStringList{"4"});
  // The kind is typed into the box, and the query both filters by it and stores it in `ayrıntı`.
  s->Combo2->setEditText(QStringLiteral("Açık Hsp."));
  QTest::mouseClick(s->queryButton, Qt::LeftButton);
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT ayrıntı FROM ayrıntı")).toString(),
            QStringLiteral("Açık Hsp."));
  EXPECT_EQ(listed(s, 0, "satışkodu"), (QStringList{"1", "2"}));
  EXPECT_EQ(label(s, "Label16"), QStringLiteral("280,00 YTL"));
  EXPECT_EQ(label(s, "Label14"), QStringLiteral("0,00 YTL"));
  EXPECT_EQ(label(s, "Label12"), QStringLiteral("0,00 YTL"));
  // Profits of the two listed sales, 50 + 20. The sale of the other customer and the cash sale of
  // this one add nothing.
  EXPECT_EQ(label(s, "Label8"), QStringLiteral("70,00 YTL"));
  EXPECT_EQ(label(s, "Label9"), QStringLiteral("280,00 YTL"));
  // The second row is the sale that has no party of its own; it must open by its number like the
  // others.
  emit s->grid(0)->doubleClicked(s->grid(0)->model()->index(1, 0));
  EXPECT_EQ(shown_, QStringList{"Form118"});
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT satisno FROM düzeltno")).toLongLong(), 2);

  auto* p = qobject_cast<reports::PartyDocuments*>(open("Form106"));
  ASSERT_NE(p, nullptr);
  p->Combo2->setEditText(QStringLiteral("Açık Hsp."));
  QTest::mouseClick(p->queryButton, Qt::LeftButton);
  EXPECT_EQ(listed(p, 0, "girişkodu"), QStringList{"21"});
  EXPECT_EQ(p->grid(0)->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("SATIŞ NO"));
  EXPECT_EQ(p->grid(0)->model()->index(0, 0).data().toString(), QStringLiteral("21"));
  emit p->grid(0)->doubleClicked(p->grid(0)->model()->index(0, 0));
  EXPECT_EQ(shown_, (QStringList{"Form118", "Form113"}));
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT alisno FROM düzeltno")).toLongLong(), 21);
}

// Another window writes `musterino` while a party's list is open (the price popup of a document
// does, for its own customer): "Göster" still lists the party the card opened the list for, with
// its totals, and leaves that party in `musterino` for the reports; the card bringing the list
// forward for another party lists that one.
TEST_F(ReceivableScreens, APartyListKeepsTheCustomerItWasOpenedFor) {
  const qint64 ali = addCustomer(QStringLiteral("Ali"), QStringLiteral("Yılmaz"));
  const qint64 veli = addCustomer(QStringLiteral("Veli"), QStringLiteral("Kaya"));
  // Sales and purchases differ here only in the table and in the name of the number field, so one
  // helper fills both and the loop below can put both windows through the same steps.
  const auto document = [](const char* table, const char* numberField, qint64 no, qint64 party, double tutar) {
    db::insert(QString::fromUtf8(table), {{QString::fromUtf8(numberField), no},
                                          {"satistarihi", "2024-05-10"},
                                          {"ayrıntı", "Peşin"},
                                          {"carino", party},
                                          {"toplam", tutar},
                                          {"kdvtoplam", 0},
                                          {"iskonto", 0},
                                          {"tutar", tutar},
                                          {"iskontosuzkar", 0}});
  };
  document("satışayrıntı", "satışkodu", 1, ali, 100);
  document("satışayrıntı", "satışkodu", 2, veli, 700);
  document("stokgirişayrıntı", "girişkodu", 11, ali, 40);
  document("stokgirişayrıntı", "girişkodu", 12, veli, 900);
  const struct {
    const char* window;
    const char* number;
    QString aliOnly, veliOnly;
  } lists[] = {{"Form105", "satışkodu", "1", "2"}, {"Form106", "girişkodu", "11", "12"}};
  for (const auto& l : lists) {
    SCOPED_TRACE(l.window);
    // Set again in each round, because the round before it ended with Veli in the table.
    db::setParameter(QStringLiteral("musterino"), {{"musterino", ali}});
    auto* s = qobject_cast<reports::PartyDocuments*>(open(l.window));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(listed(s, 0, l.number), QStringList{l.aliOnly});
    db::setParameter(QStringLiteral("musterino"), {{"musterino", veli}});  // another window's customer
    QTest::mouseClick(s->queryButton, Qt::LeftButton);
    EXPECT_EQ(listed(s, 0, l.number), QStringList{l.aliOnly});
    // The sales list is recognised by its document number "1"; Ali's sale is 100 and his purchase
    // 40. A total that followed `musterino` would show Veli's 700 or 900.
    EXPECT_EQ(label(s, "Label9"), l.aliOnly == "1" ? QStringLiteral("100,00 YTL") : QStringLiteral("40,00 YTL"));
    EXPECT_EQ(db::parameter("musterino", "musterino").toLongLong(), ali);
    // The card shows Veli and opens the list again: it lists Veli's.
    db::setParameter(QStringLiteral("musterino"), {{"musterino", veli}});
    // The same window object comes back, and being shown again is what makes it take over the
    // party now in `musterino`. Pressing the query button does not.
    ASSERT_EQ(windows::show(QString::fromLatin1(l.window)), s);
    EXPECT_EQ(listed(s, 0, l.number), QStringList{l.veliOnly});
    s->close();
    pump();
  }
}

TEST_F(ReceivableScreens, PrintsNoWindowOpensStillRender) {
  const qint64 p = addProduct(QStringLiteral("Süzme Peynir"), QStringLiteral("8690001"), 40, 55, 8);
  const qint64 a = addCustomer(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
  db::insert(QStringLiteral("taksit"),
             {{"musterino", a}, {"vadetarihi", "2024-06-01"}, {"taksittutarı", 125}});
  db::insert(QStringLiteral("stokgiriş"),
             {{"alışkodu", 1}, {"stokkodu", p}, {"miktar", 12}, {"toplam", 480}});
  // Each text comes from a row seeded above, so a print that opened but read no data would fail:
  // the product's name, the customer's surname, the instalment of 125 and the quantity of 12.
  const struct {
    const char *window, *text;
  } cases[] = {{"Form47", "Süzme Peynir"}, {"Form48", "Yılmaz"}, {"Form58", "125,00 YTL"}, {"Form59", "12"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    // These prints are shown straight from the window registry, with no report screen to choose
    // options or dates for them.
    auto* pw = qobject_cast<report::PrintWindow*>(windows::show(QString::fromLatin1(c.window)));
    ASSERT_NE(pw, nullptr);
    EXPECT_GE(pw->pageCount(), 1);
    EXPECT_TRUE(pw->reportText().contains(QString::fromUtf8(c.text)));
  }
  EXPECT_TRUE(msgs_->empty());
}

TEST_F(ReceivableScreens, EverySixtyPrintWindowIsRegisteredWithItsOwnDefinition) {
  QStringList windowsOfPrints;
  for (int i = 32; i <= 60; ++i) windowsOfPrints << QStringLiteral("Form%1").arg(i);
  for (int i = 78; i <= 98; ++i) windowsOfPrints << QStringLiteral("Form%1").arg(i);
  for (int i : {100, 101, 102, 103, 107, 108, 109, 115, 121, 122})
    windowsOfPrints << QStringLiteral("Form%1").arg(i);
  // 29 forms from the first range, 21 from the second and 10 single ones. The count catches a slip
  // in the list itself before anything is compared with it.
  ASSERT_EQ(windowsOfPrints.size(), 60);
  // The purchase invoice and the purchase-return invoice bring their prints with their windows.
  const QStringList comeWithTheirWindows{"Form100", "Form102"};
  QHash<QString, QString> definitionOf;
  for (const QString& name : report::available()) {
    const auto def = report::load(name);
    ASSERT_TRUE(def.has_value()) << name.toStdString();
    // Checked before the insert, because QHash would silently replace the first definition of a
    // window with the second.
    EXPECT_FALSE(definitionOf.contains(def->window)) << def->window.toStdString() << " shows two definitions";
    definitionOf.insert(def->window, name);
  }
  for (const QString& w : windowsOfPrints) {
    // The two invoices are excused only while no definition names their window. Once one does,
    // they must have a factory like the rest.
    if (comeWithTheirWindows.contains(w) && !definitionOf.contains(w)) continue;
    EXPECT_TRUE(windows::hasFactory(w)) << w.toStdString();
    EXPECT_TRUE(definitionOf.contains(w)) << w.toStdString();
  }
  // The opposite direction: a definition for a window outside the list fails as well, so a new
  // print has to be added to the list above.
  for (const QString& w : definitionOf.keys()) EXPECT_TRUE(windowsOfPrints.contains(w)) << w.toStdString();
}
