// Which line F3 and F7 act on, through every document window: the line the entry area was loaded
// from, and no other. A product brought into the entry area another way (a scan, F2, the name
// list, the product picker) leaves it without a line, and F3 and F7 then refuse; a line changed
// elsewhere while the entry area shows it is loaded again.
#include <functional>

#include "DocumentWindowsFixture.h"
#include "Invariants.h"
#include "catalogue/PickerProductWindow.h"
#include "catalogue/Windows.h"

namespace {

class LineTarget : public DocumentWindowsTest {
 protected:
  void SetUp() override {
    DocumentWindowsTest::SetUp();
    sugar_ = addProduct("Şeker", "870", 2, 2, 18);
    flour_ = addProduct("Un", "871", 3, 3, 18);
    // The counters stand above the stored documents, as the program keeps them.
    db::exec("UPDATE satışno SET satışkodu = 100");
    db::exec("UPDATE girisno SET alışkodu = 1000");
  }
  // The window with two lines, tea and sugar, one unit each.
  doc::DocumentFrame* withTwoLines(const Window& c) {
    doc::DocumentFrame* w = withOneLine(c);
    if (!w) return nullptr;
    scan(w, "870");
    return w;
  }
  // The document's lines as "stokkodu x quantity", in their order.
  static QStringList documentLines(doc::DocumentFrame* w, const Window& c) {
    const QString sql = QStringLiteral("SELECT stokkodu, miktar FROM %1 WHERE %2 = ? ORDER BY id")
                            .arg(QString::fromUtf8(c.table), w->policy().lines.key);
    QSqlQuery q = db::exec(sql, {w->documentNumber()});
    QStringList got;
    while (q.next())
      got << QStringLiteral("%1x%2").arg(q.value(0).toLongLong()).arg(std::fabs(q.value(1).toDouble()));
    return got;
  }
  QString line(qint64 code, int quantity) const { return QStringLiteral("%1x%2").arg(code).arg(quantity); }
  // The next window starts from the shop as it was.
  void reset() {
    db::exec("DELETE FROM satış WHERE satışkodu <> 50");
    db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900)");
    msgs_->clear();
  }
  static QSqlRecord card(qint64 code) {
    return db::row("SELECT * FROM stokkart WHERE stokkodu = ?", {code});
  }

  // A click on a cell of the grid, as the user picks a line.
  static void clickCell(doc::DocumentFrame* w, int row, int column) {
    const QRect r = w->DataGrid5->visualRect(w->DataGrid5->model()->index(row, column));
    QTest::mouseClick(w->DataGrid5->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    pump();
  }

  qint64 sugar_ = 0, flour_ = 0;
};

}  // namespace

// A line is clicked, then another product reaches the entry area: F3 and F7 refuse and change no
// line, however the product came.
TEST_F(LineTarget, F3AndF7RefuseAfterTheEntryAreaTookAnotherProduct) {
  struct Way {
    const char* name;
    std::function<void(doc::DocumentFrame*)> bring;
    int linesAdded;
  };
  const Way ways[] = {
      {"a scan", [](doc::DocumentFrame* w) { scan(w, "871"); }, 1},
      {"F2",
       [](doc::DocumentFrame* w) {
         load(w, "871");
         type(w->Text3, "2");
         key(w->Text3, Qt::Key_F2);
       },
       1},
      {"the name list", [](doc::DocumentFrame* w) { choose(w, "Un"); }, 0},
      {"the product picker", [this](doc::DocumentFrame* w) { w->productChosen(int(flour_)); }, 0},
  };
  for (const Window& c : kWindows) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(c.name) + ", " + way.name);
      doc::DocumentFrame* w = withTwoLines(c);
      ASSERT_NE(w, nullptr);
      select(w, 0);
      ASSERT_EQ(w->Label29->text(), "Çay") << "the click loaded the tea line";
      way.bring(w);
      ASSERT_EQ(w->Label29->text(), "Un");
      w->Check1->setChecked(false);
      w->Text3->setFocus();
      w->Text3->selectAll();
      type(w->Text3, "5");
      const QStringList before = documentLines(w, c);
      ASSERT_EQ(before.size(), 2 + way.linesAdded);
      for (Qt::Key k : {Qt::Key_F3, Qt::Key_F7}) {
        msgs_->clear();
        key(w->Text3, k);
        ASSERT_EQ(msgs_->calls().size(), 1u);
        EXPECT_EQ(msgs_->lastText(), "İşlem Yapılacak Satırı Seçiniz!");
        EXPECT_EQ(documentLines(w, c), before);
      }
      // A line clicked again is the one F3 rewrites.
      select(w, 1);
      ASSERT_EQ(w->Label29->text(), "Şeker");
      w->Text3->selectAll();
      type(w->Text3, "4");
      msgs_->clear();
      key(w->Text3, Qt::Key_F3);
      EXPECT_EQ(msgs_->lastText(), "Değişiklikler Kaydedildi");
      QStringList after = before;
      after[1] = line(sugar_, 4);
      EXPECT_EQ(documentLines(w, c), after);
      delete w;
      reset();
    }
  }
}

