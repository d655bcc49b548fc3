// A read the database refuses, in the treasury windows: the window stays open, shows nothing
// it did not read, and the user reads the cause's sentence (the detail goes to the log).
#include <QAbstractItemModel>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <functional>

#include "TreasuryFixture.h"
#include "catalogue/Windows.h"

namespace {

class RefusedReadTest : public TreasuryTest {
 protected:
  void SetUp() override {
    TreasuryTest::SetUp();
    catalogue::registerWindows();
  }
  static int rows(QWidget* w, const char* grid) {
    return w->findChild<QTableView*>(QString::fromLatin1(grid))->model()->rowCount();
  }
  // The cause's sentence, alone or under the first line of a refused step.
  bool toldTheCause() const {
    for (const msg::Call& c : msgs_->calls())
      if (c.text.endsWith(db::sentence(DbError::Cause::Other))) return true;
    return false;
  }
};

struct Case {
  const char* window;
  const char* gone;  // the statement that takes away what the action reads
  std::function<void(QWidget*)> act;
  std::function<void(QWidget*)> check;  // what the window shows afterwards
};

TEST_F(RefusedReadTest, TheWindowGoesOnAndTellsTheCause) {
  const QString today = iso(QDate::currentDate());
  const qint64 customer = addCustomer(QStringLiteral("Ali"), QStringLiteral("Veli"));
  db::insert(QStringLiteral("masraf"), {{"masraftipi", "Kira"}, {"masraftutarı", 20.0}, {"tarih", today}});
  db::insert(QStringLiteral("masraftipi"), {{"masraftipi", "Kira"}});
  db::insert(QStringLiteral("poshesabi"), {{"bankaadi", "Banka"}});
  db::insert(QStringLiteral("musteriçeki"),
             {{"musterino", customer}, {"tutarı", 100.0}, {"tarih", today}, {"vadetarihi", today}});

  const QString whole = keepCopy(QStringLiteral("whole.db"));

  const auto text = [](QWidget* w, const char* name) {
    return w->findChild<QLabel*>(QString::fromLatin1(name))->text();
  };
  const Case cases[] = {
      {"Form23", "DROP VIEW kredipostutartek",
       [](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("Command3"), Qt::LeftButton); },
       [&](QWidget* w) {
         EXPECT_EQ(text(w, "Label11"), QStringLiteral("0,00 YTL"));
         EXPECT_EQ(text(w, "Label13"), QStringLiteral("0,00 YTL"));
       }},
      {"Form17", "DROP TABLE masraf",
       [](QWidget* w) { QTest::keyClick(w->findChild<QDateEdit*>("DTPicker1"), Qt::Key_Up); },
       [](QWidget* w) {
         EXPECT_EQ(rows(w, "DataGrid1"), 0) << "another day's list is not shown as this day's";
         EXPECT_FALSE(w->findChild<QPushButton*>("Command3")->isEnabled());
       }},
      {"Form18", "DROP TABLE masraftipi",
       [](QWidget* w) { QTest::keyClicks(w->findChild<QLineEdit*>("Text2"), QStringLiteral("K")); },
       [](QWidget* w) { EXPECT_EQ(rows(w, "DataGrid1"), 0); }},
      {"Form20", "DROP TABLE poshesabi",
       [](QWidget* w) { QTest::keyClicks(w->findChild<QLineEdit*>("Text6"), QStringLiteral("B")); },
       [](QWidget* w) { EXPECT_EQ(rows(w, "DataGrid1"), 0); }},
      {"Form9", "DROP TABLE musteri",
       [](QWidget* w) { QTest::keyClicks(w->findChild<QLineEdit*>("Text9"), QStringLiteral("V")); },
       [](QWidget* w) { EXPECT_TRUE(w->findChild<QLabel*>("Label12")->text().isEmpty()); }},
      {"Form9", nullptr,
       [&](QWidget* w) {
         // The picker lists the card; the card is gone by the time it is chosen.
         QTest::keyClick(w, Qt::Key_F5);
         QWidget* picker = windows::find(QStringLiteral("Form67"));
         ASSERT_NE(picker, nullptr);
         pump();
         db::exec(QStringLiteral("DROP TABLE musteri"));
         QTest::keyClick(picker, Qt::Key_F11);
       },
       [this](QWidget* w) {
         EXPECT_TRUE(w->findChild<QLabel*>("Label12")->text().isEmpty());
         for (const msg::Call& c : msgs_->calls())
           EXPECT_NE(c.text, QStringLiteral("Müşteri Seçili değil!")) << "a card is chosen";
       }},
      {"Form99", "DROP TABLE çekciro",
       [](QWidget* w) {
         QTest::mouseClick(w->findChild<QPushButton*>("Command3"), Qt::LeftButton);
       },
       [](QWidget* w) { EXPECT_EQ(rows(w, "DataGrid2"), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + (c.gone ? c.gone : "picker"));
    restoreCopy(whole);  // each case starts from the whole database
    QWidget* w = windows::show(QString::fromLatin1(c.window));
    ASSERT_NE(w, nullptr);
    pump();
    msgs_->clear();
    if (c.gone) db::exec(QString::fromUtf8(c.gone));
    c.act(w);
    pump();
    EXPECT_EQ(windows::find(QString::fromLatin1(c.window)), w) << "the window is still open";
    EXPECT_TRUE(toldTheCause()) << msgs_->lastText().toStdString();
    EXPECT_TRUE(lastLogLine().contains(QStringLiteral("no such table"))) << "the detail is logged";
    c.check(w);
    windows::closeAll();
    pump();
  }
}

}  // namespace

namespace {
// Without its accounts' table the terminal analysis still opens, from the menu's event, empty,
// and says why.
TEST_F(RefusedReadTest, TheTerminalAnalysisOpensWithoutItsAccounts) {
  db::exec(QStringLiteral("DROP TABLE poshesabi"));
  QTimer::singleShot(0, [] { windows::show(QStringLiteral("Form23")); });
  pump();
  pump();
  QWidget* w = windows::find(QStringLiteral("Form23"));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("Text1"))->text().isEmpty());
  EXPECT_TRUE(toldTheCause());
}
}  // namespace
