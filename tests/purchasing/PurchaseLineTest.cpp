/*
 * Drives the line boxes and grids of the purchase windows by keys and mouse, then compares the
 * labels on screen with the rows stored in stokgiriş and the prices on the product card. A test
 * makes a card, opens a window and either loads the product into the boxes or scans it straight in
 * as a line; Enter, F3 and F7 then add, change or remove lines. Labels show rounded amounts, while
 * the stored figures may be finer, so both are checked. Loops take a new barcode for each pass and
 * discard the window at its end, which keeps one pass out of the next.
 */
#include <QHeaderView>
#include <QScrollBar>

#include "WholeCells.h"

#include "PurchaseWindowFixture.h"

using PurchaseLines = PurchaseWindowTest;

namespace {
// For tests that expect the same of both windows. Where the two differ, a test lists them by name
// with their own expected values.
const char* const kBoth[] = {"Form2", "Form11"};
}  // namespace

TEST_F(PurchaseLines, AmountsAreRoundedEachByItselfShownAndStored) {
  struct Case {
    double price;
    const char *qty, *d1, *d2;
    const char *net, *vat, *gross;
    double storedNet, storedVat, storedGross;
  };
  // First case: 2 x 10 = 20, less 10 % is 18, less 5 % is 17,10; VAT of 18 % is 3,078, shown as
  // 3,08, and the gross 20,178 becomes 20,18. Second case: 0,046 with VAT is 0,05428, so the gross
  // is 0,05, although the rounded net 0,05 and VAT 0,01 would add up to 0,06.
  const Case cases[] = {{10, "2", "10", "5", "17,10 YTL", "3,08 YTL", "20,18 YTL", 17.1, 3.08, 20.18},
                        {0.046, "1", "0", "0", "0,05 YTL", "0,01 YTL", "0,05 YTL", 0.05, 0.01, 0.05}};
  // Counts on through both loops, so no two passes share a barcode.
  int n = 0;
  for (const char* name : kBoth) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + " " + c.qty);
      const QString barcode = QStringLiteral("p%1").arg(++n);
      addProduct(barcode, barcode, c.price, 20, 18);
      doc::DocumentFrame* w = readyWindow(name);
      load(w, barcode);
      enterLine(w, c.qty, c.d1, c.d2);
      EXPECT_EQ(w->Label23->text(), c.net);
      EXPECT_EQ(w->Label22->text(), c.vat);
      EXPECT_EQ(w->Label19->text(), c.gross);
      // Enter in the second discount box adds the line. The amounts checked before it are only on
      // screen; those after it are in the table.
      key(w->Text21, Qt::Key_Return);
      ASSERT_EQ(purchaseLines(w->documentNumber()), 1);
      const QSqlRecord r = lastLine();
      EXPECT_DOUBLE_EQ(r.value("toplam").toDouble(), c.storedNet);
      EXPECT_DOUBLE_EQ(r.value("kdvtutar").toDouble(), c.storedVat);
      EXPECT_DOUBLE_EQ(r.value("toplamalış").toDouble(), c.storedGross);
      // This is the only line of the document, so the document total equals the line's gross.
      EXPECT_EQ(w->Label28->text(), QString(c.gross));
      discard(w);
    }
  }
}