// The "..." picker puts another product on the line the entry area shows: the entry area shows
// the new product, and F3 keeps it on the line.
TEST_F(LineTarget, AProductReplacedOnTheShownLineIsLoadedAgain) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withTwoLines(c);
    ASSERT_NE(w, nullptr);
    select(w, 0);
    ASSERT_EQ(w->Label29->text(), "Çay");
    ASSERT_EQ(w->lineProductChosen(card(flour_)), LineAnswer::Taken);
    EXPECT_EQ(w->Label29->text(), "Un") << "the entry area shows the line as it is now";
    EXPECT_EQ(documentLines(w, c), (QStringList{line(flour_, 1), line(sugar_, 1)}));
    msgs_->clear();
    key(w->Text3, Qt::Key_F3);
    EXPECT_EQ(msgs_->lastText(), "Değişiklikler Kaydedildi");
    EXPECT_EQ(documentLines(w, c), (QStringList{line(flour_, 1), line(sugar_, 1)}));
    delete w;
    reset();
  }
}

// The product search picker changes the line the entry area holds and no other: opened on the
// first line, then a scan adds a line and none is highlighted; the choice is refused as F3 is,
// the picker stays open, and once a line is clicked the choice lands on that line.
TEST_F(LineTarget, TheProductSearchChangesOnlyTheLineTheEntryAreaHolds) {
  catalogue::registerPickerWindows();  // the real pickers
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withTwoLines(c);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->DataGrid5->columnButton(), Qt::LeftButton);
    auto* picker = qobject_cast<PickerProductWindow*>(windows::find(QStringLiteral("Form116")));
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(w->Label29->text(), "Çay") << "the picker stands for the tea line";
    scan(w, "870");
    ASSERT_TRUE(w->DataGrid5->selectionModel()->selectedRows().isEmpty()) << "no line is highlighted";
    const QStringList before = documentLines(w, c);
    ASSERT_EQ(before.size(), 3);
    msgs_->clear();
    type(picker->Text1, "Un");
    key(picker->Text1, Qt::Key_Return);
    pump();
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), "İşlem Yapılacak Satırı Seçiniz!");
    EXPECT_EQ(documentLines(w, c), before) << "no line changed";
    EXPECT_NE(windows::find(QStringLiteral("Form116")), nullptr) << "the picker stays open";
    EXPECT_TRUE(inv::holds());

    // The sugar line clicked is the one the choice changes.
    clickCell(w, 1, 2);
    ASSERT_EQ(w->Label29->text(), "Şeker");
    key(picker->Text1, Qt::Key_F11);
    pump();
    QStringList after = before;
    after[1] = line(flour_, 1);
    EXPECT_EQ(documentLines(w, c), after);
    EXPECT_EQ(w->Label29->text(), "Un") << "the entry area shows the line as it is now";
    EXPECT_EQ(windows::find(QStringLiteral("Form116")), nullptr);
    EXPECT_TRUE(inv::holds());
    delete w;
    reset();
  }
}

