// What a product picker puts on a document's line: the card as it is stored at the choice (a card
// deleted since the picker listed it is refused, a price changed since is today's), and only on a
// line of the window that opened the picker, never on the window another picker named since.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "DocumentWindowsFixture.h"
#include "Invariants.h"
#include "catalogue/CardStore.h"
#include "catalogue/PickerProductWindow.h"
#include "catalogue/Windows.h"
#include "shell/Windows.h"

namespace {

class PickerAnswer : public DocumentWindowsTest {
 protected:
  void SetUp() override {
    DocumentWindowsTest::SetUp();
    catalogue::registerPickerWindows();  // the real pickers
    shell::registerWindows();
    db::exec("UPDATE satışno SET satışkodu = 100");
    db::exec("UPDATE girisno SET alışkodu = 1000");
    spinach_ = addProduct("Ispanak", "87201", 5, 7, 8);
    flour_ = addProduct("Un 1 Kg", "87202", 3, 4, 8);
  }
  // The product search opened for the window's first line ("..." of the grid).
  static PickerProductWindow* searchFor(doc::DocumentFrame* w) {
    QApplication::setActiveWindow(w);
    QTest::mouseClick(w->DataGrid5->columnButton(), Qt::LeftButton);
    pump();
    return qobject_cast<PickerProductWindow*>(windows::find(QStringLiteral("Form116")));
  }
  // The picker's list on the card named.
  static void listOn(PickerProductWindow* p, const QString& name) {
    p->Text1->setFocus();
    p->Text1->selectAll();
    key(p->Text1, Qt::Key_Backspace);
    type(p->Text1, name);
    pump();
    ASSERT_EQ(p->Text2->text(), name);
  }
  static QStringList lines(doc::DocumentFrame* w) {
    QSqlQuery q = db::exec(QStringLiteral("SELECT stokkodu, ürünisim, satışfiyat FROM %1 WHERE %2 = ? ORDER BY id")
                               .arg(w->policy().lines.table, w->policy().lines.key),
                           {w->documentNumber()});
    QStringList out;
    while (q.next()) out << QStringLiteral("%1 %2 %3").arg(q.value(0).toLongLong()).arg(q.value(1).toString()).arg(q.value(2).toDouble());
    return out;
  }

  qint64 spinach_ = 0, flour_ = 0;
};

}  // namespace

// The card listed in the picker is deleted before the choice: the line is refused with the add's
// own message and keeps its product, in every document window.
TEST_F(PickerAnswer, ACardDeletedSinceThePickerListedItIsRefused) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    QPointer<doc::DocumentFrame> w = withOneLine(c);
    ASSERT_TRUE(w);
    PickerProductWindow* p = searchFor(w);
    ASSERT_TRUE(p);
    listOn(p, QStringLiteral("Ispanak"));
    const QStringList before = lines(w);
    db::exec("DELETE FROM stokkart WHERE stokkodu = ?", {spinach_});  // in the card window, meanwhile
    msgs_->clear();
    key(p->Text1, Qt::Key_F11);
    pump();
    EXPECT_EQ(msgs_->lastText(), QStringLiteral("Bu ürünün kartı silinmiş! Ürünü yeniden seçiniz."));
    EXPECT_EQ(lines(w), before) << "the line keeps its product";
    EXPECT_TRUE(inv::holds());
    p->close();
    delete w.data();
    pump();
    db::exec("DELETE FROM satış WHERE satışkodu <> 50");
    db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900)");
    spinach_ = addProduct("Ispanak", "87201", 5, 7, 8);
  }
}

// A price changed on the card after the picker listed it: the line takes today's price.
TEST_F(PickerAnswer, TheLineTakesTheCardAsStoredAtTheChoice) {
  QPointer<doc::DocumentFrame> w = withOneLine(kWindows[0]);  // the cash sale
  PickerProductWindow* p = searchFor(w);
  ASSERT_TRUE(p);
  listOn(p, QStringLiteral("Ispanak"));
  db::exec("UPDATE stokkart SET satışfiyat = 9 WHERE stokkodu = ?", {spinach_});
  key(p->Text1, Qt::Key_F11);
  pump();
  EXPECT_EQ(lines(w), QStringList{QStringLiteral("%1 Ispanak 9").arg(spinach_)});
  EXPECT_TRUE(inv::holds());
}

// The product search opened for the cash sale's line; the invoice opens and closes its product
// choice meanwhile. F11 in the first picker changes the cash sale's line, never the invoice's;
// once the cash sale is closed the picker refuses and changes nothing.
TEST_F(PickerAnswer, APickerAnswersTheWindowThatOpenedIt) {
  QPointer<doc::DocumentFrame> sale = withOneLine(kWindows[0]);
  PickerProductWindow* p = searchFor(sale);
  ASSERT_TRUE(p);
  QPointer<doc::DocumentFrame> invoice = withOneLine(kWindows[1]);
  ASSERT_TRUE(invoice);
  const QStringList invoiceLines = lines(invoice);
  // The invoice's product drop-down opens the product choice, which is closed again.
  QApplication::setActiveWindow(invoice);
  invoice->Combo1->showPopup();
  pump();
  QWidget* choice = windows::find(QStringLiteral("Form117"));
  ASSERT_TRUE(choice);
  choice->close();
  pump();
  listOn(p, QStringLiteral("Un 1 Kg"));
  key(p->Text1, Qt::Key_F11);
  pump();
  EXPECT_EQ(lines(invoice), invoiceLines) << "the invoice's line is not the picker's";
  EXPECT_EQ(lines(sale), QStringList{QStringLiteral("%1 Un 1 Kg 4").arg(flour_)});

  // Again for the cash sale, which is then closed: the choice is refused.
  p = searchFor(sale);
  ASSERT_TRUE(p);
  listOn(p, QStringLiteral("Ispanak"));
  const QStringList saleLines = lines(sale);
  msgs_->answerNext(msg::Answer::No);  // the closing question: the lines are given up
  sale->close();
  pump();
  ASSERT_FALSE(sale && sale->isVisible());
  msgs_->clear();
  key(p->Text1, Qt::Key_F11);
  pump();
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Seçimin Gideceği Pencere Kapatılmış!"));
  EXPECT_EQ(lines(invoice), invoiceLines);
  EXPECT_TRUE(inv::holds());
}

