// A scan while the register's payment cell is current (clicked, not opened) is no part payment: the
// register takes no scan, and the list's current row does not move.
#include <QApplication>
#include <QRadioButton>

#include "Invariants.h"
#include "Keys.h"
#include "PaperWindowsFixture.h"

TEST_F(PaperWindowsTest, AScanOnTheClickedPaymentCellStoresNoPartPayment) {
  auto* w = open<PaperWindow>("Form9");
  w->Command6->click();
  chooseInPicker(kaya);
  const qint64 cheque = addCheque("MC1", 1500.0);
  addCheque("MC5", 2000.0);
  w->musteri();
  int row = -1;
  for (int i = 0; i < w->Adodc1.recordCount(); ++i)
    if (w->Adodc1.value(i, "id").toLongLong() == cheque) row = i;
  ASSERT_GE(row, 0);
  EditableGrid* g = w->DataGrid1;
  QApplication::setActiveWindow(w->window());
  const QRect cell = g->visualRect(g->model()->index(row, papers::Payment));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
  pump();
  const int current = g->currentRow();
  const int papersBefore = static_cast<int>(countOf("musteriçeki"));
  testkeys::scan(QStringLiteral("555"));
  pump();
  pump();
  EXPECT_EQ(g->openEditor(), nullptr);
  EXPECT_TRUE(paper("musteriçeki", cheque).value("ödeme").isNull()) << "no part payment of 555";
  EXPECT_EQ(countOf("musteriçeki"), papersBefore);
  EXPECT_EQ(g->currentRow(), current) << "the list did not jump";
  EXPECT_TRUE(inv::holds());

  // F2 opens it on purpose.
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::keyClick(g, Qt::Key_F2);
  EXPECT_NE(g->openEditor(), nullptr);
}
