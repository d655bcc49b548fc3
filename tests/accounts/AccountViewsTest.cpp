/*
 * Tests the account rules directly on the database, without a window. Rows in known states are
 * stored, and the statements behind the views, the check for open debts, the customer card's save
 * checks and the schema upgrade are then asked for their results. The expected counts follow from
 * how a row's status text, amounts and party number are set, so a change to the stored rows
 * changes them too.
 */
#include <QSqlQuery>
#include <QSqlRecord>

#include "Fixture.h"
#include "accounts/AccountViews.h"
#include "accounts/CustomerCard.h"
#include "data/Schema.h"

using account::View;

class AccountViewsTest : public DbTest {};

TEST_F(AccountViewsTest, EachViewListsOnlyItsPartysRowsInItsState) {
  // Both parties get identical rows, so a statement that forgot its party filter would return
  // twice the expected count.
  const qint64 a = addCustomer("A", "A"), b = addCustomer("B", "B");
  for (qint64 p : {a, b}) {
    db::insert("taksit", {{"musterino", p}, {"vadetarihi", "2024-05-01"}, {"taksittutarı", 10.0}});
    // An empty status counts as open just like a null one; together with the row above it makes
    // the 2 open instalments.
    db::insert("taksit", {{"musterino", p}, {"vadetarihi", "2024-04-01"}, {"taksittutarı", 10.0},
                          {"ödemebilgi", ""}});
    db::insert("taksit", {{"musterino", p}, {"vadetarihi", "2024-03-01"}, {"ödemebilgi", "Ödendi..."}});
    db::insert("taksit", {{"musterino", p}, {"borç", 30.0}, {"ödemebilgi", "Taksitlere Bölündü"}});
    db::insert("musteriçeki", {{"musterino", p}, {"tutarı", 50.0}});
    db::insert("musteriçeki", {{"musterino", p}, {"tutarı", 50.0}, {"ödeme", 20.0},
                               {"ayrıntı", "Kısmen Ödendi"}});
    // A remainder has its amount in devreden and no tutarı, and its empty status keeps it among
    // the open cheques.
    db::insert("musteriçeki", {{"musterino", p}, {"devreden", 30.0}, {"ayrıntı", ""}});
    db::insert("musteriçeki", {{"musterino", p}, {"tutarı", 70.0}, {"ayrıntı", "Ciro Edildi"}});
    db::insert("musterisenedi", {{"musterino", p}, {"tutarı", 15.0}, {"ayrıntı", "Senet Ödendi..."}});
    db::insert("acikhesap", {{"musterino", p}, {"tutarı", 5.0}});
  }
  // For cheques, 2 are open (the untouched one and the remainder) and 2 are settled (the part paid
  // and the endorsed one), 4 in all.
  const std::pair<View, int> cases[] = {
      {View::OpenAccount, 1},  {View::OpenInstalments, 2}, {View::AllInstalments, 4},
      {View::PaidInstalments, 1}, {View::OpenCheques, 2}, {View::AllCheques, 4},
      {View::PaidCheques, 2},  {View::OpenNotes, 0},       {View::AllNotes, 1},
      {View::PaidNotes, 1}};
  for (const auto& [view, count] : cases) {
    const account::Statement s = account::statement(view, a);
    QSqlQuery q = db::exec(s.sql, s.params);
    int n = 0;
    while (q.next()) {
      EXPECT_EQ(q.value("musterino").toLongLong(), a);
      ++n;
    }
    EXPECT_EQ(n, count) << account::info(view).caption.toStdString();
  }
  // The undivided debt first, then by due date.
  const account::Statement all = account::statement(View::AllInstalments, a);
  QSqlQuery q = db::exec(all.sql, all.params);
  QStringList order;
  while (q.next()) order << q.value("vadetarihi").toString();
  // The debt has no due date; its null reads as an empty string and comes first.
  EXPECT_EQ(order, (QStringList{"", "2024-03-01", "2024-04-01", "2024-05-01"}));
  // What is still open on each paper: nothing once settled, the carried amount on a remainder.
  QSqlQuery k = db::exec("SELECT total(kalan) FROM hesapçek WHERE musterino = ?", {a});
  ASSERT_TRUE(k.next());
  // 50 for the untouched cheque plus 30 for the remainder; the part paid and the endorsed cheque
  // add 0.
  EXPECT_DOUBLE_EQ(k.value(0).toDouble(), 80.0);
}

TEST_F(AccountViewsTest, TheTabsFirstOptionsAndPrintWindows) {
  EXPECT_FALSE(account::firstOfTab(0));
  EXPECT_EQ(*account::firstOfTab(1), View::OpenAccount);
  EXPECT_EQ(*account::firstOfTab(2), View::OpenInstalments);
  EXPECT_EQ(*account::firstOfTab(3), View::OpenCheques);
  EXPECT_EQ(*account::firstOfTab(4), View::OpenNotes);
  // Compares addresses, not contents: info must return the very entry of the views table, not a
  // copy or another view's entry.
  for (const account::ViewInfo& i : account::views()) EXPECT_EQ(&account::info(i.view), &i);
}

