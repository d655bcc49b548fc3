#pragma once
// Number formats and parsing in the program's own style: decimal comma,
// halves rounded away from zero, the rounding a shop expects on a receipt.
#include <QString>
#include <optional>

namespace fmtx {

// Rounds to `decimals` places, halves away from zero, as the decimal number
// shown (2,345 -> 2,35 even though the double is 2,34499...).
double roundHalfAway(double x, int decimals);
// Money: two decimals.
inline double money(double x) { return roundHalfAway(x, 2); }

// Formats `x` by a pattern such as "#0.00", "0.00", "0.00##", "#0.00 YTL",
// "0.00## YTL", "% 0#", "% #0", "% 0.00". Text before and after the digit
// placeholders is copied literally; the decimal separator is a comma.
QString fmt(const QString& pattern, double x);

// Parses an amount typed with a decimal comma: "5," = 5, ",5" = 0,5, "-3,25" = -3,25.
// "", ",", "1,2,3", letters: nothing. A point is accepted as the separator too.
std::optional<double> parseAmount(const QString& text);

// Whole number typed in a digits-only box; nothing for "" or junk.
std::optional<long long> parseWhole(const QString& text);

}  // namespace fmtx

using fmtx::fmt;
using fmtx::parseAmount;
