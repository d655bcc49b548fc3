// Every window with an editable grid, and every way the user moves on from a cell holding typed
// text: Enter (then a digit), the window's keys, a button, a click on another line, the close box
// and Esc. A value reaches the stored rows only when the user confirmed it, and is stored before
// the key or click that confirmed it acts; Enter leaves the focus in the grid.
#include <QMdiArea>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>

#include "Keys.h"
#include "../corrections/DocumentWindowsFixture.h"
#include "accounts/Form4.h"
#include "accounts/Windows.h"
#include "catalogue/PickerRouting.h"
#include "platform/ActiveRegister.h"
#include "platform/EditableGrid.h"
#include "platform/GridRoles.h"
#include "reports/Windows.h"
#include "treasury/PaperWindow.h"
#include "treasury/Windows.h"

namespace {

// One window opened on rows its grid can take a value in.
struct Opened {
  QPointer<FormBase> window;
  EditableGrid* grid = nullptr;
  int row = 0, column = 0;  // the cell typed into; row + 1 is another line
  QString button;           // a button of the window
  // Whether `typed` stands in the stored rows the grid writes.
  std::function<bool(const QString& typed)> booked;
};

struct GridWindow {
  const char* name;
  std::function<Opened()> open;
};

enum class Step { EnterThenDigit, F4, F12, F3, Button, OtherLine, CloseBox, Esc };
const std::pair<Step, const char*> kSteps[] = {
    {Step::EnterThenDigit, "Enter, then a digit"}, {Step::F4, "F4"}, {Step::F12, "F12"},
    {Step::F3, "F3"}, {Step::Button, "a button"}, {Step::OtherLine, "a click on another line"},
    {Step::CloseBox, "the close box"}, {Step::Esc, "Esc"},
};

class GridSettleTest : public DocumentWindowsTest {
 protected:
  void SetUp() override {
    DocumentWindowsTest::SetUp();
    treasury::registerWindows();
    accounts::registerWindows();
    reports::registerWindows();
    ActiveRegister::reset();
    sugar_ = addProduct("Şeker", "870", 20, 20, 18);
    db::insert("stokgiriş", {{"alışkodu", 901}, {"stokkodu", sugar_}, {"miktar", 50}, {"toplam", 1000},
                             {"alışfiyat", 20}});
  }

  // Every window with an editable grid.
  std::vector<GridWindow> windowsWithGrids() {
    std::vector<GridWindow> out;
    for (const Window& c : kWindows)
      out.push_back({c.name, [this, c] { return documentWindow(c); }});
    for (const char* name : {"Form9", "Form10", "Form7", "Form8"})
      out.push_back({name, [this, name] { return paperRegister(name); }});
    out.push_back({"Form4 DataGrid1", [this] { return customerCard(2, "Option2", 7); }});
    out.push_back({"Form4 DataGrid4", [this] { return customerCard(3, "Option7", 5); }});
    out.push_back({"Form4 DataGrid6", [this] { return customerCard(4, "Option10", 5); }});
    return out;
  }

