/*
 * Tests the basket of customer cheques gathered to be endorsed over to someone else, from the
 * query that offers cheques to the update that marks them endorsed. A cheque is a row of
 * musteriçeki; adding it puts a row in çekciro with its id, number, amount and days to maturity,
 * and endorsing writes back to musteriçeki for what the basket holds. The tests run endorse inside
 * db::transaction, so that a refusal undoes what was already written. Because çekciro is a table
 * and not part of the basket object, tests that loop over cases with a basket empty it at the
 * start of each case.
 */
#include <QSqlRecord>

#include "Fixture.h"
#include "purchasing/EndorsementBasket.h"

using basket::EndorsementBasket;
using Add = EndorsementBasket::Add;

namespace {

// Gives each test one customer, Ali Veli, and helpers that read and write the tables directly, so
// that results are checked against stored rows and not only against what the basket reports.
class BasketTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    customer_ = addCustomer(QStringLiteral("Ali"), QStringLiteral("Veli"));
  }

  // A customer cheque of `customer_` due `days` from today; `state` and `carried` as written.
  qint64 cheque(const QString& no, double amount, int days, const QVariant& state = {},
                const QVariant& carried = {}, qint64 customer = 0) {
    // A customer of 0 stands for customer_. State and carried default to an invalid QVariant,
    // which makes an open cheque. The registration date is ten days ago, and a negative number of
    // days gives a cheque already overdue.
    return db::insert(QStringLiteral("musteriçeki"),
                      {{"musterino", customer ? customer : customer_},
                       {"çekno", no},
                       {"tarih", db::isoDate(today_.addDays(-10))},
                       {"vadetarihi", db::isoDate(today_.addDays(days))},
                       {"tutarı", amount},
                       {"ayrıntı", state},
                       {"devreden", carried}});
  }
  static QSqlRecord chequeRow(qint64 id) {
    return db::row(QStringLiteral("SELECT * FROM musteriçeki WHERE id = ?"), {id});
  }
  static qint64 basketCount() { return db::scalar(QStringLiteral("SELECT count(*) FROM çekciro")).toLongLong(); }
  // A reopened of 0 means that no purchase is being reopened. The same value picks the statement
  // and fills its parameters, so the two must agree. The ids keep the order of the query, and the
  // tests compare that order too.
  static QList<qint64> portfolio(qint64 customer, qint64 reopened = 0) {
    QSqlQuery q = db::exec(basket::portfolioSql(reopened != 0), basket::portfolioParams(customer, reopened));
    QList<qint64> ids;
    while (q.next()) ids << q.value(QStringLiteral("id")).toLongLong();
    return ids;
  }

  qint64 customer_ = 0;
  // Read once per test, so due dates and day counts start from the same day even if midnight
  // passes while the test runs.
  QDate today_ = QDate::currentDate();
};

TEST_F(BasketTest, ThePortfolioOffersOnlyOpenChequesOfItsCustomer) {
  const qint64 open = cheque("A-1", 100, 30);
  // The state is a QString without text instead of an invalid QVariant; such a cheque still counts
  // as open.
  const qint64 emptyState = cheque("A-2", 100, 30, QString());
  cheque("P-1", 100, 30, "Çek Ödendi...");
  cheque("P-2", 100, 30, "Kısmen Ödendi");
  cheque("P-3", 100, 30, "Ciro Edildi");
  // A face amount of 40 together with a carried 60 keeps the cheque out, although its state is not
  // set. A row that has only a carried amount is offered, as
  // ARemainderIsOfferedAndEndorsedForWhatItCarries shows.
  cheque("P-4", 40, 30, {}, 60.0);
  cheque("O-1", 100, 30, {}, {}, addCustomer("Başka", "Müşteri"));
  EXPECT_EQ(portfolio(customer_), (QList<qint64>{open, emptyState}));
  EXPECT_TRUE(basket::offered(open));
  EXPECT_FALSE(basket::offered(open + 100));
  EXPECT_FALSE(basket::offered(0));
}

