/*
 * Tests the rules of the two customer returns on the line engine alone, without a window. The same
 * LineEngine runs with a different Policy each time, and the policy decides the cost, the sign of
 * the discount and the kind written. The order of calls is open, load, add, then the closing
 * writes inside a transaction, and afterClosing last to move on to the next number. Expected rows
 * are read straight from `satış`, `satışayrıntı` and `acikhesap`.
 */
#include "Fixture.h"
#include "documents/LineEngine.h"
#include "returns/ReturnPolicies.h"
#include "sales/SalePolicies.h"

using namespace doc;

namespace {
class ReturnEngineTest : public DbTest {
 protected:
  // Books a purchase directly into `stokgiriş`. This gives the product a stock and a live cost
  // that can differ from the cost on its card, which lets the tests tell the two apart.
  void stockIn(qint64 code, double qty, double unitCost) {
    db::insert("stokgiriş", {{"alışkodu", 900}, {"stokkodu", code}, {"miktar", qty},
                             {"toplam", qty * unitCost}, {"alışfiyat", unitCost}});
  }
  static Entry entry(const QString& qty, const QString& kind = {}) {
    Entry e;
    e.barcode = "x";
    e.quantity = qty;
    e.kind = kind;
    e.date = QDate(2024, 3, 5);
    return e;
  }
  // The second account field is the invoice number; the "?" given here is what the tests later
  // look for in `faturano`.
  static Entry invoiceEntry(const QString& qty, qint64 customer) {
    Entry e = entry(qty, "İade");
    e.account = {QString::number(customer), "?", "Deniz Ak", "Kadıköy", "1234567890"};
    return e;
  }
  // Copies kind, date and account from the entry, so that the closing agrees with the lines it
  // closes.
  static Closing closing(const Entry& e) {
    Closing c;
    c.kind = e.kind;
    c.date = e.date;
    c.account = e.account;
    return c;
  }
  static QSqlRecord line(qint64 number) {
    return db::row("SELECT * FROM satış WHERE satışkodu = ? ORDER BY id DESC", {number});
  }
  static QSqlRecord summaryRow(qint64 number) {
    return db::row("SELECT * FROM satışayrıntı WHERE satışkodu = ?", {number});
  }
  static double stock(qint64 code) {
    return db::scalar("SELECT miktar FROM miktar WHERE stokkodu = ?", {code}).toDouble();
  }
  // Quantities must match exactly, while amounts are products of decimals and get a tolerance of
  // 1e-9. That is still far too tight to hide a missing or an extra rounding to two places.
  static void expectLine(const QSqlRecord& r, double qty, double net, double vat, double gross,
                         const char* kind) {
    EXPECT_DOUBLE_EQ(r.value("miktar").toDouble(), qty);
    EXPECT_NEAR(r.value("toplam").toDouble(), net, 1e-9);
    EXPECT_NEAR(r.value("kdvtutar").toDouble(), vat, 1e-9);
    EXPECT_NEAR(r.value("toplamsatış").toDouble(), gross, 1e-9);
    EXPECT_EQ(r.value("ayrıntı").toString(), QString::fromUtf8(kind));
  }
};
}  // namespace

