// A person's keys in the document windows go where the keyboard is and do what the window's steps
// say: a product chosen from the name list waits in the quantity box for its quantity, a typed
// quantity is a number even where a card carries it as its barcode, a key typed on a clicked line
// cell edits that cell, and F2 is the window's F2 with the line grid holding the keyboard too.
#include <QApplication>
#include <QComboBox>
#include <QListWidget>

#include "DocumentWindowsFixture.h"

namespace {

class PersonKeys : public DocumentWindowsTest {
 protected:
  void SetUp() override {
    DocumentWindowsTest::SetUp();
    // A pencil, and cards whose barcodes are numbers a person types as a quantity.
    pencil_ = addProduct("Kalem", "8690003", 5, 5, 18);
    addProduct("Simit", "2", 1, 1, 8);
    addProduct("Vida", "10000", 1, 1, 18);
  }
  void TearDown() override {
    clean();
    DocumentWindowsTest::TearDown();
  }
  // The document's lines as "name quantity", in the order the window lists them.
  static QStringList linesOf(doc::DocumentFrame* w) {
    QStringList got;
    const auto& ls = w->engine().lines();
    for (int i = 0; i < ls.recordCount(); ++i)
      got << QStringLiteral("%1 %2").arg(ls.value(i, QStringLiteral("ürünisim")).toString())
                 .arg(std::abs(ls.value(i, QStringLiteral("miktar")).toDouble()));
    return got;
  }
  static QString focusName() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("nothing");
  }
  qint64 pencil_ = 0;
};

// The name list: "Kal", then the pencil chosen by Down and Enter or by a double click; the keyboard
// waits in the quantity box and stays there, and the "2" typed next is the pencil's quantity,
// never the card whose barcode is 2.
TEST_F(PersonKeys, AProductChosenFromTheNameListLeavesTheKeyboardInTheQuantityBox) {
  for (const bool byMouse : {false, true})
  for (const char* name : {"Form3", "Form12", "Form14", "Form118"}) {
    SCOPED_TRACE(std::string(name) + (byMouse ? " double click" : " Enter"));
    const Window* c = nullptr;
    for (const Window& k : kWindows)
      if (QString::fromLatin1(k.name) == QString::fromLatin1(name)) c = &k;
    ASSERT_NE(c, nullptr);
    QPointer<doc::DocumentFrame> w = withOneLine(*c);
    ASSERT_FALSE(w.isNull());
    const QStringList before = linesOf(w);
    QLineEdit* names = w->Combo1->lineEdit();
    QTest::mouseClick(names, Qt::LeftButton);
    pump();
    QTest::keyClick(names, Qt::Key_A, Qt::ControlModifier);  // over the name the scan left there
    type(names, "Kal");
    pump();
    ASSERT_TRUE(w->List1->isVisible());
    if (byMouse) {
      QListWidgetItem* pencil = w->List1->item(0);
      ASSERT_TRUE(pencil);
      testkeys::doubleClick(w->List1->viewport(), w->List1->visualItemRect(pencil).center());
    } else {
      key(names, Qt::Key_Down);
      ASSERT_EQ(QApplication::focusWidget(), w->List1);
      key(w->List1, Qt::Key_Return);
    }
    pump();
    pump();
    EXPECT_EQ(focusName(), "Text3");
    msgs_->clear();
    type(QApplication::focusWidget(), "2");
    key(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
    EXPECT_EQ(linesOf(w), before + QStringList{"Kalem 2"});
    clean();
  }
}

// A quantity typed into the quantity box is a number, also one that is a card's barcode.
TEST_F(PersonKeys, ATypedQuantityIsANumberEvenWhereACardCarriesItAsItsBarcode) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    QPointer<doc::DocumentFrame> w = withOneLine(c);
    ASSERT_FALSE(w.isNull());
    const QStringList before = linesOf(w);
    w->productChosen(static_cast<int>(pencil_));
    pump();
    ASSERT_EQ(focusName(), "Text3");
    msgs_->clear();
    type(w->Text3, "10000");
    key(w->Text3, Qt::Key_Return);
    pump();
    EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
    EXPECT_EQ(linesOf(w), before + QStringList{"Kalem 10000"});
    clean();
  }
}

// A click on a line's quantity cell and a typed number: the cell opens on the key and takes the
// number, and no line is added. F2 there is the window's F2: it adds the line the click loaded.
TEST_F(PersonKeys, AKeyTypedOnAClickedCellEditsItAndF2AddsALine) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    QPointer<doc::DocumentFrame> w = withOneLine(c);
    ASSERT_FALSE(w.isNull());
    const int quantity = columnOf(w, QStringLiteral("MİKTAR"));
    clickCell(w, 0, quantity);
    ASSERT_EQ(QApplication::focusWidget(), w->DataGrid5);
    msgs_->clear();
    type(w->DataGrid5, "3");
    ASSERT_NE(w->DataGrid5->openEditor(), nullptr) << "the key opens the cell";
    key(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
    EXPECT_EQ(linesOf(w), QStringList{"Çay 3"});

    // F2 with the grid holding the keyboard is the window's F2: the clicked line, which the click
    // loaded into the entry row, is added once more.
    clickCell(w, 0, quantity);
    ASSERT_EQ(QApplication::focusWidget(), w->DataGrid5);
    key(w->DataGrid5, Qt::Key_F2);
    pump();
    EXPECT_EQ(w->DataGrid5->openEditor(), nullptr) << "F2 opens no cell";
    EXPECT_EQ(linesOf(w), (QStringList{"Çay 3", "Çay 3"}));
    clean();
  }
}

}  // namespace
