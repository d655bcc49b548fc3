/*
 * Works the cash sale window Form3 as a cashier would: scan or search for a product, give a
 * quantity, watch the totals, then cancel, finish or leave. Check1 decides what a scan does: on,
 * it adds one unit at once; off, it loads the product and moves to the quantity box. Lines are
 * stored under the document number while the sale is still open, so the tests compare the labels
 * with the rows. Messages gather in msgs_, which has to be cleared before a step whose messages
 * are counted.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QPushButton>

#include "SaleWindowFixture.h"
#include "platform/ActiveRegister.h"

using CashSaleWindow = SaleWindowTest;

// The counter holds the last number given out, so a stored 10 opens the window on 11. Loading it a
// second time would use up 12, which the last check rules out.
TEST_F(CashSaleWindow, OpensOnTheNextNumberAndRegistersItself) {
  db::setCounter("satışno", "satışkodu", 10);
  Form3* w = cashSale();
  EXPECT_EQ(w->windowTitle(), "Peşin Satış");
  EXPECT_EQ(w->Label8->text(), "11");
  EXPECT_EQ(ActiveRegister::aktifform, "Form3");
  EXPECT_EQ(w->Combo2->currentText(), "Peşin");
  EXPECT_TRUE(w->Check1->isChecked());
  EXPECT_EQ(w->DTPicker1->date(), QDate::currentDate());
  // Shown again from the menu: brought forward, not loaded again.
  EXPECT_EQ(windows::show("Form3"), w);
  EXPECT_EQ(db::counter("satışno", "satışkodu"), 11);
}

// Each scan makes a line of its own instead of raising the quantity of the one before. Two scans
// at 10 plus 18 % give two lines, 23,60 in all, and bring the stock from 5 to 3.
TEST_F(CashSaleWindow, AScanWithAutomaticQuantityAddsOneUnitAndWaitsForTheNext) {
  const qint64 code = addProduct("Çay", "8690001", 7, 10, 18);
  db::insert("stokgiriş", {{"stokkodu", code}, {"miktar", 5}, {"toplam", 35}});
  Form3* w = cashSale();
  scan(w, "8690001");
  ASSERT_EQ(lines(w->documentNumber()), 1);
  EXPECT_EQ(db::scalar("SELECT miktar FROM satış").toDouble(), 1);
  EXPECT_EQ(w->Text1->text(), "");
  EXPECT_EQ(w->focusWidget(), w->Text1);
  EXPECT_EQ(w->Label11->text(), "4");  // live stock after the line
  EXPECT_EQ(w->Label9->text(), "11,80 YTL");
  EXPECT_EQ(w->Label15->text(), "10,00 YTL");
  scan(w, "8690001");
  EXPECT_EQ(lines(w->documentNumber()), 2);
  EXPECT_EQ(w->Label11->text(), "3");
  EXPECT_EQ(w->Label28->text(), "23,60 YTL");
  EXPECT_TRUE(msgs_->empty());
}

TEST_F(CashSaleWindow, WithoutAutomaticQuantityAScanLoadsTheProductAndAsksForTheQuantity) {
  addProduct("Çay", "8690001", 7, 10, 18);
  Form3* w = cashSale();
  w->Check1->setChecked(false);
  scan(w, "8690001");
  EXPECT_EQ(lines(w->documentNumber()), 0);
  EXPECT_EQ(w->Label29->text(), "Çay");
  EXPECT_EQ(w->Label14->text(), "10,00 YTL");
  EXPECT_EQ(w->Label16->text(), "KDV % 18");
  EXPECT_EQ(w->focusWidget(), w->Text3);
  // The amounts follow the typing: 2 × 10 = 20, tax 3,60, together 23,60. The line itself is
  // written only by Enter or F2.
  type(w->Text3, "2");
  EXPECT_EQ(w->Label19->text(), "23,60 YTL");
  EXPECT_EQ(w->Label22->text(), "3,60 YTL");
  EXPECT_EQ(w->Label23->text(), "20,00 YTL");
  key(w->Text3, Qt::Key_Return);
  EXPECT_EQ(db::scalar("SELECT toplamsatış FROM satış").toDouble(), 23.6);
  // The entry row keeps product and quantity: F2 again adds the same line again.
  key(w->Text3, Qt::Key_F2);
  EXPECT_EQ(lines(w->documentNumber()), 2);
}

TEST_F(CashSaleWindow, BarcodeRefusals) {
  Form3* w = cashSale();
  const QString before = w->Label11->text();
  scan(w, "404");
  EXPECT_EQ(msgs_->lastText(), "Bu barkodlu ürün bulunmamaktadir! Stok girişini yapınız!");
  EXPECT_EQ(msgs_->lastTitle(), "Kayıt Yönlendirme");
  // The refusal empties the box but leaves the stock label alone. The emptied box is also what
  // makes the next Enter meet the other message.
  EXPECT_EQ(w->Text1->text(), "");
  EXPECT_EQ(w->Label11->text(), before);
  key(w->Text1, Qt::Key_Return);
  EXPECT_EQ(msgs_->lastText(), "Boş barkod girilemez");
  EXPECT_EQ(msgs_->lastTitle(), "Eksik giriş!");
}

TEST_F(CashSaleWindow, TwoCardsWithOneNameEachSellTheirOwnCard) {
  const qint64 first = addProduct("Kola 1 L", "111", 5, 8, 8);
  const qint64 second = addProduct("Kola 1 L", "222", 6, 9, 8);
  Form3* w = cashSale();
  // The cards are scanned in the reverse order of their creation. A lookup by name would find the
  // same card twice and fail on code or price.
  scan(w, "222");
  scan(w, "111");
  QSqlQuery q = db::exec("SELECT stokkodu, barkod, satışfiyat FROM satış ORDER BY id");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toLongLong(), second);
  EXPECT_EQ(q.value(2).toDouble(), 9);
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toLongLong(), first);
  EXPECT_EQ(q.value(1).toString(), "111");
}

// Every check of the quantity box waits for Enter, the lone comma's too: ",5" is half a unit, and a
// comma left alone is refused when the line is added.
TEST_F(CashSaleWindow, QuantityBoxMessages) {
  addProduct("Un", "5", 3, 4, 8);
  struct Case {
    const char* what;
    bool product;
    const char* typed;
    std::vector<const char*> typing;   // said while typing
    std::vector<const char*> atEnter;  // said by Enter (none: Enter not pressed)
    // Text in the box at the end: a refused entry is emptied, while an accepted one stays as
    // typed.
    const char* left;
  };
  const Case cases[] = {
      {"trailing comma reads as the number", true, "5,", {}, {}, "5,"},
      {"a comma typed first waits for its digits", true, ",5", {}, {}, ",5"},
      {"a lone comma", true, ",", {}, {"Hatalı giriş!"}, ""},
      {"two commas", true, "1,,", {}, {"Hatalı Miktar Girişi"}, ""},
      {"no product: said once", false, "7", {}, {"Ürünü Seçmeden Satış Yapamazsınız!"}, ""},
      {"no product, a lone comma", false, ",", {}, {"Hatalı giriş!"}, ""},
      {"letters are dropped", true, "a1b", {}, {}, "1"},
  };
  // Hands out the messages gathered since the last look and clears them, so that typing and Enter
  // are judged apart.
  const auto said = [this] {
    std::vector<QString> got;
    for (const auto& m : msgs_->calls()) got.push_back(m.text);
    msgs_->clear();
    return got;
  };
  for (const Case& c : cases) {
    // Each case gets a new window, because a product loaded in one case would still count as
    // chosen in the cases without a product.
    Form3* w = cashSale();
    w->Check1->setChecked(false);
    if (c.product) scan(w, "5");
    msgs_->clear();
    type(w->Text3, c.typed);
    EXPECT_EQ(said(), std::vector<QString>(c.typing.begin(), c.typing.end())) << c.what;
    if (!c.atEnter.empty()) {
      key(w->Text3, Qt::Key_Return);
      EXPECT_EQ(said(), std::vector<QString>(c.atEnter.begin(), c.atEnter.end())) << c.what;
      EXPECT_EQ(lines(w->documentNumber()), 0) << c.what;
    }
    EXPECT_EQ(w->Text3->text(), c.left) << c.what;
    delete w;
  }
}

TEST_F(CashSaleWindow, AmountsOfAFractionalQuantity) {
  addProduct("Peynir", "6", 3, 10, 8);
  Form3* w = cashSale();
  w->Check1->setChecked(false);
  scan(w, "6");
  // Half a unit at 10 is 5,00, and 8 % on top makes 5,40.
  type(w->Text3, ",5");
  EXPECT_EQ(w->Label19->text(), "5,40 YTL");
  w->Text3->clear();
  EXPECT_EQ(w->Label19->text(), "");  // an emptied box empties the amounts
}

TEST_F(CashSaleWindow, NameSearchListsTheFirst25AndLoadsTheChoice) {
  // Thirty matches are enough to show the limit of 25, and the barcode 100 + i tells which product
  // was loaded.
  for (int i = 1; i <= 30; ++i) addProduct(QString("Çikolata %1").arg(i), QString::number(100 + i), 1, 2);
  addProduct("Ilık Su", "99", 1, 2);
  Form3* w = cashSale();
  w->Combo1->setFocus(Qt::MouseFocusReason);  // the user clicks into the name box, then types
  // Case is matched by Turkish rules, where "İ" is the capital of "i", so "çİ" finds "Çikolata".
  type(w->Combo1->lineEdit(), "çİ");
  EXPECT_TRUE(w->List1->isVisible());
  EXPECT_EQ(w->List1->count(), 25);
  EXPECT_EQ(w->List1->currentRow(), 0);
  key(w->Combo1->lineEdit(), Qt::Key_Down);
  EXPECT_EQ(w->focusWidget(), w->List1);
  // Row 2 is the third product created. In a list sorted as text the third would be "Çikolata 11",
  // so this also pins the order of the list.
  w->List1->setCurrentRow(2);
  key(w->List1, Qt::Key_Return);
  EXPECT_FALSE(w->List1->isVisible());
  EXPECT_EQ(w->Label29->text(), "Çikolata 3");
  EXPECT_EQ(w->Text1->text(), "103");
  EXPECT_EQ(w->focusWidget(), w->Text3);
  type(w->Text3, "2");
  key(w->Text3, Qt::Key_Return);
  EXPECT_EQ(db::scalar("SELECT ürünisim FROM satış").toString(), "Çikolata 3");

  w->Combo1->lineEdit()->clear();
  // The capital of "ı" is "I", so only "Ilık Su" matches.
  type(w->Combo1->lineEdit(), "ı");  // dotless: not "i"
  EXPECT_EQ(w->List1->count(), 1);
  w->Combo1->lineEdit()->clear();
  msgs_->clear();
  key(w->Combo1->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(msgs_->lastText(), "Lütfen Boş Giriş Yapmayınız!");
}

TEST_F(CashSaleWindow, TotalsDiscountAndProfit) {
  addProduct("Kalem", "7", 7, 10, 18);
  Form3* w = cashSale();
  w->Check1->setChecked(false);
  scan(w, "7");
  type(w->Text3, "2");
  key(w->Text3, Qt::Key_Return);
  EXPECT_EQ(w->Label9->text(), "23,60 YTL");
  EXPECT_EQ(w->Text12->text(), "23,60");
  // Selected so that typing replaces what the box holds. The later ",5" is added behind the 7 and
  // makes 7,5.
  w->Text9->selectAll();
  type(w->Text9, "7");
  EXPECT_TRUE(msgs_->empty());
  EXPECT_EQ(w->Text12->text(), "16,60");
  type(w->Text9, ",5");
  // A discount of 7 passes in silence although the profit shown below is 6,00, so that figure is
  // not the limit. At 7,5 the warning comes, and the total still falls to 23,60 - 7,50 = 16,10.
  EXPECT_EQ(msgs_->lastTitle(), "Dikkat");
  EXPECT_EQ(w->Label9->text(), "16,10 YTL");  // the warning changes nothing
  // The profit before the discount, on request.
  EXPECT_TRUE(w->Frame5->isHidden());
  w->Command6->click();
  EXPECT_FALSE(w->Frame5->isHidden());
  EXPECT_EQ(w->Command6->text(), "KARI GİZLE");
  // Two units at 10 - 7 give 6; tax and discount are left out.
  EXPECT_EQ(w->Label25->text(), "6,00 YTL");
  w->Command6->click();
  EXPECT_TRUE(w->Frame5->isHidden());
  EXPECT_EQ(w->Command6->text(), "SATIŞ KARI");
}

TEST_F(CashSaleWindow, EachOpenWindowKeepsItsOwnTotals) {
  addProduct("A", "1", 5, 10, 0);
  addProduct("B", "2", 50, 100, 0);
  const qint64 customer = addCustomer("Ali", "Kaya");
  Form3* cash = cashSale();
  Form12* inv = invoice();
  chooseCustomer(inv, customer);
  // The scans alternate between the windows, so a shared total would mix the two: 2 × 10 = 20 has
  // to stand beside 3 × 100 = 300.
  scan(cash, "1");
  scan(inv, "2");
  scan(cash, "1");
  scan(inv, "2");
  scan(inv, "2");
  EXPECT_EQ(cash->Label9->text(), "20,00 YTL");
  EXPECT_EQ(inv->Label9->text(), "300,00 YTL");
  EXPECT_NE(cash->documentNumber(), inv->documentNumber());
  // The discount lowers this window's own sum to 20 - 5 = 15 and must not reach the invoice.
  cash->Text9->setText("5");
  EXPECT_EQ(cash->payable(), 15);
  EXPECT_EQ(inv->payable(), 300);
}

TEST_F(CashSaleWindow, CancelNeedsTheRightAndKeepsTheNumber) {
  addProduct("Su", "3", 1, 2, 0);
  loginWithout({"satisiptal"});
  Form3* w = cashSale();
  const qint64 n = w->documentNumber();
  scan(w, "3");
  scan(w, "3");
  key(w->Text1, Qt::Key_F9);
  EXPECT_EQ(msgs_->lastText(), "Yetkili Değilsiniz!");
  EXPECT_EQ(msgs_->lastTitle(), "Engelleme");
  EXPECT_EQ(lines(n), 2);

  // After the logout F9 goes through, pressed in the grid this time. It clears the lines, the
  // discount and the loaded product but keeps the number, so cancelling leaves no gap in the
  // numbering.
  session::logout();
  w->Text9->setText("1");
  key(w->DataGrid5, Qt::Key_F9);
  EXPECT_EQ(lines(n), 0);
  EXPECT_EQ(w->DataGrid5->model()->rowCount(), 0);
  EXPECT_EQ(w->Text9->text(), "0");
  EXPECT_EQ(w->documentNumber(), n);
  EXPECT_EQ(w->Label29->text(), "");
  scan(w, "3");
  EXPECT_EQ(lines(n), 1);  // the next line carries the same number
}

TEST_F(CashSaleWindow, ClosingAsksWhatToDoWithTheLines) {
  addProduct("Su", "3", 1, 2, 0);
  {
    // No lines: closes without a question.
    Form3* w = cashSale();
    // The pointer turns null when the window is deleted, which is how the test sees that it closed
    // itself.
    QPointer<Form3> p(w);
    key(w->Text1, Qt::Key_Escape);
    pump();
    EXPECT_TRUE(p.isNull());
    EXPECT_TRUE(msgs_->empty());
  }
  {
    // Yes: the sale is finished and the window stays on the next number.
    Form3* w = cashSale();
    const qint64 n = w->documentNumber();
    scan(w, "3");
    msgs_->answerNext(msg::Answer::Yes);
    key(w->Text1, Qt::Key_Escape);
    pump();
    EXPECT_EQ(msgs_->lastTitle(), "Peşin Satış Uyarı");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(db::scalar("SELECT count(*) FROM satışayrıntı WHERE satışkodu = ?", {n}).toInt(), 1);
    EXPECT_EQ(w->documentNumber(), n + 1);
    // After Yes the window stays open, so it is removed by hand before the next block opens its
    // own.
    delete w;
  }
  {
    // No, with the cancel right: the lines go and the window closes.
    Form3* w = cashSale();
    const qint64 n = w->documentNumber();
    scan(w, "3");
    QPointer<Form3> p(w);
    msgs_->answerNext(msg::Answer::No);
    key(w->Text1, Qt::Key_Escape);
    pump();
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(lines(n), 0);
  }
  {
    // No, without it: the sale is kept (finished) and the window stays.
    loginWithout({"satisiptal"});
    Form3* w = cashSale();
    const qint64 n = w->documentNumber();
    scan(w, "3");
    // The earlier blocks left their messages behind, which would spoil the count below.
    msgs_->clear();
    msgs_->answerNext(msg::Answer::No);
    key(w->Text1, Qt::Key_Escape);
    pump();
    // The closing question comes first and the refusal second. As the lines may not be cancelled,
    // they are kept as a finished sale marked "Peşin".
    ASSERT_EQ(msgs_->calls().size(), 2u);
    EXPECT_EQ(msgs_->lastTitle(), "Önemli uyarı");
    EXPECT_EQ(msgs_->last().icon, msg::Icon::Critical);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(db::scalar("SELECT ayrıntı FROM satış WHERE satışkodu = ?", {n}).toString(), "Peşin");
  }
}

TEST_F(CashSaleWindow, PickerAnswersLoadTheProduct) {
  // This product has no barcode to scan, so it has to be reached another way.
  const qint64 code = addProduct("Zeytin", "", 10, 15, 8);
  Form3* w = cashSale();
  // Another form's name is put in first, so the check after the click proves that the click itself
  // wrote Form3.
  ActiveRegister::aktifform = "Form61";  // a payment dialog registered after the window
  w->Command10->click();                 // "Fiyat Göster"
  EXPECT_EQ(ActiveRegister::aktifform, "Form3");
  EXPECT_TRUE(windows::find("Form117"));
  // Called directly in place of the picker's answer. The product is loaded by its code, and the
  // quantity box is left empty with the focus, as after a scan.
  w->productChosen(static_cast<int>(code));
  EXPECT_EQ(w->Label29->text(), "Zeytin");
  EXPECT_EQ(w->Text3->text(), "");
  EXPECT_EQ(w->focusWidget(), w->Text3);
  type(w->Text3, "2");
  key(w->Text3, Qt::Key_Return);
  // 2 × 15 = 30, and 8 % on top makes 32.40.
  EXPECT_EQ(db::scalar("SELECT toplamsatış FROM satış").toDouble(), 32.4);
}