// The discount works in opposite directions. A counter return adds it to the negative total, -100
// + 10 = -90, so less is paid back; the return invoice subtracts it, -200 - 20 = -220.
TEST_F(ReturnEngineTest, PayableOfEachReturn) {
  const struct {
    const Policy& policy;
    double gross, discount, payable;
  } cases[] = {
      {returns::counterReturn(), -100, 10, -90},
      {returns::counterReturn(), -23.6, 3.6, -20},
      {returns::counterReturn(), -10, 15, 5},  // a discount above the refund turns it round
      {returns::salesReturnInvoice(), -200, 20, -220},
      {returns::salesReturnInvoice(), -236, 20, -256},
      {returns::salesReturnInvoice(), -236, 0, -236},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(payableTotal(c.policy, c.gross, c.discount), c.payable)
        << c.policy.windowName.toStdString() << " " << c.gross << " " << c.discount;
}

// The profit is passed as a negative number and compared by size: 2 x 10 x 1.18 = 23.6. A discount
// equal to it passes, and 23.61 is the first to exceed it.
TEST_F(ReturnEngineTest, ProfitWarningComparesWithTheProfitTheGoodsHadMade) {
  // Two units returned that had been sold at a margin of 10 each (before VAT): S = -23,6.
  for (const Policy* p : {&returns::counterReturn(), &returns::salesReturnInvoice()}) {
    EXPECT_FALSE(discountExceedsProfit(*p, 0, -23.6));
    EXPECT_FALSE(discountExceedsProfit(*p, 23.6, -23.6));
    EXPECT_TRUE(discountExceedsProfit(*p, 23.61, -23.6));
  }
}

TEST_F(ReturnEngineTest, CounterReturnLinesAreNegativeAtTheCardsCost) {
  const qint64 code = addProduct("Çay", "869", 8, 10, 18);
  stockIn(code, 5, 7);  // bought at 7: the return still takes the card's 8
  LineEngine e(returns::counterReturn());
  e.open();
  ASSERT_TRUE(e.load(code));
  ASSERT_EQ(e.add(entry("2")), Notice::None);
  QSqlRecord r = line(e.number());
  // -2 x 10 = -20, VAT at 18 % is -3.6, together -23.6. Only the quantity brings the sign; both
  // prices stay positive.
  expectLine(r, -2, -20, -3.6, -23.6, "Peşin İade");
  EXPECT_DOUBLE_EQ(r.value("satışfiyat").toDouble(), 10);
  EXPECT_DOUBLE_EQ(r.value("alışfiyat").toDouble(), 8);
  EXPECT_DOUBLE_EQ(stock(code), 7) << "the goods are back in stock";
  const qint64 id = r.value("id").toLongLong();

  ASSERT_EQ(e.change(id, entry("3")), Notice::None);
  // A changed line carries the kind "iade", where the newly added one had "Peşin İade".
  expectLine(line(e.number()), -3, -30, -5.4, -35.4, "iade");

  // A quantity typed into the grid as a positive number is stored negative.
  db::exec("UPDATE satış SET miktar = 4 WHERE id = ?", {id});
  // The update above leaves the amounts stale, as an edit in the grid would. recompute turns 4
  // into -4 and derives the amounts from it: -40, -7.2 and -47.2.
  e.recompute(id);
  expectLine(line(e.number()), -4, -40, -7.2, -47.2, "iade");
  EXPECT_DOUBLE_EQ(e.totals().gross, -47.2);
}

TEST_F(ReturnEngineTest, CounterReturnClosesWithAnAllNegativeSummaryAndNoLedgerRow) {
  const qint64 code = addProduct("Çay", "869", 8, 10, 18);
  LineEngine e(returns::counterReturn());
  e.open();
  const qint64 number = e.number();
  e.load(code);
  ASSERT_EQ(e.add(entry("2")), Notice::None);
  e.discountChanged("3,6");
  EXPECT_DOUBLE_EQ(e.payable(), -20);
  Closing c = closing(entry("2"));
  // The entry was made without a kind, so the closing takes the fixed one of the policy.
  c.kind = returns::counterReturn().fixedKind;
  ASSERT_TRUE(db::transaction([&] { e.writeClosing(c); }));
  e.afterClosing();

  const QSqlRecord s = summaryRow(number);
  EXPECT_EQ(s.value("ayrıntı").toString(), "Peşin İade");
  EXPECT_DOUBLE_EQ(s.value("toplam").toDouble(), -20);
  EXPECT_DOUBLE_EQ(s.value("kdvtoplam").toDouble(), -3.6);
  EXPECT_DOUBLE_EQ(s.value("iskontosuztutar").toDouble(), -23.6);
  // The discount is stored negative as well, so the row still adds up: -23.6 - (-3.6) = -20.
  EXPECT_DOUBLE_EQ(s.value("iskonto").toDouble(), -3.6);
  EXPECT_DOUBLE_EQ(s.value("tutar").toDouble(), -20);
  EXPECT_LE(s.value("iskontosuzkar").toDouble(), 0);
  EXPECT_TRUE(s.value("carino").isNull());
  EXPECT_EQ(line(number).value("ayrıntı").toString(), "Peşin İade") << "no stamp at the finish";
  EXPECT_EQ(db::scalar("SELECT count(*) FROM acikhesap").toInt(), 0);
  // Closing moves the engine to a new number, which is why the old one was kept at the start for
  // reading the rows back.
  EXPECT_EQ(e.number(), number + 1);
}

TEST_F(ReturnEngineTest, SalesReturnLinesCarryTheAccountAndTheLiveCost) {
  const qint64 customer = addCustomer("Deniz", "Ak");
  const qint64 code = addProduct("Zeytinyağı", "870", 50, 100, 18);
  stockIn(code, 4, 60);
  LineEngine e(returns::salesReturnInvoice());
  e.open();
  e.load(code);
  ASSERT_EQ(e.add(invoiceEntry("2", customer)), Notice::None);
  QSqlRecord r = line(e.number());
  // The price is the card's 100: -2 x 100 = -200, plus 18 % gives -236. Only the cost comes from
  // the stock, 60 instead of the card's 50.
  expectLine(r, -2, -200, -36, -236, "İade");
  EXPECT_DOUBLE_EQ(r.value("alışfiyat").toDouble(), 60) << "the `maliyet` cost while in stock";
  EXPECT_EQ(r.value("faturano").toString(), "?");
  EXPECT_EQ(r.value("carino").toLongLong(), customer);

  const qint64 small = addProduct("Sabun", "871", 5, 10, 18);
  e.load(small);
  Entry d = invoiceEntry("2", customer);
  d.discount1 = "10";
  d.discount2 = "5";
  ASSERT_EQ(e.add(d), Notice::None);
  r = line(e.number());
  // The discounts apply one after the other: 20 less 10 % is 18, less 5 % is 17.10; 15 % at once
  // would give 17.00. VAT is 3.078, stored as 3.08, which makes 20.18.
  expectLine(r, -2, -17.10, -3.08, -20.18, "İade");
  EXPECT_DOUBLE_EQ(r.value("iskonto1").toDouble(), 10);
  EXPECT_DOUBLE_EQ(r.value("iskonto2").toDouble(), 5);
}

TEST_F(ReturnEngineTest, SalesReturnBooksOneCreditRowAndASignedSummary) {
  const struct {
    const char* discount;
    double payable;
  } cases[] = {{"0", -236}, {"20", -256}};
  for (const auto& c : cases) {
    // A customer of its own for each round, so the ledger query below can find one row only.
    const qint64 customer = addCustomer("Deniz", "Ak");
    const qint64 code = addProduct("Zeytinyağı", "870", 50, 100, 18);
    LineEngine e(returns::salesReturnInvoice());
    e.open();
    const qint64 number = e.number();
    e.load(code);
    const Entry in = invoiceEntry("2", customer);
    ASSERT_EQ(e.add(in), Notice::None);
    e.discountChanged(QString::fromLatin1(c.discount));
    EXPECT_DOUBLE_EQ(e.payable(), c.payable);
    // Ledger row and summary share one transaction, so neither can be left standing without the
    // other. The engine moves on only after it has succeeded.
    ASSERT_TRUE(db::transaction([&] {
      e.writeCashLedger(closing(in));
      e.writeClosing(closing(in));
    }));
    e.afterClosing();

    const QSqlRecord a = db::row("SELECT * FROM acikhesap WHERE musterino = ?", {customer});
    EXPECT_EQ(db::scalar("SELECT count(*) FROM acikhesap WHERE musterino = ?", {customer}).toInt(), 1);
    // Negative in the ledger, as the refund lowers what the customer owes. With a discount of 20
    // it is -236 - 20 = -256.
    EXPECT_DOUBLE_EQ(a.value("tutarı").toDouble(), c.payable);
    EXPECT_TRUE(a.value("ödeme").isNull());
    EXPECT_TRUE(a.value("ödemetarihi").isNull());
    EXPECT_EQ(a.value("ayrıntı").toString(), "İade");
    EXPECT_EQ(a.value("aciklama").toString(), "Satış İade");
    EXPECT_EQ(a.value("satisno").toLongLong(), number);
    EXPECT_EQ(a.value("tarih").toString(), "2024-03-05");
    EXPECT_EQ(a.value("vadetarihi").toString(), "2024-03-05");
    EXPECT_EQ(a.value("faturano").toString(), "?");

    const QSqlRecord s = summaryRow(number);
    EXPECT_DOUBLE_EQ(s.value("tutar").toDouble(), c.payable);
    EXPECT_DOUBLE_EQ(s.value("iskontosuztutar").toDouble(), -236);
    EXPECT_DOUBLE_EQ(s.value("toplam").toDouble(), -200);
    // Unlike the counter return, this one stores the discount with the positive sign it was typed
    // with.
    EXPECT_DOUBLE_EQ(s.value("iskonto").toDouble(), QString::fromLatin1(c.discount).toDouble());
    EXPECT_EQ(s.value("ayrıntı").toString(), "İade");
    EXPECT_EQ(s.value("carino").toLongLong(), customer);
    EXPECT_EQ(line(number).value("ayrıntı").toString(), "İade");
    EXPECT_EQ(e.number(), number + 1);
  }
}

TEST_F(ReturnEngineTest, OnlyATypedSalePriceReachesTheCard) {
  const qint64 customer = addCustomer("Deniz", "Ak");
  // Prices with three decimals show up any writing back: a value that had passed through a box of
  // two decimals could not come out as 100.555 again.
  const qint64 code = addProduct("Zeytinyağı", "870", 60.125, 100.555, 18);
  LineEngine e(returns::salesReturnInvoice());
  e.open();
  e.load(code);
  ASSERT_EQ(e.add(invoiceEntry("1", customer)), Notice::None);
  QSqlRecord card = db::row("SELECT * FROM stokkart WHERE stokkodu = ?", {code});
  EXPECT_DOUBLE_EQ(card.value("alışfiyat").toDouble(), 60.125);
  EXPECT_DOUBLE_EQ(card.value("satışfiyat").toDouble(), 100.555) << "an untouched box writes nothing";

  Entry typed = invoiceEntry("1", customer);
  typed.salePrice = "90";
  ASSERT_EQ(e.add(typed), Notice::None);
  card = db::row("SELECT * FROM stokkart WHERE stokkodu = ?", {code});
  // The typed 90 prices this line and becomes the card's sale price, while the card's cost stays
  // as it was.
  EXPECT_DOUBLE_EQ(card.value("satışfiyat").toDouble(), 90);
  EXPECT_DOUBLE_EQ(card.value("alışfiyat").toDouble(), 60.125);
  const QSqlRecord r = line(e.number());
  EXPECT_DOUBLE_EQ(r.value("satışfiyat").toDouble(), 90);
  EXPECT_DOUBLE_EQ(r.value("toplam").toDouble(), -90);
}

TEST_F(ReturnEngineTest, EachReturnTotalsItsOwnNumber) {
  const qint64 code = addProduct("Çay", "869", 8, 10, 18);
  LineEngine ret(returns::counterReturn());
  ret.open();
  ret.load(code);
  ASSERT_EQ(ret.add(entry("2")), Notice::None);
  LineEngine sale(sale::cashSale());
  sale.open();  // steps the shared counter past the return's number
  sale.load(code);
  ASSERT_EQ(sale.add(entry("5", "Peşin")), Notice::None);
  // The sale has lines of its own by now and the counter has moved on. A refresh that went by the
  // counter instead of the engine's own number would yield the sale's 59 (5 x 10 x 1.18) here.
  ret.refreshTotals();
  ret.refreshProfit();
  EXPECT_DOUBLE_EQ(ret.totals().gross, -23.6);
  EXPECT_DOUBLE_EQ(sale.totals().gross, 59);
}

TEST_F(ReturnEngineTest, ADiscountFitsUpToTheSizeOfTheTotalAndNoLinesPayNothing) {
  const qint64 code = addProduct("Çay", "869", 8, 10, 18);
  LineEngine e(returns::counterReturn());
  e.open();
  ASSERT_TRUE(e.load(code));
  ASSERT_EQ(e.add(entry("2")), Notice::None);  // a refund of -23,60
  const struct {
    const char* discount;
    bool fits;
  } cases[] = {{"", true}, {"0", true}, {"23,6", true}, {"23,61", false}, {"100", false}};
  // An empty discount counts as none. The limit is inclusive: 23,6 equals the size of the refund
  // and fits, one kuruş more does not.
  for (const auto& c : cases) {
    e.discountChanged(QString::fromUtf8(c.discount));
    EXPECT_EQ(e.discountFits(), c.fits) << c.discount;
  }
  e.discountChanged("3,6");
  EXPECT_DOUBLE_EQ(e.payable(), -20);
  // The 3,6 is still set when the last line goes. Adding it to a total of 0 would leave 3,6 to
  // pay, so an empty document has to give 0 whatever the discount.
  ASSERT_EQ(e.remove(line(e.number()).value("id").toLongLong()), Notice::None);
  EXPECT_DOUBLE_EQ(e.payable(), 0) << "no lines: nothing of the refund before stays";
  EXPECT_FALSE(e.discountFits()) << "no discount fits a document of nothing";
  e.discountChanged("0");
  EXPECT_TRUE(e.discountFits());
}