TEST_F(AccountViewsTest, OwingIsReadFromEveryPartOfTheAccount) {
  const qint64 p = addCustomer("C", "C");
  EXPECT_FALSE(account::owesAnything(p));
  // 10 owed and 10 paid cancel out, so an entry by itself is no debt; the difference counts.
  db::insert("acikhesap", {{"musterino", p}, {"tutarı", 10.0}, {"ödeme", 10.0}});
  EXPECT_FALSE(account::owesAnything(p));
  // 0.01 is enough to count as owing, so the check may not round small amounts away.
  const qint64 id = db::insert("musterisenedi", {{"musterino", p}, {"tutarı", 0.01}});
  EXPECT_TRUE(account::owesAnything(p));
  db::exec("DELETE FROM musterisenedi WHERE id = ?", {id});
  EXPECT_FALSE(account::owesAnything(p));
  // The shop's own papers given to the party count until they are paid; a remainder by what it carries.
  for (const char* own : {"çek", "senet"}) {
    SCOPED_TRACE(own);
    const QString t = QString::fromUtf8(own);
    // These tables name the party in carino, where the customer's papers use musterino.
    const qint64 paper = db::insert(t, {{"carino", p}, {"tutarı", 100.0}});
    EXPECT_TRUE(account::owesAnything(p));
    // Turning one side into a std::string makes this a comparison of text; two plain char pointers
    // would compare addresses.
    db::update(t, {{"ayrıntı", QString::fromUtf8(own == std::string("çek") ? "Çek Ödendi..." : "Senet Ödendi...")}},
               "id", paper);
    EXPECT_FALSE(account::owesAnything(p));
    // The face amount is 0, so the party can owe only through the 40 in devreden.
    db::insert(t, {{"carino", p}, {"tutarı", 0.0}, {"devreden", 40.0}});
    EXPECT_TRUE(account::owesAnything(p));
    db::exec(QStringLiteral("DELETE FROM %1").arg(t));
    EXPECT_FALSE(account::owesAnything(p));
  }
  // Leading blanks are skipped, and an empty text gives 0 instead of an error.
  EXPECT_EQ(account::partyNumber(" 12"), 12);
  EXPECT_EQ(account::partyNumber(""), 0);
}

TEST_F(AccountViewsTest, SaveChecksShareThePaymentDayRuleOfTheNewCustomerCard) {
  customercard::Entry e;
  e.adi = "A";
  e.soyadi = "B";
  const std::pair<const char*, const char*> cases[] = {
      {"", "Müşterinin ödeme gününü girmelisiniz!"},
      {"0", "Ödeme Günü ayın bir günü olmalıdır (1 - 31)."},
      {"x", "Ödeme Günü ayın bir günü olmalıdır (1 - 31)."},
      {"31", nullptr},
      {"1", nullptr}};
  for (const auto& [day, message] : cases) {
    e.odemegunu = QString::fromUtf8(day);
    // The result is empty when nothing is refused, which is what a null message in the table
    // stands for.
    const auto r = customercard::firstRefusal(e);
    if (message)
      EXPECT_EQ(r ? r->text : QString(), QString::fromUtf8(message)) << day;
    else
      EXPECT_FALSE(r) << day;
  }
  // A tax number alone is incomplete; it needs the tax office beside it.
  e.vergino = "1";
  EXPECT_TRUE(customercard::taxDataMissing(e));
  e.vergidairesi = "X";
  EXPECT_FALSE(customercard::taxDataMissing(e));
}

TEST_F(AccountViewsTest, AnOlderFileGetsTheInstalmentRemarkField) {
  // Rebuilds taksit without the aciklama column. The view over it goes first, as it would
  // otherwise refer to a dropped table.
  db::exec("DROP VIEW IF EXISTS hesaptaksit");
  db::exec("DROP TABLE taksit");
  db::exec("CREATE TABLE taksit(id INTEGER PRIMARY KEY AUTOINCREMENT, musterino INTEGER, "
           "tarih TEXT, borç REAL, ödeme REAL, taksitsayısı INTEGER, satışkodu INTEGER, "
           "vadetarihi TEXT, taksittutarı REAL, ödemebilgi TEXT)");
  schema::upgrade();
  db::insert("taksit", {{"musterino", 1}, {"aciklama", "not"}});
  // Reading through the view shows that the upgrade both added the column and created the view
  // again with it.
  EXPECT_EQ(db::scalar("SELECT aciklama FROM hesaptaksit").toString(), QStringLiteral("not"));
}
