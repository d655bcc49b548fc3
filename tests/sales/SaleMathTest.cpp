/*
 * Checks the arithmetic behind a sale with plain function calls, without a window or a database.
 * Line amounts come first, then the sign under which a quantity is stored, the comparison of a
 * discount with the profit, the payable total and the amount written out in Turkish words. Rules
 * that differ between kinds of sale are read from a Policy, so the tests for returns copy the cash
 * sale's policy and change the one field under test. Most cases sit in tables whose failing row is
 * named in the output.
 */
#include <gtest/gtest.h>

#include "platform/Format.h"
#include "documents/LineMath.h"
#include "sales/SalePolicies.h"

using namespace doc;
using namespace sale;

namespace {
// Compares amounts as displayed text, with a decimal comma and two places, so the unrounded
// doubles of lineAmounts need no tolerance here.
QString shown(double v) { return fmt("#0.00", v); }
}  // namespace

TEST(LineAmounts, CashAndInvoiceComputationsAsShown) {
  struct Case {
    const char* what;
    double q, p, r, d1, d2;
    const char *net, *vat, *gross;
  };
  // The second percentage applies to what the first one left: 100 less 10 % is 90, less 10 % again
  // is 81, not 80. VAT is then taken on that net, 18 % of 81 = 14,58, and gross is the two
  // together, 95,58.
  const Case cases[] = {
      {"cash 2 x 10 at 18", 2, 10, 18, 0, 0, "20,00", "3,60", "23,60"},
      {"invoice 1 x 100, 10 % and 10 % at 18", 1, 100, 18, 10, 10, "81,00", "14,58", "95,58"},
      {"no VAT", 3, 1.5, 0, 0, 0, "4,50", "0,00", "4,50"},
      {"half kuruş rounds away from zero", 1, 0.125, 0, 0, 0, "0,13", "0,00", "0,13"},
      {"pasted negative quantity", -2, 10, 18, 0, 0, "-20,00", "-3,60", "-23,60"},
      {"second discount on what the first left", 2, 50, 8, 50, 20, "40,00", "3,20", "43,20"},
  };
  for (const Case& c : cases) {
    const Amounts a = lineAmounts(c.q, c.p, c.r, c.d1, c.d2);
    EXPECT_EQ(shown(a.net), c.net) << c.what;
    EXPECT_EQ(shown(a.vat), c.vat) << c.what;
    EXPECT_EQ(shown(a.gross), c.gross) << c.what;
  }
}

TEST(LineAmounts, EachStoredAmountIsRoundedByItself) {
  // 3 x 0,335 at 18: net 1,005 -> 1,01; VAT 0,1809 -> 0,18; gross 1,1859 -> 1,19 (not 1,01 + 0,18).
  const Amounts r = rounded(lineAmounts(3, 0.335, 18));
  EXPECT_DOUBLE_EQ(r.net, 1.01);
  EXPECT_DOUBLE_EQ(r.vat, 0.18);
  EXPECT_DOUBLE_EQ(r.gross, 1.19);
}

// Negative means minus the magnitude, not a flipped sign: 2 and -2 both become -2.
TEST(StoredSign, FollowsThePolicy) {
  EXPECT_EQ(storedValue(StoredSign::Absolute, -2), 2);
  EXPECT_EQ(storedValue(StoredSign::AsTyped, -2), -2);
  EXPECT_EQ(storedValue(StoredSign::Negative, 2), -2);
  EXPECT_EQ(storedValue(StoredSign::Negative, -2), -2);
}

TEST(ProfitCheck, DiscountAboveTheVatRaisedMarginWarns) {
  // Quantity 2, price 10, cost 7, VAT 18: 2 x (10 - 7) = 6, raised by 18 % to 7,08.
  const std::vector<ProfitLine> line{{2, 10, 7, 18}};
  EXPECT_DOUBLE_EQ(profitOfLines(line), 7.08);
  struct Case {
    double discount;
    bool warns;
  };
  // The bound is strict: a discount equal to the profit, 7,08, passes, and 7,09 is the first tried
  // here to warn.
  for (const Case c : {Case{7, false}, Case{7.08, false}, Case{7.09, true}, Case{7.5, true},
                       Case{0, false}}) {
    EXPECT_EQ(discountExceedsProfit(cashSale(), c.discount, profitOfLines(line)), c.warns)
        << c.discount;
    EXPECT_EQ(discountExceedsProfit(salesInvoice(), c.discount, profitOfLines(line)), c.warns)
        << c.discount;
  }
  // Below cost every discount warns, 0 included.
  const std::vector<ProfitLine> loss{{1, 5, 6, 0}};
  // The loss line earns 5 - 6 = -1, and 0 is already more than that.
  EXPECT_TRUE(discountExceedsProfit(cashSale(), 0, profitOfLines(loss)));
}

