// The product choice and product search pickers driven by keys: list, searches, checks.
#include "PickerTestSupport.h"
#include "catalogue/Form116.h"
#include "catalogue/Form117.h"

using PickerProductWindowTest = PickerTest;

namespace {
// Column 2 holds the product name. gridRows first loads the remaining pages, so the result covers
// the whole list and the model's row count may grow with the call.
QStringList listed(const PickerProductWindow* w) { return gridRows(w->DataGrid1, {2}); }
}  // namespace

// The table holds 1003 cards, three more than the opening list may show, so a list that ignored
// its limit would give 1003 instead of 1000.
TEST_F(PickerProductWindowTest, OpensOnTheFirstThousandCardsAndShowsTheFirstAsCurrent) {
  db::transaction([&] {
    for (int i = 1; i <= 1003; ++i) addProduct(QString("Ürün %1").arg(i), QString::number(i), 1, 2);
  });
  auto* w = open<Form117>("Form117");
  EXPECT_EQ(w->windowTitle(), "Ürün Seçimi");
  // This has to come before fetchAllRows, which loads the remaining pages and raises the row count
  // to 1000.
  EXPECT_EQ(w->DataGrid1->tableModel()->rowCount(), PickerList::kPage) << "read a page at a time";
  EXPECT_EQ(fetchAllRows(w->DataGrid1), 1000);
  EXPECT_EQ(w->Text2->text(), "Ürün 1");
  EXPECT_EQ(w->Text3->text(), "1");
  // Emptying the name box lists every named card, without the limit.
  type(w->Text1, "x");
  // The x typed before gives Backspace something to delete. In a box that is already empty the key
  // would change no text, and no new search would start.
  QTest::keyClick(w->Text1, Qt::Key_Backspace);
  EXPECT_EQ(fetchAllRows(w->DataGrid1), 1003);
}

// addProduct takes the purchase price before the sale price, while the grid shows them the other
// way round: 15.125 appears as "15,125" in column 5 and 12.5 as "12,50" in column 6. Two decimals
// are the minimum, and a third is kept when the price has one.
TEST_F(PickerProductWindowTest, GridShowsTheColumnsInTheirFormats) {
  addProduct("Çay", "8690", 12.5, 15.125, 8);
  auto* w = open<Form117>("Form117");
  const PickerTableModel* m = w->DataGrid1->tableModel();
  QStringList captions, texts;
  for (int c = 0; c < m->columnCount(); ++c) {
    captions << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    texts << m->text(0, c);
  }
  EXPECT_EQ(captions, (QStringList{"Stokkodu", "Barkod", "Ürün İsim", "Birim", "Kdv",
                                   "Satış Fiyatı", "Alış Fiyatı"}));
  EXPECT_EQ(texts, (QStringList{"1", "8690", "Çay", "Adet", "% 8", "15,125", "12,50"}));
}

TEST_F(PickerProductWindowTest, NameSearchFoldsTurkishLettersAndTakesTypedTextLiterally) {
  for (const char* n : {"ÇİKOLATA", "çikolatalı gofret", "Cips", "ışık lamba", "İnce bel",
                        "O'Neil", "%50 indirim", "a_b", "axb"})
    addProduct(QString::fromUtf8(n), "", 1, 2);
  db::insert("stokkart", {{"barkod", "999"}});  // a card without a name
  auto* w = open<Form117>("Form117");
  const QList<std::pair<QString, QStringList>> cases = {
      {"çi", {"ÇİKOLATA", "çikolatalı gofret"}},
      {"ÇİKOLATAL", {"çikolatalı gofret"}},
      {"ı", {"ışık lamba"}},
      {"i", {"İnce bel"}},
      {"o'", {"O'Neil"}},
      {"%", {"%50 indirim"}},
      {"a_", {"a_b"}},
      {"zz", {}},
  };
  for (const auto& [typed, expected] : cases) {
    // Clearing starts each case from an empty box. It also runs the search by itself, as the last
    // check shows, where clear() alone brings back the nine named cards after the empty result for
    // "zz".
    w->Text1->clear();
    type(w->Text1, typed);
    EXPECT_EQ(listed(w), expected) << typed.toStdString();
  }
  w->Text1->clear();
  EXPECT_EQ(listed(w).size(), 9) << "every card with a name";
}