TEST_F(PurchaseLines, ATypedPriceIsTheLinesPriceAndOnlyTheStockEntryWritesItIntoTheCard) {
  struct Case {
    const char* name;
    double cardAfter;
  };
  int n = 0;
  // The price typed while adding a line goes into the card from Form2 (10 becomes 20), while
  // Form11 leaves the card at 10. The line itself takes the typed price in both.
  for (const Case& c : {Case{"Form2", 20}, Case{"Form11", 10}}) {
    SCOPED_TRACE(c.name);
    const QString barcode = QStringLiteral("t%1").arg(++n);
    const qint64 code = addProduct(barcode, barcode, 10, 30, 18);
    doc::DocumentFrame* w = readyWindow(c.name);
    load(w, barcode);
    // Typed before the quantity.
    retype(w->Text27, "20");
    enterLine(w, "2", "10", "5");
    // 2 x 20 = 40, less 10 % and 5 % is 34,20; VAT is 6,156 and the gross 40,356, shown as 40,36.
    EXPECT_EQ(w->Label19->text(), "40,36 YTL");
    key(w->Text21, Qt::Key_Return);
    QSqlRecord r = lastLine();
    EXPECT_EQ(r.value("alışfiyat").toDouble(), 20);
    EXPECT_EQ(r.value("satışfiyat").toDouble(), 30);
    EXPECT_DOUBLE_EQ(r.value("toplam").toDouble(), 34.2);
    EXPECT_DOUBLE_EQ(r.value("kdvtutar").toDouble(), 6.16);
    EXPECT_DOUBLE_EQ(r.value("toplamalış").toDouble(), 40.36);
    EXPECT_EQ(cardPrice(code), c.cardAfter);
    EXPECT_EQ(cardPrice(code, "satışfiyat"), 30);  // the untouched sale price box writes nothing
    // Retyped after the quantity: the amounts follow the new price before and at the add.
    retype(w->Text27, "5");
    // Product, quantity and discounts are still in the boxes after the add, so the new price alone
    // changes the amounts: 2 x 5 = 10, less the discounts 8,55, with VAT 10,089.
    EXPECT_EQ(w->Label19->text(), "10,09 YTL");
    key(w->Text3, Qt::Key_Return);
    r = lastLine();
    EXPECT_EQ(r.value("alışfiyat").toDouble(), 5);
    EXPECT_DOUBLE_EQ(r.value("toplamalış").toDouble(), 10.09);
    discard(w);
  }
}

