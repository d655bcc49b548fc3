/*
 * Runs F3 (change) and F7 (delete) on the lines of a cash sale and an invoice, and the product
 * swap offered from the line grid's header. The tests scan lines into a window through withLines,
 * select one where the case needs it, send the key or the chosen product, then compare the message
 * shown with the rows stored in satış. Selecting comes after the lines are in and before the key,
 * since both keys refuse to work without a selected line.
 */
#include <QToolButton>

#include "SaleWindowFixture.h"

namespace {
class ChangeAndDelete : public SaleWindowTest {
 protected:
  // An open document with the lines (barcode, quantity) scanned in order.
  template <class W>
  W* withLines(W* w, std::initializer_list<std::pair<const char*, const char*>> ls) {
    // With Check1 off a scan loads the product without adding the line, so the quantity can be
    // typed first; Return in Text3 then adds it.
    w->Check1->setChecked(false);
    for (const auto& [barcode, qty] : ls) {
      scan(w, barcode);
      type(w->Text3, qty);
      key(w->Text3, Qt::Key_Return);
    }
    return w;
  }
  Form12* invoiceWithCustomer() {
    Form12* w = invoice();
    chooseCustomer(w, addCustomer("Ece", "Su"));
    return w;
  }
  // Orders by id, so a position in the result stands for one line: {2, 5, 2} means that the middle
  // row was changed in place and not stored anew at the end.
  static std::vector<double> quantities(qint64 number) {
    std::vector<double> out;
    QSqlQuery q = db::exec("SELECT miktar FROM satış WHERE satışkodu = ? ORDER BY id", {number});
    while (q.next()) out.push_back(q.value(0).toDouble());
    return out;
  }
};
}  // namespace

// Three lines with the same product and quantity cannot be told apart by their contents, so a
// search by barcode or quantity could hit the wrong row. The id of the second row is fetched
// beforehand and followed through both keys.
TEST_F(ChangeAndDelete, TheSelectedLineIsTheOneChangedOrDeletedAmongEqualLines) {
  addProduct("Çay", "1", 7, 10, 18);
  for (int kind = 0; kind < 2; ++kind) {
    doc::DocumentFrame* w = kind == 0 ? static_cast<doc::DocumentFrame*>(cashSale())
                                    : static_cast<doc::DocumentFrame*>(invoiceWithCustomer());
    withLines(w, {{"1", "2"}, {"1", "2"}, {"1", "2"}});
    const qint64 n = w->documentNumber();
    const qint64 second = db::scalar("SELECT id FROM satış WHERE satışkodu = ? ORDER BY id "
                                     "LIMIT 1 OFFSET 1",
                                     {n})
                              .toLongLong();
    select(w, 1);
    EXPECT_EQ(w->selectedLine(), second);
    EXPECT_EQ(w->Text3->text(), "2");  // the line is loaded into the entry area
    w->Text3->setText("5");
    key(w->DataGrid5, Qt::Key_F3);
    EXPECT_EQ(msgs_->lastText(), "Değişiklikler Kaydedildi");
    EXPECT_EQ(quantities(n), (std::vector<double>{2, 5, 2}));
    // 5 × 10 = 50, plus 18 % tax of 9, gives 59: F3 has recalculated the stored amount along with
    // the quantity.
    EXPECT_DOUBLE_EQ(db::scalar("SELECT toplamsatış FROM satış WHERE id = ?", {second}).toDouble(), 59);
    select(w, 2);
    select(w, 1);
    key(w->DataGrid5, Qt::Key_F7);
    EXPECT_EQ(quantities(n), (std::vector<double>{2, 2}));
    EXPECT_EQ(db::scalar("SELECT count(*) FROM satış WHERE id = ?", {second}).toInt(), 0);
    // Two lines of quantity 2 remain: 4 × 10 × 1.18 = 47.20, the same in both windows.
    EXPECT_EQ(w->Label28->text(), kind == 0 ? "47,20 YTL" : "47,20 YTL");
    // The deleted line is no selection: a second F7 deletes nothing.
    key(w->DataGrid5, Qt::Key_F7);
    EXPECT_EQ(msgs_->lastText(), "İşlem Yapılacak Satırı Seçiniz!");
    EXPECT_EQ(quantities(n).size(), 2u);
    discard(w);
  }
}

