// A click on a line of the editable grid picks it: the window hears rowSelected once for each
// click, also when the clicked line was current already, so that it can load the line again.
#include <QApplication>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/EditableGrid.h"

namespace {

TEST(GridClick, EveryClickOnALineReportsItOnce) {
  QStandardItemModel source(3, 2);
  EditableGrid grid(QStringLiteral("DataGrid1"));
  grid.setSource(&source, {0});
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  QList<int> reported;
  QObject::connect(&grid, &EditableGrid::rowSelected, &grid, [&](int row) { reported << row; });
  const auto click = [&](int row, int column) {
    const QRect r = grid.visualRect(grid.model()->index(row, column));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, r.center());
  };
  click(1, 0);
  click(1, 1);  // the current line, another cell
  click(1, 1);  // the current cell
  click(2, 0);
  EXPECT_EQ(reported, (QList<int>{1, 1, 1, 2}));
  // A line made current without a click is reported once, as before.
  reported.clear();
  grid.setCurrentIndex(grid.model()->index(0, 0));
  grid.setCurrentIndex(grid.model()->index(0, 1));
  EXPECT_EQ(reported, (QList<int>{0}));
}

}  // namespace
