/*
 * Drives the sale line engine directly against a test database, without windows, under the cash
 * sale policy and the invoice policy. An engine is opened to take its numbers, loads a product and
 * adds entries, which go into satış at once; totals, payable and profit are then read back from
 * the engine. Closing has two steps: writeClosing runs inside a database transaction, and
 * afterClosing then moves the engine on to the next document. Expected amounts follow from the
 * card's purchase price, sale price and VAT rate, which addProduct takes in that order.
 */
#include "Fixture.h"
#include "data/Queries.h"
#include "documents/LineEngine.h"
#include "sales/SalePolicies.h"

using namespace doc;
using namespace sale;

namespace {
// Supplies goods-in rows, a ready entry and a look at the stored line, so that a test only states
// what differs in its own case.
class SaleEngineTest : public DbTest {
 protected:
  // Goods in: `qty` units at `unitCost` each.
  void stockIn(qint64 code, double qty, double unitCost) {
    db::insert("stokgiriş", {{"alışkodu", 900}, {"stokkodu", code}, {"miktar", qty},
                             {"toplam", qty * unitCost}, {"alışfiyat", unitCost}});
  }
  // Filled in completely, customer and invoice number included, so that either policy accepts it.
  // Tests blank or change single fields to provoke a refusal.
  static Entry entry(const QString& qty, const QString& barcode = "x") {
    Entry e;
    e.barcode = barcode;
    e.quantity = qty;
    e.kind = "Açık Hsp.";
    e.date = QDate(2024, 3, 5);
    e.account = {"7", "A-100", "Deniz Ak", "Kadıköy", "1234567890"};
    return e;
  }
  // Gives the newest line of the document, because the highest id comes first.
  static QSqlRecord line(qint64 number) {
    return db::row("SELECT * FROM satış WHERE satışkodu = ? ORDER BY id DESC", {number});
  }
};
}  // namespace

TEST_F(SaleEngineTest, OpeningTakesTheNextNumbersAndTheInvoiceAlsoAnInvoiceNumber) {
  db::setCounter("satışno", "satışkodu", 41);
  db::setCounter("faturano", "faturano", 7);
  LineEngine cash(cashSale());
  cash.open();
  LineEngine invoice(salesInvoice());
  invoice.open();
  EXPECT_EQ(cash.number(), 42);
  // Both kinds of document draw on the one sale counter, so the invoice opened second gets 43.
  // Only the invoice moves the invoice counter, from 7 to 8.
  EXPECT_EQ(invoice.number(), 43);
  EXPECT_EQ(cash.invoiceNumber(), "");
  EXPECT_EQ(invoice.invoiceNumber(), "8");
  EXPECT_EQ(db::counter("faturano", "faturano"), 8);
}

// The units left decide which cost is used. At exactly zero the card's purchase price of 5
// applies; above or below zero it is the average of the goods taken in, here 6. Taking in 1 and
// selling 3 leaves -2 and therefore still costs 6.
TEST_F(SaleEngineTest, CostIsTheAverageEntryCostWhileInStockElseTheCardPrice) {
  struct Case {
    const char* what;
    double in, sold;  // units taken in at 6,00 and units sold earlier
    double cost;
  };
  const Case cases[] = {
      {"never in stock", 0, 0, 5},
      {"in stock", 10, 0, 6},
      {"sold out exactly", 4, 4, 5},
      {"oversold: negative stock still uses the entry cost", 1, 3, 6},
  };
  for (const Case& c : cases) {
    const qint64 code = addProduct(c.what, "", 5, 9);
    if (c.in) stockIn(code, c.in, 6);
    // Earlier sales go under number 999, so they lower the stock without becoming lines of the
    // document under test.
    if (c.sold) db::insert("satış", {{"satışkodu", 999}, {"stokkodu", code}, {"miktar", c.sold}});
    LineEngine e(cashSale());
    e.open();
    ASSERT_TRUE(e.load(code));
    ASSERT_EQ(e.add(entry("1")), Notice::None);
    EXPECT_DOUBLE_EQ(line(e.number()).value("alışfiyat").toDouble(), c.cost) << c.what;
  }
}