TEST_F(BasketTest, AddingTakesOnlyOfferedChequesAndEachOnce) {
  struct Case {
    const char* name;
    QVariant state, carried;
    Add first, second;
  };
  // Only the open cheque gives a different answer the second time, since it is in the basket by
  // then. A refused cheque gets the same answer again, because a refusal leaves nothing behind.
  const Case cases[] = {
      {"open", {}, {}, Add::Added, Add::AlreadyIn},
      {"paid", "Çek Ödendi...", {}, Add::NotOffered, Add::NotOffered},
      {"part paid", "Kısmen Ödendi", {}, Add::NotOffered, Add::NotOffered},
      {"endorsed", "Ciro Edildi", {}, Add::NotOffered, Add::NotOffered},
      {"carried remainder", {}, 25.0, Add::NotOffered, Add::NotOffered},
  };
  EndorsementBasket b;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    b.empty();
    const qint64 id = cheque(c.name, 100, 30, c.state, c.carried);
    EXPECT_EQ(b.add(id, today_), c.first);
    EXPECT_EQ(b.add(id, today_), c.second);
    EXPECT_EQ(basketCount(), c.first == Add::Added ? 1 : 0);
  }
  // An id of 0 and an id without a row answer NoCheque, which is distinct from NotOffered for a
  // cheque that exists but may not be taken.
  EXPECT_EQ(b.add(0, today_), Add::NoCheque);
  EXPECT_EQ(b.add(99999, today_), Add::NoCheque);
}

TEST_F(BasketTest, AddedRowCarriesNumberAmountAndDaysToMaturity) {
  const qint64 id = cheque("M-7", 123.45, 30);
  EndorsementBasket b;
  // Days are counted from the date handed to add, not from the current day: due in 30 days and
  // counted from two days ago makes 32.
  ASSERT_EQ(b.add(id, today_.addDays(-2)), Add::Added);
  const QSqlRecord r = db::row(QStringLiteral("SELECT * FROM çekciro"));
  EXPECT_EQ(r.value("çekid").toLongLong(), id);
  EXPECT_EQ(r.value("çekno").toString(), "M-7");
  EXPECT_DOUBLE_EQ(r.value("tutarı").toDouble(), 123.45);
  EXPECT_EQ(r.value("vadegün").toInt(), 32);
  const auto rows = b.rows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].id, id);
  EXPECT_EQ(rows[0].number, "M-7");
  EXPECT_EQ(rows[0].days, 32);
  EXPECT_EQ(rows[0].due, today_.addDays(30));
  EXPECT_EQ(rows[0].registered, today_.addDays(-10));
}

TEST_F(BasketTest, TotalsSumTheAmountsAndAverageTheDaysUnrounded) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, int>> cheques;  // amount, days to maturity
    double sum;
    const char *sumText, *averageText;
  };
  // The average is taken per cheque and not weighted by amount: 30, 45 and 60 days give 135 / 3 =
  // 45, where weighting would give about 47. In the same way 25 / 2 stays 12,5, and -10 with 4
  // gives -3. An empty basket has no average, yet its text is 0,00.
  const std::vector<Case> cases = {
      {"empty", {}, 0, "0,00", "0,00"},
      {"three", {{100, 30}, {100, 45}, {150, 60}}, 350, "350,00", "45"},
      {"fraction", {{10, 12}, {20.5, 13}}, 30.5, "30,50", "12,5"},
      {"overdue", {{5, -10}, {5, 4}}, 10, "10,00", "-3"},
  };
  EndorsementBasket b;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    b.empty();
    for (const auto& [amount, days] : c.cheques)
      ASSERT_EQ(b.add(cheque(QStringLiteral("T-%1").arg(++n), amount, days), today_), Add::Added);
    const EndorsementBasket::Totals t = b.totals();
    EXPECT_DOUBLE_EQ(t.amount, c.sum);
    EXPECT_EQ(t.empty, c.cheques.empty());
    EXPECT_EQ(t.averageDays.has_value(), !c.cheques.empty());
    EXPECT_EQ(basket::totalText(t.amount), c.sumText);
    EXPECT_EQ(basket::averageText(t.averageDays), c.averageText);
  }
}

TEST_F(BasketTest, RemoveTakesOneChequeOutAndEmptyTakesThemAll) {
  const qint64 a = cheque("R-1", 100, 30), b2 = cheque("R-2", 50, 60), c = cheque("R-3", 25, 90);
  EndorsementBasket b;
  for (qint64 id : {a, b2, c}) ASSERT_EQ(b.add(id, today_), Add::Added);
  EXPECT_EQ(b.indexOf(b2), 1);
  b.remove(b2);
  EXPECT_FALSE(b.contains(b2));
  // Positions close up after a removal: the third cheque moves from index 2 to 1. What is left is
  // 100 + 25 = 125, and the days average (30 + 90) / 2 = 60.
  EXPECT_EQ(b.indexOf(c), 1);
  EXPECT_DOUBLE_EQ(b.totals().amount, 125);
  EXPECT_EQ(basket::averageText(b.totals().averageDays), "60");
  b.remove(b2);  // not in it: nothing happens
  EXPECT_EQ(basketCount(), 2);
  b.empty();
  EXPECT_EQ(basketCount(), 0);
  EXPECT_TRUE(b.totals().empty);
  b.remove(a);  // empty basket: nothing happens
  b.empty();
  EXPECT_EQ(b.add(b2, today_), Add::Added);  // it may come back
}

