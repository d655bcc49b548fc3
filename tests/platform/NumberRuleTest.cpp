// What a number box takes: one rule for amounts, prices, quantities, rates and counters, and
// the box itself holding to it whether the text is typed, pasted or dropped.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>

#include "platform/FormBase.h"
#include "platform/Format.h"
#include "NumberTexts.h"

namespace {
using fmtx::NumberKind;

QString repeated(const char* head, QChar c, int n, const char* tail = "") {
  return QString::fromUtf8(head) + QString(n, c) + QString::fromUtf8(tail);
}

TEST(NumberRuleTest, ReadsFiniteNumbersInRangeAndNothingElse) {
  struct Case {
    NumberKind kind;
    QString text;
    std::optional<double> value;
  };
  const auto none = std::optional<double>();
  const Case cases[] = {
      // plain entries
      {NumberKind::Amount, "12,5", 12.5},
      {NumberKind::Amount, "5,", 5.0},
      {NumberKind::Amount, ",5", 0.5},
      {NumberKind::Amount, "0", 0.0},
      {NumberKind::Amount, "", none},
      {NumberKind::Amount, ",", none},
      {NumberKind::Amount, "1,2,3", none},
      // the edges of the amount range
      {NumberKind::Amount, "999999999,99", 999999999.99},
      {NumberKind::Amount, "999999999,994", 999999999.99},
      {NumberKind::Amount, "999999999,995", none},
      {NumberKind::Amount, "1000000000,00", none},
      {NumberKind::Price, "999999999,99", 999999999.99},
      {NumberKind::Price, "1000000000", none},
      // a VAT rate is a whole number from 0 to 100
      {NumberKind::Percent, "0", 0.0},
      {NumberKind::Percent, "08", 8.0},
      {NumberKind::Percent, "100", 100.0},
      {NumberKind::Percent, "101", none},
      {NumberKind::Percent, "500", none},
      {NumberKind::Percent, "18,5", none},
      {NumberKind::Percent, "18,", none},
      {NumberKind::Percent, "-18", none},
      // a line discount takes up to the whole line, never more
      {NumberKind::Discount, "100", 100.0},
      {NumberKind::Discount, "12,5", 12.5},
      {NumberKind::Discount, "100,01", none},
      {NumberKind::Discount, "150", none},
      {NumberKind::Discount, "-5", none},
      {NumberKind::Discount, ",", none},
      // what no box takes
      {NumberKind::Amount, "1e308", none},
      {NumberKind::Amount, "inf", none},
      {NumberKind::Amount, "nan", none},
      {NumberKind::Amount, "-5", none},
      {NumberKind::Quantity, "-5", none},
      {NumberKind::Amount, "+5", none},
      {NumberKind::Amount, "48😀5😀9", none},
      {NumberKind::Amount, QString("12") + QChar(0x200B) + "3", none},
      {NumberKind::Amount, QString("12") + QChar(0xFEFF), none},
      {NumberKind::Amount, QString("1") + QChar(0x0007) + "2", none},
      {NumberKind::Amount, "١٢", none},  // digits of another script
      // the reproduced entries: 310 zeros, 308 and 309 nines, 400 nines, a tiny price
      {NumberKind::Quantity, repeated("1", '0', 310), none},
      {NumberKind::Quantity, repeated("", '9', 308), none},
      {NumberKind::Amount, repeated("", '9', 309), none},
      {NumberKind::Amount, repeated("", '9', 308), none},
      {NumberKind::Quantity, repeated("", '9', 400), none},
      {NumberKind::Price, repeated("", '9', 400), none},
      {NumberKind::Price, repeated("0,", '0', 320, "1"), 0.0},
      {NumberKind::Percent, repeated("", '9', 309), none},
      // prices keep four decimals, amounts two; a number too small for the box reads as 0
      {NumberKind::Price, "0,333", 0.333},
      {NumberKind::Price, "0,00005", 0.0001},
      {NumberKind::Price, "0,00004", 0.0},
      {NumberKind::Amount, "7,085", 7.09},
      {NumberKind::Amount, "0,004", 0.0},
      // quantities and units per package: up to 9.999.999, four decimals
      {NumberKind::Quantity, "9999999", 9999999.0},
      {NumberKind::Quantity, "10000000", none},
      {NumberKind::Quantity, "0,001", 0.001},
      {NumberKind::Quantity, "2,12345", 2.1235},
      {NumberKind::Quantity, "0,00001", 0.0},
      // counters and invoice numbers: whole, 1 to 999.999.999
      {NumberKind::Counter, "1", 1.0},
      {NumberKind::Counter, "999999999", 999999999.0},
      {NumberKind::Counter, "1000000000", none},
      {NumberKind::Counter, "9223372036854775807", none},
      {NumberKind::Counter, "99999999999999999999", none},
      {NumberKind::Counter, "0", none},
      {NumberKind::Counter, "-5", none},
      {NumberKind::Counter, "2,5", none},
      {NumberKind::Counter, "7,", none},
  };
  for (const Case& c : cases) {
    const auto v = fmtx::readNumber(c.kind, c.text);
    ASSERT_EQ(v.has_value(), c.value.has_value())
        << static_cast<int>(c.kind) << " \"" << c.text.left(40).toStdString() << "\"";
    if (v) EXPECT_DOUBLE_EQ(*v, *c.value) << c.text.toStdString();
  }
  EXPECT_EQ(fmtx::readCounter("750"), 750);
  EXPECT_EQ(fmtx::readCounter("0"), std::nullopt);
}

TEST(NumberRuleTest, APointGroupsDigitsInThreesAndIsNeverADecimalPoint) {
  const NumberKind kinds[] = {NumberKind::Amount, NumberKind::Price, NumberKind::Quantity, NumberKind::Percent};
  for (const numbertexts::Case& c : numbertexts::kCases) {
    for (NumberKind kind : kinds) {
      const auto want = numbertexts::expected(c, kind);
      const auto got = fmtx::readNumber(kind, QString::fromUtf8(c.text));
      ASSERT_EQ(got.has_value(), want.has_value()) << static_cast<int>(kind) << " \"" << c.text << "\"";
      if (got) EXPECT_DOUBLE_EQ(*got, *want) << static_cast<int>(kind) << " \"" << c.text << "\"";
    }
  }
  // Where the groups stand decides; the reader itself keeps a sign, the boxes refuse it.
  const std::pair<const char*, std::optional<double>> grouping[] = {
      {"1.500,", 1500.0},      {"-1.000,5", -1000.5}, {"999.999.999,99", 999999999.99},
      {"1.5000", std::nullopt}, {"1..500", std::nullopt}, {"1.500.5", std::nullopt},
      {".500", std::nullopt},  {"0.500", std::nullopt}, {"1234.567", std::nullopt},
      {"1,500.5", std::nullopt}, {"1.", std::nullopt},  {".", std::nullopt},
  };
  for (const auto& [text, value] : grouping) {
    const auto got = fmtx::parseAmount(QString::fromUtf8(text));
    ASSERT_EQ(got.has_value(), value.has_value()) << text;
    if (got) EXPECT_DOUBLE_EQ(*got, *value) << text;
  }
  // A whole-number box reads grouped digits too, and still takes no decimals.
  EXPECT_EQ(fmtx::readCounter("1.000"), 1000);
  EXPECT_EQ(fmtx::readCounter("1.0"), std::nullopt);
}

TEST(NumberRuleTest, WorkedOutAmountsStayInTheAmountRange) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(fmtx::amountInRange(999999999.99));
  EXPECT_TRUE(fmtx::amountInRange(-999999999.99));
  EXPECT_TRUE(fmtx::amountInRange(0));
  EXPECT_FALSE(fmtx::amountInRange(1000000000.0));
  EXPECT_FALSE(fmtx::amountInRange(-1e16));
  EXPECT_FALSE(fmtx::amountInRange(inf));
  EXPECT_FALSE(fmtx::amountInRange(-inf));
  EXPECT_FALSE(fmtx::amountInRange(std::numeric_limits<double>::quiet_NaN()));
}

