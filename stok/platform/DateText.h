#pragma once
// The one reader of a typed date, as a Turkish user writes it: day, month, year.
#include <QDate>
#include <QString>
#include <optional>

namespace fmtx {

// The day a typed text names, the day first: "15.01.2027", "15.1.2027", "5.1.2027", with the
// point, the comma (the number pad's key) or the slash between the parts; "15012027" (eight
// digits) and "150127" (six) without them. A two-digit year is a year of this century: "27" is
// 2027. Blanks around the text are left out. Nothing for a day that does not exist ("31.02.2027",
// "15.13.2027"), letters, a missing part, a year of one, three or more than four digits, or a year
// outside 1900-2099.
std::optional<QDate> readDate(const QString& text);

// The form every date box shows and the reader takes back: 05.01.2027.
QString dateText(const QDate& date);

}  // namespace fmtx
