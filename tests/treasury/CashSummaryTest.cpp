// The cash summaries: what `kasa` makes of one shop day, the windows that show it, their
// ranges and the cash report they print.
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <cmath>
#include <functional>
#include <optional>

#include "PdfText.h"
#include "TreasuryFixture.h"
#include "payments/Instalments.h"
#include "payments/TableEditor.h"
#include "platform/Format.h"
#include "reports/PrintWindow.h"
#include "reports/Windows.h"
#include "treasury/CashSummary.h"
#include "treasury/Expenses.h"

namespace {
// Fills the tables with one invented shop day, opens the cash summary windows on it and compares
// their labels, and later the printed report, with sums done by hand. Rows have to be stored
// before a window opens or before Command3 is clicked, because the labels keep the figures of the
// last refresh. The daily window Form21 and the range window Form22 write their dates into the
// same `tarihler` row, so refreshing one changes the range the other left there. Sums are compared
// in whole kuruş, single figures as the text shown.
class CashSummaryTest : public TreasuryTest {
 protected:
  // One day of a shop, everything but the expense, which goes through the expense window.
  void arrangeDay(const QDate& d) {
    // After the kind come the total before discount, the amount after it and the profit. Totals
    // make 118 + 59 - 23.60 + 200 = 353.40 and amounts 118 + 59 - 20 + 180 = 337, so the discount
    // is 16.40. Profits make 90, and 90 - 16.40 gives the net 73.60.
    const char* s = "satışayrıntı";
    const char* g = "stokgirişayrıntı";
    summary(s, d, "Peşin", 118, 118, 30);
    summary(s, d, "Kredi Kartı", 59, 59, 15, 1, "tekçekim");
    // The discount is taken back with the sale, so the net profit of the return is -5 + 3.60 =
    // -1.40.
    summary(s, d, "Peşin İade", -23.60, -20, -5);  // counter return, discount -3,60
    summary(s, d, "Açık Hsp.", 200, 180, 50);
    summary(g, d, "Peşin", 100, 100);
    summary(g, d, "İade", -50, -50);
    // Old stock must stay out of the purchase figures: with these 590 `gttutar` would be 640
    // instead of 100 - 50 = 50.
    summary(g, d, "Depodaki Eski Stok", 590, 590);
    const QString day = iso(d);
    // Invoice rows carry `tutarı` and `tarih`, payment rows `ödeme` and `ödemetarihi`. Peşin Satış
    // 118 and Peşin Alış -100 repeat money that the summary rows above already bring, so it must
    // not count twice. Peşinat 30 and Tahsilat 40 make the 70 collected on accounts. The 570 taken
    // as a cheque is paper, not cash.
    const QVariantMap ledger[] = {
        {{"ayrıntı", "Tahsilat"}, {"aciklama", "Peşin Satış"}, {"ödeme", 118}, {"ödemetarihi", day}},
        {{"ayrıntı", "Satış"}, {"aciklama", "Stok Çıkış"}, {"tutarı", 180}, {"tarih", day}},
        {{"ayrıntı", "Tahsilat"}, {"aciklama", "Peşinat"}, {"ödeme", 30}, {"ödemetarihi", day}},
        {{"ayrıntı", "Tahsilat"}, {"aciklama", "Tahsilat"}, {"ödeme", 40}, {"ödemetarihi", day}},
        {{"ayrıntı", "Ödeme"}, {"aciklama", "Ödeme"}, {"ödeme", -60}, {"ödemetarihi", day}},
        {{"ayrıntı", "Alış"}, {"aciklama", "Stok Giriş"}, {"tutarı", -100}, {"tarih", day}},
        {{"ayrıntı", "Ödeme"}, {"aciklama", "Peşin Alış"}, {"ödeme", -100}, {"ödemetarihi", day}},
        {{"ayrıntı", "İade"}, {"aciklama", "Alış iade"}, {"tutarı", 50}, {"tarih", day}},
        {{"ayrıntı", "Çek Alındı"}, {"aciklama", "Çek"}, {"ödeme", 570}, {"ödemetarihi", day}},
    };
    for (const QVariantMap& row : ledger) db::insert(QStringLiteral("acikhesap"), row);
    // A down payment of 25 on an instalment debt, taken that day.
    instalments::recordPayment(db::insert(QStringLiteral("taksit"), {{"tarih", day}, {"ödeme", 25}}), 0, 25, d);
    // A paid cheque is money in: receipts are 118 + 70 on accounts + 25 + 70 here + 45 for the
    // note below = 328.
    db::insert(QStringLiteral("musteriçeki"),
               {{"tutarı", 70}, {"ödeme", 70}, {"ödemetarihi", day}, {"ayrıntı", "Çek Ödendi..."}});
    // Has a payment and a date like the row above; the state text alone keeps these 500 out of the
    // receipts.
    db::insert(QStringLiteral("musteriçeki"),
               {{"tutarı", 500}, {"ödeme", 500}, {"ödemetarihi", day}, {"ayrıntı", "Ciro Edildi"}});
    db::insert(QStringLiteral("musterisenedi"), {{"tutarı", 45}, {"ödeme", 45}, {"ödemetarihi", day}});
    // The shop's own cheque is money out. Payments are 100 for purchases, 20 for the counter
    // return, 60 to a party, 80 here and the expense of 30, together 290.
    db::insert(QStringLiteral("çek"), {{"tutarı", 80}, {"ödeme", 80}, {"ödemetarihi", day}});
    // The day before counts nowhere.
    summary(s, d.addDays(-1), "Peşin", 1000, 1000, 100);
    db::insert(QStringLiteral("masraf"), {{"tarih", iso(d.addDays(-1))}, {"masraftutarı", 7}});
  }