TEST_F(ChangeAndDelete, RefusalsAndRights) {
  addProduct("Çay", "1", 7, 10, 18);
  struct Case {
    const char* what;
    bool invoice;
    const char* refusedRight;  // "" = all rights
    bool withLines, withSelection;
    Qt::Key key;
    const char* message;
  };
  // A cash sale has one right for each key, satisdegis for F3 and satissil for F7, while refusing
  // faturasil blocks both keys on an invoice. The rows without a refused right reach the later
  // checks: no lines at all, then lines with none selected.
  const Case cases[] = {
      {"cash change without right", false, "satisdegis", true, true, Qt::Key_F3, "Yetkili Değilsiniz!"},
      {"cash delete without right", false, "satissil", true, true, Qt::Key_F7, "Yetkili Değilsiniz!"},
      {"invoice change without right", true, "faturasil", true, true, Qt::Key_F3, "Yetkili Değilsiniz!"},
      {"invoice delete without right", true, "faturasil", true, true, Qt::Key_F7, "Yetkili Değilsiniz!"},
      {"change on an empty sale", false, "", false, false, Qt::Key_F3, "Değiştirilecek Kayıt Yok!"},
      {"delete on an empty sale", false, "", false, false, Qt::Key_F7, "Silinecek Kayıt Yok!"},
      {"change before any selection", false, "", true, false, Qt::Key_F3, "İşlem Yapılacak Satırı Seçiniz!"},
      {"delete before any selection", true, "", true, false, Qt::Key_F7, "İşlem Yapılacak Satırı Seçiniz!"},
  };
  for (const Case& c : cases) {
    if (*c.refusedRight) loginWithout({c.refusedRight});
    doc::DocumentFrame* w = c.invoice ? static_cast<doc::DocumentFrame*>(invoiceWithCustomer())
                                    : static_cast<doc::DocumentFrame*>(cashSale());
    if (c.withLines) withLines(w, {{"1", "1"}});
    if (c.withSelection) select(w, 0);
    msgs_->clear();
    key(w->DataGrid5, c.key);
    EXPECT_EQ(msgs_->lastText(), c.message) << c.what;
    EXPECT_EQ(lines(w->documentNumber()), c.withLines ? 1 : 0) << c.what;
    if (*c.refusedRight) EXPECT_EQ(msgs_->lastTitle(), "Engelleme") << c.what;
    // Cases with an empty refusedRight do not log in themselves, so the session is ended here to
    // keep one case's missing right out of the next.
    session::logout();
    discard(w);
  }
}

TEST_F(ChangeAndDelete, AChangeChecksTheEntryRowAndTakesTheCostRule) {
  const qint64 code = addProduct("Çay", "1", 7, 10, 18);
  Form3* w = withLines(cashSale(), {{"1", "1"}});
  select(w, 0);
  // Quantity and barcode are now both empty; the message shows that the barcode is checked first,
  // and the discount box gets its 0 even though the change is refused.
  w->Text3->clear();
  w->Text9->clear();
  key(w->DataGrid5, Qt::Key_F3);  // the add emptied the barcode box
  EXPECT_EQ(msgs_->lastText(), "Ürün Barkodu veya Ürün ismi İkisinden Birini Giriniz!");
  EXPECT_EQ(w->Text9->text(), "0");  // an empty discount box is set to 0 first
  w->Text1->setText("1");
  key(w->DataGrid5, Qt::Key_F3);
  EXPECT_EQ(msgs_->lastText(), "Ürün Miktarını Girmediniz");
  // Stock came in since the line was added: the change takes the entry cost.
  db::insert("stokgiriş", {{"stokkodu", code}, {"miktar", 10}, {"toplam", 80}});
  type(w->Text3, "3");
  key(w->DataGrid5, Qt::Key_F3);
  // The entry of 10 for a total of 80 gives 80 / 10 = 8, which replaces the card's 7 as the line's
  // cost, while Label11 reads 7.
  EXPECT_DOUBLE_EQ(db::scalar("SELECT alışfiyat FROM satış").toDouble(), 8);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT miktar FROM satış").toDouble(), 3);
  EXPECT_EQ(w->Label11->text(), "7");
}

// The prices carry six decimals so that a card rewritten from a rounded value on the screen would
// show up as a difference.
TEST_F(ChangeAndDelete, AnInvoiceChangeLeavesTheProductCardAlone) {
  const qint64 code = addProduct("Dolap", "1", 12.345678, 20.123456, 18);
  Form12* w = withLines(invoiceWithCustomer(), {{"1", "1"}});
  select(w, 0);
  w->Text3->setText("2");
  key(w->DataGrid5, Qt::Key_F3);
  EXPECT_EQ(msgs_->lastText(), "Değişiklikler Kaydedildi");
  const QSqlRecord card = db::row("SELECT alışfiyat, satışfiyat FROM stokkart WHERE stokkodu = ?", {code});
  EXPECT_DOUBLE_EQ(card.value(0).toDouble(), 12.345678);
  EXPECT_DOUBLE_EQ(card.value(1).toDouble(), 20.123456);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT alışfiyat FROM satış").toDouble(), 12.345678);
}

