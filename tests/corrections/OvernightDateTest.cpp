// A document window left open overnight: the day it put into its date box itself follows the
// clock at the next line or F4, so the morning's first document is not booked on the day before
// (whose cash summary is already counted). A day the user typed stays, and a correction keeps
// the stored document's day.
#include <QDateEdit>

#include "DocumentWindowsFixture.h"

namespace {

class OvernightDate : public DocumentWindowsTest {
 protected:
  const QDate today = QDate::currentDate();
  const QDate yesterday = today.addDays(-1);
  static bool correction(const Window& c) { return QString::fromUtf8(c.table).endsWith(QStringLiteral("düzelt")); }
  static QString lineDate(const Window& c, qint64 number) {
    const bool sale = QString::fromUtf8(c.table).startsWith(QStringLiteral("satış"));
    return db::scalar(QStringLiteral("SELECT max(%1) FROM %2 WHERE %3 = ?")
                          .arg(sale ? "satıştarihi" : "alıştarihi", QString::fromUtf8(c.table),
                               sale ? "satışkodu" : "alışkodu"),
                      {number})
        .toString();
  }
};

TEST_F(OvernightDate, TheWindowsOwnDayFollowsTheClockAtTheNextLine) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    auto* w = open<doc::DocumentFrame>(QString::fromLatin1(c.name));
    ASSERT_NE(w, nullptr);
    const QDate shown = w->DTPicker1->date();
    // A window opened yesterday still shows the day it set then.
    if (!correction(c)) w->startDay(yesterday);
    if (w->policy().accountBlock && w->accountNumber() == 0)
      w->customerChosen(db::row("SELECT * FROM musteri WHERE müşterino = ?", {party_}));
    scan(w, QStringLiteral("869"));
    pump();
    if (correction(c)) {
      EXPECT_EQ(w->DTPicker1->date(), shown) << "a correction keeps the stored day";
      EXPECT_EQ(shown, QDate(2024, 3, 5)) << "the stored document's day";
    } else {
      EXPECT_EQ(w->DTPicker1->date(), today);
      const QString stamped = lineDate(c, w->documentNumber());
      if (!stamped.isEmpty()) EXPECT_EQ(stamped, db::isoDate(today));
    }
    clean();
  }
}

TEST_F(OvernightDate, ATypedDayStaysAndF4BooksTheNewDay) {
  const Window& till = kWindows[0];
  ASSERT_STREQ(till.name, "Form3");

  // The user typed yesterday's date on purpose: the sale stays on it.
  auto* w = open<doc::DocumentFrame>(QStringLiteral("Form3"));
  ASSERT_NE(w, nullptr);
  w->startDay(today.addDays(-2));
  w->DTPicker1->setFocus();
  type(w->DTPicker1, yesterday.toString(QStringLiteral("dd.MM.yyyy")));
  key(w->DTPicker1, Qt::Key_Return);
  ASSERT_EQ(w->DTPicker1->date(), yesterday);
  scan(w, QStringLiteral("869"));
  EXPECT_EQ(w->DTPicker1->date(), yesterday);
  qint64 number = w->documentNumber();
  key(w->Text1, Qt::Key_F4);
  pump();
  EXPECT_EQ(db::scalar("SELECT satistarihi FROM satışayrıntı WHERE satışkodu = ?", {number}).toString(),
            db::isoDate(yesterday));
  EXPECT_EQ(w->DTPicker1->date(), today) << "the next sale starts on today";

  // The line went in before midnight, F4 comes after it: the sale is booked on the new day.
  scan(w, QStringLiteral("869"));
  number = w->documentNumber();
  w->startDay(yesterday);
  key(w->Text1, Qt::Key_F4);
  pump();
  EXPECT_EQ(db::scalar("SELECT satistarihi FROM satışayrıntı WHERE satışkodu = ?", {number}).toString(),
            db::isoDate(today));
  clean();
}

}  // namespace
