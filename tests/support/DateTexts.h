#pragma once
// Texts a user types into a date box, and the day each is: a text that names no day is refused.
// The box's tests and the table over every window's date boxes type the same texts.
#include <QDate>

namespace datetexts {

// The date a box shows before the user types.
inline const QDate kShown(2026, 12, 14);

struct Typed {
  const char* text;
  QDate day;  // invalid: refused
};

inline const Typed kTyped[] = {
    {"15.01.2027", {2027, 1, 15}}, {"15.1.2027", {2027, 1, 15}}, {"5.1.2027", {2027, 1, 5}},
    {"15012027", {2027, 1, 15}},   {"15.01.27", {2027, 1, 15}},  {"30.12.2026", {2026, 12, 30}},
    {"01.02.2027", {2027, 2, 1}},  {"31.02.2027", {}},           {"15.13.2027", {}},
    {"abc", {}},
};

}  // namespace datetexts