void paste(QLineEdit* box, const QString& text) {
  QApplication::clipboard()->setText(text);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

void drop(QLineEdit* box, const QString& text) {
  // What a drop does to the box: the dragged text goes in at the cursor.
  auto* mime = new QMimeData;
  mime->setText(text);
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box, &enter);
  QDropEvent dropEvent(QPointF(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box, &dropEvent);
  delete mime;
}

TEST(NumberBoxTest, TypedPastedAndDroppedTextMeetTheSameRule) {
  struct Case {
    NumberKind kind;
    QString typed;  // key by key
    QString kept;
  };
  const Case typed[] = {
      {NumberKind::Amount, "12,5", "12,5"},
      {NumberKind::Amount, "-3.4", "34"},
      {NumberKind::Amount, "48😀5😀9", "4859"},
      {NumberKind::Quantity, QString("1") + QChar(0x200B) + "2" + QChar(0xFEFF), "12"},
      {NumberKind::Counter, "7a,50", "750"},
      {NumberKind::Counter, "-5", "5"},
  };
  for (const Case& c : typed) {
    QLineEdit box;
    keys::number(&box, c.kind);
    box.show();
    for (int i = 0; i < c.typed.size(); ++i) {
      const QChar ch = c.typed[i];
      // An emoji is one key carrying two UTF-16 units.
      const QString text = ch.isHighSurrogate() ? c.typed.mid(i++, 2) : QString(ch);
      QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, text, Qt::NoModifier);
    }
    EXPECT_EQ(box.text(), c.kept) << c.typed.toStdString();
  }

  // A paste or a drop with any character outside the box's rule is refused whole.
  const std::pair<NumberKind, QString> refused[] = {
      {NumberKind::Amount, "-50"},
      {NumberKind::Amount, "48😀5"},
      {NumberKind::Amount, QString("5") + QChar(0x200B)},
      {NumberKind::Amount, "5\n"},
      {NumberKind::Amount, "1e308"},
      {NumberKind::Counter, "12,5"},
      {NumberKind::Counter, "-5"},
  };
  for (const auto& [kind, text] : refused) {
    QLineEdit box;
    keys::number(&box, kind);
    box.show();
    box.setText("7");
    box.end(false);
    paste(&box, text);
    EXPECT_EQ(box.text(), "7") << "paste " << text.toStdString();
    drop(&box, text);
    EXPECT_EQ(box.text(), "7") << "drop " << text.toStdString();
  }

  // What the rule allows goes in, however long: the reading refuses what is out of range.
  QLineEdit box;
  keys::number(&box, NumberKind::Amount);
  box.show();
  box.setText("7");
  drop(&box, "5");
  EXPECT_EQ(box.text().size(), 2);
  box.clear();
  paste(&box, QString(309, '9'));
  EXPECT_EQ(box.text(), QString(309, '9'));
  EXPECT_EQ(keys::numberIn(&box), std::nullopt);
  box.clear();
  paste(&box, "999999999,99");
  EXPECT_EQ(keys::numberIn(&box), 999999999.99);
}