  // A box as the window shows it, in kuruş.
  static long long kurus(CashSummary* w, const char* label) {
    QLabel* l = w->label(QString::fromLatin1(label));
    EXPECT_NE(l, nullptr) << label;
    // A missing label or a text that is no amount is reported here and then counts as zero, so the
    // caller runs on.
    const std::optional<double> v = l ? fmtx::parseAmount(l->text()) : std::nullopt;
    EXPECT_TRUE(v) << label << " " << (l ? l->text().toStdString() : "");
    // Whole kuruş can be added and compared exactly: "-1,40" becomes -140.
    return std::llround(v.value_or(0) * 100);
  }

  // Enters an expense by keyboard: F2 starts it and F4 saves it into the day the window opens on,
  // which is today. An assertion failing in here leaves this helper but not the calling test.
  void addExpenseThroughItsWindow(double amount) {
    auto* w = open<Form17>("Form17");
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w->DataGrid1, Qt::Key_F2);
    type(w->Text1, QStringLiteral("Kira"));
    type(w->Text2, fmt(QStringLiteral("0.00"), amount));
    QTest::keyClick(w->Text2, Qt::Key_F4);
    w->close();
    pump();
  }
};

// Checks the figures of the arranged day, where 328 received less 290 paid leaves 38 in the till,
// then adds a return invoice to see which of them move.
TEST_F(CashSummaryTest, OneShopDayAddsUpAsTheCashDeskCountsIt) {
  const QDate today = QDate::currentDate();
  arrangeDay(today);
  addExpenseThroughItsWindow(30);
  auto* w = open<CashSummary>("Form21");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Günlük Kasa"));
  const std::pair<const char*, const char*> expected[] = {
      {"ptutar", "118,00"},     {"stoplam", "353,40"},       {"siskonto", "16,40"},
      {"stutar", "337,00"},     {"snetkar", "73,60"},        {"itutar", "-20,00"},
      {"inetkar", "-1,40"},     {"gttutar", "50,00"},        {"açıködeme", "70,00"},
      {"tahsilatlar", "328,00"}, {"açıkfirmaödeme", "60,00"}, {"masraf", "30,00"},
      {"ödemeler", "290,00"},   {"nakitkasa", "38,00"},      {"ktutar", "59,00"},
      {"gitutar", "-50,00"},    {"tödeme", "25,00"},         {"çcirosuzödeme", "70,00"},
      {"senetödeme", "45,00"},  {"kçödeme", "80,00"},        {"gptutar", "100,00"},
      {"ttutar", "0,00"},       {"itoplam", "-23,60"},       {"iiskonto", "-3,60"}};
  for (const auto& [field, text] : expected) {
    SCOPED_TRACE(field);
    QLabel* l = w->labelOf(QString::fromUtf8(field));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->text(), QString::fromUtf8(text));
  }
  // The headline boxes and the money frames repeat five fields.
  EXPECT_EQ(w->label(QStringLiteral("Label11"))->text(), QStringLiteral("59,00"));
  EXPECT_EQ(w->label(QStringLiteral("Label88"))->text(), QStringLiteral("118,00"));
  // The counter return is -20,00 in the sales frame but 20,00 here, where it is listed as money
  // paid out.
  EXPECT_EQ(w->label(QStringLiteral("Label90"))->text(), QStringLiteral("20,00"));
  // A purchase return credits the supplier's account: no money comes back for it.
  EXPECT_EQ(w->label(QStringLiteral("Label74"))->text(), QStringLiteral("-50,00"));
  EXPECT_EQ(w->label(QStringLiteral("Label96"))->text(), QStringLiteral("0,00"));
  EXPECT_EQ(w->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Label\\d+$"))).size(), 59);

  // A sales-return invoice credits an account: it is a return paid out on paper, not cash.
  summary("satışayrıntı", today, "İade", -10, -10, -2);
  // The new row was written straight to the table, so the window has to read the day again.
  // Returns go from -20 to -30, while the cash paid back stays 20 and the till 38.
  QTest::mouseClick(w->Command3, Qt::LeftButton);
  EXPECT_EQ(w->labelOf(QStringLiteral("itutar"))->text(), QStringLiteral("-30,00"));
  EXPECT_EQ(w->label(QStringLiteral("Label90"))->text(), QStringLiteral("20,00"));
  EXPECT_EQ(w->labelOf(QStringLiteral("ödemeler"))->text(), QStringLiteral("290,00"));
  EXPECT_EQ(w->labelOf(QStringLiteral("nakitkasa"))->text(), QStringLiteral("38,00"));
}