TEST_F(PurchaseLines, AnUntouchedCardPriceStaysAsStoredOnTheCardAndTheLine) {
  struct Case {
    const char* name;
    const char* shown;
  };
  int n = 0;
  // The two windows show the same card price with two or four decimals. The box text must
  // therefore not be read back unless it was edited, or Form2 would turn 1,2345 into 1,23.
  for (const Case& c : {Case{"Form2", "1,23"}, Case{"Form11", "1,2345"}}) {
    SCOPED_TRACE(c.name);
    const QString barcode = QStringLiteral("k%1").arg(++n);
    const qint64 code = addProduct(barcode, barcode, 1.2345, 2, 0);
    doc::DocumentFrame* w = readyWindow(c.name);
    load(w, barcode);
    EXPECT_EQ(w->Text27->text(), c.shown);
    type(w->Text3, "100");
    // A quantity of 100 makes the lost decimals visible: 100 x 1,2345 is 123,45, whereas the shown
    // 1,23 would give 123,00.
    EXPECT_EQ(w->Label19->text(), "123,45 YTL");
    key(w->Text3, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(lastLine().value("alışfiyat").toDouble(), 1.2345);
    EXPECT_DOUBLE_EQ(lastLine().value("toplamalış").toDouble(), 123.45);
    EXPECT_DOUBLE_EQ(cardPrice(code), 1.2345);
    // F3 on the line with the box untouched leaves the card alone as well.
    select(w, 0);
    key(w->Text1, Qt::Key_F3);
    EXPECT_EQ(msgs_->lastText(), "Değişiklikler Kaydedildi");
    EXPECT_DOUBLE_EQ(cardPrice(code), 1.2345);
    EXPECT_DOUBLE_EQ(lastLine().value("alışfiyat").toDouble(), 1.2345);
    discard(w);
  }
}

// Here both windows write the typed prices into the card, unlike adding a line, where Form11
// leaves the card's purchase price alone.
TEST_F(PurchaseLines, F3WritesATypedPriceIntoTheCardAndWorksTheLineOutFromIt) {
  int n = 0;
  for (const char* name : kBoth) {
    SCOPED_TRACE(name);
    const QString barcode = QStringLiteral("c%1").arg(++n);
    const qint64 code = addProduct(barcode, barcode, 10, 15, 0);
    doc::DocumentFrame* w = readyWindow(name);
    scan(w, barcode);
    select(w, 0);
    retype(w->Text27, "12");
    retype(w->Text28, "18");
    key(w->Text1, Qt::Key_F3);
    EXPECT_EQ(cardPrice(code), 12);
    EXPECT_EQ(cardPrice(code, "satışfiyat"), 18);
    const QSqlRecord r = lastLine();
    EXPECT_EQ(r.value("alışfiyat").toDouble(), 12);
    EXPECT_EQ(r.value("satışfiyat").toDouble(), 18);
    // One unit at 12 without VAT; the line is worked out from the new price and no longer from the
    // 10 it was scanned with.
    EXPECT_EQ(r.value("toplamalış").toDouble(), 12);
    discard(w);
  }
}

// The two lines agree in product, price and quantity, so nothing but the row id tells them apart.
// A change or removal matched by product would hit the wrong line or both.
TEST_F(PurchaseLines, OfTwoIdenticalLinesF3AndF7ActOnTheSelectedOne) {
  for (const char* name : kBoth) {
    SCOPED_TRACE(name);
    addProduct(QStringLiteral("Un ") + name, QStringLiteral("u-") + name, 20, 25, 8);
    doc::DocumentFrame* w = readyWindow(name);
    scan(w, QStringLiteral("u-") + name);
    scan(w, QStringLiteral("u-") + name);
    const qint64 number = w->documentNumber();
    // Reads ids and quantities afresh from the table at each call. The document number is captured
    // by value, so later calls still look at the same entry.
    const auto ids = [number] {
      std::vector<std::pair<qint64, double>> out;
      QSqlQuery q = db::exec("SELECT id, miktar FROM stokgiriş WHERE alışkodu = ? ORDER BY id", {number});
      while (q.next()) out.emplace_back(q.value(0).toLongLong(), q.value(1).toDouble());
      return out;
    };
    const auto before = ids();
    ASSERT_EQ(before.size(), 2u);
    select(w, 1);
    w->Text3->selectAll();
    type(w->Text3, "3");
    // The second line goes from 1 to 3 and the first stays at 1.
    key(w->Text3, Qt::Key_F3);
    auto after = ids();
    EXPECT_EQ(after[0].second, 1);
    EXPECT_EQ(after[1].second, 3);
    // The line is not selected again, so the selection has to outlast F3 for F7 to remove the same
    // one.
    key(w->Text3, Qt::Key_F7);
    after = ids();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].first, before[0].first);
    // One unit of 20 with 8 % VAT is left.
    EXPECT_EQ(w->Label28->text(), "21,60 YTL");
    discard(w);
  }
}

TEST_F(PurchaseLines, GüncelStoresTheLineWorkedOutAgainUnrounded) {
  for (const char* name : kBoth) {
    SCOPED_TRACE(name);
    const QString a = QStringLiteral("a-") + name, b = QStringLiteral("b-") + name;
    addProduct(a, a, 7, 9, 8);
    // Price and VAT differ from those of the first card, so figures left over from the old product
    // would show up.
    const qint64 other = addProduct(b, b, 10, 12, 18);
    doc::DocumentFrame* w = readyWindow(name);
    load(w, a);
    enterLine(w, "2", "10", "5");
    key(w->Text21, Qt::Key_Return);
    select(w, 0);
    // The product search puts another card on the line.
    ASSERT_EQ(w->lineProductChosen(db::row("SELECT * FROM stokkart WHERE stokkodu = ?", {other})), LineAnswer::Taken);
    QSqlRecord r = lastLine();
    EXPECT_EQ(r.value("stokkodu").toLongLong(), other);
    // Quantity and discounts stay on the line and the new card's price is used: 2 x 10 less 10 %
    // and 5 % is 17,1, VAT 3,078, gross 20,178. These are stored in full, while adding a line
    // stores each amount rounded; only the label rounds to 20,18.
    EXPECT_DOUBLE_EQ(r.value("toplam").toDouble(), 17.1);
    EXPECT_DOUBLE_EQ(r.value("kdvtutar").toDouble(), 3.078);
    EXPECT_DOUBLE_EQ(r.value("toplamalış").toDouble(), 20.178);
    EXPECT_EQ(w->Label28->text(), "20,18 YTL");
    discard(w);
  }
}

