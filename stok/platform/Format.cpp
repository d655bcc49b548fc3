/*
 * Converts numbers to text and typed text back to numbers, with the comma as decimal separator.
 * Typed text goes from readNumber through parseAmount and wholeDigits to a double, which is then
 * rounded and held against the limits numberRule gives for its kind. On the way out, fmt rounds
 * and lays a number out by a pattern, while plain and asStored write it without one. roundHalfAway
 * serves both directions, so a value is accepted and shown under the same rounding. Nothing here
 * keeps state between calls, and refused input comes back as nullopt.
 */
#include "Format.h"

#include <QDate>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fmtx {

// For 1.005 and two decimals the product is 100.49999999999999; fifteen digits turn it into 100.5,
// adding 0.5 and flooring gives 101, and the result is 1.01. Working on the absolute value and
// putting the sign back makes -1.005 give -1.01. Infinity and NaN pass through, so callers test
// for them.
double roundHalfAway(double x, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Read the scaled value back through 15 significant digits so that the
  // decimal the user sees decides the rounding, not the binary fraction.
  char buf[64];
  // Printing and reading back both follow the C locale, so they agree on the decimal separator
  // whatever it is.
  std::snprintf(buf, sizeof buf, "%.15g", x * scale);
  const double v = std::strtod(buf, nullptr);
  const double r = std::copysign(std::floor(std::fabs(v) + 0.5), v);
  return r / scale;
}

QString fmt(const QString& pattern, double x) {
  // Split into prefix literal, digit pattern and suffix literal.
  int start = -1, end = -1;
  // Only the first run of placeholders counts; a later 0 or # belongs to the suffix. A point
  // before the first placeholder stays in the prefix.
  for (int i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    const bool digitChar = c == '#' || c == '0' || (c == '.' && start >= 0);
    if (digitChar) {
      if (start < 0) start = i;
      end = i + 1;
    } else if (start >= 0) {
      break;
    }
  }
  // A pattern without placeholders is returned as it stands, and the number does not appear.
  if (start < 0) return pattern;
  const QString prefix = pattern.left(start);
  const QString suffix = pattern.mid(end);
  const QString core = pattern.mid(start, end - start);
  const int dot = core.indexOf('.');
  const QString intPart = dot < 0 ? core : core.left(dot);
  const QString fracPart = dot < 0 ? QString() : core.mid(dot + 1);

  const int minFrac = static_cast<int>(fracPart.count('0'));
  const int maxFrac = static_cast<int>(fracPart.size());
  const int firstZero = static_cast<int>(intPart.indexOf('0'));
  // Every place from the first 0 on is forced, even one written as #: "0#" gives 2, so 5 becomes
  // "05", while "#0" gives 1 and leaves "5".
  const int minInt = firstZero < 0 ? 0 : static_cast<int>(intPart.size()) - firstZero;

  const double r = roundHalfAway(x, maxFrac);
  const bool negative = r < 0;
  QString digits = QString::number(std::fabs(r), 'f', maxFrac);
  QString ip = digits, fp;
  // With "0.00##" the value 2.5 is first written as "2.5000", then loses zeros down to two places
  // and ends as "2,50".
  if (maxFrac > 0) {
    ip = digits.section('.', 0, 0);
    fp = digits.section('.', 1, 1);
    while (fp.size() > minFrac && fp.endsWith('0')) fp.chop(1);
  }
  // A pattern with no 0 before the point drops a lone zero, so "#.##" writes 0.5 as ",5".
  if (ip == "0" && minInt == 0) ip.clear();
  while (ip.size() < minInt) ip.prepend('0');

  QString out = ip;
  if (!fp.isEmpty()) out += ',' + fp;
  // A value that rounds to zero shows without a sign.
  const bool showMinus = negative && (ip.toLongLong() != 0 || fp.toLongLong() != 0);
  // The minus stands before the prefix: -5 under "% 0.00" reads "-% 5,00".
  return (showMinus ? QStringLiteral("-") : QString()) + prefix + out + suffix;
}

namespace {
// The whole part of a typed number as bare digits. The point only groups digits in threes, as
// Turkish writes a thousand: "1.500", "12.345.678". A point anywhere else ("2.5", "1.50", ".5",
// "0.500") is no grouping and refuses the text; the point is never a decimal separator.
std::optional<QString> wholeDigits(const QString& whole) {
  // Text without a point goes back unchecked, even when empty or full of letters; parseAmount
  // tests the characters afterwards.
  if (!whole.contains(QLatin1Char('.'))) return whole;
  const QStringList groups = whole.split(QLatin1Char('.'));
  const QString& first = groups.front();
  if (first.isEmpty() || first.size() > 3 || first.startsWith(QLatin1Char('0'))) return std::nullopt;
  // An empty group, as in "1..500", fails here too, since its size is not 3.
  for (qsizetype i = 1; i < groups.size(); ++i)
    if (groups[i].size() != 3) return std::nullopt;
  return groups.join(QString());
}
}  // namespace

