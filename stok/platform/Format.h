#pragma once
// Number formats and parsing in the program's own style: decimal comma,
// halves rounded away from zero, the rounding a shop expects on a receipt.
#include <QString>
#include <QVariant>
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
// The number as the regional form writes it, neither rounded nor padded: 45, 12,5, -3, 1,2345.
QString plain(double x);
// A field shown without a format of its own, as the rest of the program writes its kind: a
// number with the decimal comma (plain), a date (stored as ISO text) as 15.03.2024, any other
// text as it stands; Null as nothing.
QString asStored(const QVariant& v);

// The one reader of a typed number, as Turkish writes it: the decimal comma, and the point only
// between groups of three digits of the whole part. "5," = 5, ",5" = 0,5, "-3,25" = -3,25,
// "1.500" = 1500, "1.000,00" = 1000, "12.345.678" = 12345678. "", ",", "1,2,3", letters, an
// exponent, and any other point ("2.5", "1.50", ".5") read as nothing: a point is never a
// decimal separator.
std::optional<double> parseAmount(const QString& text);

// Whole number typed in a digits-only box; nothing for "" or junk.
std::optional<long long> parseWhole(const QString& text);

// What a number box holds, and so which numbers it takes. Every box that takes a number reads
// it through readNumber, so that nothing but a finite number in range is ever stored.
enum class NumberKind {
  Amount,    // money: payments, paper amounts, discounts as amounts, carry-overs; kuruş
  Price,     // unit prices: money, to four decimals as the price lists show them
  Quantity,  // quantities and units per package
  Percent,   // VAT rates: whole, 0 to 100
  Discount,  // a line discount in percent: 0 to 100, so that a line never turns its sign
  Counter,   // counters and invoice numbers: whole, from 1
};

struct NumberRule {
  double max = 0;       // largest absolute value
  int decimals = 0;     // digits after the comma the box keeps
  bool zero = true;     // whether 0 is a value of the box
};
NumberRule numberRule(NumberKind kind);

inline constexpr double kMaxAmount = 999999999.99;
inline constexpr double kMaxQuantity = 9999999;
inline constexpr double kMaxCounter = 999999999;

// A box's or a cell's text read by its rule (through parseAmount, so "1.500" is 1500 and "2.5"
// nothing): a finite number, rounded to the box's decimals, within the box's range. Nothing for empty or malformed text, a sign, a number that is too large, or 0
// (also a number too small for the box's decimals) where the box has no 0. Where the box has
// a 0, such a small number reads as 0 so that the box's own zero check meets it.
std::optional<double> readNumber(NumberKind kind, const QString& text);
// A counter box's text: a whole number from 1 to 999.999.999, or nothing.
std::optional<long long> readCounter(const QString& text);
// Whether a worked-out figure (a line, a total, an instalment, a balance) may be stored.
bool amountInRange(double x);
// Whether every character of `text` may stand in a box of this kind: the digits 0-9, the point
// (digit grouping, which readNumber judges; the box's key filter drops the point key itself), and
// the comma where the box keeps decimals. Signs, letters, spaces, emoji, zero-width and control
// characters may not.
bool numberCharsOnly(NumberKind kind, const QString& text);

}  // namespace fmtx

using fmtx::fmt;
using fmtx::parseAmount;
