// A value typed into a line grid cell, through every document window: it is checked by the
// number rule of the entry boxes and the engine's rule before anything is written; a refused
// value leaves every stored row, the totals and live stock as they were and says why; an
// accepted one changes the line, the totals and stock together.
#include "DocumentWindowsFixture.h"
#include "NumberTexts.h"

namespace {
class DocumentGridEdit : public DocumentWindowsTest {};
}  // namespace

TEST_F(DocumentGridEdit, ARefusedValueChangesNothingAndSaysWhy) {
  struct Refused {
    const char* caption;
    const char* text;
    doc::Notice notice;
  };
  const Refused refused[] = {
      {"MİKTAR", "99999999", doc::Notice::BadNumber},      // past the quantity box's range
      {"MİKTAR", "-3", doc::Notice::BadNumber},            // no box takes a sign
      {"MİKTAR", "1,2,3", doc::Notice::BadNumber},
      {"BİRİM FİYATI", "-60", doc::Notice::BadNumber},
      {"BİRİM FİYATI", "999999999", doc::Notice::BadNumber},  // a line no total can hold
      {"KDV", "-18", doc::Notice::BadVat},
      {"KDV", "18,5", doc::Notice::BadVat},               // a VAT rate is whole
      {"KDV", "500", doc::Notice::BadVat},                // and at most 100
      {"KDV", "101", doc::Notice::BadVat},
      {"İSK1", "150", doc::Notice::BadDiscount},          // more than the whole line
      {"İSK2", "100,5", doc::Notice::BadDiscount},
      {"İSK1", "-10", doc::Notice::BadDiscount},
  };
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withOneLine(c);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->engine().lineCount(), 1);
    const QStringList lines = storedLines();
    const QStringList totals = totalsShown(w);
    const double stockNow = stock();
    const double payable = w->payable();
    for (const Refused& r : refused) {
      SCOPED_TRACE(std::string(r.caption) + " " + r.text);
      const int column = columnOf(w, QString::fromUtf8(r.caption));
      if (column < 0) continue;  // a window without line discounts
      msgs_->clear();
      typeIntoCell(w, column, QString::fromUtf8(r.text));
      EXPECT_EQ(storedLines(), lines);
      EXPECT_EQ(totalsShown(w), totals);
      EXPECT_DOUBLE_EQ(stock(), stockNow);
      EXPECT_DOUBLE_EQ(w->payable(), payable);
      ASSERT_EQ(msgs_->calls().size(), 1u);
      EXPECT_EQ(msgs_->lastText(), w->policy().message(r.notice).text);
    }
    delete w;
  }
}

// Every text of the number table typed into the quantity, price and VAT cells of every document
// window: the value the one reader makes of it reaches the line, or the cell says why not and
// nothing changes.
TEST_F(DocumentGridEdit, TypedNumbersReadAsTurkishWritesThem) {
  using K = fmtx::NumberKind;
  const struct {
    const char* caption;
    K kind;
    const char* restore;  // what the line holds before each text
  } cells[] = {{"MİKTAR", K::Quantity, "1"}, {"BİRİM FİYATI", K::Price, "10"}, {"KDV", K::Percent, "18"}};
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withOneLine(c);
    ASSERT_NE(w, nullptr);
    const qint64 line = w->engine().lines().value(0, "id").toLongLong();
    for (const auto& cell : cells) {
      SCOPED_TRACE(cell.caption);
      const int column = columnOf(w, QString::fromUtf8(cell.caption));
      ASSERT_GE(column, 0);
      const QString field = cell.kind == K::Quantity  ? QStringLiteral("miktar")
                            : cell.kind == K::Percent ? QStringLiteral("kdv")
                                                      : doc::Policy::field(w->policy().workedFrom);
      const auto stored = [&] {
        return std::fabs(db::scalar(QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(field, QString::fromUtf8(c.table)),
                                    {line}).toDouble());
      };
      for (const numbertexts::Case& t : numbertexts::kCases) {
        SCOPED_TRACE(t.text);
        const auto want = numbertexts::expected(t, cell.kind);
        const QStringList lines = storedLines();
        msgs_->clear();
        typeIntoCell(w, column, QString::fromUtf8(t.text));
        if (want) {
          EXPECT_TRUE(msgs_->calls().empty()) << msgs_->lastText().toStdString();
          EXPECT_DOUBLE_EQ(stored(), *want);
          typeIntoCell(w, column, QString::fromUtf8(cell.restore));
          msgs_->clear();
        } else {
          ASSERT_EQ(msgs_->calls().size(), 1u);
          const doc::Notice n = cell.kind == K::Percent ? doc::Notice::BadVat : doc::Notice::BadNumber;
          EXPECT_EQ(msgs_->lastText(), w->policy().message(n).text);
          EXPECT_EQ(storedLines(), lines);
        }
      }
    }
    delete w;
  }
}