TEST(ProfitCheck, ReturnsCompareWithTheNegatedProfit) {
  Policy ret = cashSale();
  // The sign turns the return's -7,08 back into 7,08 before the comparison. Without it even a
  // discount of 7 would warn.
  ret.profitSign = -1;
  const std::vector<ProfitLine> returned{{-2, 10, 7, 18}};  // profit -7,08
  EXPECT_FALSE(discountExceedsProfit(ret, 7, profitOfLines(returned)));
  EXPECT_TRUE(discountExceedsProfit(ret, 7.5, profitOfLines(returned)));
}

TEST(Payable, GrossLessDiscountAndItsMirror) {
  EXPECT_DOUBLE_EQ(payableTotal(cashSale(), 118, 18), 100);
  // A discount larger than the gross is not clamped at zero; the total goes negative.
  EXPECT_DOUBLE_EQ(payableTotal(cashSale(), 100, 150), -50);
  EXPECT_DOUBLE_EQ(payableTotal(cashSale(), -118, -18), 100);  // absolute values
  Policy ret = cashSale();
  ret.payable = PayableRule::DiscountLessGross;
  // The mirrored rule also works on magnitudes: 18 - 118 = -100.
  EXPECT_DOUBLE_EQ(payableTotal(ret, -118, 18), -100);
}

// A single thousand is plain "Bin", while "Bir" stays before Milyon, Milyar and Trilyon and inside
// larger thousands such as 21000. A group of three zeros adds no word, so 5000123 goes from Milyon
// straight to the hundreds. Zero and amounts outside the range give an empty text.
TEST(AmountInWords, WholeAmounts) {
  const std::pair<qint64, const char*> cases[] = {
      {0, ""},
      {7, "Yedi"},
      {12, "Onİki"},
      {21, "YirmiBir"},
      {100, "Yüz"},
      {110, "YüzOn"},
      {200, "İkiYüz"},
      {1000, "Bin"},
      {1001, "BinBir"},
      {1250, "BinİkiYüzElli"},
      {2000, "İkiBin"},
      {10000, "OnBin"},
      {21000, "YirmiBirBin"},
      {101000, "YüzBirBin"},
      {123456, "YüzYirmiÜçBinDörtYüzElliAltı"},
      {1000000, "BirMilyon"},
      {1001000, "BirMilyonBin"},
      {1234567, "BirMilyonİkiYüzOtuzDörtBinBeşYüzAltmışYedi"},
      {5000123, "BeşMilyonYüzYirmiÜç"},
      {1000000000, "BirMilyar"},
      {2000001000, "İkiMilyarBin"},
      {1000000000000, "BirTrilyon"},
      {999999999999999,
       "DokuzYüzDoksanDokuzTrilyonDokuzYüzDoksanDokuzMilyarDokuzYüzDoksanDokuzMilyonDokuzYüz"
       "DoksanDokuzBinDokuzYüzDoksanDokuz"},
      {1000000000000000, ""},  // beyond the largest amount
      {-5, ""},
  };
  for (const auto& [amount, words] : cases)
    EXPECT_EQ(YazıIle(amount), QString::fromUtf8(words)) << amount;
}

// The trailing blank belongs to the text. With no whole lira the words are empty but the blanks
// around them stay, hence two before YTL. The YKr part appears only when there are kuruş, and a
// minus sign is dropped.
TEST(AmountInWords, InvoiceLine) {
  const std::pair<double, const char*> cases[] = {
      {1250.50, "Yalnız BinİkiYüzElli YTL Elli YKr "},
      {118.00, "Yalnız YüzOnSekiz YTL "},
      {100.05, "Yalnız Yüz YTL Beş YKr "},
      {0.75, "Yalnız  YTL YetmişBeş YKr "},
      {0.00, "Yalnız  YTL "},
      {-50.00, "Yalnız Elli YTL "},
      {0.995, "Yalnız Bir YTL "},  // rounded to the kuruş first, never "0 lira 100 kuruş"
  };
  for (const auto& [payable, text] : cases)
    EXPECT_EQ(amountInWords(payable), QString::fromUtf8(text)) << payable;
}
