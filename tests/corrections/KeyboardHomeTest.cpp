// A document window's keyboard comes home to the barcode box `Text1`: after a line cell is settled
// by Enter or Tab, after a key typed on the grid with no open cell, after Enter in the discount box,
// and when the window comes back to the front. A scan then adds its product; it never becomes a
// quantity, a price, a discount or the document's day.
#include <QApplication>
#include <QDateEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

#include "Keys.h"
#include "DocumentWindowsFixture.h"

namespace {

class KeyboardHome : public DocumentWindowsTest {
 protected:
  void SetUp() override {
    DocumentWindowsTest::SetUp();
    sugar_ = addProduct("Şeker", "870", 2, 2, 18);
  }
  void TearDown() override {
    windows::closeAll();
    pump();
    windows::setMdiArea(nullptr);
    DocumentWindowsTest::TearDown();
  }
  // The window with two lines, tea and sugar.
  doc::DocumentFrame* withTwoLines(const Window& c) {
    doc::DocumentFrame* w = withOneLine(c);
    if (!w) return nullptr;
    scan(w, "870");
    pump();
    msgs_->clear();
    return w;
  }

  // Types `text` over the clicked cell: its first key opens it.
  static QLineEdit* openCell(doc::DocumentFrame* w, const QString& text) {
    return qobject_cast<QLineEdit*>(testkeys::typeOverCell(w->DataGrid5, text));
  }
  // The quantities of the document's lines, in their order.
  static QList<double> quantities(doc::DocumentFrame* w, const Window& c) {
    const QString sql = QStringLiteral("SELECT miktar FROM %1 WHERE %2 = ? ORDER BY id")
                            .arg(QString::fromUtf8(c.table), w->policy().lines.key);
    QSqlQuery q = db::exec(sql, {w->documentNumber()});
    QList<double> got;
    while (q.next()) got << std::abs(q.value(0).toDouble());
    return got;
  }


  qint64 sugar_ = 0;
};

// Tab (or Enter) in a line cell settles it; the rule reads the list again, and the keyboard is in
// the barcode box: the next scan adds its product.
TEST_F(KeyboardHome, EnterOrTabInALineCellSettlesItAndTheKeyboardGoesToTheBarcodeBox) {
  for (const Window& c : kWindows) {
    for (const Qt::Key confirm : {Qt::Key_Tab, Qt::Key_Return}) {
      SCOPED_TRACE(std::string(c.name) + (confirm == Qt::Key_Tab ? ", Tab" : ", Enter"));
      QPointer<doc::DocumentFrame> w = withTwoLines(c);
      ASSERT_FALSE(w.isNull());
      const int quantity = columnOf(w, "MİKTAR");
      clickCell(w, 0, quantity);
      QLineEdit* editor = openCell(w, "3");
      ASSERT_NE(editor, nullptr) << "F2 opens the cell";
      QTest::keyClick(editor, confirm);
      pump();
      pump();
      EXPECT_EQ(QApplication::focusWidget(), w->Text1);
      EXPECT_EQ(quantities(w, c).value(0), 3) << "the cell was stored";
      scanIntoFocus("870");
      EXPECT_EQ(quantities(w, c).size(), 3) << "the scan added its product";
      EXPECT_EQ(quantities(w, c).value(0), 3);
      clean();
    }
  }
}

// The cash sale's price typed into line 1 and Tab; the sale is left for another window and
// brought back from the menu: the keyboard is in the barcode box, never in the date, and a scan
// of "555" changes no day.
TEST_F(KeyboardHome, TheWindowBroughtBackPutsTheKeyboardInTheBarcodeBoxNeverInTheDate) {
  auto frame = std::make_unique<QMainWindow>();
  auto* area = new QMdiArea(frame.get());
  frame->setCentralWidget(area);
  windows::setMdiArea(area);
  frame->show();
  QApplication::setActiveWindow(frame.get());
  QPointer<doc::DocumentFrame> w = withTwoLines(kWindows[0]);
  ASSERT_FALSE(w.isNull());
  const QDate day = w->DTPicker1->date();
  clickCell(w, 0, columnOf(w, "BİRİM FİYATI"));
  QLineEdit* editor = openCell(w, "2,5");
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Tab);
  pump();
  pump();
  EXPECT_EQ(QApplication::focusWidget(), w->Text1);

  QWidget* other = windows::show(QStringLiteral("Form12"));
  ASSERT_NE(other, nullptr);
  pump();
  // Into the date before leaving: brought back, the window still gives the keyboard home.
  w->DTPicker1->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(windows::show(QStringLiteral("Form3")), w.data());
  pump();
  pump();
  EXPECT_EQ(QApplication::focusWidget(), w->Text1)
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
  const int lines = w->engine().lineCount();
  scanIntoFocus("555");
  EXPECT_EQ(w->DTPicker1->date(), day);
  EXPECT_EQ(w->engine().lineCount(), lines);
  scanIntoFocus("869");
  EXPECT_EQ(w->engine().lineCount(), lines + 1) << "the scan after the refusal adds its product";
}

// A scan while a line cell is current (clicked, not opened): no cell opens, the grid's current
// line stays, and the barcode box takes the scan with the keyboard.
TEST_F(KeyboardHome, AScanOnAClickedCellAddsItsProductAndChangesNoLine) {
  for (const Window& c : kWindows) {
    for (const char* caption : {"MİKTAR", "BİRİM FİYATI", "BARKOD"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + caption);
      QPointer<doc::DocumentFrame> w = withTwoLines(c);
      ASSERT_FALSE(w.isNull());
      const QList<double> before = quantities(w, c);
      const QStringList lines = storedLines();
      clickCell(w, 0, columnOf(w, QString::fromUtf8(caption)));
      const int current = w->DataGrid5->currentIndex().row();
      scanIntoFocus("870");
      EXPECT_EQ(QApplication::focusWidget(), w->Text1);
      const int now = w->DataGrid5->currentIndex().row();
      EXPECT_TRUE(now == current || now == -1) << "the list jumped to line " << now;
      EXPECT_EQ(quantities(w, c), before + QList<double>{1}) << "one more line, the others unchanged";
      clean();
    }
  }
}

// Enter in the discount box keeps the discount as typed; the keyboard is in the barcode box and the
// next scan adds its product.
TEST_F(KeyboardHome, EnterInTheDiscountBoxKeepsItAndTheNextScanAddsItsProduct) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    QPointer<doc::DocumentFrame> w = withTwoLines(c);
    ASSERT_FALSE(w.isNull());
    const int lines = w->engine().lineCount();
    w->Text9->setFocus();
    type(w->Text9, "1");
    key(w->Text9, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), w->Text1);
    scanIntoFocus("870");
    EXPECT_EQ(w->Text9->text(), "1");
    EXPECT_EQ(w->engine().lineCount(), lines + 1);
    clean();
  }
}

}  // namespace