TEST_F(PurchaseLines, AQuantityEditedInTheGridIsWorkedOutAgain) {
  struct Case {
    const char* name;
    const char* barcode;
  };
  // The sale windows' grid edits the same way.
  for (const Case& c : {Case{"Form2", "g1"}, Case{"Form11", "g2"}, Case{"Form3", "g3"}}) {
    SCOPED_TRACE(c.name);
    addProduct(c.barcode, c.barcode, 10, 10, 18);
    doc::DocumentFrame* w = std::string(c.name) == "Form3" ? open<doc::DocumentFrame>("Form3")
                                                          : readyWindow(c.name);
    scan(w, c.barcode);
    const QModelIndex cell = w->DataGrid5->model()->index(0, 2);
    // Makes sure that column 2 is the quantity before anything is typed into it.
    ASSERT_EQ(w->DataGrid5->model()->headerData(2, Qt::Horizontal).toString(), "MİKTAR");
    w->DataGrid5->setCurrentIndex(cell);
    w->DataGrid5->edit(cell);
    // Qt places a cell's editor inside the view's viewport, so it is looked up there once editing
    // has begun.
    auto* editor = w->DataGrid5->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->selectAll();
    type(editor, "2,5");
    key(editor, Qt::Key_Return);
    pump();  // the grid saves the cell once the key is handled
    // Form3 stores its lines in the sales table, where the gross column has another name as well.
    const QString table = std::string(c.name) == "Form3" ? "satış" : "stokgiriş";
    const QString gross = std::string(c.name) == "Form3" ? "toplamsatış" : "toplamalış";
    // The query has no condition and expects this line to be the only one in the table, which is
    // why the window is discarded at the end of each pass.
    const QSqlRecord r = db::row(QStringLiteral("SELECT miktar, toplam, %1 FROM %2").arg(gross, table));
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 2.5);
    // 2,5 x 10 = 25, and 18 % VAT adds 4,50.
    EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 25);
    EXPECT_DOUBLE_EQ(r.value(2).toDouble(), 29.5);
    EXPECT_EQ(w->Label28->text(), "29,50 YTL");
    discard(w);
  }
}

TEST_F(PurchaseLines, OnlyThePurchaseInvoiceWarnsOfADiscountAboveTheProfit) {
  struct Case {
    const char* name;
    const char* discount;
    bool warns;
  };
  // One unit bought at 10 and sold at 15 with 18 % VAT: a profit of 5,90.
  const Case cases[] = {{"Form11", "5,9", false}, {"Form11", "5,91", true}, {"Form2", "100", false}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.discount);
    const QString barcode = QStringLiteral("w%1").arg(++n);
    addProduct(barcode, barcode, 10, 15, 18);
    doc::DocumentFrame* w = readyWindow(c.name);
    scan(w, barcode);
    msgs_->clear();
    // setText() makes one single change, so the warning can be counted as exactly one; typing
    // would change the box once for each character.
    w->Text9->setText(c.discount);
    EXPECT_EQ(messages("Yaptığınız İskonto Bu Satıştaki Karınızdan Daha Fazladır.İskonto Tutarını "
                       "Düşürmeniz Önerilir Aksi taktirde Bu Satıştan zarar Etmiş olacaksınız!"),
              c.warns ? 1 : 0);
    discard(w);
  }
}

