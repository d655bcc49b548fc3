// The discount box takes no Enter: after a discount and Enter, the till's next scan ("05" and
// Enter) lands in the discount box, never in the document's date nor on the profit button.
#include <QAbstractButton>
#include <QDateEdit>
#include <QFrame>
#include <QPushButton>

#include "DocumentWindowsFixture.h"

namespace {

class DiscountEnterTest : public DocumentWindowsTest {};

TEST_F(DiscountEnterTest, EnterInTheDiscountBoxStaysThereAndTheNextScanChangesNoDateAndPressesNoButton) {
  const QDate day(2026, 12, 17);
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    QPointer<doc::DocumentFrame> w = withOneLine(c);
    ASSERT_FALSE(w.isNull());
    w->DTPicker1->setDate(day);
    const QString profitCaption = w->Command6 ? w->Command6->text() : QString();
    int pressed = 0;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
      QObject::connect(b, &QAbstractButton::clicked, w, [&pressed] { ++pressed; });
    w->Text9->setFocus();
    w->Text9->selectAll();
    type(w->Text9, "5");
    key(w->Text9, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), w->Text9) << "Enter keeps the discount box";

    QWidget* f = QApplication::focusWidget();
    type(f, "05");
    key(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->DTPicker1->date(), day);
    EXPECT_EQ(pressed, 0);
    if (w->Frame5) EXPECT_FALSE(w->Frame5->isVisible()) << "the profit stays hidden";
    if (w->Command6) EXPECT_EQ(w->Command6->text(), profitCaption);
    EXPECT_EQ(w->Text9->text(), "505") << "the scan went into the box that had the focus";
    msgs_->clear();
    delete w.data();
    db::exec("DELETE FROM satış WHERE satışkodu <> 50");
    db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900)");
  }
}

}  // namespace
