#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include "AccountFixture.h"
#include "LedgerChecks.h"

namespace {
// Every row of the tables a Delete in the card could touch.
std::vector<QVariantMap> everything() {
  std::vector<QVariantMap> all;
  for (const char* t : {"taksit", "taksitpayı", "taksittahsilat", "musteriçeki", "musterisenedi", "acikhesap",
                        "satış", "satışayrıntı"}) {
    const auto rows = rowsOf(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromUtf8(t)));
    all.insert(all.end(), rows.begin(), rows.end());
  }
  return all;
}

class CardDelete : public AccountTest {};
}  // namespace

// After a party, a tab or an option is chosen, no grid of the card shows a current row: Delete
// then changes nothing, even where the grid's record set stands on its first row.
TEST_F(CardDelete, DeleteWithNoRowSelectedChangesNothingInAnyGrid) {
  const qint64 c = arrangeCustomer();
  db::insert("taksittahsilat", {{"taksitid", 2}, {"musterino", c}, {"tarih", "2024-03-10"}, {"tutar", 100.0}});
  db::insert("satışayrıntı", {{"satışkodu", 41}, {"tutar", 300.0}});
  db::insert("satış", {{"satışkodu", 41}, {"ürünisim", "Çay"}});
  db::insert("musterisenedi", {{"musterino", c}, {"tarih", "2024-01-21"}, {"vadetarihi", "2024-03-01"},
                               {"tutarı", 40.0}});
  Form4* w = open();
  w->customerChosen(card(c));
  const auto before = everything();
  ASSERT_TRUE(instalmentsHold());

  struct Case {
    int tab;
    QRadioButton* option;
    QTableView* grid;
  };
  const Case cases[] = {{2, w->Option2, w->DataGrid1}, {2, w->Option1, w->DataGrid1}, {1, w->Option12, w->DataGrid5},
                        {3, w->Option7, w->DataGrid4}, {4, w->Option10, w->DataGrid6}};
  QApplication::setActiveWindow(w);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.grid->objectName().toStdString());
    w->SSTab1->setCurrentIndex(k.tab);
    k.option->click();
    ASSERT_GT(rows(k.grid), 0);
    k.grid->setFocus();
    ASSERT_FALSE(k.grid->selectionModel()->hasSelection());
    QTest::keyClick(k.grid, Qt::Key_Delete);
    pump();
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(msgs_->empty());
  }
  // The card chosen again (as the picker does) leaves no current row either.
  w->SSTab1->setCurrentIndex(2);
  w->Option2->click();
  w->customerChosen(card(c));
  w->DataGrid1->setFocus();
  QTest::keyClick(w->DataGrid1, Qt::Key_Delete);
  EXPECT_EQ(everything(), before);
  EXPECT_TRUE(instalmentsHold());
}
