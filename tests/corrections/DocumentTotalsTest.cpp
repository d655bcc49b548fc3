// The totals a document window prints and finishes with, through every document window: a print
// without lines carries the window's own number and zero amounts, never the document before it;
// a document discount larger than the document's total is refused by F4 and F12.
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
  static int summaryRows() {
    return db::scalar("SELECT (SELECT count(*) FROM satışayrıntı) + "
                      "(SELECT count(*) FROM stokgirişayrıntı)")
        .toInt();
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

TEST_F(DocumentTotals, ADiscountAboveTheDocumentsTotalIsRefusedByF4AndF12) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withOneLine(c);
    ASSERT_NE(w, nullptr);
    chooseCashKind(w);
    const qint64 number = w->documentNumber();
    const int summaries = summaryRows();
    db::exec("DELETE FROM yazsatışayrıntı");
    w->Text9->setText("11,81");  // the document is 11,80
    for (Qt::Key k : {Qt::Key_F12, Qt::Key_F4}) {
      msgs_->clear();
      key(w->Text1, k);
      ASSERT_EQ(msgs_->calls().size(), 1u) << k;
      EXPECT_EQ(msgs_->lastText(), "Hatalı İskonto Girişi");
      EXPECT_EQ(buffer(), QStringList()) << "nothing printed";
      EXPECT_EQ(summaryRows(), summaries) << "nothing finished";
      EXPECT_EQ(w->documentNumber(), number);
    }
    // The whole total is a discount the document can take.
    w->Text9->setText("11,80");
    msgs_->clear();
    key(w->Text1, Qt::Key_F12);
    EXPECT_NE(msgs_->lastText(), "Hatalı İskonto Girişi");
    EXPECT_EQ(buffer().value(0), QString::number(number));
    delete w;
    reset();
  }
}