// What the daily summary shows adds up: the rows of each money frame make its "Toplam", and
// Tahsilat − Ödeme is NAKİT KASA, which moves by the money each step of the day moved, and
// by nothing for a step that only changed an account or a paper's hands.
TEST_F(CashSummaryTest, WhatTheScreenShowsAddsUpToTheCashThatMoved) {
  const QDate today = QDate::currentDate();
  const QString day = iso(today);
  const char* s = "satışayrıntı";
  const char* g = "stokgirişayrıntı";
  const auto ledger = [](const QVariantMap& row) { db::insert(QStringLiteral("acikhesap"), row); };
  // One event of the day: how it is written to the tables, and the signed amount it puts into the
  // till.
  struct Step {
    const char* name;
    std::function<void()> arrange;
    double cash;  // what it moved through the till
  };
  // The steps pile up on one day and are not undone. Receipts end at 118 + 59 + 25 + 30 + 40 + 70
  // + 45 = 387, payments at 20 + 100 + 60 + 80 + 35 + 30 = 325, and the till at 62.
  const Step steps[] = {
      {"cash sale", [&] { summary(s, today, "Peşin", 118, 118, 30); }, 118},
      {"sales invoice paid in cash", [&] {
         // The sale stands in the summary and again as a Peşin Satış collection; the till must
         // rise by 59, not by 118.
         summary(s, today, "Peşin", 59, 59, 9);
         ledger({{"ayrıntı", "Satış"}, {"aciklama", "Stok Çıkış"}, {"tutarı", 59}, {"tarih", day}});
         ledger({{"ayrıntı", "Tahsilat"}, {"aciklama", "Peşin Satış"}, {"ödeme", 59}, {"ödemetarihi", day}});
       }, 59},
      {"card sale", [&] { summary(s, today, "Kredi Kartı", 59, 59, 15, 1, "tekçekim"); }, 0},
      {"instalment sale with a down payment", [&] {
         summary(s, today, "Taksitli", 200, 200, 40);
         instalments::addDebt({0, today, 200, 25, 0, std::nullopt});
       }, 25},
      {"sale against a cheque", [&] {
         summary(s, today, "Çek - Senet", 150, 150, 20);
         db::insert(QStringLiteral("musteriçeki"), {{"tutarı", 150}, {"tarih", day}});
       }, 0},
      {"open-account sale with a down payment", [&] {
         summary(s, today, "Açık Hsp.", 200, 180, 50);
         ledger({{"ayrıntı", "Satış"}, {"aciklama", "Stok Çıkış"}, {"tutarı", 180}, {"tarih", day}});
         ledger({{"ayrıntı", "Tahsilat"}, {"aciklama", "Peşinat"}, {"ödeme", 30}, {"ödemetarihi", day}});
       }, 30},
      {"counter return", [&] { summary(s, today, "Peşin İade", -23.60, -20, -5); }, -20},
      {"sales-return invoice", [&] {
         // Unlike the counter return before it, this return has a ledger row and moves an account,
         // so the till stays put.
         summary(s, today, "İade", -33.50, -33.50, -6);
         ledger({{"ayrıntı", "İade"}, {"aciklama", "Satış İade"}, {"tutarı", -33.50}, {"tarih", day}});
       }, 0},
      {"cash purchase", [&] {
         summary(g, today, "Peşin", 100, 100);
         ledger({{"ayrıntı", "Alış"}, {"aciklama", "Stok Giriş"}, {"tutarı", -100}, {"tarih", day}});
         ledger({{"ayrıntı", "Ödeme"}, {"aciklama", "Peşin Alış"}, {"ödeme", -100}, {"ödemetarihi", day}});
       }, -100},
      {"open-account purchase", [&] {
         summary(g, today, "Açık Hsp.", 90, 90);
         ledger({{"ayrıntı", "Alış"}, {"aciklama", "Stok Giriş"}, {"tutarı", -90}, {"tarih", day}});
       }, 0},
      {"purchase against a note", [&] { summary(g, today, "Çek - Senet", 75, 75); }, 0},
      {"purchase-return invoice", [&] {
         summary(g, today, "İade", -50, -50);
         ledger({{"ayrıntı", "İade"}, {"aciklama", "Alış iade"}, {"tutarı", 50}, {"tarih", day}});
       }, 0},
      {"collection on an account", [&] {
         ledger({{"ayrıntı", "Tahsilat"}, {"aciklama", "Tahsilat"}, {"ödeme", 40}, {"ödemetarihi", day}});
       }, 40},
      {"payment to a party", [&] {
         ledger({{"ayrıntı", "Ödeme"}, {"aciklama", "Ödeme"}, {"ödeme", -60}, {"ödemetarihi", day}});
       }, -60},
      {"customer cheque collected", [&] {
         db::insert(QStringLiteral("musteriçeki"),
                    {{"tutarı", 70}, {"ödeme", 70}, {"ödemetarihi", day}, {"ayrıntı", "Çek Ödendi..."}});
       }, 70},
      {"customer cheque endorsed", [&] {
         db::insert(QStringLiteral("musteriçeki"),
                    {{"tutarı", 500}, {"ödeme", 500}, {"ödemetarihi", day}, {"ayrıntı", "Ciro Edildi"}});
       }, 0},
      {"customer note collected", [&] {
         db::insert(QStringLiteral("musterisenedi"), {{"tutarı", 45}, {"ödeme", 45}, {"ödemetarihi", day}});
       }, 45},
      {"own cheque paid", [&] { db::insert(QStringLiteral("çek"), {{"tutarı", 80}, {"ödeme", 80}, {"ödemetarihi", day}}); }, -80},
      {"own note paid", [&] { db::insert(QStringLiteral("senet"), {{"tutarı", 35}, {"ödeme", 35}, {"ödemetarihi", day}}); }, -35},
      {"expense", [&] { addExpenseThroughItsWindow(30); }, -30},
  };
  auto* w = open<CashSummary>("Form21");
  ASSERT_NE(w, nullptr);
  const auto shown = [w](const char* label) { return kurus(w, label); };
  const auto sum = [&](std::initializer_list<const char*> labels) {
    long long k = 0;
    for (const char* l : labels) k += shown(l);
    return k;
  };
  long long cash = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.arrange();
    // The expense step opens and closes another window, so this one is made active again before
    // its button is clicked.
    w->activateWindow();
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    cash += std::llround(step.cash * 100);
    const long long in = shown("Label4"), out = shown("Label47");
    // Checked after each step, since two errors that cancel out over the day would pass a single
    // check at the end.
    EXPECT_EQ(sum({"Label96", "Label88", "Label45", "Label38", "Label53", "Label55"}), in);
    EXPECT_EQ(sum({"Label90", "Label76", "Label61", "Label58", "Label56", "Label44"}), out);
    EXPECT_EQ(in - out, shown("Label10"));
    EXPECT_EQ(shown("Label10"), cash);
  }
}