  // A document with two lines: tea, then sugar. The typed value is tea's quantity.
  Opened documentWindow(const Window& c) {
    // Every step starts from the shop as it was.
    db::exec("DELETE FROM satış WHERE satışkodu <> 50");
    db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900, 901)");
    db::exec("UPDATE satış SET miktar = 1");
    db::exec("UPDATE stokgiriş SET miktar = 1 WHERE alışkodu = 40");
    doc::DocumentFrame* w = withOneLine(c);
    if (!w) return {};
    scan(w, "870");
    pump();
    const qint64 tea = tea_;
    return {w, w->DataGrid5, 0, columnOf(w, "MİKTAR"), "Command3", [tea](const QString& typed) {
              for (const char* table : {"satış", "stokgiriş", "satışdüzelt", "stokgirişdüzelt"})
                if (db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE stokkodu = ? AND abs(miktar) = ?")
                                   .arg(QString::fromUtf8(table)),
                               {tea, typed.toDouble()})
                        .toInt() > 0)
                  return true;
              return false;
            }};
  }

  // A register on two papers of 100; the typed value is a payment of the first.
  Opened paperRegister(const char* name) {
    const QString window = QString::fromLatin1(name);
    const bool customers = window == "Form9" || window == "Form10";
    const bool cheques = window == "Form9" || window == "Form7";
    const QString table = customers ? (cheques ? "musteriçeki" : "musterisenedi") : (cheques ? "çek" : "senet");
    const QString number = cheques ? "çekno" : "senetno";
    db::exec(QStringLiteral("DELETE FROM %1").arg(table));
    const qint64 party = party_;
    for (const char* paper : {"P-1", "P-2"}) {
      QVariantMap row{{number, paper}, {"tutarı", 100.0}, {"tarih", "2024-01-02"}, {"vadetarihi", "2030-01-02"}};
      if (customers) row.insert({{"musterino", party}, {"borçlu", "Deniz Ak"}});
      else row.insert("alacaklı", "Bayi");
      db::insert(table, row);
    }
    auto* w = dynamic_cast<PaperWindow*>(windows::show(window));
    if (!w) return {};
    opened_.push_back(w);
    pump();
    if (customers) {
      w->Command6->click();
      picker::deliverCustomer(ActiveRegister::aktifform, db::row("SELECT * FROM musteri WHERE müşterino = ?", {party}));
      pump();
    }
    if (auto* all = w->findChild<QRadioButton*>(cheques ? "Option7" : "Option10")) all->click();
    pump();
    return {w, w->DataGrid1, 0, papers::Payment, "Command5", [table](const QString& typed) {
              return db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE ödeme = ? OR tutarı = ?").arg(table),
                                {typed.toDouble(), 100 - typed.toDouble()})
                         .toInt() > 0;
            }};
  }

  // The customer card on the party's ledger `tab`, listed by `option`; two rows in each ledger.
  Opened customerCard(int tab, const char* option, int column) {
    const qint64 party = party_;
    db::exec("DELETE FROM taksit");
    db::exec("DELETE FROM musteriçeki");
    db::exec("DELETE FROM musterisenedi");
    for (const char* due : {"2030-01-15", "2030-02-15"}) {
      db::insert("taksit", {{"musterino", party}, {"vadetarihi", due}, {"taksittutarı", 100.0}});
      for (const char* t : {"musteriçeki", "musterisenedi"})
        db::insert(t, {{"musterino", party}, {QString::fromUtf8(t) == "musteriçeki" ? "çekno" : "senetno", due},
                       {"borçlu", "Deniz Ak"}, {"tutarı", 100.0}, {"tarih", "2024-01-02"}, {"vadetarihi", due}});
    }
    auto* w = dynamic_cast<Form4*>(windows::show("Form4"));
    if (!w) return {};
    opened_.push_back(w);
    w->customerChosen(db::row("SELECT * FROM musteri WHERE müşterino = ?", {party}));
    w->SSTab1->setCurrentIndex(tab);
    w->findChild<QRadioButton*>(option)->click();
    pump();
    EditableGrid* g = tab == 2 ? w->DataGrid1 : tab == 3 ? w->DataGrid4 : w->DataGrid6;
    const QString button = tab == 2 ? "Command5" : tab == 3 ? "Command11" : "Command12";
    return {w, g, 0, column, button, [tab](const QString& typed) {
              if (tab == 2) return db::scalar("SELECT count(*) FROM taksit WHERE aciklama = ?", {typed}).toInt() > 0;
              const char* t = tab == 3 ? "musteriçeki" : "musterisenedi";
              return db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE ödeme = ? OR tutarı = ?").arg(t),
                                {typed.toDouble(), 100 - typed.toDouble()})
                         .toInt() > 0;
            }};
  }

  // Types `text` over the cell, as the user does: the first key opens the editor.
  static QLineEdit* typeIntoCell(const Opened& o, const QString& text) {
    QApplication::setActiveWindow(o.window->window());
    o.grid->setFocus();
    o.grid->setCurrentIndex(o.grid->model()->index(o.row, o.column));
    return qobject_cast<QLineEdit*>(testkeys::typeOverCell(o.grid, text));
  }
  static bool atHome(const Opened& o) {
    QWidget* f = QApplication::focusWidget();
    QWidget* h = o.window ? o.window->home() : nullptr;
    return f && h && (f == h || h->isAncestorOf(f) || f == h->focusProxy());
  }
  static bool inGrid(const Opened& o) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == o.grid || o.grid->isAncestorOf(f));
  }

  qint64 sugar_ = 0;
};

}  // namespace