TEST_F(SaleEngineTest, TheLineIsWrittenAtOnceWithEachWindowsFields) {
  const qint64 code = addProduct("Çay", "869", 7, 10, 18);
  LineEngine cash(cashSale());
  cash.open();
  cash.load(code);
  // A signed quantity is no quantity: the boxes never take a sign.
  EXPECT_EQ(cash.add(entry("-2")), Notice::BadNumber);
  Entry e = entry("2");
  // The same entry goes to both engines below. The cash sale ignores the line discount and keeps
  // 20, while the invoice takes 10 % off and stores 18.
  e.discount1 = "10";
  ASSERT_EQ(cash.add(e), Notice::None);
  QSqlRecord r = line(cash.number());
  EXPECT_EQ(r.value("miktar").toDouble(), 2);
  // 2 x 10 = 20 net, 18 % VAT on it is 3,6, and together they make 23,6.
  EXPECT_EQ(r.value("toplamsatış").toDouble(), 23.6);
  EXPECT_EQ(r.value("kdvtutar").toDouble(), 3.6);
  EXPECT_EQ(r.value("toplam").toDouble(), 20);
  EXPECT_EQ(r.value("ayrıntı").toString(), "Pesin");
  EXPECT_EQ(r.value("iskonto1").toDouble(), 0);  // never written by the cash sale: reads 0
  EXPECT_EQ(r.value("satışfiyat").toDouble(), 10);
  EXPECT_EQ(r.value("satıştarihi").toString(), "2024-03-05");
  // The entry does carry an invoice number and a customer, but the cash sale leaves both columns
  // null.
  EXPECT_TRUE(r.value("faturano").isNull());
  EXPECT_TRUE(r.value("carino").isNull());
  // Nothing was ever taken in, so selling 2 puts the stock at -2; a missing stock does not stop
  // the sale.
  EXPECT_EQ(cash.liveStock().value(), -2);  // the live stock drops by the line at once

  LineEngine invoice(salesInvoice());
  invoice.open();
  invoice.load(code);
  EXPECT_EQ(invoice.add(entry("-2")), Notice::BadNumber);
  ASSERT_EQ(invoice.add(e), Notice::None);
  r = line(invoice.number());
  EXPECT_EQ(r.value("miktar").toDouble(), 2);
  EXPECT_EQ(r.value("toplam").toDouble(), 18);
  EXPECT_EQ(r.value("ayrıntı").toString(), "Açık Hsp.");
  EXPECT_EQ(r.value("iskonto1").toDouble(), 10);
  EXPECT_EQ(r.value("faturano").toString(), "A-100");
  EXPECT_EQ(r.value("carino").toLongLong(), 7);
  EXPECT_EQ(r.value("vergidaire").toString(), "Kadıköy");
  EXPECT_EQ(r.value("vergino").toString(), "1234567890");
}

// The box shows four decimals, so 1,23456 becomes 1,2346, and 100 of them come to 123,46. The
// rounded price serves the calculation only; the line keeps the card's price.
TEST_F(SaleEngineTest, TheInvoiceWorksFromThePriceAsItsBoxShowsIt) {
  const qint64 code = addProduct("İp", "1", 1, 1.23456, 0);
  LineEngine invoice(salesInvoice());
  invoice.open();
  invoice.load(code);
  EXPECT_DOUBLE_EQ(invoice.price().value(), 1.2346);
  ASSERT_EQ(invoice.add(entry("100")), Notice::None);
  const QSqlRecord r = line(invoice.number());
  EXPECT_DOUBLE_EQ(r.value("toplam").toDouble(), 123.46);
  EXPECT_DOUBLE_EQ(r.value("satışfiyat").toDouble(), 1.23456);  // the card's own price stored
}

