#include "Fixture.h"
#include "data/Password.h"
#include "data/RecordSet.h"
#include "data/Search.h"
#include "data/TableModel.h"

using SearchTest = DbTest;

namespace {
QStringList namesStartingWith(const QString& typed) {
  QStringList out;
  QSqlQuery q = db::exec("SELECT ürünisim FROM stokkart WHERE " +
                             search::prefixClause("ürünisim") + " ORDER BY stokkodu",
                         {search::prefixValue(typed)});
  while (q.next()) out << q.value(0).toString();
  return out;
}
}  // namespace

TEST_F(SearchTest, PrefixFoldsByTurkishRulesAndTakesTypedTextLiterally) {
  for (const QString n : {"ÇİKOLATA", "ilaç", "ışık", "Iğdır", "%50 İndirim", "O'Neil", "a_b", "axb"})
    addProduct(n, "", 1, 2);
  const QList<std::pair<QString, QStringList>> cases = {
      {"çi", {"ÇİKOLATA"}},
      {"ı", {"ışık", "Iğdır"}},
      {"i", {"ilaç"}},
      {"İ", {"ilaç"}},
      {"%", {"%50 İndirim"}},
      {"o'", {"O'Neil"}},
      {"a_", {"a_b"}},
      {"", {"ÇİKOLATA", "ilaç", "ışık", "Iğdır", "%50 İndirim", "O'Neil", "a_b", "axb"}},
  };
  for (const auto& [typed, expected] : cases)
    EXPECT_EQ(namesStartingWith(typed), expected) << typed.toStdString();
}

TEST_F(SearchTest, RecordSetAddsChangesAndDeletesThroughItsKey) {
  RecordSet rs("caribölge");
  rs.open("SELECT * FROM caribölge WHERE id = 0");
  EXPECT_TRUE(rs.eof());
  rs.addNew();
  rs.setValue("bölgeadı", "Merkez");
  rs.update();
  const QVariant first = rs.lastKey();
  rs.addNew();
  rs.setValue("bölgeadı", "Köy");
  rs.update();
  EXPECT_NE(rs.lastKey(), first);

  rs.open("SELECT * FROM caribölge ORDER BY id");
  ASSERT_EQ(rs.recordCount(), 2);
  rs.setValue("bölgeadı", "Çarşı");
  rs.update();
  EXPECT_EQ(db::scalar("SELECT bölgeadı FROM caribölge WHERE id = ?", {first}).toString(),
            QStringLiteral("Çarşı"));
  // A window's delete loop: delete, move next, until the end.
  rs.moveFirst();
  while (!rs.eof()) {
    rs.remove();
    rs.moveNext();
  }
  EXPECT_EQ(db::scalar("SELECT count(*) FROM caribölge").toInt(), 0);
}

TEST(PasswordTest, StoredAndPlainForms) {
  const QString stored = password::hash("gizli 1");
  EXPECT_TRUE(password::isStoredForm(stored));
  EXPECT_NE(stored, password::hash("gizli 1"));  // salted
  EXPECT_TRUE(password::matches(stored, "gizli 1"));
  EXPECT_FALSE(password::matches(stored, "gizli 1 "));
  EXPECT_FALSE(password::matches(stored, stored));
  EXPECT_TRUE(password::matches(QString("1234"), "1234"));
  EXPECT_FALSE(password::matches(QString("1234"), "1234 "));
  EXPECT_FALSE(password::matches(QVariant(), ""));
}

TEST(GridCellText, AStoredFractionShowsWithTheDecimalCommaWhateverItsColumn) {
  struct Case {
    const char* format;
    QVariant stored;
    const char* shown;
  };
  const Case cases[] = {
      {"", 0.38, "0,38"},          {"", 2.5, "2,5"},           {"", 3.0, "3"},
      {"", QVariant(7), "7"},      {"", "Çay 0.5 lt", "Çay 0.5 lt"},  // text stays as typed
      {"#0.00", 0.5, "0,50"},      {"dd.MM.yyyy", "2024-03-15", "15.03.2024"},
  };
  for (const Case& c : cases) {
    const Column col{QStringLiteral("f"), QStringLiteral("F"), QString::fromUtf8(c.format)};
    EXPECT_EQ(cellText(col, c.stored), QString::fromUtf8(c.shown)) << c.format << " " << c.shown;
  }
}
