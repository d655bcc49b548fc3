// F12 with the discount box emptied, through every document window: the box takes "0" first,
// so the print shows a discount of 0 and the totals follow it as they follow a typed one.
#include "DocumentWindowsFixture.h"

namespace {
using EmptyDiscountPrint = DocumentWindowsTest;
}  // namespace

TEST_F(EmptyDiscountPrint, F12SetsAnEmptyDiscountBoxToZeroFirst) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withOneLine(c);
    ASSERT_NE(w, nullptr);
    w->Text9->clear();
    msgs_->clear();
    key(w, Qt::Key_F12);
    EXPECT_TRUE(msgs_->calls().empty()) << msgs_->lastText().toStdString();
    EXPECT_EQ(w->Text9->text(), "0");
    const QVariant discount = db::scalar("SELECT iskonto FROM yazsatışayrıntı");
    EXPECT_FALSE(discount.isNull());
    EXPECT_DOUBLE_EQ(discount.toDouble(), 0);
    delete w;
    db::exec("DELETE FROM satış WHERE satışkodu <> 50");
    db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900)");
  }
}