// When several things are missing, the first check decides the notice. An entry without customer
// and without invoice number reports the customer; one without barcode and quantity reports both,
// not just the quantity.
TEST_F(SaleEngineTest, AddRefusesInTheWindowsOrder) {
  const qint64 priced = addProduct("Un", "2", 3, 4, 8);
  const qint64 noVat = addProduct("Tuz", "3", 1, 2);
  db::exec("UPDATE stokkart SET kdv = NULL WHERE stokkodu = ?", {noVat});
  const qint64 noSalePrice = addProduct("Şeker", "4", 1, 2);
  // A card without a sale price counts as no product at all in the cash sale, whereas a card
  // without a VAT rate is loaded and then refused as a bad number.
  db::exec("UPDATE stokkart SET satışfiyat = NULL WHERE stokkodu = ?", {noSalePrice});
  struct Case {
    const char* what;
    const Policy& policy;
    qint64 product;  // 0 = none loaded
    Entry e;
    Notice expected;
  };
  // The invoice number is cleared as well, to show that the customer is asked for first.
  Entry noCustomer = entry("1");
  noCustomer.account.number.clear();
  noCustomer.account.invoiceNo.clear();
  Entry noInvoiceNo = entry("1");
  noInvoiceNo.account.invoiceNo.clear();
  const Case cases[] = {
      {"invoice without customer", salesInvoice(), priced, noCustomer, Notice::NoCustomer},
      {"invoice without number", salesInvoice(), priced, noInvoiceNo, Notice::NoInvoiceNumber},
      {"both boxes empty", cashSale(), priced, entry("", ""), Notice::NoBarcodeOrQuantity},
      {"no quantity", cashSale(), priced, entry(""), Notice::NoQuantity},
      {"chosen by name, barcode box empty", cashSale(), priced, entry("2", ""), Notice::None},
      {"no product loaded", cashSale(), 0, entry("1"), Notice::NoProduct},
      {"cash: card without sale price", cashSale(), noSalePrice, entry("1"), Notice::NoProduct},
      {"two commas", cashSale(), priced, entry("1,,5"), Notice::BadNumber},
      {"card without VAT rate", cashSale(), noVat, entry("1"), Notice::BadNumber},
      {"invoice: bad discount", salesInvoice(), priced,
       [&] { Entry e = entry("1"); e.discount2 = ",,"; return e; }(), Notice::BadDiscount},
      {"invoice: discount above the whole line", salesInvoice(), priced,
       [&] { Entry e = entry("1"); e.discount1 = "150"; return e; }(), Notice::BadDiscount},
      {"invoice: discount of the whole line", salesInvoice(), priced,
       [&] { Entry e = entry("1"); e.discount1 = "100"; return e; }(), Notice::None},
  };
  for (const Case& c : cases) {
    // A new engine for each case starts with no product and no lines, so nothing carries over from
    // the case before.
    LineEngine e(c.policy);
    e.open();
    if (c.product) e.load(c.product);
    EXPECT_EQ(e.add(c.e), c.expected) << c.what;
    // A refusal must leave no row behind: the line count is 1 after an accepted entry and 0
    // otherwise.
    EXPECT_EQ(e.lineCount(), c.expected == Notice::None ? 1 : 0) << c.what;
  }
}

TEST_F(SaleEngineTest, EachDocumentTotalsItsOwnLines) {
  const qint64 a = addProduct("A", "a", 5, 10, 18), b = addProduct("B", "b", 50, 100, 8);
  LineEngine cash(cashSale()), invoice(salesInvoice());
  cash.open();
  invoice.open();
  cash.load(a);
  invoice.load(b);
  cash.add(entry("2"));
  invoice.add(entry("1"));
  cash.add(entry("1"));
  // The cash sale has written two lines by now. Reading the totals again shows that the invoice
  // still sums only its own.
  invoice.refreshTotals();
  EXPECT_DOUBLE_EQ(cash.totals().gross, 35.4);
  EXPECT_DOUBLE_EQ(cash.totals().net, 30);
  EXPECT_DOUBLE_EQ(invoice.totals().gross, 108);
  EXPECT_DOUBLE_EQ(invoice.totals().vat, 8);
  // Three units earn 10 - 5 each, counted without VAT, which makes 15.
  EXPECT_DOUBLE_EQ(cash.profitBeforeDiscount(), 15);
  EXPECT_DOUBLE_EQ(cash.payable(), 35.4);
}