// The first barcode is the beginning of the second, so a search by prefix would return both cards,
// while the exact one returns "Süt" alone.
TEST_F(PickerProductWindowTest, BarcodeIsSearchedExactlyOnEnterOnly) {
  addProduct("Süt", "8690001", 1, 2);
  addProduct("Süt 2", "86900011", 1, 2);
  auto* w = open<Form117>("Form117");
  type(w->Text11, "8690001");
  EXPECT_EQ(listed(w).size(), 2) << "typing alone searches nothing";
  QTest::keyClick(w->Text11, Qt::Key_Return);
  EXPECT_EQ(listed(w), QStringList{"Süt"});
  EXPECT_TRUE(isOpen("Form117")) << "Enter in the barcode box does not choose";

  // A barcode no card carries: an empty list, and choosing is refused.
  w->Text11->setText("000");
  QTest::keyClick(w->Text11, Qt::Key_Return);
  EXPECT_TRUE(listed(w).isEmpty());
  // With no current row, the boxes for the current card are emptied too and do not keep the values
  // of "Süt" from the search before.
  EXPECT_TRUE(w->Text3->text().isEmpty() && w->Text2->text().isEmpty());
  // F11 chooses from the barcode box as well, where Enter only searches. With no current card it
  // ends in the message and the picker stays open.
  QTest::keyClick(w->Text11, Qt::Key_F11);
  EXPECT_EQ(msgs_->lastText(), "Ürün Seçili değil!");
  EXPECT_EQ(msgs_->lastTitle(), "Bilgi");
  EXPECT_EQ(msgs_->last().icon, msg::Icon::Information);
  EXPECT_TRUE(isOpen("Form117"));
}

// One of the two fields is enough for a choice. The nameless card has to be found by its barcode,
// because the name search leaves out cards without a name.
TEST_F(PickerProductWindowTest, ACardWithOnlyABarcodeOrOnlyANameCanBeChosen) {
  const qint64 nameless = db::insert("stokkart", {{"barkod", "4711"}});
  const qint64 codeless = addProduct("Simit", "", 1, 2);
  auto* target = new Receiver("Form3");
  // An empty search text selects the branch that types into the name box. The two codes differ, so
  // the answer left in target by the first round cannot satisfy the second.
  for (const auto& [search, code] : {std::pair<QString, qint64>{"4711", nameless}, {"", codeless}}) {
    ActiveRegister::aktifform = "Form3";
    auto* w = open<Form117>("Form117");
    if (!search.isEmpty()) {
      type(w->Text11, search);
      QTest::keyClick(w->Text11, Qt::Key_Return);
    } else {
      type(w->Text1, "sim");
    }
    QTest::keyClick(w->Text1, Qt::Key_F11);
    pump();
    EXPECT_EQ(target->product, std::optional<int>(code));
    EXPECT_FALSE(isOpen("Form117"));
  }
  EXPECT_TRUE(msgs_->empty());
}

TEST_F(PickerProductWindowTest, ChoosesByEnterInTheNameBoxByButtonAndByDoubleClickOnTheRowClicked) {
  addProduct("Elma", "1", 1, 2);
  // Armut is the second row of the full list. The button and the double-click therefore have to
  // use the row they are given, since falling back to the first row would deliver Elma.
  const qint64 armut = addProduct("Armut", "2", 1, 2);
  auto* target = new Receiver("Form2");
  ActiveRegister::aktifform = "Form2";
  using Way = std::function<void(Form117*)>;
  const QList<std::pair<const char*, Way>> ways = {
      {"Enter in name box",
       [](Form117* w) {
         type(w->Text1, "ar");
         QTest::keyClick(w->Text1, Qt::Key_Return);
       }},
      {"choose button",
       [](Form117* w) {
         w->DataGrid1->selectRow(1);
         QTest::mouseClick(w->Command2, Qt::LeftButton);
       }},
      {"double-click",
       [](Form117* w) {
         doubleClickCell(w->DataGrid1, 1, 2);
       }},
  };
  for (const auto& [how, act] : ways) {
    SCOPED_TRACE(how);
    // Without the reset, the code delivered by the previous way would still be there and would
    // hide a way that delivers nothing.
    target->product.reset();
    auto* w = open<Form117>("Form117");
    act(w);
    pump();
    EXPECT_EQ(target->product, std::optional<int>(armut));
    EXPECT_FALSE(isOpen("Form117"));
  }
}

