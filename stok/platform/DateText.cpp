/*
 * Splits a typed date into day, month and year texts, by position when it is digits alone and at
 * the separators otherwise, and leaves it to fromParts to decide whether they name a day.
 */
#include "DateText.h"

#include <QStringList>

namespace fmtx {
namespace {
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2099;

// False for empty text, and only ASCII digits pass, so toInt in fromParts meets no sign or blank.
bool digitsOnly(const QString& s) {
  for (QChar c : s)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return !s.isEmpty();
}

bool separator(QChar c) {
  return c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('/');
}

// Day, month and year as typed: each part 1-2 digits for the day and the month, 2 or 4 for the year.
std::optional<QDate> fromParts(const QString& day, const QString& month, const QString& year) {
  if (!digitsOnly(day) || !digitsOnly(month) || !digitsOnly(year)) return std::nullopt;
  if (day.size() > 2 || month.size() > 2 || (year.size() != 2 && year.size() != 4)) return std::nullopt;
  int y = year.toInt();
  // Must come before the range check: 27 becomes 2027, while a typed 0027 stays 27 and is refused.
  if (year.size() == 2) y += 2000;
  if (y < kFirstYear || y > kLastYear) return std::nullopt;
  const QDate d(y, month.toInt(), day.toInt());
  if (!d.isValid()) return std::nullopt;
  return d;
}
}  // namespace

std::optional<QDate> readDate(const QString& text) {
  const QString t = text.trimmed();
  if (digitsOnly(t)) {
    if (t.size() == 8) return fromParts(t.left(2), t.mid(2, 2), t.mid(4));
    if (t.size() == 6) return fromParts(t.left(2), t.mid(2, 2), t.mid(4));
    return std::nullopt;
  }
  QStringList parts;
  QString part;
  for (QChar c : t) {
    if (separator(c)) {
      // Empty parts are kept: 15..2027 still gives three, and fromParts refuses the empty month.
      parts << part;
      part.clear();
    } else {
      part += c;
    }
  }
  parts << part;
  if (parts.size() != 3) return std::nullopt;
  return fromParts(parts[0], parts[1], parts[2]);
}

// An invalid date gives an empty text.
QString dateText(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

}  // namespace fmtx