TEST_F(BasketTest, EndorseWritesTheSixFieldsOnEveryBasketCheque) {
  const qint64 a = cheque("E-1", 100, 30), c = cheque("E-2", 150, 60), other = cheque("E-3", 70, 60);
  EndorsementBasket b;
  ASSERT_EQ(b.add(a, today_), Add::Added);
  ASSERT_EQ(b.add(c, today_), Add::Added);
  const QDate paid(2024, 3, 4);
  ASSERT_TRUE(db::transaction([&] { b.endorse(QStringLiteral("Mehmet Demir"), 40, paid); }));
  for (qint64 id : {a, c}) {
    const QSqlRecord r = chequeRow(id);
    EXPECT_EQ(r.value("ayrıntı").toString(), "Ciro Edildi");
    EXPECT_EQ(r.value("ciroeden").toString(), "Kendim ciroladım");
    EXPECT_EQ(r.value("aciklama").toString(), "Verilen Cari=Mehmet Demir");
    EXPECT_EQ(r.value("girisno").toLongLong(), 40);
    EXPECT_EQ(r.value("ödemetarihi").toString(), "2024-03-04");
    // Each cheque is paid with its own amount, 100 and 150, not with the basket's total of 250.
    EXPECT_DOUBLE_EQ(r.value("ödeme").toDouble(), r.value("tutarı").toDouble());
  }
  EXPECT_TRUE(chequeRow(other).value("ayrıntı").isNull());
  EXPECT_EQ(portfolio(customer_), QList<qint64>{other});
  EXPECT_EQ(basketCount(), 2);  // closing the window empties it, not the endorsement
}

TEST_F(BasketTest, EndorseWithoutAPurchaseLeavesNumberAndDateEmpty) {
  const qint64 a = cheque("N-1", 100, 30);
  EndorsementBasket b;
  ASSERT_EQ(b.add(a, today_), Add::Added);
  // Without a purchase number and a payment date both columns stay NULL, while the state is still
  // written.
  ASSERT_TRUE(db::transaction([&] { b.endorse(QStringLiteral("Tedarikçi"), std::nullopt, std::nullopt); }));
  const QSqlRecord r = chequeRow(a);
  EXPECT_EQ(r.value("ayrıntı").toString(), "Ciro Edildi");
  EXPECT_TRUE(r.value("girisno").isNull());
  EXPECT_TRUE(r.value("ödemetarihi").isNull());
}

