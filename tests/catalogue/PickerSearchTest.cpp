// The pickers' lists and answer routing without their windows.
#include "PickerTestSupport.h"
#include <QSet>
#include <QSqlQuery>

#include "catalogue/PickerSearches.h"
#include "data/RecordSet.h"

using PickerSearchTest = DbTest;

namespace {
// count() covers just the rows loaded so far, so fetchAll must run first. It extends the list,
// which is why the parameter is not const.
QStringList column(PickerList& list, const char* field) {
  list.fetchAll();
  QStringList out;
  for (int r = 0; r < list.count(); ++r) out << list.value(r, field).toString();
  return out;
}
}  // namespace

// The opening list reads two pages: the first comes with openAll, the second with fetchMore, and
// together they make 1000 of the 1203 cards. Row numbers start at 0, so row 999 is the thousandth
// card.
TEST_F(PickerSearchTest, ListsReadAPageAtATimeInStoredOrderUpToTheirLimit) {
  db::transaction([&] {
    for (int i = 1; i <= 1203; ++i) addProduct(QString("Ürün %1").arg(i), QString::number(i), 1, 2);
  });
  PickerProductList list;
  ASSERT_TRUE(list.openAll());
  EXPECT_EQ(list.count(), PickerList::kPage);
  EXPECT_EQ(list.current(), 0);
  EXPECT_TRUE(list.canFetchMore());
  EXPECT_EQ(list.fetchMore(), PickerList::kPage);
  EXPECT_EQ(list.fetchMore(), 0) << "the opening list stops at 1000";
  EXPECT_FALSE(list.canFetchMore());
  EXPECT_EQ(list.value(999, "ürünisim").toString(), "Ürün 1000");

  // The empty name search has no limit; a card added while the list is open shows in its place.
  ASSERT_TRUE(list.searchName(""));
  // The card is added after the first page was read and before the rest. It has the highest key,
  // so it comes last and makes 1204 rows.
  addProduct("Yeni", "x", 1, 2);
  const QStringList names = column(list, "ürünisim");
  EXPECT_EQ(names.size(), 1204);
  EXPECT_EQ(names.last(), "Yeni");
  EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 1204) << "no card twice across pages";
}

TEST_F(PickerSearchTest, AListSortedOnAColumnBeforeItsKeyReadsEveryRowOnceAcrossPages) {
  // Many ties and empty values, so that pages end inside a run of equal values and of Nulls.
  db::transaction([&] {
    // Of the 60 rows, 15 have a Null price, and the values 0, 1 and 2 have 15 rows each. With
    // pages of 7, the third page begins inside the first group of 15 and ends in the second, so
    // paging has to continue from the price and the key together.
    for (int i = 0; i < 60; ++i)
      db::insert("stokkart", {{"ürünisim", QString("Ürün %1").arg(i)},
                              {"alışfiyat", i % 4 == 0 ? QVariant() : QVariant(double(i % 3))}});
  });
  for (const bool descending : {false, true}) {
    SCOPED_TRACE(descending ? "descending" : "ascending");
    PickerList list;
    PickerQuery q;
    q.select = "SELECT stokkodu, alışfiyat FROM stokkart";
    q.where = "ürünisim IS NOT NULL";
    q.key = "stokkodu";
    q.order = "alışfiyat";
    q.descending = descending;
    q.page = 7;
    ASSERT_TRUE(list.open(q));
    EXPECT_EQ(list.count(), 7);
    QStringList expected;
    // QString::arg fills both %1 places, so the price and the key run in the same direction, as
    // they must in the paged list.
    QSqlQuery all = db::exec(QString("SELECT stokkodu FROM stokkart ORDER BY alışfiyat%1, stokkodu%1")
                                 .arg(descending ? " DESC" : ""));
    while (all.next()) expected << all.value(0).toString();
    EXPECT_EQ(column(list, "stokkodu"), expected);
  }
}