TEST_F(ChangeAndDelete, TheProductSearchPickerReplacesTheSelectedLinesProduct) {
  addProduct("Eski", "1", 1, 2, 18);
  const qint64 other = addProduct("Yeni", "2", 4, 5, 8);
  Form3* w = withLines(cashSale(), {{"1", "3"}, {"1", "3"}});
  LineProductTarget* target = w;
  // The sale has two lines but none is selected, so the choice is turned away with NoLine and
  // nothing is replaced.
  EXPECT_EQ(target->lineProductChosen(db::row("SELECT * FROM stokkart WHERE stokkodu = ?", {other})), LineAnswer::NoLine);
  select(w, 1);
  EXPECT_EQ(target->lineProductChosen(db::row("SELECT * FROM stokkart WHERE stokkodu = ?", {other})), LineAnswer::Taken);
  QSqlQuery q = db::exec("SELECT ürünisim, toplamsatış FROM satış ORDER BY id");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), "Eski");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), "Yeni");
  // The quantity stays at 3 and the new product's price and tax apply: 3 × 5 × 1.08 = 16.20. With
  // the untouched line, 3 × 2 × 1.18 = 7.08, the total is 23.28.
  EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 16.2);
  EXPECT_EQ(w->Label28->text(), "23,28 YTL");
}

// The button in the line grid's header: on lines it opens the product search picker, whose
// choice replaces the current line's product; on an empty grid the product choice picker.
TEST_F(ChangeAndDelete, TheColumnButtonOpensTheSearchPickerOnLinesElseTheChoicePicker) {
  addProduct("Çay", "1", 7, 10, 18);
  for (int kind = 0; kind < 2; ++kind) {
    doc::DocumentFrame* w = kind == 0 ? static_cast<doc::DocumentFrame*>(cashSale())
                                    : static_cast<doc::DocumentFrame*>(invoiceWithCustomer());
    QToolButton* button = w->DataGrid5->columnButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisibleTo(w));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_NE(windows::find("Form117"), nullptr);
    EXPECT_EQ(windows::find("Form116"), nullptr);
    windows::find("Form117")->close();
    pump();
    withLines(w, {{"1", "2"}});
    select(w, 0);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_NE(windows::find("Form116"), nullptr);
    EXPECT_EQ(windows::find("Form117"), nullptr);
    windows::find("Form116")->close();
    pump();
    discard(w);
  }
}

// The header's button works on lines whether or not one was clicked: after scans, and after F7
// has deleted the clicked line, it opens the search picker, whose choice replaces the line that
// stands current (the first, as the lines stand after an add or a delete).
TEST_F(ChangeAndDelete, TheColumnButtonOpensTheSearchPickerWithoutAClickedLine) {
  addProduct("Çay", "1", 7, 10, 18);
  addProduct("Su", "2", 1, 2, 8);
  const qint64 other = addProduct("Yeni", "3", 4, 5, 8);
  for (const bool afterDelete : {false, true}) {
    SCOPED_TRACE(afterDelete ? "after F7" : "after scans");
    Form3* w = withLines(cashSale(), {{"1", "2"}, {"2", "1"}, {"1", "4"}});
    if (afterDelete) {
      // Deletes the third line, the clicked one, so the sale is left with lines but no clicked
      // line. F7 goes to the window here, not to the grid.
      select(w, 2);
      key(w, Qt::Key_F7);
      ASSERT_EQ(quantities(w->documentNumber()), (std::vector<double>{2, 1}));
    }
    QTest::mouseClick(w->DataGrid5->columnButton(), Qt::LeftButton);
    ASSERT_NE(windows::find("Form116"), nullptr);
    EXPECT_EQ(windows::find("Form117"), nullptr);
    LineProductTarget* target = w;
    EXPECT_EQ(target->lineProductChosen(db::row("SELECT * FROM stokkart WHERE stokkodu = ?", {other})), LineAnswer::Taken);
    // The lowest id comes first in the result, so this reads the first line's product: row 0 was
    // replaced although row 2 or none had been clicked.
    EXPECT_EQ(db::scalar("SELECT ürünisim FROM satış WHERE satışkodu = ? ORDER BY id",
                         {w->documentNumber()}).toString(), "Yeni");
    EXPECT_EQ(w->DataGrid5->currentRow(), 0);
    windows::find("Form116")->close();
    pump();
    discard(w);
  }
}