// The sales and the stock entries frames show every row with the sign their "Toplam" gives it:
// the returns below zero. In each column the rows as shown make the Toplam to the kuruş, on
// screen and in the cash report.
TEST_F(CashSummaryTest, TheRowsOfTheSalesAndEntriesFramesAsShownMakeTheirToplam) {
  reports::registerWindows();
  const QDate today = QDate::currentDate();
  arrangeDay(today);
  // A day whose kinds carry fractions of a kuruş, and a return invoice of each side.
  const char* s = "satışayrıntı";
  const char* g = "stokgirişayrıntı";
  // With the arranged day the TUTAR rows are 580.294, 59, 1428.416, -421.764 and 1430.786, which
  // make 3076.732. Rows rounded one by one make 3076.74, the bare sum rounds to 3076.73, so a
  // total rounded on its own would miss its rows by one kuruş.
  summary(s, today, "Peşin", 462.294, 462.294, 40.004);
  summary(s, today, "Açık Hsp.", 1248.416, 1248.416, 100.006);
  summary(s, today, "İade", -401.764, -401.764, -20.004);
  summary(s, today, "Taksitli", 1430.786, 1430.786, 90.003);
  // Half kuruş on both sides of zero: 333.335 here and -50 - 111.115 = -161.115 for the returns.
  summary(g, today, "Açık Hsp.", 333.335, 333.335);
  summary(g, today, "İade", -111.115, -111.115);
  auto* w = open<CashSummary>("Form21");
  ASSERT_NE(w, nullptr);
  const auto shown = [w](const char* label) { return kurus(w, label); };
  struct Column {
    const char* caption;
    std::vector<const char*> rows;
    const char* total;
  };
  // The label numbers follow no order, so this table states which of them stand in one column. The
  // entries frame has four rows against six for sales, and no profit column.
  const Column columns[] = {
      {"Satışlar Toplam", {"Label12", "Label21", "Label41", "Label33", "Label65", "Label23"}, "Label70"},
      {"Satışlar İskonto", {"Label29", "Label39", "Label5", "Label1", "Label67", "Label37"}, "Label80"},
      {"Satışlar TUTAR", {"Label18", "Label27", "Label52", "Label30", "Label62", "Label32"}, "Label79"},
      {"Satışlar KAR", {"Label16", "Label25", "Label43", "Label31", "Label63", "Label24"}, "Label72"},
      {"Girişler Toplam", {"Label89", "Label22", "Label64", "Label75"}, "Label95"},
      {"Girişler İskonto", {"Label85", "Label28", "Label49", "Label73"}, "Label83"},
      {"Girişler TUTAR", {"Label86", "Label26", "Label50", "Label74"}, "Label87"},
  };
  for (const Column& c : columns) {
    SCOPED_TRACE(c.caption);
    long long sum = 0;
    for (const char* r : c.rows) sum += shown(r);
    EXPECT_EQ(sum, shown(c.total));
  }
  // The return rows stand below zero.
  for (const char* r : {"Label33", "Label30", "Label75", "Label74"}) EXPECT_LT(shown(r), 0) << r;
  // Counter returns and return invoices share this row: -20 - 401.764 = -421.764.
  EXPECT_EQ(w->label(QStringLiteral("Label30"))->text(), QStringLiteral("-421,76"));
  if (const QString folder = qEnvironmentVariable("DENVO_SCREENSHOTS"); !folder.isEmpty())
    w->grab().save(folder + QStringLiteral("/Form21-returns.png"));

  // The cash report prints the rows as the window shows them.
  QTest::keyClick(w->DTPicker1, Qt::Key_F12);
  pump();
  auto* print = dynamic_cast<report::PrintWindow*>(windows::find(QStringLiteral("Form60")));
  ASSERT_NE(print, nullptr);
  const QString pdf = dir_->filePath(QStringLiteral("kasa.pdf"));
  ASSERT_TRUE(print->saveAsPdf(pdf));
  const QString text = printout::text(pdf, true);
  ASSERT_FALSE(text.isEmpty()) << "pdftotext reads the report";
  for (const char* label : {"Label33", "Label1", "Label30", "Label31", "Label75", "Label73", "Label74",
                            "Label70", "Label79", "Label95", "Label87"}) {
    // The expected figure is read from the label instead of being written out, which holds the
    // paper to the screen.
    const QString figure = w->label(QString::fromLatin1(label))->text();
    EXPECT_TRUE(text.contains(figure)) << label << " " << figure.toStdString();
  }
}

