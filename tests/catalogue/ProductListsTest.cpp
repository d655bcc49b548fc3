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

// Another window writes `musterino` while the lists are open (the price popup of a document does,
// for its own customer): Find and the print still take the party the card opened them for, and
// leave it in `musterino` for the print; the card bringing a list forward for another party lists
// that one.
TEST_F(ProductListsTest, TheListsKeepTheCustomerTheyWereOpenedFor) {
  db::setParameter("tarihler", {{"bastarihi", "2024-03-01"}, {"sontarihi", "2024-03-31"}});
  auto* sold = qobject_cast<Form77*>(windows::show("Form77"));
  auto* bought = qobject_cast<Form104*>(windows::show("Form104"));
  ASSERT_TRUE(sold && bought);
  sold->DTPicker1->setDate(QDate(2024, 3, 1));
  sold->DTPicker2->setDate(QDate(2024, 3, 31));
  for (ProductLinesWindow* w : {static_cast<ProductLinesWindow*>(sold), static_cast<ProductLinesWindow*>(bought)})
    w->Text11->setText("Çay 1 kg");

  db::setParameter("musterino", {{"musterino", other_}});  // another window's customer
  sold->Command1->click();
  EXPECT_EQ(column(sold->DataGrid5, 2), (QStringList{"2", "3"}));
  db::setParameter("musterino", {{"musterino", other_}});
  bought->Command1->click();
  EXPECT_EQ(column(bought->DataGrid5, 2), (QStringList{"50"}));
  db::setParameter("musterino", {{"musterino", other_}});
  sold->Command2->click();  // the print reads the party right after the list wrote it
  EXPECT_EQ(db::parameter("musterino", "musterino").toLongLong(), party_);
  EXPECT_NE(windows::find("Form122"), nullptr);

  // The card shows the other party and opens the sales list again.
  db::setParameter("musterino", {{"musterino", other_}});
  ASSERT_EQ(windows::show("Form77"), sold);
  EXPECT_EQ(column(sold->DataGrid5, 2), (QStringList{"9"}));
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

TEST_F(ProductListsTest, ATypedNameFindsTheProductsItBeginsWithFoldedTheTurkishWay) {
  sale(party_, "SÜT 1 LT", "2024-03-02", 1);
  sale(party_, "SÜTLAÇ", "2024-03-03", 1);
  sale(party_, "SÜZME PEYNİR", "2024-03-04", 1);
  sale(other_, "SÜT 1 LT", "2024-03-02", 1);
  for (const char* name : {"SÜT 1 LT", "SÜTLAÇ", "SÜZME PEYNİR"}) {
    db::insert("stokgiriş", {{"alışkodu", 3}, {"ürünisim", QString::fromUtf8(name)}, {"miktar", 5.0},
                             {"carino", party_}, {"alıştarihi", "2023-12-03"}});
    db::insert("stokgiriş", {{"alışkodu", 4}, {"ürünisim", QString::fromUtf8(name)}, {"miktar", 5.0},
                             {"carino", other_}, {"alıştarihi", "2023-12-03"}});
  }
  const struct {
    const char* typed;
    QStringList names;  // the party's lines in date order, once for each product
  } cases[] = {
      {"süt", {"SÜT 1 LT", "SÜTLAÇ"}},
      {"SÜTL", {"SÜTLAÇ"}},
      {"sü", {"SÜT 1 LT", "SÜTLAÇ", "SÜZME PEYNİR"}},
      {"süzme peynir", {"SÜZME PEYNİR"}},
      {"ÇAY 1", {"Çay 1 kg"}},
      {"sut", {}},    // u is not ü
      {"süt%", {}},   // typed text is a name, not a pattern
      {"", {}},       // an empty name chooses no product
  };
  for (const char* window : {"Form77", "Form104"}) {
    auto* w = qobject_cast<ProductLinesWindow*>(windows::show(window));
    ASSERT_TRUE(w) << window;
    if (w->DTPicker1) {
      w->DTPicker1->setDate(QDate(2024, 3, 1));
      w->DTPicker2->setDate(QDate(2024, 3, 10));
    }
    for (const auto& c : cases) {
      w->Text11->setText(QString::fromUtf8(c.typed));
      QTest::keyClick(w->Text11, Qt::Key_Return);
      QStringList names = column(w->DataGrid5, 1);
      names.removeDuplicates();
      EXPECT_EQ(names, c.names) << window << " / " << c.typed;
    }
  }
}