TEST_F(PurchaseLines, AQuantityThatIsNoNumberIsWordedByEachWindow) {
  struct Case {
    const char* name;
    const char* text;
  };
  int n = 0;
  // The two texts differ only in the closing exclamation mark, so they cannot share one expected
  // value.
  for (const Case& c : {Case{"Form2", "Hatalı Miktar Girişi!"}, Case{"Form11", "Hatalı Miktar Girişi"}}) {
    SCOPED_TRACE(c.name);
    const QString barcode = QStringLiteral("q%1").arg(++n);
    addProduct(barcode, barcode, 10, 15, 18);
    doc::DocumentFrame* w = readyWindow(c.name);
    load(w, barcode);
    msgs_->clear();
    type(w->Text3, "1,,");
    EXPECT_TRUE(msgs_->empty()) << "said by Enter, not at the key";
    // Enter reports the unreadable quantity and empties the box.
    key(w->Text3, Qt::Key_Return);
    EXPECT_EQ(msgs_->lastText(), c.text);
    EXPECT_EQ(w->Text3->text(), "");
    discard(w);
  }
}

TEST_F(PurchaseLines, ThePopupListsTheLastTenPurchasesFromTheSupplierNewestFirst) {
  const qint64 code = addProduct("Masa", "m1", 60, 100, 18);
  const qint64 other = addProduct("Sandalye", "s1", 6, 10, 18);
  // Cast to Form11 because the test reaches for the popup's grid and frame as members of that
  // window.
  auto* w = static_cast<Form11*>(readyWindow("Form11"));
  const qint64 supplier = w->accountNumber();
  const qint64 stranger = addCustomer("Can", "Er");
  // The summary row marks entry 9000 as finished. Without it the popup would leave out the
  // purchases stored under that number.
  db::insert("stokgirişayrıntı", {{"girişkodu", 9000}, {"ayrıntı", "Açık Hsp."}});
  const auto bought = [](qint64 product, qint64 party, const QString& date, double price) {
    db::insert("stokgiriş", {{"alışkodu", 9000}, {"stokkodu", product}, {"carino", party},
                             {"alıştarihi", date}, {"ürünisim", "x"}, {"alışfiyat", price},
                             {"miktar", 1}, {"iskonto1", 0}, {"iskonto2", 0}});
  };
  // Twelve purchases at prices from 51 to 62, two more than the popup lists, so the first two days
  // of January must drop out.
  for (int day = 1; day <= 12; ++day)
    bought(code, supplier, QDate(2024, 1, day).toString(Qt::ISODate), 50 + day);
  // Both rows are newer than the twelve. If the filter by supplier or by product failed, one of
  // them would stand at the top of the list.
  bought(code, stranger, "2024-02-01", 1);
  bought(other, supplier, "2024-02-01", 2);
  load(w, "m1");
  EXPECT_FALSE(w->DataGrid2Frame->isVisibleTo(w));
  // Loading the product does not open the popup; moving the mouse over the product name does.
  move(w->Label29);
  ASSERT_TRUE(w->DataGrid2Frame->isVisibleTo(w));
  EXPECT_EQ(w->DataGrid2Frame->title(), "EN SON ALINAN FİYATLAR");
  QAbstractItemModel* m = w->DataGrid2->model();
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "ALIŞ TARİHİ");
  ASSERT_EQ(m->rowCount(), 10);
  // Newest first: 12 January at 50 + 12 = 62 is on top, and the tenth row is 3 January.
  EXPECT_EQ(m->data(m->index(0, 0)).toString(), "12.01.2024");
  EXPECT_EQ(m->data(m->index(0, 2)).toString(), "62,00 YTL");
  EXPECT_EQ(m->data(m->index(9, 0)).toString(), "03.01.2024");
  // Over the line grid it hides, and the name shows it again.
  move(w->DataGrid5->viewport());
  EXPECT_FALSE(w->DataGrid2Frame->isVisibleTo(w));
  move(w->Label29);
  EXPECT_TRUE(w->DataGrid2Frame->isVisibleTo(w));
  // The stock entry has none.
  EXPECT_EQ(readyWindow("Form2")->priceHistory(), nullptr);
}

