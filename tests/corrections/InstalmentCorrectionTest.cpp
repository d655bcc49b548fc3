// An instalment sale corrected for another amount or count is split again on the days agreed:
// its debt keeps its day and its instalments start on the stored first due date, one a month, so
// that a schedule agreed years ago keeps its arrears. The down payment, given back when the stored
// debt goes, is taken again today: no past day's money changes. A sale settled again for another
// customer is a new agreement, split from today on that customer's payment day.
#include "UnchangedCorrectionFixture.h"
#include "payments/Instalments.h"

namespace {

class InstalmentCorrection : public UnchangedCorrection {
 protected:
  // The debt row of sale 50.
  static QSqlRecord debt() {
    return db::row("SELECT * FROM taksit WHERE satışkodu = 50 AND vadetarihi IS NULL");
  }
  // The due dates of the instalment rows that took a share of sale 50's debt, in order.
  static QList<QDate> dueDates() {
    QList<QDate> out;
    QSqlQuery q = db::exec(
        "SELECT i.vadetarihi FROM taksitpayı p JOIN taksit i ON i.id = p.taksitid JOIN taksit d ON d.id = p.borçid "
        "WHERE d.satışkodu = 50 ORDER BY i.vadetarihi");
    while (db::next(q)) out << QDate::fromString(q.value(0).toString(), Qt::ISODate);
    return out;
  }
  // The money taken on the instalment ledger, day by day, before today.
  static QStringList pastDays() {
    QStringList out;
    QSqlQuery q = db::exec("SELECT tarih, round(total(tutar), 2) FROM taksittahsilat WHERE tarih < ? GROUP BY tarih "
                           "ORDER BY tarih",
                           {db::isoDate(QDate::currentDate())});
    while (db::next(q)) out << q.value(0).toString() + '=' + q.value(1).toString();
    return out;
  }
};

}  // namespace