// The profit is compared with VAT included: 2 x (10 - 7) = 6, plus 18 % is 7,08. A discount of
// exactly 7,08 passes without a warning, and 7,5 warns. The warning does not block anything: 150
// still moves the payable to 23,6 - 150 = -126,4, and an empty text counts as 0.
TEST_F(SaleEngineTest, DiscountMovesThePayableAndWarnsAboveTheProfit) {
  const qint64 code = addProduct("Kalem", "k", 7, 10, 18);
  LineEngine e(cashSale());
  e.open();
  EXPECT_FALSE(e.discountChanged("50"));  // no line: nothing to compare
  e.discountChanged("0");
  e.load(code);
  e.add(entry("2"));
  struct Case {
    const char* typed;
    bool warns;
    double payable;
  };
  for (const Case c : {Case{"7", false, 16.6}, Case{"7,08", false, 16.52}, Case{"7,5", true, 16.1},
                       Case{"", false, 23.6}, Case{"150", true, -126.4}}) {
    EXPECT_EQ(e.discountChanged(c.typed), c.warns) << c.typed;
    EXPECT_DOUBLE_EQ(e.payable(), c.payable) << c.typed;
  }
  // Starts as true, so that false can only come from the call.
  bool readable = true;
  e.discountChanged(",,", &readable);
  EXPECT_FALSE(readable);
  EXPECT_DOUBLE_EQ(e.payable(), -126.4);  // unchanged by text that is no amount
}

// Adding rounds the line and recomputing does not. 3 x 0,333 = 0,999 is stored as 1,00 by add and
// becomes 0,999 after recompute, with the VAT and the gross amount worked from the unrounded
// figure.
TEST_F(SaleEngineTest, RecomputeKeepsTheAmountsUnrounded) {
  const qint64 code = addProduct("Vida", "v", 0.1, 0.333, 18);
  LineEngine e(cashSale());
  e.open();
  e.load(code);
  e.add(entry("3"));
  const qint64 id = e.lines().value(0, "id").toLongLong();
  EXPECT_DOUBLE_EQ(line(e.number()).value("toplam").toDouble(), 1.00);
  e.recompute(id);
  const QSqlRecord r = line(e.number());
  EXPECT_DOUBLE_EQ(r.value("toplam").toDouble(), 3 * 0.333);
  EXPECT_DOUBLE_EQ(r.value("kdvtutar").toDouble(), 18 * (3 * 0.333) / 100);
  EXPECT_DOUBLE_EQ(r.value("toplamsatış").toDouble(), 3 * 0.333 * 1.18);
}

