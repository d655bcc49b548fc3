/*
 * Runs the card queries against the test database and compares their rows and messages with
 * worked-out results. Searches go through found(), which executes the statement that card::search
 * builds, while the duplicate, delete and count checks call their card functions directly. Each
 * test first adds its own cards, and the expected codes rely on numbering that starts at 1 in a
 * fresh table.
 */
#include "CardTestSupport.h"
#include "Fixture.h"
#include "catalogue/CardStore.h"
#include "data/RecordSet.h"

using CardStoreTest = DbTest;
using card::SearchField;

namespace {
// card::search only builds the SQL and its parameters, so a RecordSet runs them here. The rows
// keep their order, which lets a test check sorting as well as matching.
QStringList found(SearchField field, const QString& typed, const QString& column) {
  const auto st = card::search(field, typed);
  RecordSet rs;
  rs.open(st.sql, st.params);
  QStringList out;
  for (int i = 0; i < rs.recordCount(); ++i) out << rs.value(i, column).toString();
  return out;
}
}  // namespace

TEST_F(CardStoreTest, CodeSearchListsCodesBeginningWithTheTextInCodeOrder) {
  for (int i = 1; i <= 120; ++i) addProduct(QString("Ürün %1").arg(i), "", 1, 2);
  const QStringList ones = found(SearchField::Code, "1", "stokkodu");
  ASSERT_GE(ones.size(), 4);
  EXPECT_EQ(ones.mid(0, 4), (QStringList{"1", "10", "11", "12"}));
  // Codes sort as numbers: index 0 holds 1, indexes 1 to 10 hold 10 to 19, so 100 comes at index
  // 11. Sorted as text, 100 would follow 10 directly.
  EXPECT_EQ(ones.mid(11, 2), (QStringList{"100", "101"}));
  EXPECT_EQ(ones.size(), 1 + 10 + 21);  // 1, 10-19, 100-120
  EXPECT_EQ(found(SearchField::Code, "11", "stokkodu"),
            (QStringList{"11", "110", "111", "112", "113", "114", "115", "116", "117", "118", "119"}));
}

TEST_F(CardStoreTest, NameAndBarcodeSearchesFoldTurkishCaseAndTakeTextLiterally) {
  addProduct("ŞEKER", "869001", 1, 2);
  addProduct("Sebze", "869002", 1, 2);
  addProduct("şeftali", "770001", 1, 2);
  addProduct("İÇKİ", "%50", 1, 2);
  addProduct("ılık süt", "O'1", 1, 2);
  db::insert("stokkart", {{"barkod", "999"}});  // a card without a name
  // Sebze stays out because ş and s are different letters, while Ş and ş count as the same one.
  EXPECT_EQ(found(SearchField::Name, "şe", "ürünisim"), (QStringList{"ŞEKER", "şeftali"}));
  EXPECT_EQ(found(SearchField::Name, "iç", "ürünisim"), QStringList{"İÇKİ"});
  EXPECT_EQ(found(SearchField::Name, "I", "ürünisim"), QStringList{"ılık süt"});
  EXPECT_EQ(found(SearchField::Barcode, "869", "barkod"), (QStringList{"869001", "869002"}));
  // Taken as a LIKE wildcard, the percent sign would match every barcode instead of the one that
  // begins with it.
  EXPECT_EQ(found(SearchField::Barcode, "%", "barkod"), QStringList{"%50"});
  EXPECT_EQ(found(SearchField::Barcode, "O'", "barkod"), QStringList{"O'1"});
  // An empty box lists every card, the one without a name included.
  EXPECT_EQ(found(SearchField::Name, "", "barkod").size(), 6);
}

TEST_F(CardStoreTest, DuplicateLookupsMatchExactly) {
  addProduct("Çay", "8690", 1, 2);
  EXPECT_TRUE(card::barcodeExists("8690"));
  EXPECT_FALSE(card::barcodeExists("869"));
  EXPECT_TRUE(card::nameExists("Çay"));
  EXPECT_FALSE(card::nameExists("Çay 1kg"));
  // Spliced unescaped into a quoted SQL string, this text would turn the condition true for the
  // existing card, so a false result shows it is compared as plain text.
  EXPECT_FALSE(card::nameExists("x' OR '1'='1"));
}

TEST_F(CardStoreTest, DeleteIsRefusedWhileTheProductHasLiveStock) {
  const qint64 five = addProduct("Beş", "1", 1, 2);
  const qint64 netted = addProduct("Sıfır", "2", 1, 2);
  const qint64 never = addProduct("Hiç", "3", 1, 2);
  const qint64 minus = addProduct("Eksi", "4", 1, 2);
  cardtest::moveStock(five, 8, 3);
  // In equals out, so live stock is 0 although movements exist. Deletion depends on the net
  // figure, not on whether there was movement.
  cardtest::moveStock(netted, 4, 4);
  cardtest::moveStock(minus, 0, 2.5);
  EXPECT_EQ(card::deleteRefusal(five),
            QString("Bu üründen stoğa giriş ve çıkış yapılmış bu nedenle silme onaylanmadı! "
                    "Canlı stok = 5"));
  // The refused check leaves the code of the product in the stokkod table.
  EXPECT_EQ(db::scalar("SELECT stokkodu FROM stokkod").toLongLong(), five);
  EXPECT_EQ(card::deleteRefusal(netted), std::nullopt);
  EXPECT_EQ(card::deleteRefusal(never), std::nullopt);
  // Stock below zero also blocks deletion: 0 - 2.5 gives -2.5, shown with a decimal comma.
  EXPECT_TRUE(card::deleteRefusal(minus)->endsWith("Canlı stok = -2,5"));
}

TEST_F(CardStoreTest, CardCountCountsEveryCard) {
  EXPECT_EQ(card::cardCount(), 0);
  addProduct("a", "", 1, 2);
  addProduct("b", "", 1, 2);
  EXPECT_EQ(card::cardCount(), 2);
}
