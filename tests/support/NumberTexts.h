#pragma once
// Texts a user types for a number, and what the one number reader makes of each for each kind of
// box or cell: the value, or nothing (refused). A point only groups digits in threes, as Turkish
// writes a thousand; the comma is the decimal separator; signs, exponents and other points are
// refused. Window tests type the same texts into their cells and expect the same results.
#include <optional>

#include "platform/Format.h"

namespace numbertexts {

struct Case {
  const char* text;
  std::optional<double> amount, price, quantity, percent;
};

inline constexpr std::optional<double> no = std::nullopt;

inline const Case kCases[] = {
    // text          amount      price       quantity   percent (VAT: whole, 0 to 100)
    {"1.500",        1500,       1500,       1500,      no},
    {"1.000,00",     1000,       1000,       1000,      no},
    {"12.345.678",   12345678,   12345678,   no,        no},  // past the quantity range
    {"2,5",          2.5,        2.5,        2.5,       no},
    {"2.5",          no,         no,         no,        no},
    {"1.50",         no,         no,         no,        no},
    {",75",          0.75,       0.75,       0.75,      no},
    {"-3",           no,         no,         no,        no},
    {"0",            0,          0,          0,         0},
    {"1e3",          no,         no,         no,        no},
    {" 12 ",         12,         12,         12,        12},
};

inline std::optional<double> expected(const Case& c, fmtx::NumberKind kind) {
  switch (kind) {
    case fmtx::NumberKind::Amount: return c.amount;
    case fmtx::NumberKind::Price: return c.price;
    case fmtx::NumberKind::Quantity: return c.quantity;
    case fmtx::NumberKind::Percent: return c.percent;
    default: return std::nullopt;
  }
}

}  // namespace numbertexts