TEST_F(DocumentGridEdit, AnAcceptedValueChangesTheLineTotalsAndStockTogether) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withOneLine(c);
    ASSERT_NE(w, nullptr);
    const int sign = c.negative ? -1 : 1;
    typeIntoCell(w, columnOf(w, "MİKTAR"), "3");
    EXPECT_TRUE(msgs_->calls().empty()) << msgs_->lastText().toStdString();
    const QString gross = w->policy().lines.gross;
    const QSqlRecord r = db::row(QStringLiteral("SELECT miktar, toplam, kdvtutar, %1 FROM %2")
                                     .arg(gross, QString::fromUtf8(c.table)) +
                                 QStringLiteral(" WHERE %1 = ?").arg(w->policy().lines.key),
                                 {w->documentNumber()});
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), sign * 3);
    EXPECT_NEAR(r.value(1).toDouble(), sign * 30, 1e-9);
    EXPECT_NEAR(r.value(2).toDouble(), sign * 5.4, 1e-9);
    EXPECT_NEAR(r.value(3).toDouble(), sign * 35.4, 1e-9);
    EXPECT_EQ(w->Label28->text(), c.negative ? "-35,40 YTL" : "35,40 YTL");
    EXPECT_DOUBLE_EQ(std::fabs(w->payable()), 35.4);
    EXPECT_DOUBLE_EQ(stock(), stockBefore_ + c.stockPerUnit * 3);

    // A discount of the whole line is still a discount.
    if (const int d = columnOf(w, "İSK1"); d >= 0) {
      typeIntoCell(w, d, "100");
      EXPECT_TRUE(msgs_->calls().empty()) << msgs_->lastText().toStdString();
      EXPECT_DOUBLE_EQ(w->payable(), 0);
    }
    delete w;
    // The next window starts from the shop as it was.
    db::exec("DELETE FROM satış WHERE satışkodu <> 50");
    db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900)");
    msgs_->clear();
  }
}

namespace {
// The windows with line discounts, each with a product loaded and one unit typed.
class EntryRowDiscount : public DocumentGridEdit {
 protected:
  doc::DocumentFrame* withOneUnitLoaded(const Window& c) {
    auto* w = open<doc::DocumentFrame>(QString::fromLatin1(c.name));
    if (!w || !w->policy().lineDiscounts) return nullptr;
    if (w->policy().accountBlock && w->Text22->text().isEmpty())
      w->customerChosen(db::row("SELECT * FROM musteri WHERE müşterino = ?", {party_}));
    w->Check1->setChecked(false);
    scan(w, "869");
    w->Text3->setFocus();
    type(w->Text3, "1");
    return w;
  }
  static void retypeDiscount(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    key(box, Qt::Key_Backspace);  // the emptied box shows "0", selected
    type(box, text);
  }
};
}  // namespace

TEST_F(EntryRowDiscount, ADiscountAboveTheWholeLineIsRefusedAndOneOfTheWholeLineTaken) {
  int windows = 0;
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withOneUnitLoaded(c);
    if (!w) continue;
    ++windows;
    ASSERT_EQ(w->Text3->text(), "1");
    const QStringList lines = storedLines();
    const int count = w->engine().lineCount();
    msgs_->clear();
    retypeDiscount(w->Text20, "150");
    EXPECT_TRUE(msgs_->calls().empty()) << msgs_->lastText().toStdString();
    EXPECT_EQ(w->Text3->text(), "1");
    EXPECT_TRUE(w->Label19->text().isEmpty()) << "no amounts for a discount the line cannot take";
    key(w, Qt::Key_F2);
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), "Hatalı İskonto Girişi");
    EXPECT_EQ(storedLines(), lines);
    EXPECT_EQ(w->focusWidget(), w->Text20);

    msgs_->clear();
    retypeDiscount(w->Text20, "100");
    key(w, Qt::Key_F2);
    EXPECT_TRUE(msgs_->calls().empty()) << msgs_->lastText().toStdString();
    ASSERT_EQ(w->engine().lineCount(), count + 1);
    const RecordSet& ls = w->engine().lines();
    const int last = ls.recordCount() - 1;
    EXPECT_DOUBLE_EQ(ls.value(last, "iskonto1").toDouble(), 100);
    EXPECT_DOUBLE_EQ(ls.value(last, w->policy().lines.gross).toDouble(), 0);
    delete w;
  }
  EXPECT_EQ(windows, 7);
}