TEST_F(PurchaseLines, ADiscountTypedBeforeTheQuantityIsRefused) {
  addProduct("Un", "u1", 20, 25, 8);
  doc::DocumentFrame* w = readyWindow("Form2");
  load(w, "u1");
  // Without a quantity the discount is refused and the focus is sent to the quantity box, so the
  // order of entry is product, quantity, discount.
  type(w->Text20, "5");
  EXPECT_EQ(msgs_->lastText(), "ürünü seçip miktarı giriniz!");
  EXPECT_EQ(msgs_->lastTitle(), "İşlem Sırası");
  EXPECT_EQ(w->focusWidget(), w->Text3);
  // With a quantity the discount counts.
  type(w->Text3, "1");
  retype(w->Text20, "50");
  // One unit at 20 less 50 %. The label shows the net, so the 8 % VAT is not in it.
  EXPECT_EQ(w->Label23->text(), "10,00 YTL");
}

// Only finished purchases count as earlier prices: a purchase return and the lines of an entry
// that was never finished (still open elsewhere, or left behind) are not listed.
TEST_F(PurchaseLines, ThePopupListsOnlyFinishedPurchasesNotReturnsOrOpenEntries) {
  const qint64 code = addProduct("Masa", "m1", 60, 100, 18);
  auto* w = static_cast<Form11*>(readyWindow("Form11"));
  const qint64 supplier = w->accountNumber();
  struct Purchase {
    qint64 number;
    const char* kind;  // of its summary row; null: never finished
    const char* date;
    double price, quantity;
  };
  // The return and the unfinished entry carry the latest dates, so they would head the list if
  // they were let through. The other three must come by date, newest first: 55, 52, 51.
  const Purchase purchases[] = {{801, "Açık Hsp.", "2024-01-01", 51, 1},
                                {802, "Depodaki Eski Stok", "2024-01-02", 52, 1},
                                {803, "İade", "2024-01-05", 53, -1},
                                {804, nullptr, "2024-01-06", 54, 1},
                                {805, "Peşin", "2024-01-03", 55, 2}};
  for (const Purchase& p : purchases) {
    db::insert("stokgiriş", {{"alışkodu", p.number}, {"stokkodu", code}, {"carino", supplier},
                             {"alıştarihi", p.date}, {"ürünisim", "Masa"}, {"alışfiyat", p.price},
                             {"miktar", p.quantity}, {"iskonto1", 0}, {"iskonto2", 0}});
    // An entry counts as finished when it has a summary row, so a null kind stores the line
    // without one.
    if (p.kind)
      db::insert("stokgirişayrıntı", {{"girişkodu", p.number}, {"ayrıntı", p.kind},
                                      {"carino", supplier}, {"satistarihi", p.date}});
  }
  load(w, "m1");
  move(w->Label29);
  ASSERT_TRUE(w->DataGrid2Frame->isVisibleTo(w));
  QAbstractItemModel* m = w->DataGrid2->model();
  QStringList listed;
  for (int r = 0; r < m->rowCount(); ++r) listed << m->data(m->index(r, 2)).toString();
  EXPECT_EQ(listed, (QStringList{"55,00 YTL", "52,00 YTL", "51,00 YTL"}));
}