// The picker opened for the cash sale answers it while the invoice stands in front with the
// keyboard in its "Ürün Ara": after the pick the cash sale comes forward with the keyboard in its
// barcode box, and the next scan goes to it, not to the invoice.
TEST_F(PickerAnswer, AfterAPickTheWindowAnsweredHasTheKeyboard) {
  for (const bool inMainWindow : {false, true}) {
    SCOPED_TRACE(inMainWindow ? "inside the main window" : "separate windows");
    QPointer<QWidget> main = inMainWindow ? windows::show(QStringLiteral("MDIForm1")) : nullptr;
    if (main) QApplication::setActiveWindow(main);
    // Brings `w` to the front as a click on it would, without its being opened again.
    auto front = [&](QWidget* w) {
      if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
      else
        QApplication::setActiveWindow(w);
      pump();
    };
    auto inFront = [&]() -> QWidget* {
      if (main) return windows::mdiArea()->activeSubWindow() ? windows::mdiArea()->activeSubWindow()->widget() : nullptr;
      return QApplication::activeWindow();
    };
    QPointer<doc::DocumentFrame> sale = withOneLine(kWindows[0]);
    QPointer<doc::DocumentFrame> invoice = withOneLine(kWindows[1]);
    ASSERT_TRUE(sale && invoice);
    front(sale);
    QTest::mouseClick(sale->DataGrid5->columnButton(), Qt::LeftButton);
    pump();
    QPointer<PickerProductWindow> p = qobject_cast<PickerProductWindow*>(windows::find(QStringLiteral("Form116")));
    ASSERT_TRUE(p);
    front(invoice);
    invoice->Combo1->setFocus();
    pump();
    const QStringList invoiceLines = lines(invoice);
    front(p);
    listOn(p, QStringLiteral("Un 1 Kg"));
    key(p->Text1, Qt::Key_F11);
    pump();
    ASSERT_EQ(lines(sale), QStringList{QStringLiteral("%1 Un 1 Kg 4").arg(flour_)});
    EXPECT_EQ(inFront(), sale.data());
    EXPECT_EQ(QApplication::focusWidget(), sale->Text1);
    testkeys::scan(QStringLiteral("869"));
    pump();
    EXPECT_EQ(lines(sale).size(), 2) << "the next scan goes to the window answered";
    EXPECT_EQ(lines(invoice), invoiceLines);
    EXPECT_TRUE(inv::holds());
    for (QWidget* w : {static_cast<QWidget*>(sale.data()), static_cast<QWidget*>(invoice.data())}) {
      msgs_->answerNext(msg::Answer::No);
      w->close();
      pump();
    }
    delete main.data();
    windows::setMdiArea(nullptr);
    pump();
  }
}

// A card a document being entered holds is not deleted (the document would be finished with a
// product whose card is gone); once the document is finished, the stock rule alone decides.
TEST_F(PickerAnswer, ACardHeldByADocumentBeingEnteredIsNotDeleted) {
  QPointer<doc::DocumentFrame> w = withOneLine(kWindows[0], QStringLiteral("87201"));  // the cash sale
  ASSERT_TRUE(w);
  db::insert("stokgiriş", {{"alışkodu", 901}, {"stokkodu", spinach_}, {"miktar", 1}, {"toplam", 5}});
  finishEntry(901);
  std::optional<QString> refusal;
  ASSERT_TRUE(db::transaction([&] { refusal = card::deleteRefusal(spinach_); }));
  EXPECT_EQ(refusal, card::kOpenDocumentRefusal);
  w->Combo2->setCurrentIndex(w->Combo2->findText(QStringLiteral("Peşin")));
  key(w->Text1, Qt::Key_F4);
  pump();
  ASSERT_EQ(w->engine().lineCount(), 0) << msgs_->lastText().toStdString();
  ASSERT_TRUE(db::transaction([&] { refusal = card::deleteRefusal(spinach_); }));
  EXPECT_EQ(refusal, std::nullopt) << "in 1, out 1: no stock, no open document";
  // Lines a stopped program left with neither a summary row nor a note are a document half-done
  // as well: it is offered back, and would come back with a product whose card is gone.
  const qint64 left = db::insert("satış", {{"satışkodu", 5000}, {"stokkodu", spinach_}, {"miktar", 0}});
  ASSERT_TRUE(db::transaction([&] { refusal = card::deleteRefusal(spinach_); }));
  EXPECT_EQ(refusal, card::kOpenDocumentRefusal);
  db::exec("DELETE FROM satış WHERE id = ?", {left});
  EXPECT_TRUE(inv::holds());
}