std::optional<double> parseAmount(const QString& text) {
  QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool neg = false;
  // One minus at most is taken off; a second one, a plus or a space after it fails the digit test
  // below.
  if (t.startsWith('-')) {
    neg = true;
    t = t.mid(1);
  }
  if (t.count(',') > 1) return std::nullopt;
  const auto ip = wholeDigits(t.section(',', 0, 0));
  if (!ip) return std::nullopt;
  const QString fp = t.contains(',') ? t.section(',', 1, 1) : QString();
  if (ip->isEmpty() && fp.isEmpty()) return std::nullopt;
  // The upper bound keeps out digits of other scripts, which isDigit accepts. A point after the
  // comma is also refused here, because wholeDigits saw only the whole part.
  for (QChar c : *ip + fp)
    if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
  const double v = (ip->isEmpty() ? QStringLiteral("0") : *ip).toDouble() +
                   (fp.isEmpty() ? 0.0 : ("0." + fp).toDouble());
  return neg ? -v : v;
}

// Unlike readCounter this takes a sign and has no range but that of long long; "1.500" is refused,
// as no grouping is read.
std::optional<long long> parseWhole(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  const long long v = t.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return v;
}

NumberRule numberRule(NumberKind kind) {
  switch (kind) {
    case NumberKind::Amount: return {kMaxAmount, 2, true};
    case NumberKind::Price: return {kMaxAmount, 4, true};
    case NumberKind::Quantity: return {kMaxQuantity, 4, true};
    case NumberKind::Percent: return {100, 0, true};
    case NumberKind::Discount: return {100, 2, true};
    case NumberKind::Counter: return {kMaxCounter, 0, false};
  }
  // Reached only by a value outside the enum; the default rule has a maximum of 0.
  return {};
}

std::optional<double> readNumber(NumberKind kind, const QString& text) {
  const QString t = text.trimmed();
  if (t.startsWith('-') || t.startsWith('+')) return std::nullopt;
  const NumberRule rule = numberRule(kind);
  // Without this test "5," would pass as 5 in a box that keeps no decimals.
  if (rule.decimals == 0 && t.contains(',')) return std::nullopt;
  const auto v = parseAmount(t);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  // A number of 400 digits parses to infinity above; one just past the range rounds into it.
  const double r = roundHalfAway(*v, rule.decimals);
  // The range is tested after rounding: as an Amount, 999999999,994 becomes 999999999.99 and is
  // kept, 999999999,996 becomes 1000000000 and is refused.
  if (!std::isfinite(r) || std::fabs(r) > rule.max) return std::nullopt;
  if (r == 0) {
    if (!rule.zero) return std::nullopt;
    return 0.0;
  }
  return r;
}

std::optional<long long> readCounter(const QString& text) {
  const auto v = readNumber(NumberKind::Counter, text);
  if (!v) return std::nullopt;
  // The cast loses nothing, because a Counter is already whole and at most 999999999.
  return static_cast<long long>(*v);
}

// Negative figures count by their size, so a balance may lie on either side of zero.
bool amountInRange(double x) {
  return std::isfinite(x) && std::fabs(roundHalfAway(x, 2)) <= kMaxAmount;
}

bool numberCharsOnly(NumberKind kind, const QString& text) {
  const bool comma = numberRule(kind).decimals > 0;
  for (QChar c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || (comma && c == ','))) return false;
  return true;
}

QString plain(double x) {
  return QString::number(x, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString asStored(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return {};
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return plain(v.toDouble());
    case QMetaType::QDate:
      return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QString: {
      // Dates are stored as ISO text; only a whole, valid date is one.
      const QString s = v.toString();
      // The shape is tested before parsing: "2024-03-15" becomes "15.03.2024", while "2024-02-30"
      // has the shape but is no date and stays as it is.
      if (s.size() == 10 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-')) {
        const QDate d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid()) return d.toString(QStringLiteral("dd.MM.yyyy"));
      }
      return s;
    }
    default:
      return v.toString();
  }
}

}  // namespace fmtx