// Both price popups show their six columns whole within their 8385 twips, "İSK2%" included,
// with no scroll bar.
TEST_F(PurchaseLines, ThePricePopupsShowAllSixColumnsWithoutScrolling) {
  // The long name and the prices with four decimals make wide cell texts, which put the column
  // widths to the test.
  const qint64 code = addProduct("Masa Örtüsü Desenli", "m1", 1234.5678, 2345.6789, 18);
  for (const char* name : {"Form11", "Form12"}) {
    SCOPED_TRACE(name);
    doc::DocumentFrame* w = readyWindow(name);
    const qint64 party = w->accountNumber();
    // Lines go into both tables in each pass, since Form11 lists earlier purchases and Form12
    // earlier sales. The summary row is there for the purchase, which has to be finished to be
    // listed.
    db::insert("stokgirişayrıntı", {{"girişkodu", 9100}, {"ayrıntı", "Peşin"}});
    db::insert("stokgiriş", {{"alışkodu", 9100}, {"stokkodu", code}, {"carino", party},
                             {"alıştarihi", "2024-12-31"}, {"ürünisim", "Masa Örtüsü Desenli"},
                             {"alışfiyat", 1234.5678}, {"miktar", 1250.5}, {"iskonto1", 12.5},
                             {"iskonto2", 7.25}});
    db::insert("satış", {{"satışkodu", 9100}, {"stokkodu", code}, {"carino", party},
                         {"satıştarihi", "2024-12-31"}, {"ürünisim", "Masa Örtüsü Desenli"},
                         {"satışfiyat", 2345.6789}, {"miktar", 1250.5}, {"iskonto1", 12.5},
                         {"iskonto2", 7.25}});
    load(w, "m1");
    move(w->Label29);
    doc::PricePopup* popup = w->priceHistory();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->frame()->isVisibleTo(w));
    QTableView* grid = popup->grid();
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->headerData(5, Qt::Horizontal).toString(), "İSK2%");
    // 8385 twips at 15 to a pixel are 559 pixels.
    EXPECT_EQ(popup->frame()->width(), 559);
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    expectWholeCells(grid);
    discard(w);
  }
}

// A price typed from its comma (",75") waits for its digits: no message, the quantity stays,
// and the amounts follow the price once it reads.
TEST_F(PurchaseLines, APriceTypedFromItsCommaWaitsForItsDigits) {
  int n = 0;
  for (const char* name : kBoth) {
    SCOPED_TRACE(name);
    const QString barcode = QStringLiteral("v%1").arg(++n);
    addProduct(barcode, barcode, 10, 30, 18);
    doc::DocumentFrame* w = readyWindow(name);
    load(w, barcode);
    // The quantity is typed first, so every change of the price is worked out at once and an
    // unreadable price would have its chance to raise a message.
    type(w->Text3, "2");
    msgs_->clear();
    // A lone comma is not a number yet. It must neither be reported nor reset the quantity.
    retype(w->Text27, ",");
    EXPECT_TRUE(msgs_->calls().empty()) << msgs_->lastText().toStdString();
    EXPECT_EQ(w->Text3->text(), "2");
    EXPECT_EQ(w->Text27->text(), ",");
    // Added behind the comma, so the box now reads ",75".
    type(w->Text27, "75");
    EXPECT_TRUE(msgs_->calls().empty()) << msgs_->lastText().toStdString();
    EXPECT_EQ(w->Text3->text(), "2");
    // 2 x 0,75 = 1,50, and 18 % VAT adds 0,27.
    EXPECT_EQ(w->Label19->text(), "1,77 YTL");
    key(w->Text3, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(lastLine().value("alışfiyat").toDouble(), 0.75);
    EXPECT_DOUBLE_EQ(lastLine().value("toplamalış").toDouble(), 1.77);
    discard(w);
  }
}

// An emptied sale price box leaves the card's sale price on the line (and on the card).
TEST_F(PurchaseLines, AnEmptiedSalePriceBoxStoresTheCardsSalePrice) {
  int n = 0;
  for (const char* name : kBoth) {
    SCOPED_TRACE(name);
    const QString barcode = QStringLiteral("e%1").arg(++n);
    const qint64 code = addProduct(barcode, barcode, 10, 30, 18);
    doc::DocumentFrame* w = readyWindow(name);
    load(w, barcode);
    // An empty box means that no new price was given; it must not be taken for a sale price of 0.
    retype(w->Text28, "");
    ASSERT_EQ(w->Text28->text(), "");
    type(w->Text3, "1");
    key(w->Text3, Qt::Key_Return);
    // Checks that the line was added at all before lastLine() is read, so that the figures below
    // belong to this entry.
    ASSERT_EQ(purchaseLines(w->documentNumber()), 1);
    EXPECT_DOUBLE_EQ(lastLine().value("satışfiyat").toDouble(), 30);
    EXPECT_DOUBLE_EQ(cardPrice(code, "satışfiyat"), 30);
    discard(w);
  }
}