TEST(NumberBoxTest, ThePointKeyIsDroppedAndAPastedNumberGoesThroughTheReader) {
  // Typed: the point key never reaches the box, grouping or not.
  for (NumberKind kind : {NumberKind::Amount, NumberKind::Price, NumberKind::Quantity, NumberKind::Counter}) {
    QLineEdit box;
    keys::number(&box, kind);
    box.show();
    QTest::keyClicks(&box, "1.500");
    QTest::keyClick(&box, Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(box.text(), "1500") << static_cast<int>(kind);
  }
  // Pasted: the text as it stands, read by the one reader, which refuses a point that groups
  // nothing; blanks around the number are left out.
  struct Pasted {
    const char* text;
    const char* kept;
  };
  const Pasted pasted[] = {{"1.500", "1.500"}, {"1.000,00", "1.000,00"}, {"2.5", "2.5"},
                           {" 12 ", "12"},     {"-3", ""},               {"1e3", ""}};
  for (const Pasted& p : pasted) {
    QLineEdit box;
    keys::number(&box, NumberKind::Amount);
    box.show();
    paste(&box, QString::fromUtf8(p.text));
    EXPECT_EQ(box.text(), QString::fromUtf8(p.kept)) << p.text;
    for (const numbertexts::Case& c : numbertexts::kCases)
      if (QString::fromUtf8(c.text) == QString::fromUtf8(p.text)) EXPECT_EQ(keys::numberIn(&box), c.amount) << p.text;
  }
}

TEST(NumberBoxTest, EditingKeysStillWork) {
  QLineEdit box;
  keys::number(&box, NumberKind::Quantity);
  QTest::keyClicks(&box, "1,25");
  QTest::keyClick(&box, Qt::Key_Backspace);
  QTest::keyClick(&box, Qt::Key_Home);
  QTest::keyClick(&box, Qt::Key_Delete);
  EXPECT_EQ(box.text(), ",2");
  EXPECT_EQ(keys::numberIn(&box), 0.2);
}

}  // namespace
