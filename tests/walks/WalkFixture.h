#pragma once
// The real main window with every window registered behind it, logged in, over a small shop:
// five products (one sold below its cost), three customers (one of whom also supplies), an instalment debt split in three
// and one not split, and a paper of each kind still open. Everything is written by the
// program's own ledger code or as its windows would store it.
#include <QDate>

#include "../payments/MainWindowFixture.h"
#include "payments/Instalments.h"
#include "reports/Windows.h"

class WalkFixture : public MainWindowTest {
 protected:
  void registerWindows() override { reports::registerEveryWindow(); }

  void SetUp() override {
    MainWindowTest::SetUp();
    addProduct(QStringLiteral("ŞEKER"), QStringLiteral("111"), 5, 7, 8);
    addProduct(QStringLiteral("UN"), QStringLiteral("222"), 8, 10, 8);
    addProduct(QStringLiteral("ÇAY"), QStringLiteral("333"), 80, 100, 18);
    addProduct(QStringLiteral("KAHVE"), QStringLiteral("444"), 1.2345, 2.3456, 18);
    addProduct(QStringLiteral("SÜT"), QStringLiteral("555"), 12, 10, 8);  // on sale below cost
    ali_ = addCustomer(QStringLiteral("Ali"), QStringLiteral("Yılmaz"));
    addCustomer(QStringLiteral("Ayşe"), QStringLiteral("Kaya"), 10);
    addCustomer(QStringLiteral("Toptan"), QStringLiteral("Gıda"), 1);
    ASSERT_TRUE(db::transaction([this] {
      const QDate today = QDate::currentDate();
      const qint64 debt = instalments::addDebt({ali_, today, 200, 20, 3, std::nullopt});
      instalments::taksitböl(debt, today);
      instalments::addDebt({ali_, today, 50, 0, 0, std::nullopt});
      const QString due = db::isoDate(today.addDays(30));
      db::insert(QStringLiteral("musteriçeki"), {{"musterino", ali_}, {"çekno", "MC1"}, {"borçlu", "Ali Yılmaz"},
                                                   {"tarih", db::isoDate(today)}, {"vadetarihi", due}, {"tutarı", 210}});
      db::insert(QStringLiteral("musterisenedi"), {{"musterino", ali_}, {"senetno", "MS1"}, {"borçlu", "Ali Yılmaz"},
                                                     {"tarih", db::isoDate(today)}, {"vadetarihi", due}, {"tutarı", 120}});
      db::insert(QStringLiteral("çek"), {{"carino", 3}, {"çekno", "KC1"}, {"alacaklı", "Toptan Gıda"},
                                         {"tarih", db::isoDate(today)}, {"vadetarihi", due}, {"tutarı", 100}});
      db::insert(QStringLiteral("senet"), {{"senetno", "KS1"}, {"alacaklı", "Toptan Gıda"},
                                           {"tarih", db::isoDate(today)}, {"vadetarihi", due}, {"tutarı", 80}});
    }));
  }

  qint64 ali_ = 0;
};
