// The instalment dialogs: the debt row and its split through real keys, refusals, Esc, failures.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "FakeDocument.h"
#include "Fixture.h"
#include "payments/InstalmentDialogs.h"
#include "payments/Instalments.h"

namespace {
// Confirms instalment sales through Form63 and Form72 and checks what lands in taksit. That table
// holds both kinds of row: one debt row with borç filled, and the instalments split from it with
// vadetarihi filled. Form63 picks the customer from its own searchable grid, while Form72 uses the
// document's account. The remaining tests check that refusals, Esc and a failed write leave no
// rows behind and that the document stays held while the dialog is open.
class InstalmentDialogTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    payments::registerWindows();
    addCustomer(QStringLiteral("Ali"), QStringLiteral("Kaya"), 15);
    // The last argument is the day of the month on which this customer's instalments fall due. The
    // three customers have different days, so a split made for the wrong one shows in the dates.
    customer_ = addCustomer(QStringLiteral("Zeynep"), QStringLiteral("Yılmaz"), 10);
    addCustomer(QStringLiteral("Zerrin"), QStringLiteral("Yıldız"), 20);
  }
  static QLineEdit* box(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
  // Replaces the box's content by key events, so the key filters apply; tests that need text the
  // filters would drop use setText.
  static void type(QLineEdit* b, const QString& text) {
    b->setFocus();
    b->selectAll();
    QTest::keyClicks(b, text);
  }
  // Due dates of the customer's open instalments and their amounts.
  std::vector<QVariantMap> instalments(qint64 m) {
    // The debt row has no vadetarihi, so the condition leaves only the instalments. ISO dates sort
    // as text in calendar order, which lets callers index the rows by month.
    return rowsOf(QStringLiteral("SELECT vadetarihi, taksittutarı FROM taksit WHERE musterino = ? "
                                 "AND vadetarihi IS NOT NULL ORDER BY vadetarihi"),
                  {m});
  }
  qint64 customer_ = 0;
};

