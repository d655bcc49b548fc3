// A customer's "Bütün Satışlar" list finds a till sale settled in instalments through its debt
// row: such a sale carries the customer on no row of its own.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "Invariants.h"
#include "ScreenTestSupport.h"
#include "payments/Instalments.h"
#include "reports/ReceivableScreens.h"

class PartyInstalmentSales : public ScreenTest {};

TEST_F(PartyInstalmentSales, TheTaksitliListShowsATillInstalmentSaleWithItsTotals) {
  const qint64 a = addCustomer(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
  const qint64 b = addCustomer(QStringLiteral("Bora"), QStringLiteral("Kaya"));
  // Two till sales in instalments, as the cash sale's instalment dialog settles them: no
  // customer on the summary row or the lines; the debt row names the sale and the customer.
  const auto tillSale = [](qint64 no, qint64 customer, double tutar, double kar) {
    db::insert(QStringLiteral("satışayrıntı"), {{"satışkodu", no}, {"satistarihi", "2024-05-10"},
                                                {"ayrıntı", "Taksitli"}, {"toplam", tutar}, {"kdvtoplam", 0},
                                                {"iskonto", 0}, {"tutar", tutar}, {"iskontosuzkar", kar}});
    db::insert(QStringLiteral("satış"), {{"satışkodu", no}, {"miktar", 1}, {"toplamsatış", tutar},
                                         {"ayrıntı", "Taksitli"}});
    ASSERT_TRUE(db::transaction([&] {
      const qint64 debt = instalments::addDebt({customer, QDate(2024, 5, 10), tutar, 0, 2, no});
      instalments::taksitböl(debt, QDate(2024, 5, 10));
    }));
  };
  tillSale(7, a, 240, 40);
  tillSale(8, b, 500, 90);
  db::setParameter(QStringLiteral("musterino"), {{"musterino", a}});

  auto* s = qobject_cast<reports::PartyDocuments*>(open("Form105"));
  ASSERT_NE(s, nullptr);
  s->Combo2->setEditText(QStringLiteral("Taksitli"));
  QTest::mouseClick(s->queryButton, Qt::LeftButton);
  EXPECT_EQ(listedTexts(s, 0, "satışkodu"), QStringList{"7"});
  EXPECT_EQ(child<QLabel>(s, "Label16")->text(), QStringLiteral("240,00 YTL"));
  EXPECT_EQ(child<QLabel>(s, "Label9")->text(), QStringLiteral("240,00 YTL"));
  EXPECT_EQ(child<QLabel>(s, "Label8")->text(), QStringLiteral("40,00 YTL"));
  EXPECT_EQ(child<QLabel>(s, "Label14")->text(), QStringLiteral("0,00 YTL"));
  EXPECT_EQ(child<QLabel>(s, "Label12")->text(), QStringLiteral("0,00 YTL"));
  EXPECT_EQ(inv::instalments() + inv::balances(), QStringList());
}
