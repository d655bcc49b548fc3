// The database's prefix test against the program's own Turkish folding, text by text.
#include <QSqlQuery>

#include "Fixture.h"
#include "data/Search.h"
#include "platform/TurkishText.h"

using PrefixFunctionTest = DbTest;

namespace {
int trprefix(const QVariant& text, const QString& folded) {
  return db::scalar("SELECT trprefix(?, ?)", {text, folded}).toInt();
}
}  // namespace

TEST_F(PrefixFunctionTest, AgreesWithTurkishFoldingOnEveryKindOfLetter) {
  const QStringList texts = {"ÇİKOLATA", "çikolata", "ilaç", "İLAÇ", "ışık", "IŞIK", "Iğdır",
                             "şeker", "ŞEKER", "über", "ß-kaffee", "8690123", "a_b%",
                             "😀 gülen", "", "ı", "i"};
  const QStringList typed = {"çi", "ÇI", "i", "İ", "ı", "I", "ış", "ŞE", "ü", "ß", "869", "8690124",
                             "a_", "😀", "😀 g", "ÇİKOLATALAR", ""};
  for (const QString& t : texts)
    for (const QString& p : typed) {
      const int expected = turkish::startsWith(t, p) ? 1 : 0;
      EXPECT_EQ(trprefix(t, search::prefixValue(p)), expected) << t.toStdString() << " / " << p.toStdString();
      // A saved query hands over a name as it was typed: the prefix is folded as well.
      EXPECT_EQ(trprefix(t, p), expected) << t.toStdString() << " / unfolded " << p.toStdString();
    }
  // Numbers are read as their text; Null never matches.
  EXPECT_EQ(trprefix(1234, "12"), 1);
  EXPECT_EQ(trprefix(1234, "13"), 0);
  EXPECT_EQ(trprefix(QVariant(), ""), 0);
}

TEST_F(PrefixFunctionTest, BytesThatAreNotUtf8AreReadWithReplacementCharacters) {
  // A lone continuation byte and a cut two-byte letter, after a good start.
  for (const char* hex : {"41428041", "4142C3"}) {
    const QString read = QString::fromUtf8(QByteArray::fromHex(hex));
    for (const QString& p : {QString("AB"), QString("ab"), QString("ABC"), read}) {
      const int got =
          db::scalar(QString("SELECT trprefix(CAST(X'%1' AS TEXT), ?)").arg(hex),
                     {search::prefixValue(p)})
              .toInt();
      EXPECT_EQ(got, turkish::startsWith(read, p) ? 1 : 0) << hex << " / " << p.toStdString();
    }
  }
}
