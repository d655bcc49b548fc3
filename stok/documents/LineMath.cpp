/*
 * Works out a line's amounts, sums the profit a discount is weighed against, derives the payable
 * total and the summary figures under the policy's sign rules, and spells amounts in Turkish
 * words. The functions share no changing state, so they can be called in any order. Line amounts
 * leave unrounded, while profit, payable and summary values pass through fmtx::money first.
 */
#include "LineMath.h"

#include <cmath>

#include "platform/Format.h"

namespace doc {

Amounts lineAmounts(double quantity, double price, double vatRate, double discount1,
                    double discount2) {
  // The discounts compound: 2 x 100 with discounts 10 and 5 goes 200, 180, 171, not 170; at 20%
  // VAT that adds 34.2.
  double net = quantity * price;
  net -= discount1 / 100 * net;
  net -= discount2 / 100 * net;
  const double vat = vatRate / 100 * net;
  return {net, vat, net + vat};
}

// Stored net and VAT need not add up to the stored gross: 1.114 + 0.1114 = 1.2254 is stored as
// 1.11, 0.11 and 1.23.
Amounts rounded(const Amounts& a) {
  return {fmtx::money(a.net), fmtx::money(a.vat), fmtx::money(a.gross)};
}

// Taking the size first makes the typed sign irrelevant: under Negative both 3 and -3 become -3.
double storedValue(StoredSign sign, double typed) {
  switch (sign) {
    case StoredSign::Absolute: return std::fabs(typed);
    case StoredSign::Negative: return -std::fabs(typed);
    case StoredSign::AsTyped: break;
  }
  return typed;
}

double profitOfLines(const std::vector<ProfitLine>& lines) {
  double sum = 0;
  for (const ProfitLine& l : lines)
    sum += (1 + 0.01 * l.vatRate) * (l.salePrice - l.cost) * l.quantity;
  // Compared with a discount typed in kuruş: 7,08 must not exceed a profit of 7,0799999...
  return fmtx::money(sum);
}

// One unknown line voids the whole sum instead of counting as zero; an empty list gives 0, not
// none.
std::optional<double> profitOfLines(const std::vector<std::optional<ProfitLine>>& lines) {
  std::vector<ProfitLine> known;
  known.reserve(lines.size());
  for (const auto& l : lines) {
    if (!l) return std::nullopt;
    known.push_back(*l);
  }
  return profitOfLines(known);
}

// The comparison is strict, so a discount equal to the profit passes. When the signed profit is
// below zero, even a discount of 0 exceeds it.
bool discountExceedsProfit(const Policy& p, double discount, double profitSum) {
  return std::fabs(discount) > p.profitSign * profitSum;
}

double payableTotal(const Policy& p, double gross, double discount) {
  const double g = std::fabs(gross), d = std::fabs(discount);
  switch (p.payable) {
    case PayableRule::GrossLessDiscount: return fmtx::money(g - d);
    case PayableRule::DiscountLessGross: return fmtx::money(d - g);
    case PayableRule::SignedGrossLessDiscount: break;
  }
  return fmtx::money(gross - d);
}

double summaryValue(SummarySign sign, double v) {
  switch (sign) {
    case SummarySign::Absolute: return fmtx::money(std::fabs(v));
    case SummarySign::Negative: return fmtx::money(-std::fabs(v));
    case SummarySign::AsShown: break;
  }
  return fmtx::money(v);
}

namespace {
const char16_t* const kOnes[] = {u"",      u"Bir",  u"İki",   u"Üç",    u"Dört",
                                 u"Beş",   u"Altı", u"Yedi",  u"Sekiz", u"Dokuz"};
const char16_t* const kTens[] = {u"",      u"On",     u"Yirmi",  u"Otuz",   u"Kırk",
                                 u"Elli",  u"Altmış", u"Yetmiş", u"Seksen", u"Doksan"};
// Scale words by the group's place counted from the right.
const char16_t* const kScales[] = {u"", u"Bin", u"Milyon", u"Milyar", u"Trilyon"};
// Fifteen digits make five groups, one for each entry of kScales; a higher limit would index past
// that array.
constexpr qint64 kLargest = 999'999'999'999'999;
QString word(const char16_t* w) { return QString::fromUtf16(w); }
}  // namespace

QString YazıIle(qint64 amount) {
  if (amount <= 0 || amount > kLargest) return {};
  QString digits = QString::number(amount);
  while (digits.size() % 3) digits.prepend('0');
  const int groups = static_cast<int>(digits.size() / 3);
  QString out;
  // 1250 is padded to 001250: the first group gives "Bin", the second "İkiYüzElli".
  for (int g = 0; g < groups; ++g) {
    const int h = digits[3 * g].digitValue(), t = digits[3 * g + 1].digitValue(),
              u = digits[3 * g + 2].digitValue();
    if (h == 0 && t == 0 && u == 0) continue;  // "BirMilyon", not "BirMilyonBin"
    const int place = groups - 1 - g;
    // One hundred is plain "Yüz", so a 1 is sent to the empty word at index 0.
    if (h > 0) out += word(kOnes[h == 1 ? 0 : h]) + word(u"Yüz");
    out += word(kTens[t]);
    // "Bin", never "BirBin"; a 1 anywhere else keeps "Bir".
    if (!(u == 1 && h == 0 && t == 0 && place == 1)) out += word(kOnes[u]);
    out += word(kScales[place]);
  }
  return out;
}

QString amountInWords(double payable) {
  // Splitting whole kuruş keeps binary fractions out of the division: 1250.50 becomes 125050, then
  // 1250 and 50.
  const qint64 cents = std::llround(fmtx::money(std::fabs(payable)) * 100);
  const qint64 lira = cents / 100, kurus = cents % 100;
  QString s = QStringLiteral("Yalnız ") + YazıIle(lira) + QStringLiteral(" YTL ");
  if (kurus != 0) s += YazıIle(kurus) + QStringLiteral(" YKr ");
  return s;
}

}  // namespace doc
