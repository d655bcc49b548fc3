#include <QAbstractButton>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "Fixture.h"
#include "catalogue/ProductLines.h"
#include "catalogue/Windows.h"
#include "platform/WindowRegistry.h"
#include "reports/Windows.h"

class ProductListsTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    catalogue::registerCardWindows();
    reports::registerWindows();
    party_ = addCustomer("Ayşe", "Yılmaz");
    other_ = addCustomer("Ali", "Kaya");
    db::setParameter("musterino", {{"musterino", party_}});
    sale(party_, "Çay 1 kg", "2024-03-01", 2);
    sale(party_, "Çay 1 kg", "2024-03-20", 3);
    sale(party_, "Şeker", "2024-03-05", 4);
    sale(other_, "Çay 1 kg", "2024-03-05", 9);
    db::insert("stokgiriş", {{"alışkodu", 1}, {"ürünisim", "Çay 1 kg"}, {"miktar", 50.0},
                             {"carino", party_}, {"alıştarihi", "2023-12-01"}, {"toplamalış", 500.0}});
    db::insert("stokgiriş", {{"alışkodu", 2}, {"ürünisim", "Çay 1 kg"}, {"miktar", 70.0},
                             {"carino", other_}, {"alıştarihi", "2023-12-02"}});
  }
  static void sale(qint64 party, const char* name, const char* day, double qty) {
    db::insert("satış", {{"satışkodu", 1}, {"ürünisim", QString::fromUtf8(name)}, {"miktar", qty},
                         {"carino", party}, {"satıştarihi", QString::fromLatin1(day)},
                         {"toplamsatış", qty * 10}, {"kdv", 8}});
  }
  static QStringList column(QTableView* g, int c) {
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r) out << g->model()->index(r, c).data().toString();
    return out;
  }
  qint64 party_ = 0, other_ = 0;
};

TEST_F(ProductListsTest, SoldProductsOfThePartyWithinTheDates) {
  auto* w = qobject_cast<Form77*>(windows::show("Form77"));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Ürünler"));
  EXPECT_EQ(w->DTPicker1->date(), QDate::currentDate());
  EXPECT_EQ(w->DataGrid5->model()->rowCount(), 0);  // an empty name between today and today
  EXPECT_EQ(db::scalar("SELECT bastarihi FROM tarihler").toString(), db::isoDate(QDate::currentDate()));

  w->DTPicker1->setDate(QDate(2024, 3, 1));
  w->DTPicker2->setDate(QDate(2024, 3, 10));
  w->Text11->setText("Çay 1 kg");
  QTest::keyClick(w->Text11, Qt::Key_Return);
  EXPECT_EQ(column(w->DataGrid5, 2), (QStringList{"2"}));
  EXPECT_EQ(column(w->DataGrid5, 9), (QStringList{"01.03.2024"}));
  EXPECT_EQ(column(w->DataGrid5, 8), (QStringList{"20,00 YTL"}));
  EXPECT_EQ(column(w->DataGrid5, 5), (QStringList{"% 08"}));
  EXPECT_EQ(w->DataGrid5->model()->headerData(8, Qt::Horizontal).toString(), QStringLiteral("TOPLAM"));

  // Print reads the criteria on the screen, even without Find.
  w->DTPicker2->setDate(QDate(2024, 3, 31));
  w->Command2->click();
  EXPECT_EQ(db::scalar("SELECT sontarihi FROM tarihler").toString(), QStringLiteral("2024-03-31"));
  EXPECT_EQ(w->DataGrid5->model()->rowCount(), 2);
  EXPECT_NE(windows::find("Form122"), nullptr);
}

TEST_F(ProductListsTest, BoughtProductsOfTheParty) {
  db::setParameter("tarihler", {{"bastarihi", "2000-01-01"}, {"sontarihi", "2000-01-01"}});
  auto* w = qobject_cast<Form104*>(windows::show("Form104"));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Ürün Dökümü"));
  EXPECT_EQ(w->DTPicker1, nullptr);
  EXPECT_EQ(w->Command2, nullptr);
  w->Text11->setText("Çay 1 kg");
  w->Command1->click();
  EXPECT_EQ(column(w->DataGrid5, 2), (QStringList{"50"}));
  EXPECT_EQ(column(w->DataGrid5, 9), (QStringList{"01.12.2023"}));
  EXPECT_EQ(w->DataGrid5->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("ALIŞ TARİHİ"));
  // The purchases list writes no dates.
  EXPECT_EQ(db::scalar("SELECT bastarihi FROM tarihler").toString(), QStringLiteral("2000-01-01"));
}
