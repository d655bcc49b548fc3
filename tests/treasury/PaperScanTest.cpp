// The register's grid, by a scanner and by a person. A scan while the payment cell is current
// (clicked, not opened) is no part payment: the register takes no scan, and the list's current row
// does not move. A person's payment typed into the clicked payment cell opens the cell on its first
// key and is taken by the part-payment rule; F2 with the grid holding the keyboard is the window's
// New, and the digits typed after it change no paper.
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
}

namespace {
struct Register {
  const char* window;
  const char* table;
  const char* party;   // the party field of a paper
  const char* number;  // the paper number field
  const char* name;    // the name on the paper
};
const Register kRegisters[] = {
    {"Form9", "musteriçeki", "musterino", "çekno", "borçlu"},
    {"Form10", "musterisenedi", "musterino", "senetno", "borçlu"},
    {"Form7", "çek", "carino", "çekno", "alacaklı"},
    {"Form8", "senet", "carino", "senetno", "alacaklı"},
};
}  // namespace

class PaperGridKeys : public PaperWindowsTest {
 protected:
  // The register open on Kaya's papers, with the paper `id` listed; its row.
  int openOn(PaperWindow* w, const Register& r, qint64 id) {
    if (w->paperRegister().policy().customerParty) {
      key(w, Qt::Key_F5);
      chooseInPicker(kaya);
    }
    w->musteri();
    pump();
    for (int i = 0; i < w->Adodc1.recordCount(); ++i)
      if (w->Adodc1.value(i, "id").toLongLong() == id) return i;
    ADD_FAILURE() << r.window << ": paper " << id << " not listed";
    return -1;
  }
  static void clickCell(EditableGrid* g, int row, int column) {
    QApplication::setActiveWindow(g->window());
    const QRect cell = g->visualRect(g->model()->index(row, column));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    pump();
  }
  qint64 addPaper(const Register& r, const char* number, double amount) {
    return db::insert(QString::fromUtf8(r.table),
                      {{r.party, kaya}, {r.number, number}, {r.name, "Ahmet Kaya"}, {"tutarı", amount},
                       {"vadetarihi", iso(today.addMonths(1))}});
  }
};

// A payment typed into the clicked payment cell is that paper's part payment, while browsing and
// after F2 (New): the click gives up the new entry and keeps the cell it landed on.
TEST_F(PaperGridKeys, APaymentTypedIntoTheClickedPaymentCellIsAPartPayment) {
  for (const bool afterNew : {false, true}) {
    for (const Register& r : kRegisters) {
      SCOPED_TRACE(r.window);
      SCOPED_TRACE(afterNew ? "after F2" : "browsing");
      const qint64 id = addPaper(r, "MC1", 1500.0);
      auto* w = open<PaperWindow>(r.window);
      ASSERT_NE(w, nullptr);
      const int row = openOn(w, r, id);
      ASSERT_GE(row, 0);
      const qint64 papersBefore = countOf(r.table);
      EditableGrid* g = w->DataGrid1;
      if (afterNew) {
        QTest::keyClick(g, Qt::Key_F2);
        pump();
        ASSERT_EQ(w->mode(), PaperWindow::Mode::Adding);
      }
      clickCell(g, row, papers::Payment);
      ASSERT_EQ(QApplication::focusWidget(), g);
      msgs_->clear();
      QWidget* editor = testkeys::typeOverCell(g, "555");
      ASSERT_NE(editor, nullptr) << "the first key opens the cell";
      QTest::keyClick(editor, Qt::Key_Return);
      pump();
      pump();
      EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
      EXPECT_DOUBLE_EQ(paper(r.table, id).value("ödeme").toDouble(), 555.0);
      EXPECT_EQ(paper(r.table, id).value("ayrıntı").toString(), "Kısmen Ödendi");
      EXPECT_EQ(countOf(r.table), papersBefore + 1) << "the rest stands as a new row";
      w->close();
      pump();
    }
  }
}

TEST_F(PaperGridKeys, F2OnTheClickedAmountCellIsNewAndTheDigitsAfterItChangeNoPaper) {
  for (const Register& r : kRegisters) {
    SCOPED_TRACE(r.window);
    const qint64 id = addPaper(r, "MC4", 1500.0);
    auto* w = open<PaperWindow>(r.window);
    ASSERT_NE(w, nullptr);
    const int row = openOn(w, r, id);
    ASSERT_GE(row, 0);
    EditableGrid* g = w->DataGrid1;
    clickCell(g, row, papers::Amount);
    ASSERT_EQ(QApplication::focusWidget(), g);
    QTest::keyClick(g, Qt::Key_F2);
    pump();
    EXPECT_EQ(g->openEditor(), nullptr) << "F2 opens no cell";
    EXPECT_EQ(w->mode(), PaperWindow::Mode::Adding) << "F2 is New";
    QTest::keyClicks(QApplication::focusWidget(), "4455667");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    pump();
    EXPECT_DOUBLE_EQ(paper(r.table, id).value("tutarı").toDouble(), 1500.0);
    EXPECT_EQ(countOf(r.table), static_cast<qint64>(1));
    EXPECT_TRUE(inv::holds());
    w->close();
    pump();
  }
}

// The surname search places the caret where the click lands: a letter typed after a click at its
// end goes on with the search instead of starting a new one.
TEST_F(PaperGridKeys, AClickInTheSurnameSearchPlacesTheCaret) {
  addCustomer("Ayşe", "Kaya");
  for (const char* window : {"Form9", "Form10"}) {
    SCOPED_TRACE(window);
    auto* w = open<PaperWindow>(window);
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w->window());
    pump();
    QLineEdit* surname = box(w, "Text9");
    ASSERT_NE(surname, nullptr);
    QTest::mouseClick(surname, Qt::LeftButton);
    QTest::keyClicks(surname, "Ka");
    pump();
    w->DataGrid1->setFocus(Qt::MouseFocusReason);
    pump();
    QTest::mouseClick(surname, Qt::LeftButton, {}, QPoint(surname->width() - 4, surname->height() / 2));
    pump();
    pump();
    EXPECT_TRUE(surname->selectedText().isEmpty());
    QTest::keyClicks(QApplication::focusWidget(), "y");
    EXPECT_EQ(surname->text(), "Kay");
    w->close();
    pump();
  }
}
