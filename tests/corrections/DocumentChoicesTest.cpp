// The choices of a document window. The payment kind box `Combo2` takes typed text, but F4
// finishes only with a kind of its list: any other text is refused with a message before a row is
// written (no line stamped, no summary, no ledger row, no payment dialog), and the document stays
// open. After a customer is chosen the keyboard waits for the invoice number where one is typed,
// and is in the barcode box where the number takes no typing.
#include <QApplication>

#include "DocumentWindowsFixture.h"
#include "Snapshot.h"

namespace {

class DocumentChoices : public DocumentWindowsTest {
 protected:
  void TearDown() override {
    windows::closeAll();
    pump();
    DocumentWindowsTest::TearDown();
  }
  // The stored documents and the corrections' working copies.
  static QList<snap::Table> tables() {
    QList<snap::Table> t = snap::storedTables();
    t << snap::Table{QStringLiteral("satışdüzelt"), {QStringLiteral("id")}}
      << snap::Table{QStringLiteral("stokgirişdüzelt"), {QStringLiteral("id")}};
    return t;
  }
  // A click into the kind box, its text selected and overtyped with real keys.
  static void typeKind(doc::DocumentFrame* w, const QString& kind) {
    QLineEdit* edit = w->Combo2->lineEdit();
    QApplication::setActiveWindow(w->window());
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    pump();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, kind);
  }
};

TEST_F(DocumentChoices, AKindNotInTheListIsRefusedBeforeAnyRowIsWritten) {
  bool dialog = false;
  payment::setOpener([&](DocumentWindow*, const QString&) { return dialog = true; });
  for (const Window& c : kWindows) {
    // Near misses of the kinds are no kinds either: "Pesin" is the open cash sale's line mark.
    for (const char* kind : {"Havale", "Pesin", "Acik Hsp."}) {
      SCOPED_TRACE(std::string(c.name) + ", " + kind);
      QPointer<doc::DocumentFrame> w = withOneLine(c);
      ASSERT_FALSE(w.isNull());
      if (!w->policy().fixedKind.isEmpty()) break;  // a counter return always pays back in cash
      ASSERT_TRUE(w->Combo2->isVisible());
      const qint64 number = w->documentNumber();
      typeKind(w, QString::fromUtf8(kind));
      ASSERT_EQ(w->Combo2->currentText(), QString::fromUtf8(kind));
      const snap::Snapshot before = snap::take(tables());
      msgs_->clear();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
      pump();
      EXPECT_EQ(msgs_->lastText(), "Ödeme Şeklini Seçiniz");
      EXPECT_EQ(snap::diff(before, snap::take(tables())), QStringList{});
      EXPECT_FALSE(dialog);
      ASSERT_FALSE(w.isNull());
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(w->documentNumber(), number);
      windows::closeAll();
      pump();
      db::exec("DELETE FROM satış WHERE satışkodu <> 50");
      db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900)");
    }
  }
}

TEST_F(DocumentChoices, AfterACustomerChoiceTheKeyboardWaitsOnTheInvoiceNumber) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    auto* w = open<doc::DocumentFrame>(QString::fromLatin1(c.name));
    ASSERT_NE(w, nullptr);
    if (!w->policy().accountBlock) {
      windows::closeAll();
      continue;
    }
    QApplication::setActiveWindow(w->window());
    w->Text9->setFocus();
    pump();
    w->customerChosen(db::row("SELECT * FROM musteri WHERE müşterino = ?", {party_}));
    pump();
    const bool typed = !w->Text23->isReadOnly();
    EXPECT_EQ(typed, c.name != std::string("Form12") && c.name != std::string("Form118"));
    EXPECT_EQ(QApplication::focusWidget(), w->Text23);
    windows::closeAll();
    pump();
  }
}

}  // namespace