TEST_F(PickerSearchTest, ARefusedStatementLeavesTheListAsItWas) {
  addProduct("Elma", "1", 1, 2);
  addProduct("Armut", "2", 1, 2);
  PickerProductList list;
  ASSERT_TRUE(list.searchName("ar"));
  list.setCurrent(0);
  // The table does not exist, so the statement fails. The rows, the current card and the search
  // from before must survive, which the next two checks read back.
  EXPECT_FALSE(list.open({"SELECT * FROM yok", {}, {}, "id"}));
  EXPECT_EQ(column(list, "ürünisim"), QStringList{"Armut"});
  EXPECT_EQ(list.text("barkod"), "2");
  // ...and a refresh re-runs the search it still holds.
  addProduct("Arı balı", "3", 1, 2);
  // The new card begins with "Ar", so it can appear only if the refresh repeated the search for
  // "ar" and did not just keep the old rows.
  ASSERT_TRUE(list.refresh());
  EXPECT_EQ(column(list, "ürünisim"), (QStringList{"Armut", "Arı balı"}));
}

// The three cards have only a barcode, only a name, and neither. The last has a price, which is
// not enough to make it a choice.
TEST_F(PickerSearchTest, ProductChecksTheCurrentCardsBarcodeOrName) {
  db::insert("stokkart", {{"barkod", "9"}});
  db::insert("stokkart", {{"ürünisim", "Simit"}});
  db::insert("stokkart", {{"satışfiyat", 1.0}});
  PickerProductList list;
  list.openAll();
  const QList<bool> expected{true, true, false};
  for (int r = 0; r < 3; ++r) {
    list.setCurrent(r);
    EXPECT_EQ(list.hasChoice(), expected[r]) << r;
  }
  // A search without a match leaves no current row, and hasChoice must then answer false as well.
  list.searchBarcode("nope");
  EXPECT_FALSE(list.hasCurrent());
  EXPECT_FALSE(list.hasChoice());
}

// Both boxes must match: "KA" with "m" drops "Kadir Ak" for the surname and "Meşe Ltd." for its
// Null first name. An empty box sets no condition on its field, so "Meşe Ltd." appears once the
// first box is empty.
TEST_F(PickerSearchTest, CustomerSearchMatchesBothPrefixesAndAnEmptyBoxMatchesEveryone) {
  for (const auto& [a, s] : std::initializer_list<std::pair<QVariant, QVariant>>{
           {"Kadir", "Mutlu"}, {"kamil", "Mısır"}, {"Kadir", "Ak"}, {QVariant(), "Meşe Ltd."},
           {"Ali", QVariant()}})
    db::insert("musteri", {{"adı", a}, {"soyadı", s}});
  PickerCustomerList list;
  ASSERT_TRUE(list.search("KA", "m"));
  EXPECT_EQ(column(list, "soyadı"), (QStringList{"Mutlu", "Mısır"}));
  ASSERT_TRUE(list.search("", "m"));
  EXPECT_EQ(column(list, "soyadı"), (QStringList{"Mutlu", "Mısır", "Meşe Ltd."}));
  ASSERT_TRUE(list.search("", ""));
  EXPECT_EQ(list.count(), 5) << "parties with a Null name are listed too";
  EXPECT_EQ(list.currentNumber(), list.value(0, "müşterino").toLongLong());
}

// Dotted and dotless i are separate letters: "i" finds İzmir and istanbul, "I" finds Iğdır and
// ılıca. A folding without the Turkish rules would mix the two pairs.
TEST_F(PickerSearchTest, RegionSearchIsByTheStartOfTheName) {
  for (const char* n : {"İzmir", "istanbul", "Iğdır", "ılıca"}) db::insert("caribölge", {{"bölgeadı", n}});
  PickerRegionList list;
  ASSERT_TRUE(list.search("i"));
  EXPECT_EQ(column(list, "bölgeadı"), (QStringList{"İzmir", "istanbul"}));
  ASSERT_TRUE(list.search("I"));
  EXPECT_EQ(column(list, "bölgeadı"), (QStringList{"Iğdır", "ılıca"}));
  // After a search the first row found becomes the current one, without a call to setCurrent.
  EXPECT_EQ(list.currentName(), "Iğdır");
  ASSERT_TRUE(list.search(""));
  EXPECT_EQ(list.count(), 4);
}