// A live receiver is registered under the active name, so a missing product means that Esc handed
// nothing over, not that nobody was there to take it.
TEST_F(PickerProductWindowTest, EscClosesWithoutHandingOver) {
  addProduct("Elma", "1", 1, 2);
  auto* target = new Receiver("Form3");
  ActiveRegister::aktifform = "Form3";
  auto* w = open<Form117>("Form117");
  QTest::keyClick(w->DataGrid1, Qt::Key_Escape);
  pump();
  EXPECT_FALSE(isOpen("Form117"));
  EXPECT_FALSE(target->product.has_value());
}

// The quick product card answers the picker through its list; the list re-runs what it
// holds now, so a new card shows only when it matches.
struct FakeQuickCard : QWidget {
  FakeQuickCard() { setObjectName("Form120"); setAttribute(Qt::WA_DeleteOnClose); }
};

TEST_F(PickerProductWindowTest, NewCardKeyNamesThePickerAndItsListTakesTheNewCard) {
  int shown = 0;
  windows::registerFactory("Form120", [&shown] {
    ++shown;
    return new FakeQuickCard;
  });
  addProduct("Elma", "1", 1, 2);
  for (const char* name : {"Form117", "Form116"}) {
    SCOPED_TRACE(name);
    // Both pickers are handled through their common base class, which has the boxes and the grid
    // used here.
    auto* w = dynamic_cast<PickerProductWindow*>(windows::show(name));
    type(w->Text1, "el");
    QTest::keyClick(w->Text1, Qt::Key_F2);
    EXPECT_EQ(ActiveRegister::aktifform1, name);
    EXPECT_TRUE(isOpen("Form120"));
    addProduct("Elmas kalem", "2", 1, 2);
    addProduct("Kiraz", "3", 1, 2);
    // The lookup goes through the name that F2 stored, the same route an answer from the quick
    // card takes. The search still holds "el", so "Elmas kalem" joins the list and "Kiraz" stays
    // out.
    windows::findAs<ListTarget>(ActiveRegister::aktifform1)->refreshList();
    EXPECT_EQ(listed(w), (QStringList{"Elma", "Elmas kalem"}));
    // Elma has code 1, so this removes just the two added cards and the second picker starts from
    // the same data.
    db::exec("DELETE FROM stokkart WHERE stokkodu > 1");
    closeNow(w);
  }
  // The quick card is not closed between the two rounds, so the second F2 finds it open and the
  // factory does not run again.
  EXPECT_EQ(shown, 1) << "an open quick card is only brought forward";
}

TEST_F(PickerProductWindowTest, SearchPickerHasItsOwnTitle) {
  auto* w = open<Form116>("Form116");
  EXPECT_EQ(w->windowTitle(), "Ürün Arama");
  EXPECT_EQ(windows::frameRect(w).size(), QSize(586, 529));
}

// A shop's 13-digit barcode is read whole in the list and in the current card's barcode box of
// both pickers, without moving the text or the columns.
TEST_F(PickerProductWindowTest, AThirteenDigitBarcodeShowsWhole) {
  const QString barcode = QStringLiteral("8690000000013");
  addProduct("Çay", barcode, 12.5, 15, 8);
  for (const char* name : {"Form117", "Form116"}) {
    SCOPED_TRACE(name);
    auto* w = open<PickerProductWindow>(name);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Text3->text(), barcode);
    // QTableView makes sizeHintForColumn protected, while QAbstractItemView has it public, hence
    // the cast. The call is virtual and still runs the table's own version.
    EXPECT_GE(w->DataGrid1->columnWidth(1), static_cast<QAbstractItemView*>(w->DataGrid1)->sizeHintForColumn(1)) << "the list's column";
    // The text is measured in the box's own font, so the check follows a change of font.
    const QFontMetrics fm(w->Text3->font());
    // The box's frame and its inner margin take a few pixels on each side.
    EXPECT_GE(w->Text3->contentsRect().width() - 8, fm.horizontalAdvance(barcode)) << "the barcode box";
    w->close();
    pump();
  }
}