// Replacing a product changes the name, the cost and the amounts of the line together, so a
// failure at any of them must leave the old line whole.
TEST_F(SaleEngineTest, ReplacingTheProductOfALineIsAllOrNothing) {
  const qint64 a = addProduct("Eski", "e", 1, 2, 18), b = addProduct("Yeni", "y", 3, 5, 8);
  LineEngine e(salesInvoice());
  e.open();
  e.load(a);
  Entry en = entry("4");
  en.discount1 = "10";
  e.add(en);
  const qint64 id = e.lines().value(0, "id").toLongLong();
  const QSqlRecord card = db::row("SELECT * FROM stokkart WHERE stokkodu = ?", {b});

  // The trigger aborts any update that sets toplam. If the name had been written separately and
  // kept, the check after the throw would find the new one.
  db::exec("CREATE TRIGGER f BEFORE UPDATE OF toplam ON satış BEGIN SELECT RAISE(ABORT, 'x'); END");
  EXPECT_THROW(e.replaceProduct(id, card), DbError);
  EXPECT_EQ(line(e.number()).value("ürünisim").toString(), "Eski");
  db::exec("DROP TRIGGER f");

  e.replaceProduct(id, card);
  const QSqlRecord r = line(e.number());
  EXPECT_EQ(r.value("ürünisim").toString(), "Yeni");
  // The purchase price comes from the card here, while the quantity and the discount stay with the
  // line.
  EXPECT_EQ(r.value("alışfiyat").toDouble(), 3);  // the card's purchase price as its cost
  EXPECT_EQ(r.value("miktar").toDouble(), 4);
  EXPECT_DOUBLE_EQ(r.value("toplam").toDouble(), 18);  // 4 x 5 less 10 %
  EXPECT_DOUBLE_EQ(e.totals().gross, 18 * 1.08);

  // A card whose price would take the line past the amount range is not put on it.
  const qint64 dear = addProduct("Pahalı", "p", 1, 900000000, 18);
  // 4 x 900000000 less 10 % is 3240000000 before VAT. The refusal arrives as a DbError, like the
  // trigger's, and the line keeps the product it had.
  EXPECT_THROW(e.replaceProduct(id, db::row("SELECT * FROM stokkart WHERE stokkodu = ?", {dear})),
               DbError);
  EXPECT_EQ(line(e.number()).value("ürünisim").toString(), "Yeni");
  EXPECT_DOUBLE_EQ(line(e.number()).value("toplam").toDouble(), 18);
}

// A cancelled document is emptied but not given up: the same number serves the lines that come
// next, so no number is lost.
TEST_F(SaleEngineTest, CancelDeletesTheLinesAndKeepsTheNumber) {
  const qint64 code = addProduct("Su", "s", 1, 2);
  LineEngine e(cashSale());
  e.open();
  const qint64 n = e.number();
  e.load(code);
  e.add(entry("1"));
  e.add(entry("2"));
  e.cancel();
  EXPECT_EQ(e.lineCount(), 0);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satış").toInt(), 0);
  EXPECT_EQ(e.number(), n);
  EXPECT_EQ(e.totals().gross, 0);
}

// The closing's own account and kind replace what the lines were added with: customer 7 and A-100
// become 12 and A-101 on both lines, and the summary gets the same invoice number.
TEST_F(SaleEngineTest, ClosingStampsWritesTheSummaryAndTakesTheNextNumbers) {
  const qint64 code = addProduct("Defter", "d", 6, 10, 18);
  LineEngine e(salesInvoice());
  e.open();
  const qint64 n = e.number();
  e.load(code);
  Entry en = entry("2");
  e.add(en);
  e.add(en);
  // The document discount lives in the engine and is not a field of Closing, so it has to be given
  // before writeClosing.
  e.discountChanged("7,2");
  Closing c;
  c.kind = "Kredi Kartı";
  c.date = QDate(2024, 3, 6);
  c.account = {"12", "A-101", "Ece Su", "Beşiktaş", "999"};
  c.chargeKind = "tekçekim";
  c.posno = 3;
  ASSERT_TRUE(db::transaction([&] { e.writeClosing(c); }));
  EXPECT_EQ(e.number(), n);  // until afterClosing the window still shows its document
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satış WHERE satışkodu = ? AND ayrıntı = 'Kredi Kartı' "
                       "AND faturano = 'A-101' AND carino = 12 AND vergidaire = 'Beşiktaş' "
                       "AND vergino = '999'",
                       {n})
                .toInt(),
            2);
  const QSqlRecord s = db::row("SELECT * FROM satışayrıntı");
  EXPECT_EQ(s.value("satışkodu").toLongLong(), n);
  // Four units at 10 give 40 net; 18 % VAT is 7,2, so 47,2 before the discount and 40 after taking
  // 7,2 off. The profit before the discount is 4 x (10 - 6) = 16.
  EXPECT_DOUBLE_EQ(s.value("toplam").toDouble(), 40);
  EXPECT_DOUBLE_EQ(s.value("kdvtoplam").toDouble(), 7.2);
  EXPECT_DOUBLE_EQ(s.value("iskontosuztutar").toDouble(), 47.2);
  EXPECT_DOUBLE_EQ(s.value("iskonto").toDouble(), 7.2);
  EXPECT_DOUBLE_EQ(s.value("tutar").toDouble(), 40);
  EXPECT_DOUBLE_EQ(s.value("iskontosuzkar").toDouble(), 16);
  EXPECT_EQ(s.value("posno").toLongLong(), 3);
  EXPECT_EQ(s.value("cekimtürü").toString(), "tekçekim");
  EXPECT_EQ(s.value("satistarihi").toString(), "2024-03-06");
  EXPECT_EQ(s.value("faturano").toString(), "A-101");
  // Called only after the transaction has succeeded, since it takes new numbers and drops the
  // lines and the product.
  e.afterClosing();
  EXPECT_EQ(e.number(), n + 1);
  // The next invoice number comes from the counter and does not continue the A-101 that the
  // closing carried.
  EXPECT_EQ(e.invoiceNumber(), QString::number(db::counter("faturano", "faturano")));
  EXPECT_EQ(e.lineCount(), 0);
  EXPECT_FALSE(e.product());
}