// The grid highlights the line the entry area holds and no other: after another product reached
// the entry area no line is highlighted, and a click on the line that was highlighted loads it
// again, so that F3 then acts on it.
TEST_F(LineTarget, TheGridHighlightsOnlyTheLineTheEntryAreaHolds) {
  struct Way {
    const char* name;
    std::function<void(doc::DocumentFrame*)> bring;
  };
  const Way ways[] = {
      {"a scan", [](doc::DocumentFrame* w) { scan(w, "871"); }},
      {"the name list", [](doc::DocumentFrame* w) { choose(w, "Un"); }},
      {"the product picker", [this](doc::DocumentFrame* w) { w->productChosen(int(flour_)); }},
  };
  for (const Window& c : kWindows) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(c.name) + ", " + way.name);
      doc::DocumentFrame* w = withTwoLines(c);
      ASSERT_NE(w, nullptr);
      clickCell(w, 0, 2);
      ASSERT_EQ(w->Label29->text(), "Çay") << "the click loaded the tea line";
      EXPECT_EQ(w->DataGrid5->selectionModel()->selectedRows().size(), 1);
      EXPECT_EQ(w->DataGrid5->currentRow(), 0);
      way.bring(w);
      ASSERT_EQ(w->Label29->text(), "Un");
      EXPECT_TRUE(w->DataGrid5->selectionModel()->selectedRows().isEmpty()) << "no line is highlighted";
      EXPECT_EQ(w->DataGrid5->currentRow(), -1);
      // The tea line clicked again is loaded, and F3 rewrites it.
      clickCell(w, 0, 2);
      EXPECT_EQ(w->Label29->text(), "Çay");
      EXPECT_EQ(w->DataGrid5->currentRow(), 0);
      w->Text3->setFocus();
      w->Text3->selectAll();
      type(w->Text3, "5");
      QStringList expected = documentLines(w, c);
      msgs_->clear();
      key(w->Text3, Qt::Key_F3);
      EXPECT_EQ(msgs_->lastText(), "Değişiklikler Kaydedildi");
      expected[0] = line(tea_, 5);
      EXPECT_EQ(documentLines(w, c), expected);
      EXPECT_EQ(w->DataGrid5->currentRow(), 0) << "the changed line stays highlighted";
      delete w;
      reset();
    }
  }
}

// A click on the line already loaded loads it again: what was typed into the entry area and not
// saved gives way to the line as it is stored.
TEST_F(LineTarget, AClickOnTheLoadedLineLoadsItAgain) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withTwoLines(c);
    ASSERT_NE(w, nullptr);
    clickCell(w, 1, 2);
    ASSERT_EQ(w->Label29->text(), "Şeker");
    w->productChosen(int(flour_));
    ASSERT_EQ(w->Label29->text(), "Un");
    w->DataGrid5->setCurrentIndex(w->DataGrid5->model()->index(1, 2));
    ASSERT_EQ(w->Label29->text(), "Şeker");
    w->Text3->selectAll();
    type(w->Text3, "7");
    clickCell(w, 1, 2);
    EXPECT_EQ(w->Label29->text(), "Şeker");
    EXPECT_EQ(w->Text3->text(), "1") << "the stored quantity is shown again";
    EXPECT_TRUE(w->entryRow().shows(w->engine().lines().value(1, QStringLiteral("id")).toLongLong()));
    delete w;
    reset();
  }
}

// Enter in a line's cell stores it and leaves the grid's current cell where it was, so that what
// is typed or scanned next reaches that cell, not the first line's barcode.
TEST_F(LineTarget, EnterInACellKeepsThatCellCurrent) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withTwoLines(c);
    ASSERT_NE(w, nullptr);
    const int column = columnOf(w, "MİKTAR");
    ASSERT_GT(column, 0);
    clickCell(w, 1, column);
    ASSERT_EQ(w->Label29->text(), "Şeker");
    const QModelIndex cell = w->DataGrid5->model()->index(1, column);
    ASSERT_EQ(w->DataGrid5->currentIndex(), cell);
    w->DataGrid5->edit(cell);
    auto* editor = w->DataGrid5->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor) << "the cell opens to typing";
    editor->selectAll();
    key(editor, Qt::Key_Backspace);
    type(editor, "3");
    key(editor, Qt::Key_Return);
    pump();
    EXPECT_EQ(documentLines(w, c), (QStringList{line(tea_, 1), line(sugar_, 3)}));
    EXPECT_EQ(w->DataGrid5->currentIndex().row(), 1);
    EXPECT_EQ(w->DataGrid5->currentIndex().column(), column);
    EXPECT_TRUE(w->Text1->hasFocus()) << "the keyboard goes home to the barcode box";
    EXPECT_EQ(w->Text3->text(), "3") << "the entry area follows the line it holds";
    delete w;
    reset();
  }
}