// The name is checked before any window is looked up: Form9 is a customer receiver without a
// window and gives NotOpen, while Form3 has no window either but gives UnknownName. Each kind of
// answer has its own list of names, so Form4 takes customers and regions but no products.
TEST_F(PickerSearchTest, RoutingTellsWhereAnAnswerWent) {
  using picker::Outcome;
  QSqlRecord party = db::row("SELECT * FROM musteri WHERE müşterino = ?", {addCustomer("A", "B")});
  auto* open = new Receiver("Form4");
  EXPECT_EQ(picker::deliverCustomer("Form4", party), Outcome::Delivered);
  EXPECT_EQ(open->text("Label5"), party.value("müşterino").toString());
  EXPECT_EQ(picker::deliverCustomer("Form9", party), Outcome::NotOpen);
  EXPECT_EQ(picker::deliverCustomer("Form3", party), Outcome::UnknownName);
  EXPECT_EQ(picker::deliverCustomer("", party), Outcome::UnknownName);
  EXPECT_EQ(picker::deliverRegion("Form4", "Merkez"), Outcome::Delivered);
  EXPECT_EQ(open->text("Label71"), "Merkez");
  EXPECT_EQ(picker::deliverProduct("Form4", 1), Outcome::UnknownName);
  // A window of a receiver's name that takes no such answer counts as not open.
  auto* plain = new QWidget;
  // A plain QWidget does not implement RegionTarget, so it cannot take the answer although it is
  // found under a valid region receiver's name.
  plain->setObjectName("Form28");
  windows::track(plain);
  EXPECT_EQ(picker::deliverRegion("Form28", "Merkez"), Outcome::NotOpen);
  delete plain;
  // For a name that is no receiver the lookups return an empty map and an empty string.
  EXPECT_TRUE(picker::customerControls("Form3", party).isEmpty());
  EXPECT_EQ(picker::regionControl("Form3"), "");
}

TEST_F(PickerSearchTest, CardIsCopiedIntoALineFieldByField) {
  const qint64 code = addProduct("Peynir", "869", 80, 100, 8);
  const QSqlRecord card = db::row("SELECT * FROM stokkart WHERE stokkodu = ?", {code});
  // The line starts with another product's code, name and purchase price, so a field that was not
  // copied would still show its old value, such as 1 where 80 is expected.
  db::insert("satış", {{"satışkodu", 7}, {"stokkodu", 1}, {"ürünisim", "Eski"}, {"miktar", 3.0},
                       {"iskonto1", 10.0}, {"alışfiyat", 1.0}});
  RecordSet line("satış");
  line.open("SELECT * FROM satış WHERE satışkodu = ?", {7});
  picker::copyCardIntoLine(line, card);
  // The copy changes the record set, and update() writes it to the table. The checks read the row
  // back from the database, so they cover both steps.
  line.update();
  const QSqlRecord r = db::row("SELECT * FROM satış");
  EXPECT_EQ(r.value("stokkodu").toLongLong(), code);
  EXPECT_EQ(r.value("ürünisim").toString(), "Peynir");
  EXPECT_EQ(r.value("barkod").toString(), "869");
  EXPECT_EQ(r.value("birim").toString(), "Adet");
  EXPECT_EQ(r.value("kdv").toInt(), 8);
  EXPECT_DOUBLE_EQ(r.value("alışfiyat").toDouble(), 80);
  EXPECT_DOUBLE_EQ(r.value("satışfiyat").toDouble(), 100);
  EXPECT_DOUBLE_EQ(r.value("miktar").toDouble(), 3) << "quantity and discounts stay";
  EXPECT_DOUBLE_EQ(r.value("iskonto1").toDouble(), 10);
}