TEST_F(SaleEngineTest, AClosingWhoseSummaryFailsLeavesNothingBehind) {
  const qint64 code = addProduct("Silgi", "s", 1, 2);
  LineEngine e(salesInvoice());
  e.open();
  const qint64 n = e.number();
  const QString invoiceNo = e.invoiceNumber();
  e.load(code);
  e.add(entry("1"));
  // Makes the summary insert fail, after the ledger entry has already been written in the same
  // transaction.
  db::exec("CREATE TRIGGER f BEFORE INSERT ON satışayrıntı BEGIN SELECT RAISE(ABORT, 'x'); END");
  Closing c;
  c.kind = "Peşin";
  c.date = QDate(2024, 3, 6);
  c.account = entry("1").account;
  // A failure inside shows as a false result and not as an exception, so the caller has to check
  // it before going on to afterClosing.
  EXPECT_FALSE(db::transaction([&] {
    e.writeCashLedger(c);
    e.writeClosing(c);
  }));
  EXPECT_EQ(db::scalar("SELECT count(*) FROM acikhesap").toInt(), 0);
  // The line has its old kind back, not the Peşin of the closing, and neither counter has moved,
  // so the document can be closed again under its numbers.
  EXPECT_EQ(line(n).value("ayrıntı").toString(), "Açık Hsp.");
  EXPECT_EQ(db::counter("satışno", "satışkodu"), n);
  EXPECT_EQ(db::counter("faturano", "faturano"), invoiceNo.toLongLong());
}

// The line of a cash sale is added without a customer, so the 7 found afterwards comes from
// saleCustomer. It is stamped on the lines alone; the summary's carino stays null.
TEST_F(SaleEngineTest, ACashSaleTakesTheCustomerOfItsPaymentDialogOnly) {
  const qint64 code = addProduct("Pil", "p", 1, 2);
  LineEngine e(cashSale());
  e.open();
  e.load(code);
  e.add(entry("1"));
  Closing c;
  c.kind = "Açık Hsp.";
  c.date = QDate::currentDate();
  c.saleCustomer = 7;
  ASSERT_TRUE(db::transaction([&] { e.writeClosing(c); }));
  EXPECT_EQ(db::scalar("SELECT carino FROM satış").toInt(), 7);
  EXPECT_TRUE(db::row("SELECT carino FROM satışayrıntı").value(0).isNull());
}
