/*
 * Table-driven checks of number formatting and amount parsing, plus spot checks of two geometry
 * helpers; a failing table row prints its input.
 */
#include <gtest/gtest.h>

#include "platform/Format.h"
#include "platform/Geometry.h"

TEST(FormatTest, PatternsRoundHalvesAwayFromZeroWithDecimalComma) {
  struct Case {
    const char* pattern;
    double value;
    const char* expected;
  };
  // 1.005 is stored just below its decimal value, so rounding the raw binary would give 1,00;
  // -0.001 rounds to zero and must lose its minus sign. In "% 0#" the 0 forces a second digit: 8
  // gives 08.
  const Case cases[] = {
      {"#0.00", 2.345, "2,35"},       {"#0.00", -2.345, "-2,35"},
      {"0.00", 0, "0,00"},            {"#0.00", 0.005, "0,01"},
      {"0.00##", 1.23456, "1,2346"},  {"0.00##", 1.5, "1,50"},
      {"0.00## YTL", 12.1, "12,10 YTL"}, {"#0.00 YTL", 1250.5, "1250,50 YTL"},
      {"% 0#", 8, "% 08"},            {"% 0#", 18, "% 18"},
      {"% #0", 8, "% 8"},             {"% 0", 0, "% 0"},
      {"% 0.00", 25, "% 25,00"},      {"#0.00", 1.005, "1,01"},
      {"#0.00", -0.001, "0,00"},      {"0", 2.5, "3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fmt(c.pattern, c.value), QString::fromUtf8(c.expected))
        << c.pattern << " " << c.value;
}

TEST(FormatTest, ParseAmountAcceptsCommaFormsAndRefusesJunk) {
  // Digits may be missing on one side of the comma, not on both.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"5,", 5.0}, {",5", 0.5}, {"12,75", 12.75}, {"7", 7.0}, {"-3,25", -3.25},
      {"1,2,3", std::nullopt}, {",", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt},
      {"1a", std::nullopt}, {"--1", std::nullopt},
  };
  // Values are compared only when both optionals hold one, so a mismatch fails without
  // dereferencing an empty one.
  for (const auto& [text, expected] : cases) {
    const auto got = parseAmount(QString::fromUtf8(text));
    EXPECT_EQ(got.has_value(), expected.has_value()) << text;
    if (got && expected) EXPECT_DOUBLE_EQ(*got, *expected) << text;
  }
}

// With the flag set, phase 3 takes the colour of phase 2; 3750 / 15 = 250.
TEST(FormatTest, BlinkPhases) {
  EXPECT_EQ(geo::blinkColor(2), geo::vbColor(33023));
  EXPECT_EQ(geo::blinkColor(3), geo::vbColor(128));
  EXPECT_EQ(geo::blinkColor(3, true), geo::vbColor(33023));
  EXPECT_EQ(geo::twips(3750), 250);
}
