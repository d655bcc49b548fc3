// The totals a document window prints and finishes with, through every document window: a print
// without lines carries the window's own number and zero amounts, never the document before it.
#include "DocumentWindowsFixture.h"

namespace {

class DocumentTotals : public DocumentWindowsTest {
 protected:
  // The print buffer as F12 left it: number, amounts and words.
  static QStringList buffer() {
    const QSqlRecord r = db::row(
        "SELECT satışkodu, toplam, kdvtoplam, iskonto, tutar, iskontosuztutar, yalniz "
        "FROM yazsatışayrıntı");
    QStringList out;
    for (int i = 0; i < r.count(); ++i)
      out << (i == 0 || i == 6 ? r.value(i).toString() : QString::number(r.value(i).toDouble()));
    return out;
  }
  static QStringList emptyPrint(qint64 number) {
    return {QString::number(number), "0", "0", "0", "0", "0", ""};
  }
  // The kind that finishes the document at once, in the kind box.
  static void chooseCashKind(doc::DocumentFrame* w) {
    if (!w->policy().fixedKind.isEmpty()) return;
    w->Combo2->setCurrentText(w->policy().cashKind);
  }
  void reset() {
    db::exec("DELETE FROM satış WHERE satışkodu <> 50");
    db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900)");
    msgs_->clear();
  }
};

}  // namespace

TEST_F(DocumentTotals, APrintAfterTheOnlyLineIsDeletedCarriesZeroAmounts) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withOneLine(c);
    ASSERT_NE(w, nullptr);
    ASSERT_DOUBLE_EQ(std::fabs(w->payable()), 11.8);
    select(w, 0);
    msgs_->clear();
    key(w->DataGrid5, Qt::Key_F7);
    ASSERT_EQ(w->engine().lineCount(), 0);
    EXPECT_DOUBLE_EQ(w->payable(), 0);
    EXPECT_DOUBLE_EQ(w->Text12->text().replace(',', '.').toDouble(), 0);
    key(w->Text1, Qt::Key_F12);
    EXPECT_TRUE(msgs_->calls().empty()) << msgs_->lastText().toStdString();
    EXPECT_EQ(buffer(), emptyPrint(w->documentNumber()));
    delete w;
    reset();
  }
}

TEST_F(DocumentTotals, APrintRightAfterFinishingCarriesTheNextNumberAndZeroAmounts) {
  int windows = 0;
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withOneLine(c);
    ASSERT_NE(w, nullptr);
    if (w->policy().after != doc::AfterFinish::NextDocument) {
      delete w;  // a correction closes with its document
      continue;
    }
    ++windows;
    const qint64 number = w->documentNumber();
    chooseCashKind(w);
    msgs_->clear();
    key(w->Text1, Qt::Key_F4);
    ASSERT_EQ(w->documentNumber(), number + 1) << msgs_->lastText().toStdString();
    EXPECT_EQ(w->Text12->text(), fmt("0.00", 0.0));
    key(w->Text1, Qt::Key_F12);
    EXPECT_TRUE(msgs_->calls().empty()) << msgs_->lastText().toStdString();
    EXPECT_EQ(buffer(), emptyPrint(number + 1));
    delete w;
    reset();
  }
  EXPECT_EQ(windows, 7);
}
