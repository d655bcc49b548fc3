/*
 * Checks the card rules as plain functions on text and numbers, without a window or a database. An
 * Entry carries the boxes as typed; it is first tested for the message of its first failing check,
 * and its text is then turned into the column values to store. The conversions that both steps
 * rest on, for VAT, profit and stock figures, have tests of their own. Prices are text with a
 * decimal comma until they are converted.
 */
#include <gtest/gtest.h>

#include "catalogue/CardRules.h"

using card::Entry;

namespace {
// A card that passes every check; each case spoils it in one or more places.
Entry good() {
  // Filled by position, so reordering the fields of Entry would put these values in the wrong
  // boxes. The two empty ones are the units per package and the second unit, which a card may
  // lack.
  return {"8690001", "ŞEKER", "", "Adet", "", "Kdv Dahil", "8", "10"};
}
}  // namespace

// Cases that spoil several fields pin the order of the checks: barcode or name, unit, VAT,
// purchase price, sale price. A purchase price that cannot be read, such as "1,2,3", gets the zero
// message, while the same text as a sale price gets the wrong-entry message.
TEST(CardRules, SaveChecksFireInTheirOrderWithTheirTexts) {
  struct Case {
    const char* what;
    std::function<void(Entry&)> spoil;
    // No value means that the card passes every check.
    std::optional<QString> expected;
  };
  const QString both = "Barkod Alanı ve Ürün ismi ikisinden birisini girmelisiniz!";
  const QString unit = "Ürün Birimini girmediniz!";
  const QString vat = "Kdv Oranını girmediniz!";
  const QString buy = "Alış Fiyatını Girmediniz!";
  const QString zero = "Alış Fiyatı sıfır olamaz!";
  const QString sell = "Satış Fiyatını Girmediniz!";
  const QString greater = "Alış Fiyatı, Satış Fiyatından büyük Olamaz!";
  const std::vector<Case> cases = {
      {"good card", [](Entry&) {}, std::nullopt},
      {"barcode only", [](Entry& e) { e.urunisim = ""; }, std::nullopt},
      {"name only", [](Entry& e) { e.barkod = ""; }, std::nullopt},
      {"neither barcode nor name", [](Entry& e) { e.barkod = e.urunisim = ""; }, both},
      {"blanks are no name", [](Entry& e) { e.barkod = " "; e.urunisim = "  "; }, both},
      {"everything empty stops at the first", [](Entry& e) { e = Entry{}; }, both},
      {"no unit", [](Entry& e) { e.birim = ""; }, unit},
      {"no unit and no VAT: unit first", [](Entry& e) { e.birim = e.kdv = ""; }, unit},
      {"no VAT", [](Entry& e) { e.kdv = ""; }, vat},
      {"no VAT and no prices: VAT first", [](Entry& e) { e.kdv = e.alisfiyat = e.satisfiyat = ""; }, vat},
      {"no purchase price", [](Entry& e) { e.alisfiyat = ""; }, buy},
      {"purchase 0", [](Entry& e) { e.alisfiyat = "0"; }, zero},
      {"purchase 0,00", [](Entry& e) { e.alisfiyat = "0,00"; }, zero},
      {"purchase a lone comma", [](Entry& e) { e.alisfiyat = ","; }, zero},
      {"purchase two commas", [](Entry& e) { e.alisfiyat = "1,2,3"; }, zero},
      {"purchase 0 and no sale price: purchase first", [](Entry& e) { e.alisfiyat = "0"; e.satisfiyat = ""; }, zero},
      {"no sale price", [](Entry& e) { e.satisfiyat = ""; }, sell},
      {"purchase above sale", [](Entry& e) { e.alisfiyat = "10,90"; e.satisfiyat = "10,50"; }, greater},
      {"equal prices pass", [](Entry& e) { e.alisfiyat = e.satisfiyat = "10,50"; }, std::nullopt},
      // Text that got past the key filters (pasted) is refused, never written.
      {"sale price two commas", [](Entry& e) { e.satisfiyat = "1,2,3"; }, QString("Hatalı Satış Fiyatı Girişi")},
      {"VAT not a number", [](Entry& e) { e.kdv = "yüzde"; }, QString("Hatalı Kdv Oranı Girişi")},
      {"VAT too large to store", [](Entry& e) { e.kdv = "99999999999999"; }, QString("Hatalı Kdv Oranı Girişi")},
      {"VAT above 100", [](Entry& e) { e.kdv = "500"; }, QString("Hatalı Kdv Oranı Girişi")},
      {"VAT not whole", [](Entry& e) { e.kdv = "18,5"; }, QString("Hatalı Kdv Oranı Girişi")},
      {"units per package not a number", [](Entry& e) { e.katsayi = "on"; },
       QString("Birimler alanına sayı girmelisiniz! Örnek: 10 Adet 1 Koli")},
      {"units per package 12", [](Entry& e) { e.katsayi = "12"; }, std::nullopt},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so the damage done by one does not reach the next.
    Entry e = good();
    c.spoil(e);
    EXPECT_EQ(card::firstFailure(e), c.expected) << c.what;
  }
}