TEST_F(CashSummaryTest, EveryFieldIsANumberOnAnEmptyDay) {
  // Queried without opening a window: `kasa` has to give its one row even when there is nothing to
  // add up.
  const auto row = rowsOf(QStringLiteral("SELECT * FROM kasa"));
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(row[0].size(), 56u);
  for (auto it = row[0].cbegin(); it != row[0].cend(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    // Checked apart from the value, because a null also reads as 0.0 and would pass the next line.
    EXPECT_FALSE(it.value().isNull());
    EXPECT_EQ(it.value().toDouble(), 0.0);
  }
}

TEST_F(CashSummaryTest, TheRangeWindowOpensOnTheCalendarMonth) {
  // A month of 30 days, February in a leap and in a common year, and December, whose end must not
  // slip into the next year. The last two start from the month's final day.
  const std::tuple<QDate, QDate, QDate> cases[] = {
      {QDate(2026, 9, 17), QDate(2026, 9, 1), QDate(2026, 9, 30)},
      {QDate(2028, 2, 3), QDate(2028, 2, 1), QDate(2028, 2, 29)},
      {QDate(2027, 2, 28), QDate(2027, 2, 1), QDate(2027, 2, 28)},
      {QDate(2026, 12, 31), QDate(2026, 12, 1), QDate(2026, 12, 31)}};
  for (const auto& [day, first, last] : cases) {
    const auto [from, to] = CashSummary::monthOf(day);
    EXPECT_EQ(from, first);
    EXPECT_EQ(to, last);
  }
  auto* w = open<CashSummary>("Form22");
  const auto [from, to] = CashSummary::monthOf(QDate::currentDate());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Detaylı Kasa"));
  EXPECT_EQ(w->DTPicker1->date(), from);
  EXPECT_EQ(w->DTPicker2->date(), to);
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT sontarihi FROM tarihler")), iso(to));
  // Its own two labels.
  EXPECT_EQ(w->labelOf(QStringLiteral("iiskonto"))->objectName(), QStringLiteral("Label13"));
  EXPECT_EQ(w->labelOf(QStringLiteral("gptutar"))->objectName(), QStringLiteral("Label86"));
  EXPECT_NE(w->label(QStringLiteral("Label1")), nullptr);
  EXPECT_EQ(w->label(QStringLiteral("Label76")), nullptr);
}

TEST_F(CashSummaryTest, PrintShowsTheRangeOfTheWindowsLastRefresh) {
  reports::registerWindows();
  const QDate today = QDate::currentDate();
  arrangeDay(today);
  auto* daily = open<CashSummary>("Form21");
  auto* range = open<CashSummary>("Form22");
  // This range leaves today out and takes in yesterday's sale of 1000, so its figures cannot be
  // mistaken for the daily ones.
  range->DTPicker1->setDate(today.addDays(-40));
  range->DTPicker2->setDate(today.addDays(-1));
  QTest::mouseClick(range->Command3, Qt::LeftButton);
  ASSERT_EQ(db::scalar(QStringLiteral("SELECT bastarihi FROM tarihler")), iso(today.addDays(-40)));

  // A changed date without "Sorgula" does not count either.
  daily->DTPicker1->setDate(today.addDays(-3));
  // Printing puts the daily window's last refreshed range back into `tarihler`: today, neither the
  // other window's forty days nor the date just picked.
  QTest::keyClick(daily->DTPicker1, Qt::Key_F12);
  pump();
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT bastarihi FROM tarihler")), iso(today));
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT sontarihi FROM tarihler")), iso(today));
  EXPECT_EQ(daily->labelOf(QStringLiteral("ptutar"))->text(), QStringLiteral("118,00"));

  auto* print = dynamic_cast<report::PrintWindow*>(windows::find(QStringLiteral("Form60")));
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->definition().name, QStringLiteral("CrystalReport57"));
  const QString text = print->reportText();
  // No expense is entered in this test, so payments are 260 and the till is 328 - 260 = 68,00, not
  // the 38,00 of the first test.
  for (const char* part : {"Satışlar", "Girişler", "Firmat Tahsilatları", "Firma Ödemeleri",
                           "NAKİT KASA", "68,00", "KREDİ KARTI ÇEKİLEN", "353,40", "328,00",
                           "Satışlar (Tahsilat Şekli)", "Alışlar (Ödeme Şekli)",
                           "Kar (Satış Şekli)", "Tahsilatlar ve Ödemeler", "Nakit Kasa"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
  EXPECT_GE(print->pageCount(), 1);
  const QString pdf = dir_->filePath(QStringLiteral("kasa.pdf"));
  EXPECT_TRUE(print->saveAsPdf(pdf));
  EXPECT_GT(QFileInfo(pdf).size(), 20000) << "the charts are drawn into the pages";
}

TEST_F(CashSummaryTest, EscClosesAndAnOpenWindowKeepsItsDay) {
  auto* w = open<CashSummary>("Form21");
  w->DTPicker1->setDate(QDate::currentDate().addDays(-2));
  // Asking for a window that is open returns the same object, and its date box is not set back to
  // today.
  EXPECT_EQ(open<CashSummary>("Form21"), w);
  EXPECT_EQ(w->DTPicker1->date(), QDate::currentDate().addDays(-2));
  QTest::keyClick(w->DTPicker1, Qt::Key_Escape);
  pump();
  EXPECT_EQ(windows::find(QStringLiteral("Form21")), nullptr);
}
}  // namespace
