/*
 * Drives the two purchase windows, `Form2` and `Form11`, through real key presses and barcode
 * scans, then checks both the widgets and the `stokgiriş` rows written behind them. A typical test
 * adds product cards, opens a window with a supplier already chosen, scans, and reads the lines
 * back by the window's document number. Where the two windows should behave alike, the same steps
 * run in a loop over their names. Messages collect in `msgs_`, so tests that check a later message
 * clear it just before the step that should raise it.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include "PurchaseWindowFixture.h"
#include "WholeCells.h"
#include "platform/ActiveRegister.h"

using PurchaseWindow = PurchaseWindowTest;

TEST_F(PurchaseWindow, OpensOnTheNextEntryNumberAskingForThePaymentKind) {
  struct Case {
    const char* name;
    const char* title;
    const char* invoice;  // `Text23` at load
  };
  const Case cases[] = {{"Form2", "Stok Girişleri", ""},
                        {"Form11", "Alış Faturası (Firmaya Alınan Ürünler)", "?"}};
  // The counter holds the last number given out, so with 5 stored the first window opens as entry
  // 6 and the second as entry 7.
  db::setCounter("girisno", "alışkodu", 5);
  qint64 expected = 6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = purchaseWindow(c.name);
    EXPECT_EQ(w->windowTitle(), c.title);
    EXPECT_EQ(w->Label8->text(), QString::number(expected));
    EXPECT_EQ(db::counter("girisno", "alışkodu"), expected);
    EXPECT_EQ(ActiveRegister::aktifform, c.name);
    EXPECT_EQ(w->Combo2->currentText(), "Seçiniz");
    EXPECT_EQ(w->Combo2->count(), 4);
    EXPECT_EQ(w->Combo2->itemText(3), "Depodaki Eski Stok");
    EXPECT_EQ(w->Text23->text(), c.invoice);
    EXPECT_TRUE(w->Text22->isReadOnly());
    EXPECT_FALSE(w->Text23->isReadOnly());
    EXPECT_TRUE(w->Check1->isChecked());
    EXPECT_EQ(w->Command2->text(), "Değiştir(F3)");
    // Shown again from the menu: brought forward, not loaded again.
    EXPECT_EQ(windows::show(c.name), w);
    // A second load would have taken another number; an unchanged counter shows that the window
    // was only brought forward.
    EXPECT_EQ(db::counter("girisno", "alışkodu"), expected);
    // Closed at once: no question.
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(msgs_->empty());
    // Closing an empty entry does not give its number back, so the next window is expected one
    // higher.
    ++expected;
  }
}

TEST_F(PurchaseWindow, AScanWithoutASupplierAsksForOneAndAddsNothing) {
  struct Case {
    const char* name;
    const char* text;
  };
  for (const Case& c : {Case{"Form2", "Cari Kartı Seçiniz!"}, Case{"Form11", "Cari kartı seçiniz!"}}) {
    SCOPED_TRACE(c.name);
    // Both passes share one database, so the window name goes into the product name and barcode to
    // keep the two cards apart.
    addProduct(QStringLiteral("Un ") + c.name, QStringLiteral("u-") + c.name, 20, 25, 8);
    doc::DocumentFrame* w = purchaseWindow(c.name);
    msgs_->clear();
    scan(w, QStringLiteral("u-") + c.name);
    ASSERT_FALSE(msgs_->empty());
    EXPECT_EQ(msgs_->lastText(), c.text);
    EXPECT_EQ(msgs_->lastTitle(), "Cari Kart Seçimi");
    EXPECT_TRUE(windows::find("Form67"));
    EXPECT_EQ(purchaseLines(w->documentNumber()), 0);
    // The picker's choice fills the account block and waits in the invoice number.
    const qint64 supplier = addCustomer("Toptan", "Gıda");
    // The tax fields are written before `chooseSupplier`, which reads the customer row at the
    // moment of the call; set later, they would not reach the account block.
    db::exec("UPDATE musteri SET vergidairesi = 'Kadıköy', vergino = '123' WHERE müşterino = ?",
             {supplier});
    chooseSupplier(w, supplier);
    EXPECT_EQ(w->Text22->text(), QString::number(supplier));
    EXPECT_EQ(w->Text24->text(), "Toptan Gıda");
    EXPECT_EQ(w->Text25->text(), "Kadıköy");
    EXPECT_EQ(w->Text26->text(), "123");
    EXPECT_EQ(w->focusWidget(), w->Text23);
    // Its "?" is selected: the typed number replaces it.
    QTest::keyClicks(w->Text23, "ES-5501");
    EXPECT_EQ(w->Text23->text(), "ES-5501");
    key(w->Text23, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->Text1);
    // Removes the supplier picker so that finding `Form67` in the next pass proves that pass's own
    // scan opened it.
    delete windows::find("Form67");
  }
}

TEST_F(PurchaseWindow, TheInvoiceNeedsAnInvoiceNumberTheQuestionMarkCounts) {
  addProduct("Un", "u1", 20, 25, 8);
  // The invoice number is still the "?" set at load, and the first scan is accepted with it. Only
  // the emptied box below is refused, which leaves the line count at 1.
  auto* w = static_cast<Form11*>(readyWindow("Form11"));
  scan(w, "u1");
  EXPECT_EQ(purchaseLines(w->documentNumber()), 1);
  w->Text23->clear();
  scan(w, "u1");
  EXPECT_EQ(msgs_->lastText(), "Farura numarasını giriniz!");
  EXPECT_EQ(msgs_->lastTitle(), "Fatura Eksik giriş");
  EXPECT_EQ(purchaseLines(w->documentNumber()), 1);
  // The stock entry asks for none.
  doc::DocumentFrame* entry = readyWindow("Form2");
  entry->Text23->clear();
  scan(entry, "u1");
  EXPECT_EQ(purchaseLines(entry->documentNumber()), 1);
}

TEST_F(PurchaseWindow, AScanAddsOneUnitAtTheCardsPurchasePriceAndTheStockRises) {
  const qint64 code = addProduct("Un", "u1", 20, 25, 8);
  // Seeds 3 units under another entry, 900. They count towards the live stock, which becomes 3 + 1
  // = 4 after the scan, but not towards the lines of the entry under test.
  db::insert("stokgiriş", {{"alışkodu", 900}, {"stokkodu", code}, {"miktar", 3}, {"toplam", 60}});
  doc::DocumentFrame* w = readyWindow("Form2");
  // The date is set before the scan because the line takes it when it is added.
  w->DTPicker1->setDate(QDate(2024, 5, 6));
  scan(w, "u1");
  ASSERT_EQ(purchaseLines(w->documentNumber()), 1);
  const QSqlRecord r = lastLine();
  EXPECT_EQ(r.value("miktar").toDouble(), 1);
  EXPECT_EQ(r.value("alışfiyat").toDouble(), 20);
  EXPECT_EQ(r.value("satışfiyat").toDouble(), 25);
  EXPECT_EQ(r.value("toplam").toDouble(), 20);
  // 8 % of 20 is 1.6, so the line costs 21.6 with tax, the same amount that `Label9` shows as
  // 21,60.
  EXPECT_EQ(r.value("kdvtutar").toDouble(), 1.6);
  EXPECT_EQ(r.value("toplamalış").toDouble(), 21.6);
  EXPECT_EQ(r.value("alıştarihi").toString(), "2024-05-06");
  // The payment kind was never chosen, and the line stores the combo's prompt text as it stands.
  EXPECT_EQ(r.value("ayrıntı").toString(), "Seçiniz");
  EXPECT_EQ(r.value("carino").toLongLong(), w->accountNumber());
  EXPECT_EQ(w->Label11->text(), "4");
  EXPECT_EQ(w->Label9->text(), "21,60 YTL");
  EXPECT_EQ(w->Text1->text(), "");
  EXPECT_EQ(w->focusWidget(), w->Text1);
  EXPECT_TRUE(msgs_->empty());
}

TEST_F(PurchaseWindow, EachWindowKeepsItsOwnTotals) {
  addProduct("Un", "u1", 20, 25, 8);
  addProduct("Şeker", "s1", 10, 12, 8);
  doc::DocumentFrame* entry = readyWindow("Form2");
  doc::DocumentFrame* invoice = readyWindow("Form11");
  scan(entry, "u1");
  scan(invoice, "s1");
  scan(invoice, "s1");
  // Going back to the first window after two scans in the other would expose a shared total. Two
  // units at 20 plus 8 % make 43,20; two at 10 plus 8 % make 21,60.
  scan(entry, "u1");
  EXPECT_EQ(entry->Label28->text(), "43,20 YTL");
  EXPECT_EQ(invoice->Label28->text(), "21,60 YTL");
  EXPECT_EQ(entry->Text12->text(), "43,20");
  EXPECT_EQ(invoice->payable(), 21.6);
}

TEST_F(PurchaseWindow, RightsOfChangeDeleteAndCancel) {
  struct Case {
    const char* name;
    const char* refused;
    Qt::Key key;
  };
  // The rights are not split alike: in `Form2` one right covers both F7 and F9, while in `Form11`
  // one covers F3 and F7 and another covers F9.
  const Case cases[] = {{"Form2", "stokdegis", Qt::Key_F3}, {"Form2", "stoksil", Qt::Key_F7},
                        {"Form2", "stoksil", Qt::Key_F9},   {"Form11", "faturasil", Qt::Key_F3},
                        {"Form11", "faturasil", Qt::Key_F7}, {"Form11", "faturaiptal", Qt::Key_F9}};
  addProduct("Un", "u1", 20, 25, 8);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.refused);
    loginWithout({c.refused});
    doc::DocumentFrame* w = readyWindow(c.name);
    scan(w, "u1");
    // Change and delete get a line to work on, so the refusal comes from the missing right and not
    // from an empty selection.
    select(w, 0);
    msgs_->clear();
    key(w->Text1, c.key);
    EXPECT_EQ(msgs_->lastText(), "Yetkili Değilsiniz!");
    EXPECT_EQ(msgs_->lastTitle(), "Engelleme");
    EXPECT_EQ(purchaseLines(w->documentNumber()), 1);
    // The next case may open the same window name and expects exactly one line, so this entry must
    // not carry over.
    discard(w);
  }
}

TEST_F(PurchaseWindow, CancelKeepsTheNumberTheSupplierAndTheKind) {
  addProduct("Un", "u1", 20, 25, 8);
  doc::DocumentFrame* w = readyWindow("Form2");
  const QString supplier = w->Text22->text();
  // Moves the kind off its opening value, "Seçiniz"; otherwise a cancel that reset the combo would
  // go unnoticed.
  w->Combo2->setCurrentText("Açık Hsp.");
  scan(w, "u1");
  scan(w, "u1");
  const qint64 number = w->documentNumber();
  key(w->Text1, Qt::Key_F9);
  EXPECT_EQ(purchaseLines(number), 0);
  EXPECT_EQ(w->documentNumber(), number);
  EXPECT_EQ(w->Text22->text(), supplier);
  EXPECT_EQ(w->Combo2->currentText(), "Açık Hsp.");
  EXPECT_EQ(w->Text9->text(), "0");
}

TEST_F(PurchaseWindow, ClosingWithLinesAnsweredNo) {
  addProduct("Un", "u1", 20, 25, 8);
  // With the right: the lines go and the window closes.
  doc::DocumentFrame* w = readyWindow("Form2");
  scan(w, "u1");
  const qint64 first = w->documentNumber();
  // The answer is queued first because the question is asked inside `close()`.
  msgs_->answerNext(msg::Answer::No);
  EXPECT_TRUE(w->close());
  EXPECT_EQ(msgs_->calls().front().text, "Değişiklikleri Kaydetmek İstermisiniz!");
  EXPECT_EQ(msgs_->calls().front().title, "Peşin Satış Uyarı");
  EXPECT_EQ(purchaseLines(first), 0);
  // Without it: refused, and the window stays open with its lines.
  for (const char* name : {"Form2", "Form11"}) {
    SCOPED_TRACE(name);
    // Each window checks a right of its own when lines are thrown away, so both are withheld and
    // one login serves either pass.
    loginWithout({"stoksil", "faturaiptal"});
    doc::DocumentFrame* v = readyWindow(name);
    scan(v, "u1");
    msgs_->clear();
    msgs_->answerNext(msg::Answer::No);
    EXPECT_FALSE(v->close());
    // The save question comes first and the refusal after it, hence the last message here and the
    // first one above.
    EXPECT_EQ(msgs_->lastText(), "Yetkili Değilsiniz!");
    EXPECT_EQ(purchaseLines(v->documentNumber()), 1);
    EXPECT_TRUE(windows::find(name));
    // The window has just refused to close, so it is deleted directly.
    delete v;
  }
}

TEST_F(PurchaseWindow, TheLineGridShowsEveryColumnWhole) {
  // A long name and a price with decimals give the cells wider text than the short products used
  // elsewhere.
  addProduct("Toz Şeker 5 kg", "s5", 123.45, 150, 18);
  for (const char* name : {"Form2", "Form11"}) {
    doc::DocumentFrame* w = readyWindow(name);
    scan(w, "s5");
    pump();
    ASSERT_EQ(w->DataGrid5->model()->rowCount(), 1) << name;
    expectWholeCells(w->DataGrid5, false);
    w->close();
    pump();
  }
}

TEST_F(PurchaseWindow, TheEntryBlockCarriesItsCaptions) {
  for (const char* name : {"Form2", "Form11"}) {
    doc::DocumentFrame* w = purchaseWindow(name);
    QStringList captions;
    // The search goes through nested frames too, and further labels do no harm: only a missing
    // caption fails.
    for (QLabel* l : w->findChildren<QLabel*>()) captions << l->text();
    for (const char* text : {"Barkod", "Ürün Ara", "Ürün İsmi", "Birim", "Alış Fiyatı",
                             "Satış Fiyatı", "Miktar", "İsk1 %", "İsk2 %", "CANLI STOK", "Tarih",
                             "Giriş No:", "Ödeme Şekli"})
      EXPECT_TRUE(captions.contains(QString::fromUtf8(text))) << name << ": " << text;
    w->close();
    pump();
  }
}

// The entry row reads left to right, each control under its caption.
TEST_F(PurchaseWindow, TheEntryRowReadsLeftToRightUnderItsCaptions) {
  const QStringList order{"Ürün İsmi", "Alış Fiyatı", "Satış Fiyatı", "Miktar",
                          "Birim",     "İsk1 %",      "İsk2 %"};
  for (const char* name : {"Form2", "Form11"}) {
    SCOPED_TRACE(name);
    doc::DocumentFrame* w = purchaseWindow(name);
    // Positions are read below, so the window's layout is settled first and then that of the frame
    // inside it.
    w->layout()->activate();
    w->Frame4->layout()->activate();
    pump();
    std::vector<std::pair<int, QString>> shown;
    QLabel* head = nullptr;
    for (QLabel* l : w->Frame4->findChildren<QLabel*>())
      if (order.contains(l->text())) {
        // Labels may sit in different parents; mapping them to the frame makes their x positions
        // comparable.
        shown.emplace_back(l->mapTo(w->Frame4, QPoint(0, 0)).x(), l->text());
        if (l->text() == "Miktar") head = l;
      }
    std::sort(shown.begin(), shown.end());
    QStringList got;
    for (const auto& s : shown) got << s.second;
    // Comparing whole lists also catches a caption that is missing or appears twice.
    EXPECT_EQ(got, order);
    // The quantity box stands under its caption.
    ASSERT_NE(head, nullptr);
    const QPoint box = w->Text3->mapTo(w->Frame4, QPoint(0, 0));
    const QPoint cap = head->mapTo(w->Frame4, QPoint(0, 0));
    EXPECT_GT(box.y(), cap.y());
    // The left edges may differ by less than one box width: with a box 60 wide at x = 200, a
    // caption from 141 to 259 passes.
    EXPECT_LT(std::abs(box.x() - cap.x()), w->Text3->width());
    w->close();
    pump();
  }
}

// Left in the purchase price and Right in the second discount, the two ends of the row, move
// the cursor inside the box.
TEST_F(PurchaseWindow, LeftAndRightAtTheEndsOfTheEntryRowMoveTheCursor) {
  addProduct("Un", "u1", 12.5, 15, 8);
  for (const char* name : {"Form2", "Form11"}) {
    SCOPED_TRACE(name);
    doc::DocumentFrame* w = readyWindow(name);
    // Loading without adding keeps the product in the entry row, so the price box holds text for
    // the cursor to move through.
    load(w, "u1");
    w->Text27->setFocus();
    // Starting at the end leaves Left a character to step over.
    w->Text27->setCursorPosition(w->Text27->text().size());
    const int end = w->Text27->cursorPosition();
    key(w->Text27, Qt::Key_Left);
    EXPECT_EQ(w->focusWidget(), w->Text27);
    EXPECT_EQ(w->Text27->cursorPosition(), end - 1);
    w->Text21->setText("10");
    w->Text21->setFocus();
    w->Text21->setCursorPosition(0);
    key(w->Text21, Qt::Key_Right);
    EXPECT_EQ(w->focusWidget(), w->Text21);
    EXPECT_EQ(w->Text21->cursorPosition(), 1);
    // Inside the row they still move along it.
    key(w->Text21, Qt::Key_Left);
    // The cursor stood at 1, not at the start of the text, yet Left went to the neighbouring box
    // instead of moving inside this one.
    EXPECT_EQ(w->focusWidget(), w->Text20);
    w->close();
    pump();
  }
}