TEST_F(EntryRowDiscount, ALoneCommaInADiscountBoxWaitsForTheDiscount) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withOneUnitLoaded(c);
    if (!w) continue;
    for (QLineEdit* box : {w->Text20, w->Text21}) {
      SCOPED_TRACE(box->objectName().toStdString());
      msgs_->clear();
      retypeDiscount(box, ",");
      EXPECT_TRUE(msgs_->calls().empty()) << msgs_->lastText().toStdString();
      EXPECT_EQ(w->Text3->text(), "1");
      EXPECT_EQ(box->text(), ",");
      type(box, "5");
      EXPECT_TRUE(msgs_->calls().empty()) << msgs_->lastText().toStdString();
      EXPECT_EQ(box->text(), ",5");
      EXPECT_EQ(w->Text3->text(), "1");
      // 1 x 10, less 0,5 %, with 18 % VAT.
      EXPECT_EQ(w->Text6->text(), "11,74");
      retypeDiscount(box, "0");
    }
    delete w;
  }
}

// A cell typed into and left by a click on another line: the value lands on its own line, and
// the line the click loaded into the entry area stays the one F3 rewrites.
TEST_F(DocumentGridEdit, ACellLeftByAClickOnAnotherLineLeavesTheClickedLineSelected) {
  const qint64 sugar = addProduct("Şeker", "870", 2, 2, 18);
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withOneLine(c);
    ASSERT_NE(w, nullptr);
    scan(w, "870");
    ASSERT_EQ(w->engine().lineCount(), 2);
    const int column = columnOf(w, "MİKTAR");
    QAbstractItemModel* m = w->DataGrid5->model();
    // Tea is typed into, then the sugar line clicked while the editor is still open.
    w->DataGrid5->setFocus();
    w->DataGrid5->setCurrentIndex(m->index(0, column));
    w->DataGrid5->edit(m->index(0, column));
    auto* editor = w->DataGrid5->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->selectAll();
    key(editor, Qt::Key_Backspace);
    type(editor, "3");
    w->DataGrid5->setCurrentIndex(m->index(1, column));
    pump();
    EXPECT_EQ(w->Label29->text(), "Şeker") << "the click loaded the sugar line";
    EXPECT_EQ(w->DataGrid5->currentIndex().row(), 1);
    msgs_->clear();
    key(w, Qt::Key_F3);
    const QString sql = QStringLiteral("SELECT stokkodu, miktar FROM %1 WHERE %2 = ? ORDER BY id")
                            .arg(QString::fromUtf8(c.table), w->policy().lines.key);
    QSqlQuery q = db::exec(sql, {w->documentNumber()});
    QStringList got;
    while (q.next())
      got << QStringLiteral("%1:%2").arg(q.value(0).toLongLong()).arg(std::fabs(q.value(1).toDouble()));
    EXPECT_EQ(got, (QStringList{QStringLiteral("%1:3").arg(tea_), QStringLiteral("%1:1").arg(sugar)}));
    delete w;
    db::exec("DELETE FROM satış WHERE satışkodu <> 50");
    db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900)");
    msgs_->clear();
  }
}

TEST_F(DocumentGridEdit, F3AfterAGridEditOfTheSelectedLineKeepsTheTypedValue) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withOneLine(c);
    ASSERT_NE(w, nullptr);
    const int column = columnOf(w, "MİKTAR");
    // The line is selected (loaded into the entry area with one unit), then its cell set to 3.
    w->DataGrid5->setFocus();
    w->DataGrid5->setCurrentIndex(w->DataGrid5->model()->index(0, 0));
    pump();
    typeIntoCell(w, column, "3");
    EXPECT_EQ(w->Text3->text(), "3") << "the entry area follows the line it holds";
    msgs_->clear();
    key(w, Qt::Key_F3);
    const QString sql = QStringLiteral("SELECT miktar FROM %1 WHERE %2 = ?")
                            .arg(QString::fromUtf8(c.table), w->policy().lines.key);
    EXPECT_DOUBLE_EQ(std::fabs(db::scalar(sql, {w->documentNumber()}).toDouble()), 3);
    delete w;
    db::exec("DELETE FROM satış WHERE satışkodu <> 50");
    db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900)");
    msgs_->clear();
  }
}