TEST_F(InstalmentCorrection, AnotherAmountOrCountIsSplitOnTheDaysAgreed) {
  const struct {
    const char* what;
    bool changeQuantity;
    const char* count;    // typed into Form72's count box; nullptr: the stored count stands
    bool otherCustomer;   // the sale given to Mehmet Demir before F4
  } cases[] = {
      {"bir miktar değişti", true, nullptr, false},
      {"taksit sayısı değişti", false, "12", false},
      {"miktar ve taksit sayısı değişti", true, "4", false},
      {"başka müşteri", true, nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearDocuments();
    storeSale("Taksitli");
    if (HasFatalFailure()) return;
    const QDate day = QDate::fromString(debt().value("tarih").toString(), Qt::ISODate);
    const QList<QDate> stored = dueDates();
    ASSERT_EQ(stored.size(), 36);
    ASSERT_LT(stored.front(), QDate::currentDate().addMonths(-24)) << "split years ago";
    const QStringList past = pastDays();

    QPointer<Form118> w = saleCorrection();
    ASSERT_NE(w, nullptr);
    if (c.changeQuantity) changeQuantity(w);
    if (c.otherCustomer) w->customerChosen(db::row("SELECT * FROM musteri WHERE müşterino = ?", {mehmet_}));
    auto* d = qobject_cast<InstalmentDialog*>(settle(w.data(), "Form72"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Text19->text(), "36") << "the stored count is offered";
    EXPECT_EQ(d->Text22->text(), "20") << "the stored down payment is offered";
    if (c.count) d->Text19->setText(QString::fromUtf8(c.count));
    confirm(w.data(), d);
    if (HasFatalFailure()) return;

    const int count = c.count ? QString::fromUtf8(c.count).toInt() : 36;
    const QSqlRecord after = debt();
    ASSERT_FALSE(after.isEmpty());
    EXPECT_EQ(after.value("taksitsayısı").toInt(), count);
    EXPECT_DOUBLE_EQ(after.value("borç").toDouble(), c.changeQuantity ? 354 : 236);
    const QList<QDate> dates = dueDates();
    ASSERT_EQ(dates.size(), count);
    QDate first = stored.front();
    if (c.otherCustomer) {
      EXPECT_EQ(after.value("musterino").toLongLong(), mehmet_);
      EXPECT_EQ(after.value("tarih").toString(), db::isoDate(QDate::currentDate()));
      first = instalments::firstDueDate(QDate::currentDate(), instalments::paymentDay(QVariant()));
    } else {
      EXPECT_EQ(after.value("tarih").toString(), db::isoDate(day)) << "the debt keeps its day";
    }
    const std::vector<QDate> expected = instalments::dueDates(first, count);
    EXPECT_EQ(dates, QList<QDate>(expected.begin(), expected.end()));
    if (!c.count && !c.otherCustomer) EXPECT_EQ(dates, stored) << "every instalment on its month";
    EXPECT_DOUBLE_EQ(db::scalar("SELECT total(p.tutar) FROM taksitpayı p JOIN taksit d ON d.id = p.borçid WHERE "
                                "d.satışkodu = 50")
                         .toDouble(),
                     after.value("borç").toDouble() - 20);
    EXPECT_EQ(pastDays(), past) << "no past day's money moves";
    EXPECT_TRUE(inv::holds());
  }
}

// An instalment sale of a past day settled again on open account, or with cheque and note: the
// debt goes and gives its down payment back today, so the down payment the new settlement takes is
// booked today too. No past day's cash counts the down payment twice.
TEST_F(InstalmentCorrection, AnotherKindTakesTheDownPaymentOnTheDayTheOldOneIsGivenBack) {
  const struct {
    const char* kind;
    const char* dialog;
  } cases[] = {{"Açık Hsp.", "Form71"}, {"Çek - Senet", "Form73"}};
  // The money taken day by day, on the instalment ledger and on open account.
  const auto cash = [](bool past) {
    QStringList out;
    QSqlQuery q = db::exec(
        QStringLiteral("SELECT tarih, round(total(tutar), 2) FROM (SELECT tarih, tutar FROM taksittahsilat UNION ALL "
                       "SELECT ödemetarihi, ödeme FROM acikhesap WHERE ayrıntı = 'Tahsilat') WHERE tarih %1 ? "
                       "GROUP BY tarih ORDER BY tarih")
            .arg(past ? "<" : "="),
        {db::isoDate(QDate::currentDate())});
    while (db::next(q)) out << q.value(0).toString() + '=' + q.value(1).toString();
    return out;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    clearDocuments();
    storeSale("Taksitli");
    if (HasFatalFailure()) return;
    const QStringList past = cash(true);
    ASSERT_FALSE(past.isEmpty());
    QPointer<Form118> w = saleCorrection();
    ASSERT_NE(w, nullptr);
    w->Combo2->setCurrentText(QString::fromUtf8(c.kind));
    SettlementDialog* d = settle(w.data(), c.dialog);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Text27->text(), "20") << "the stored down payment is offered";
    confirm(w.data(), d);
    if (HasFatalFailure()) return;
    EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE satışkodu = 50").toInt(), 0);
    EXPECT_EQ(db::scalar("SELECT ödemetarihi FROM acikhesap WHERE satisno = 50 AND ayrıntı = 'Tahsilat'").toString(),
              db::isoDate(QDate::currentDate()));
    EXPECT_EQ(cash(true), past) << "no past day's cash moves";
    EXPECT_EQ(cash(false), QStringList{db::isoDate(QDate::currentDate()) + "=0"}) << "given back and taken today";
    EXPECT_TRUE(inv::holds());
  }
}

// A sale moved to another day by its correction moves its schedule along: the debt's day and the
// first due date as many days later, one a month from there.
TEST_F(InstalmentCorrection, AnInstalmentScheduleMovesWithTheSale) {
  storeSale("Taksitli");
  if (HasFatalFailure()) return;
  const QSqlRecord stored = debt();
  const QDate debtDay = QDate::fromString(stored.value("tarih").toString(), Qt::ISODate);
  const QList<QDate> dates = dueDates();
  ASSERT_EQ(dates.size(), 36);

  QPointer<Form118> w = saleCorrection();
  ASSERT_NE(w, nullptr);
  typeDate(w, w->DTPicker1->date().addDays(kMovedDays));
  if (HasFatalFailure()) return;
  auto* d = qobject_cast<InstalmentDialog*>(settle(w.data(), "Form72"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Text19->text(), "36");
  confirm(w.data(), d);

  const QSqlRecord after = debt();
  ASSERT_FALSE(after.isEmpty());
  EXPECT_EQ(QDate::fromString(after.value("tarih").toString(), Qt::ISODate), debtDay.addDays(kMovedDays))
      << "the debt's day moves";
  EXPECT_EQ(after.value("taksitsayısı").toInt(), 36);
  EXPECT_DOUBLE_EQ(after.value("borç").toDouble(), 236);
  EXPECT_DOUBLE_EQ(after.value("ödeme").toDouble(), 20);
  const std::vector<QDate> moved = instalments::dueDates(dates.front().addDays(kMovedDays), 36);
  EXPECT_EQ(dueDates(), QList<QDate>(moved.begin(), moved.end())) << "the schedule starts as many days later";
  EXPECT_TRUE(inv::holds());
}

// The money taken day by day, on the instalment ledger and on open account, before today and today.
namespace {
QStringList cashByDay() {
  QStringList out;
  QSqlQuery q = db::exec(
      "SELECT tarih, round(total(tutar), 2) FROM (SELECT tarih, tutar FROM taksittahsilat UNION ALL SELECT "
      "ödemetarihi, ödeme FROM acikhesap WHERE ayrıntı = 'Tahsilat') GROUP BY tarih HAVING round(total(tutar), 2) <> 0 "
      "ORDER BY tarih");
  while (db::next(q)) out << q.value(0).toString() + '=' + q.value(1).toString();
  return out;
}
}  // namespace

// A down payment taken today by a kind change keeps today when the sale is corrected again
// unchanged: no day's cash moves, the closed sale day least of all.
TEST_F(InstalmentCorrection, ADownPaymentTakenTodayStaysOnTodayInTheNextCorrection) {
  storeSale("Taksitli");
  if (HasFatalFailure()) return;
  {
    QPointer<Form118> w = saleCorrection();
    ASSERT_NE(w, nullptr);
    w->Combo2->setCurrentText("Açık Hsp.");
    confirm(w.data(), settle(w.data(), "Form71"));
    if (HasFatalFailure()) return;
  }
  const QStringList cash = cashByDay();
  const QString today = db::isoDate(QDate::currentDate());
  ASSERT_EQ(db::scalar("SELECT ödemetarihi FROM acikhesap WHERE satisno = 50 AND ayrıntı = 'Tahsilat'").toString(), today);

  QPointer<Form118> w = saleCorrection();
  ASSERT_NE(w, nullptr);
  SettlementDialog* d = settle(w.data(), "Form71");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Text27->text(), "20");
  confirm(w.data(), d);
  EXPECT_EQ(db::scalar("SELECT ödemetarihi FROM acikhesap WHERE satisno = 50 AND ayrıntı = 'Tahsilat'").toString(), today)
      << "the down payment keeps the day it was taken";
  EXPECT_EQ(cashByDay(), cash) << "no day's cash moves";
  EXPECT_TRUE(inv::holds());
}

// An open-account sale of a past day settled again on instalments: its down payment, taken off
// the open account, is taken on the instalment ledger on the day it was paid. No past day's cash
// changes and today's counts nothing.
TEST_F(InstalmentCorrection, ADownPaymentKeepsItsDayWhenTheSaleTurnsToInstalments) {
  storeSale("Açık Hsp.");
  if (HasFatalFailure()) return;
  const QStringList cash = cashByDay();
  ASSERT_EQ(cash, QStringList{db::isoDate(kSaleDay) + "=30"});

  QPointer<Form118> w = saleCorrection();
  ASSERT_NE(w, nullptr);
  w->Combo2->setCurrentText("Taksitli");
  auto* d = qobject_cast<InstalmentDialog*>(settle(w.data(), "Form72"));
  ASSERT_NE(d, nullptr);
  d->Text22->setText("30");
  d->Text19->setText("6");
  confirm(w.data(), d);
  if (HasFatalFailure()) return;
  EXPECT_DOUBLE_EQ(debt().value("ödeme").toDouble(), 30);
  EXPECT_EQ(cashByDay(), cash) << "the down payment stays on the day it was paid";
  EXPECT_TRUE(inv::holds());
}