// The margin is a percentage of the purchase price, not of the sale price: bought at 4 and sold at
// 5 gives 1 / 4 * 100 = 25. It is not rounded, so 3 and 10 give 700 / 3.
TEST(CardRules, ProfitAndMarginFromThePrices) {
  const struct {
    double alis, satis, kar, karoran;
  } cases[] = {{8, 10, 2, 25}, {10.5, 10.5, 0, 0}, {4, 5, 1, 25}, {3, 10, 7, 700.0 / 3}};
  for (const auto& c : cases) {
    const card::Profit p = card::profit(c.alis, c.satis);
    EXPECT_DOUBLE_EQ(p.kar, c.kar) << c.alis << " " << c.satis;
    EXPECT_DOUBLE_EQ(p.karoran, c.karoran) << c.alis << " " << c.satis;
  }
}

// Whole rates from 0 to 100 are accepted, both ends included, and a leading zero is dropped. An
// empty box gives no value, which differs from the rate 0 that "Kdv Dahil" stands for.
TEST(CardRules, VatBoxTextAndStoredRate) {
  EXPECT_EQ(card::kdvFromText("Kdv Dahil"), 0);
  EXPECT_EQ(card::kdvFromText("08"), 8);
  EXPECT_EQ(card::kdvFromText("18"), 18);
  EXPECT_EQ(card::kdvFromText("1"), 1);
  EXPECT_EQ(card::kdvFromText(""), std::nullopt);
  EXPECT_EQ(card::kdvFromText("8,5"), std::nullopt);
  EXPECT_EQ(card::kdvFromText("100"), 100);
  EXPECT_EQ(card::kdvFromText("101"), std::nullopt);
  EXPECT_EQ(card::kdvFromText("500"), std::nullopt);

  EXPECT_EQ(card::kdvText(0), "Kdv Dahil");
  // A card with no stored rate shows the same text as one with rate 0.
  EXPECT_EQ(card::kdvText(QVariant()), "Kdv Dahil");
  EXPECT_EQ(card::kdvText(8), "8");
  EXPECT_EQ(card::kdvText(18), "18");
}

// The numeric columns get numbers, not the typed text: "8,00" becomes 8, and profit and margin are
// worked out here from the two prices.
TEST(CardRules, FieldsWrittenForACard) {
  Entry e = good();
  e.kdv = "08";
  e.barkod = "";
  e.katsayi = "12";
  e.birim2 = "Koli";
  e.alisfiyat = "8,00";
  e.satisfiyat = "10";
  const QVariantMap f = card::fields(e);
  EXPECT_TRUE(f["barkod"].isNull());  // an empty barcode is no barcode
  EXPECT_EQ(f["ürünisim"].toString(), "ŞEKER");
  EXPECT_EQ(f["kdv"].toInt(), 8);
  EXPECT_DOUBLE_EQ(f["katsayı"].toDouble(), 12);
  EXPECT_EQ(f["birim2"].toString(), "Koli");
  EXPECT_DOUBLE_EQ(f["alışfiyat"].toDouble(), 8);
  EXPECT_DOUBLE_EQ(f["satışfiyat"].toDouble(), 10);
  EXPECT_DOUBLE_EQ(f["kar"].toDouble(), 2);
  EXPECT_DOUBLE_EQ(f["karoran"].toDouble(), 25);
  e.katsayi = "";
  // Empty units are stored as null, not as 0.
  EXPECT_TRUE(card::fields(e)["katsayı"].isNull());
}

TEST(CardRules, LiveStockAsTheRefusalShowsIt) {
  EXPECT_EQ(card::stockText(5), "5");
  EXPECT_EQ(card::stockText(2.5), "2,5");
  EXPECT_EQ(card::stockText(-3), "-3");
  // A sum of fractions that nets out is no stock at all.
  EXPECT_TRUE(card::noStock(0.1 + 0.2 - 0.3));
  EXPECT_TRUE(card::noStock(0));
  // The tolerance has to stay below this: a thousandth of a unit still counts as stock.
  EXPECT_FALSE(card::noStock(0.001));
}
