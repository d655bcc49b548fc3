// The one reader of a typed date: the day first, as Turkish writes it.
#include <gtest/gtest.h>

#include "platform/DateText.h"

TEST(DateTextTest, ReadsTheDayAsATurkishUserTypesIt) {
  const QDate jan15(2027, 1, 15), jan5(2027, 1, 5);
  // A two-digit year counts from 2000, so 31.12.99 is 2099. Without separators the text must have
  // six or eight digits: 150127 and 15012027 are the same day.
  const std::pair<const char*, QDate> cases[] = {
      {"15.01.2027", jan15}, {"15.1.2027", jan15}, {"5.1.2027", jan5},   {"05.01.2027", jan5},
      {"15012027", jan15},   {"15.01.27", jan15},  {"150127", jan15},    {" 15.01.2027 ", jan15},
      {"15,01,2027", jan15}, {"15/01/2027", jan15}, {"29.02.2028", {2028, 2, 29}},
      {"31.12.99", {2099, 12, 31}}, {"01.01.1900", {1900, 1, 1}}, {"30.12.2026", {2026, 12, 30}},
  };
  for (const auto& [text, day] : cases) {
    const auto got = fmtx::readDate(QString::fromUtf8(text));
    // ASSERT ends the test here, because reading *got from an empty optional is undefined.
    ASSERT_TRUE(got.has_value()) << text;
    EXPECT_EQ(*got, day) << text;
  }
}

TEST(DateTextTest, ATextThatNamesNoDayReadsAsNothing) {
  // 1899 and 2100 lie just outside the accepted years, 1900 to 2099. Seven digits, as in 1501202,
  // fit neither unseparated form, and digits of another script are refused too.
  for (const char* text : {"31.02.2027", "15.13.2027", "29.02.2027", "00.01.2027", "15.00.2027",
                           "abc", "15.ocak.2027", "15.01", "15.01.", "15..2027", "15.01.2027.",
                           "1.1.5", "15.01.202", "15.01.20277", "150.1.2027", "1501202", "1501",
                           "", "  ", "15.01.1899", "01.01.2100", "-5.1.2027", "15.01.2027a",
                           "15 01 2027", "2027-01-15", "١٥.٠١.٢٠٢٧"})
    EXPECT_FALSE(fmtx::readDate(QString::fromUtf8(text)).has_value()) << text;
}

TEST(DateTextTest, TheBoxesFormIsReadBack) {
  const QDate d(2026, 12, 14);
  EXPECT_EQ(fmtx::dateText(d), "14.12.2026");
  // Ties the two functions together: a change to the form dateText writes must stay readable by
  // readDate.
  EXPECT_EQ(fmtx::readDate(fmtx::dateText(d)), d);
}