TEST_F(BasketTest, EndorseRefusesAChequeNoLongerOfferedAndTheRollbackKeepsEveryCheque) {
  struct Case {
    const char* name;
    const char* change;  // what happens to the second cheque after it entered the basket
  };
  // The last case leaves the cheque open and still on offer; it is refused only because its
  // amount, now 75, differs from the 50 it had when it entered the basket.
  const Case cases[] = {
      {"paid since", "UPDATE musteriçeki SET ayrıntı = 'Çek Ödendi...', ödeme = tutarı WHERE id = ?"},
      {"endorsed since", "UPDATE musteriçeki SET ayrıntı = 'Ciro Edildi', girisno = 7 WHERE id = ?"},
      {"deleted since", "DELETE FROM musteriçeki WHERE id = ?"},
      {"given another amount since", "UPDATE musteriçeki SET tutarı = 75 WHERE id = ?"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndorsementBasket b;
    // The adds of the case before were made outside its transaction, so the rollback did not take
    // their rows out of çekciro.
    b.empty();
    const qint64 first = cheque(QStringLiteral("F-%1").arg(++n), 100, 30);
    const QString secondNo = QStringLiteral("S-%1").arg(n);
    const qint64 second = cheque(secondNo, 50, 40);
    ASSERT_EQ(b.add(first, today_), Add::Added);
    ASSERT_EQ(b.add(second, today_), Add::Added);
    db::exec(QString::fromUtf8(c.change), {second});
    const QSqlRecord before = chequeRow(second);
    QString error;
    EXPECT_FALSE(db::transaction([&] { b.endorse(QStringLiteral("X"), 1, today_); }, &error));
    // The message names the cheque that stopped the endorsement, even when its row in musteriçeki
    // has been deleted.
    EXPECT_TRUE(error.contains(secondNo)) << error.toStdString();
    // The first cheque is still good and was added first, so this shows that nothing is endorsed
    // when one cheque of the basket is refused.
    EXPECT_TRUE(chequeRow(first).value("ayrıntı").isNull());
    EXPECT_EQ(chequeRow(second), before);
  }
}

// The remainder of a part payment carries no face amount: it is offered, and passed on, for what
// it carries.
TEST_F(BasketTest, ARemainderIsOfferedAndEndorsedForWhatItCarries) {
  // The face amount tutarı is left out, so the 60 expected below for the open amount, the total
  // and the payment can only come from devreden.
  const qint64 rest = db::insert(QStringLiteral("musteriçeki"),
                                 {{"musterino", customer_}, {"çekno", "K-1"},
                                  {"vadetarihi", db::isoDate(today_.addDays(20))}, {"devreden", 60.0}});
  EXPECT_EQ(portfolio(customer_), QList<qint64>{rest});
  QSqlQuery q = db::exec(basket::portfolioSql(false), basket::portfolioParams(customer_));
  ASSERT_TRUE(q.next());
  EXPECT_DOUBLE_EQ(q.value(QStringLiteral("açıktutar")).toDouble(), 60);
  EndorsementBasket b;
  ASSERT_EQ(b.add(rest, today_), Add::Added);
  EXPECT_DOUBLE_EQ(b.totals().amount, 60);
  ASSERT_TRUE(db::transaction([&] { b.endorse(QStringLiteral("Mehmet Demir"), std::nullopt, today_); }));
  EXPECT_EQ(chequeRow(rest).value("ayrıntı").toString(), "Ciro Edildi");
  EXPECT_DOUBLE_EQ(chequeRow(rest).value("ödeme").toDouble(), 60);
}

TEST_F(BasketTest, AReopenedPurchasesEndorsedChequesAreOfferedAgain) {
  const qint64 mine = cheque("M-9", 100, 30, "Ciro Edildi");
  db::exec(QStringLiteral("UPDATE musteriçeki SET girisno = 40 WHERE id = ?"), {mine});
  const qint64 others = cheque("M-10", 100, 30, "Ciro Edildi");
  db::exec(QStringLiteral("UPDATE musteriçeki SET girisno = 41 WHERE id = ?"), {others});
  const qint64 open = cheque("M-11", 100, 30);

  EXPECT_EQ(portfolio(customer_), QList<qint64>{open});
  // Reopening purchase 40 adds the cheque endorsed with that number to the open ones; the cheque
  // of purchase 41 stays out.
  EXPECT_EQ(portfolio(customer_, 40), (QList<qint64>{mine, open}));
  EXPECT_FALSE(basket::offered(mine));
  EXPECT_TRUE(basket::offered(mine, 40));
  EXPECT_FALSE(basket::offered(others, 40));

  // A basket made without a purchase number refuses the cheque that the basket made for purchase
  // 40 takes just below.
  EXPECT_EQ(EndorsementBasket().add(mine, today_), Add::NotOffered);
  EndorsementBasket b(40);
  EXPECT_EQ(b.add(mine, today_), Add::Added);
  EXPECT_EQ(b.add(others, today_), Add::NotOffered);
  ASSERT_TRUE(db::transaction([&] { b.endorse(QStringLiteral("Mehmet Demir"), 40, today_); }));
  EXPECT_EQ(chequeRow(mine).value("girisno").toLongLong(), 40);
  EXPECT_EQ(chequeRow(mine).value("aciklama").toString(), "Verilen Cari=Mehmet Demir");
}

TEST_F(BasketTest, CustomerSearchMatchesBothNameStartsFoldedAndNeedsBothNames) {
  const qint64 ismail = addCustomer("İsmail", "Işık");
  const qint64 ilker = addCustomer("ilker", "ışıklı");
  addCustomer("Sadece", QString());
  db::insert(QStringLiteral("musteri"), {{"soyadı", "Adsız"}});
  auto found = [](const QString& adi, const QString& soyadi) {
    QSqlQuery q = db::exec(basket::customerSearchSql(), basket::customerSearchParams(adi, soyadi));
    QList<qint64> ids;
    while (q.next()) ids << q.value(QStringLiteral("müşterino")).toLongLong();
    return ids;
  };
  // Two empty fields find every customer who has both names; the one without a surname and the one
  // without a first name are left out.
  EXPECT_EQ(found("", ""), (QList<qint64>{customer_, ismail, ilker}));
  // Ali is not found although the name contains an i, because only the start counts. İsmail and
  // ilker both match, so dotted İ and i are treated as the same letter.
  EXPECT_EQ(found("i", ""), (QList<qint64>{ismail, ilker}));
  EXPECT_EQ(found("", "IŞIKL"), QList<qint64>{ilker});
  EXPECT_EQ(found("ism", "ış"), QList<qint64>{ismail});
  EXPECT_EQ(found("x%", ""), QList<qint64>{});
}

}  // namespace
