#pragma once
// The real main window with every window registered behind it, logged in, over a small shop:
// five products (one sold below its cost), three customers (one of whom also supplies), an instalment debt split in three
// and one not split, and a paper of each kind still open. Everything is written by the
// program's own ledger code or as its windows would store it.
#include <QDate>

#include "../payments/MainWindowFixture.h"
#include "payments/Instalments.h"
#include "treasury/PaperRegister.h"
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
      // Each paper as its register saves it, with the entry that books it.
      const auto enter = [&](papers::PaperPolicy (*policy)(), const char* number, const char* partyField,
                             const char* partyName, double amount, const QVariant& party) {
        papers::PaperCard c;
        c.fields = {{policy().card[0].field, QString::fromUtf8(number)},
                    {QStringLiteral("tutarı"), amount},
                    {QString::fromUtf8(partyField), QString::fromUtf8(partyName)}};
        c.date = today;
        c.due = today.addDays(30);
        c.party = party;
        papers::PaperRegister(policy()).add(c, today);
      };
      enter(papers::customerChequeRegister, "MC1", "borçlu", "Ali Yılmaz", 210, ali_);
      enter(papers::customerNoteRegister, "MS1", "borçlu", "Ali Yılmaz", 120, ali_);
      enter(papers::ownChequeRegister, "KC1", "alacaklı", "Toptan Gıda", 100, 3);
      enter(papers::ownNoteRegister, "KS1", "alacaklı", "Toptan Gıda", 80, QVariant());
    }));
  }

  qint64 ali_ = 0;
};