TEST_F(InstalmentDialogTest, CashSaleSettledInInstalments) {
  FakeDocument doc(QStringLiteral("Form3"), 1000);
  const qint64 sale = doc.number;
  auto* d = doc.open<Form63>(QStringLiteral("Form63"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Taksitli Satış"));
  EXPECT_EQ(box(d, "Text20")->text(), QStringLiteral("1000,00"));
  EXPECT_EQ(d->DataGrid1->model()->rowCount(), 3);
  EXPECT_EQ(box(d, "Text3")->text(), QStringLiteral("Ali"))
      << "the first customer is chosen at once";

  // "yılm" fits Yılmaz but not Yıldız. The one row left is chosen without a click, replacing Ali.
  box(d, "Text1")->setText(QStringLiteral("yılm"));  // surname, folded by Turkish rules
  EXPECT_EQ(d->DataGrid1->model()->rowCount(), 1);
  EXPECT_EQ(box(d, "Text3")->text(), QStringLiteral("Zeynep"));
  EXPECT_EQ(box(d, "Text2")->text(), QStringLiteral("Yılmaz"));

  type(box(d, "Text22"), QStringLiteral("100"));
  QTest::keyClick(box(d, "Text22"), Qt::Key_Return);
  // Enter in the down payment only moves on to the count; Enter in a filled count, below,
  // confirms.
  EXPECT_EQ(d->focusWidget(), box(d, "Text19"));
  QTest::keyClicks(box(d, "Text19"), QStringLiteral("3"));
  // The share is worked out after the down payment: (1000 - 100) / 3 = 300.
  EXPECT_EQ(box(d, "Text21")->text(), QStringLiteral("300,00"));
  QTest::keyClick(box(d, "Text19"), Qt::Key_Return);
  pump();

  // Instalment debts are dated by the current day, unlike the cheque dialogs, which use the
  // document's date.
  const QDate today = QDate::currentDate();
  const auto debt = rowsOf(QStringLiteral("SELECT * FROM taksit WHERE borç IS NOT NULL"));
  ASSERT_EQ(debt.size(), 1u);
  // The debt keeps the full 1000 and records the 100 beside it; only the instalments are reduced
  // by it.
  EXPECT_DOUBLE_EQ(debt[0]["borç"].toDouble(), 1000);
  EXPECT_DOUBLE_EQ(debt[0]["ödeme"].toDouble(), 100);
  EXPECT_EQ(debt[0]["taksitsayısı"], 3);
  EXPECT_EQ(debt[0]["satışkodu"].toLongLong(), sale);
  EXPECT_EQ(debt[0]["musterino"].toLongLong(), customer_);
  EXPECT_EQ(debt[0]["tarih"], db::isoDate(today));
  EXPECT_EQ(debt[0]["ödemebilgi"], instalments::kSplitMark);

  const auto rows = instalments(customer_);
  ASSERT_EQ(rows.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    // The first instalment falls in the next month, on the customer's day: a split on 25 May gives
    // 10 June, 10 July and 10 August. Only year and month are taken from addMonths, so its
    // shortening of month ends does no harm.
    const QDate due = today.addMonths(k + 1);
    EXPECT_EQ(rows[k]["vadetarihi"], db::isoDate(QDate(due.year(), due.month(), 10)));
    EXPECT_DOUBLE_EQ(rows[k]["taksittutarı"].toDouble(), 300);
  }
  // An instalment sale is kept in taksit alone and must not also appear as an open-account debit.
  EXPECT_EQ(countOf(QStringLiteral("acikhesap")), 0);
  EXPECT_EQ(
      db::scalar(QStringLiteral("SELECT ayrıntı FROM satışayrıntı WHERE satışkodu = ?"), {sale}),
      "Taksitli");
  EXPECT_EQ(doc.number, sale + 1);
  EXPECT_EQ(doc.saleCustomer, 0) << "the instalment dialog hands no customer to the cash sale";
  EXPECT_FALSE(doc.locked);
  EXPECT_EQ(windows::find(QStringLiteral("Form63")), nullptr);
}

TEST_F(InstalmentDialogTest, InvoiceInInstalmentsIsExactToTheKurus) {
  FakeDocument doc(QStringLiteral("Form12"), 100);
  // The document may give the account as a negative number; the rows must still be booked under
  // the positive customer number.
  doc.account = -customer_;
  const qint64 sale = doc.number;
  auto* d = doc.open(QStringLiteral("Form72"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Taksit ayar"));
  type(box(d, "Text19"), QStringLiteral("3"));
  // 100 / 3 is shown rounded to the kuruş. Three shares of 33,33 would lose one kuruş, so the last
  // instalment takes the remainder: 33.33 + 33.33 + 33.34 = 100.
  EXPECT_EQ(box(d, "Text21")->text(), QStringLiteral("33,33"));
  QTest::mouseClick(d->findChild<QPushButton*>("Command2"), Qt::LeftButton);
  pump();
  const auto rows = instalments(customer_);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_DOUBLE_EQ(rows[0]["taksittutarı"].toDouble(), 33.33);
  EXPECT_DOUBLE_EQ(rows[1]["taksittutarı"].toDouble(), 33.33);
  EXPECT_DOUBLE_EQ(rows[2]["taksittutarı"].toDouble(), 33.34);
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT satışkodu FROM taksit WHERE borç IS NOT NULL"))
                .toLongLong(),
            sale);
  EXPECT_DOUBLE_EQ(
      db::scalar(QStringLiteral("SELECT ödeme FROM taksit WHERE borç IS NOT NULL")).toDouble(), 0);
  const auto b =
      db::row(QStringLiteral("SELECT bakiyet, taksittutar FROM musteribakiye WHERE musterino = ?"),
              {customer_});
  EXPECT_DOUBLE_EQ(b.value(0).toDouble(), 100);
  // The instalments are summed as doubles, which may miss 100 by a tiny fraction, so the total is
  // compared in whole kuruş.
  EXPECT_EQ(std::llround(b.value(1).toDouble() * 100), 10000);
  EXPECT_EQ(doc.closings, std::vector<QString>{QStringLiteral("Taksitli")});
}

// One refused entry: the document total, what is put into the boxes, and the message text and
// title expected on confirm.
struct RefusalCase {
  const char* name;
  double total;
  const char* search;  // surname typed into Form63's search
  const char* down;
  const char* count;
  const char* text;
  const char* title;
};

TEST_F(InstalmentDialogTest, RefusalsLeaveTheSaleOpenAndWriteNothing) {
  // Each row breaks one rule and keeps the other inputs valid, so the message can be tied to its
  // cause. "Öztürk" matches no customer and leaves none chosen; 500,01 is one kuruş above the
  // total.
  const RefusalCase cases[] = {
      {"no count", 500, "", "0", "", "Taksit sayısını girmediniz!", "Uyarı!"},
      {"count 0", 500, "", "0", "0", "Taksit sayısını girmediniz!", "Uyarı!"},
      {"count 00", 500, "", "0", "00", "Taksit sayısını girmediniz!", "Uyarı!"},
      {"no customer", 500, "Öztürk", "0", "3", "Müşteri Seçili değil!", "Bilgi"},
      {"down above total", 500, "", "500,01", "3",
       "Peşinat 0'dan küçük veya toplam tutardan büyük olamaz!", "Hata"},
      {"down not an amount", 500, "", ",", "3", "Peşinat hatalı girildi!", "Hata"},
      {"nothing owed", 0, "", "0", "3", "Borç Tutarı Girilmeden Taksitlendirme Yapılamaz",
       "Kritik Uyarı"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDocument doc(QStringLiteral("Form3"), c.total);
    const qint64 sale = doc.number;
    auto* d = doc.open<Form63>(QStringLiteral("Form63"));
    // Without a search the first customer stays chosen, so the other cases cannot fail for want of
    // a customer.
    if (*c.search) box(d, "Text1")->setText(QString::fromUtf8(c.search));
    box(d, "Text22")->setText(QString::fromUtf8(c.down));
    box(d, "Text19")->setText(QString::fromUtf8(c.count));
    msgs_->clear();
    QTest::keyClick(box(d, "Text22"), Qt::Key_F11);
    pump();
    ASSERT_FALSE(msgs_->empty());
    EXPECT_EQ(msgs_->lastText(), QString::fromUtf8(c.text));
    EXPECT_EQ(msgs_->lastTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(countOf(QStringLiteral("taksit")), 0);
    EXPECT_EQ(countOf(QStringLiteral("satışayrıntı")), 0);
    EXPECT_EQ(doc.number, sale);
    EXPECT_EQ(windows::find(QStringLiteral("Form63")), d);
    // A refusal keeps the document held, since the dialog is still open; the Esc below releases
    // it.
    EXPECT_TRUE(doc.locked);
    QTest::keyClick(box(d, "Text22"), Qt::Key_Escape);
    pump();
    EXPECT_FALSE(doc.locked);
    doc.close();
  }
}

// Enter in the count box warns under the title "Uyarı", while F11 with no count uses "Uyarı!", so
// the two paths are checked apart.
TEST_F(InstalmentDialogTest, EnterInAnEmptyCountOnlyWarns) {
  FakeDocument doc;
  auto* d = doc.open(QStringLiteral("Form63"));
  QTest::keyClick(box(d, "Text19"), Qt::Key_Return);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Taksit sayısını girmediniz!"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Uyarı"));
  EXPECT_EQ(countOf(QStringLiteral("taksit")), 0);
}

// The count box takes digits only and cuts nothing off: a longer number stands whole, to be
// refused whole on confirm (a count is at most three digits); the down payment takes amount keys.
TEST_F(InstalmentDialogTest, CountTakesDigitsDownPaymentTakesAmountKeys) {
  FakeDocument doc;
  auto* d = doc.open(QStringLiteral("Form72"));
  // The letter, comma and minus are dropped and the four digits stay: cutting to three would turn
  // a wrong entry into the valid-looking 123.
  type(box(d, "Text19"), QStringLiteral("1a,-234"));
  EXPECT_EQ(box(d, "Text19")->text(), QStringLiteral("1234"));
  // The comma is kept here because the down payment may have kuruş; the letter and the minus are
  // dropped.
  type(box(d, "Text22"), QStringLiteral("1x0,5-"));
  EXPECT_EQ(box(d, "Text22")->text(), QStringLiteral("10,5"));
}

TEST_F(InstalmentDialogTest, EscAndFailuresWriteNothing) {
  FakeDocument doc(QStringLiteral("Form12"), 300);
  doc.account = customer_;
  const qint64 sale = doc.number;
  auto* d = doc.open(QStringLiteral("Form72"));
  type(box(d, "Text19"), QStringLiteral("3"));
  QTest::keyClick(box(d, "Text19"), Qt::Key_Escape);
  pump();
  EXPECT_EQ(countOf(QStringLiteral("taksit")), 0);
  EXPECT_TRUE(doc.closings.empty());

  d = doc.open(QStringLiteral("Form72"));
  type(box(d, "Text19"), QStringLiteral("3"));
  // The error strikes inside writeClosing, after the sale lines are stamped and before the counter
  // steps. The debt and its instalments must not outlive it.
  failInsertsInto(QStringLiteral("satışayrıntı"));
  QTest::keyClick(box(d, "Text19"), Qt::Key_Return);
  pump();
  EXPECT_TRUE(msgs_->lastText().contains(QStringLiteral("hiçbir değişiklik yazılmadı")));
  EXPECT_EQ(countOf(QStringLiteral("taksit")), 0);
  EXPECT_EQ(countOf(QStringLiteral("satışayrıntı")), 0);
  EXPECT_EQ(db::counter(QStringLiteral("satışno"), QStringLiteral("satışkodu")), sale);
  EXPECT_EQ(windows::find(QStringLiteral("Form72")), d);
  // afterClosing may run only after a successful confirm, as it moves the document on to the next
  // sale number.
  EXPECT_EQ(doc.afterClosings, 0);
}
}  // namespace
