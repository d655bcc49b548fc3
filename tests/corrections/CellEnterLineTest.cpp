// Enter in a line cell of every document window: the value is stored, the keyboard goes home to the
// barcode box, the cell just stored stays current (its line, its column) and only that line is
// highlighted, so F7 afterwards removes the line the user picked and no other.
#include <QApplication>

#include "Keys.h"
#include "DocumentWindowsFixture.h"

namespace {

class CellEnterLine : public DocumentWindowsTest {
 protected:
  void SetUp() override {
    DocumentWindowsTest::SetUp();
    sugar_ = addProduct("Şeker", "870", 2, 2, 18);
  }
  // The products of the document's lines, in their order.
  static QList<qint64> products(doc::DocumentFrame* w, const Window& c) {
    const QString sql = QStringLiteral("SELECT stokkodu FROM %1 WHERE %2 = ? ORDER BY id")
                            .arg(QString::fromUtf8(c.table), w->policy().lines.key);
    QSqlQuery q = db::exec(sql, {w->documentNumber()});
    QList<qint64> got;
    while (q.next()) got << std::llabs(q.value(0).toLongLong());
    return got;
  }
  // Clicks the cell, types `text` over it with real keys and presses Enter.
  static void enterInCell(doc::DocumentFrame* w, int row, int column, const QString& text) {
    EditableGrid* g = w->DataGrid5;
    QApplication::setActiveWindow(w->window());
    const QRect r = g->visualRect(g->model()->index(row, column));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    pump();
    auto* editor = qobject_cast<QLineEdit*>(testkeys::typeOverCell(g, text));
    ASSERT_NE(editor, nullptr) << "the cell opens to typing";
    QTest::keyClick(editor, Qt::Key_Return);
    pump();
    pump();
  }
  qint64 sugar_ = 0;
};

}  // namespace

TEST_F(CellEnterLine, TheStoredCellStaysCurrentAndF7RemovesOnlyThePickedLine) {
  for (const Window& c : kWindows) {
    for (const int picked : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + ", line " + std::to_string(picked));
      db::exec("DELETE FROM satış WHERE satışkodu <> 50");
      db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900)");
      QPointer<doc::DocumentFrame> w = withOneLine(c);
      ASSERT_FALSE(w.isNull());
      scan(w, "870");
      pump();
      ASSERT_EQ(products(w, c), (QList<qint64>{tea_, sugar_}));
      const int quantity = columnOf(w, "MİKTAR");
      ASSERT_GT(quantity, 0);
      msgs_->clear();
      enterInCell(w, picked, quantity, "3");
      EditableGrid* g = w->DataGrid5;
      QWidget* f = QApplication::focusWidget();
      EXPECT_EQ(f, w->Text1) << "the keyboard goes home to the barcode box";
      EXPECT_EQ(g->currentIndex().row(), picked);
      EXPECT_EQ(g->currentIndex().column(), quantity) << "the cell just stored, not the first column";
      const QModelIndexList highlighted = g->selectionModel()->selectedRows();
      ASSERT_EQ(highlighted.size(), 1);
      EXPECT_EQ(highlighted.front().row(), picked);

      key(g, Qt::Key_F7);
      pump();
      EXPECT_EQ(products(w, c), (QList<qint64>{picked == 0 ? sugar_ : tea_})) << msgs_->lastText().toStdString();
      windows::closeAll();
      delete w.data();
      pump();
    }
  }
}