TEST_F(GridSettleTest, ATypedCellIsStoredOnlyWhenConfirmedAndBeforeTheStepThatConfirmedIt) {
  for (const GridWindow& gw : windowsWithGrids()) {
    int value = 20;
    for (const auto& [step, stepName] : kSteps) {
      SCOPED_TRACE(std::string(gw.name) + ", " + stepName);
      Opened o = gw.open();
      ASSERT_FALSE(o.window.isNull());
      ASSERT_GT(o.grid->model()->rowCount(), 1) << "two lines to move between";
      ASSERT_GE(o.column, 0);
      const QString typed = QString::number(++value);
      msgs_->clear();
      QLineEdit* editor = typeIntoCell(o, typed);
      ASSERT_NE(editor, nullptr) << "the cell opens to typing";
      bool confirmed = true;
      switch (step) {
        case Step::EnterThenDigit: {
          const QVariant record = o.grid->model()->index(o.row, 0).data(grid::RecordKeyRole);
          ASSERT_TRUE(record.isValid()) << "each line says which record it shows";
          key(editor, Qt::Key_Return);
          pump();
          EXPECT_TRUE(atHome(o) || inGrid(o)) << "after Enter the keyboard is home, or in the grid of a window without one";
          // Only the record typed into may be selected: never the row that moved into its place.
          for (const QModelIndex& r : o.grid->selectionModel()->selectedRows())
            EXPECT_EQ(r.data(grid::RecordKeyRole), record) << "row " << r.row();
          QWidget* f = QApplication::focusWidget();
          QTest::keyClick(f, Qt::Key_7);  // typed or scanned next
          pump();
          EXPECT_TRUE(atHome(o) || inGrid(o)) << "the digit is typed where the keyboard is: home, or the grid";
          EXPECT_FALSE(o.booked(typed + "7")) << "a digit not confirmed is not stored";
          if (auto* d = o.window->findChild<QLineEdit*>("Text9")) EXPECT_NE(d->text(), "7");
          break;
        }
        case Step::F4:
        case Step::F12:
        case Step::F3: {
          const Qt::Key k = step == Step::F4 ? Qt::Key_F4 : step == Step::F12 ? Qt::Key_F12 : Qt::Key_F3;
          // A key the window has no action for is the cell's own, and confirms nothing.
          confirmed = o.window->hasKey(k);
          key(editor, k);
          break;
        }
        case Step::Button: {
          auto* b = o.window->findChild<QAbstractButton*>(o.button);
          ASSERT_NE(b, nullptr) << o.button.toStdString();
          QTest::mouseClick(b, Qt::LeftButton);
          break;
        }
        case Step::OtherLine: {
          const QRect r = o.grid->visualRect(o.grid->model()->index(o.row + 1, 0));
          QTest::mouseClick(o.grid->viewport(), Qt::LeftButton, {}, r.center());
          break;
        }
        case Step::CloseBox:
          // The press on the title bar takes the focus from the cell first.
          o.window->setFocus();
          pump();
          o.window->close();
          confirmed = false;
          break;
        case Step::Esc:
          key(editor, Qt::Key_Escape);
          confirmed = false;
          break;
      }
      pump();
      pump();
      EXPECT_EQ(o.booked(typed), confirmed) << "messages: " << msgs_->lastText().toStdString();
      windows::closeAll();
      for (const QPointer<QWidget>& w : opened_) delete w.data();
      opened_.clear();
      pump();
    }
  }
}

// The closing question of a document with lines: Esc on it keeps the window and every line;
// only "Hayır" gives the document up.
TEST_F(GridSettleTest, EscOnTheClosingQuestionKeepsTheDocumentAndNoStillDiscardsIt) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    QPointer<doc::DocumentFrame> w = withOneLine(c);
    ASSERT_FALSE(w.isNull());
    if (!w->policy().closeAsks) continue;
    const QStringList lines = storedLines();
    msgs_->clear();
    msgs_->escapeNext();
    key(w, Qt::Key_Escape);
    pump();
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), "Değişiklikleri Kaydetmek İstermisiniz!");
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(storedLines(), lines);
    EXPECT_EQ(w->engine().lineCount(), 1);

    // The close box asks the same and Esc answers it the same.
    msgs_->escapeNext();
    w->close();
    pump();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(storedLines(), lines);

    msgs_->clear();
    msgs_->answerNext(msg::Answer::No);
    key(w, Qt::Key_Escape);
    pump();
    EXPECT_TRUE(w.isNull() || w->engine().lineCount() == 0) << "Hayır gives the lines up";
    EXPECT_NE(storedLines(), lines);
    delete w.data();
    db::exec("DELETE FROM satış WHERE satışkodu <> 50");
    db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900, 901)");
  }
}
