// What a line of every document window may become: a value typed into a cell changes the line as
// F3 does and needs the same right, and a line is never stored for a product card deleted since
// the window loaded it.
#include "DocumentWindowsFixture.h"
#include "Invariants.h"
#include "catalogue/PickerProductWindow.h"
#include "catalogue/Windows.h"
#include "data/Session.h"

namespace {
class DocumentLineRights : public DocumentWindowsTest {
 protected:
  // A user with every right but `right`.
  static void loginWithout(const QString& right) {
    session::login(static_cast<int>(db::insert("yetkiler", {{"kadi", "kasiyer"}, {right, 0}})));
  }
  // A click on a cell of the grid, as the user picks a line.
  static void clickCell(doc::DocumentFrame* w, int row, int column) {
    const QRect r = w->DataGrid5->visualRect(w->DataGrid5->model()->index(row, column));
    QTest::mouseClick(w->DataGrid5->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    pump();
  }
  // The product name of the document's first line, as stored.
  static QString firstLine(doc::DocumentFrame* d) {
    return db::scalar(QStringLiteral("SELECT ürünisim FROM %1 WHERE %2 = ? ORDER BY id LIMIT 1")
                          .arg(d->policy().lines.table, d->policy().lines.key),
                      {d->documentNumber()})
        .toString();
  }
};

// The right F3 (and so a typed cell) needs in each window; none where F3 needs none.
const std::pair<const char*, const char*> kChangeRights[] = {
    {"Form3", "satisdegis"}, {"Form12", "faturasil"}, {"Form14", ""},        {"Form19", "faturasil"},
    {"Form118", "faturasil"}, {"Form2", "stokdegis"}, {"Form11", "faturasil"}, {"Form15", "faturasil"},
    {"Form113", "faturasil"},
};

QString changeRightOf(const char* window) {
  for (const auto& [name, r] : kChangeRights)
    if (QLatin1String(name) == QLatin1String(window)) return QString::fromLatin1(r);
  return {};
}
}  // namespace

// A user refused F3 types a quantity, a price or a VAT rate into a line's cell: refused as F3 is
// ("Yetkili Değilsiniz!", "Engelleme"), and no line, total or stock changes.
TEST_F(DocumentLineRights, ACellEditNeedsTheRightF3Needs) {
  const std::pair<const char*, const char*> cells[] = {{"MİKTAR", "3"}, {"BİRİM FİYATI", "1"}, {"KDV", "8"}};
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withOneLine(c);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->engine().lineCount(), 1);
    const QString right = changeRightOf(c.name);
    EXPECT_EQ(w->policy().changeRight, right);
    if (right.isEmpty()) {
      delete w;
      continue;  // F3 needs no right here, nor does a cell
    }
    loginWithout(right);
    const QStringList lines = storedLines();
    const QStringList totals = totalsShown(w);
    const double stockNow = stock();
    for (const auto& [caption, text] : cells) {
      SCOPED_TRACE(caption);
      const int column = columnOf(w, QString::fromUtf8(caption));
      ASSERT_GE(column, 0);
      msgs_->clear();
      typeIntoCell(w, column, QString::fromUtf8(text));
      EXPECT_EQ(storedLines(), lines);
      EXPECT_EQ(totalsShown(w), totals);
      EXPECT_DOUBLE_EQ(stock(), stockNow);
      ASSERT_EQ(msgs_->calls().size(), 1u);
      EXPECT_EQ(msgs_->lastText(), "Yetkili Değilsiniz!");
      EXPECT_EQ(msgs_->lastTitle(), "Engelleme");
    }
    // F3 is refused the same way.
    msgs_->clear();
    key(w, Qt::Key_F3);
    EXPECT_EQ(msgs_->lastText(), "Yetkili Değilsiniz!");
    EXPECT_EQ(storedLines(), lines);
    session::login(1);
    delete w;
  }
}

// A product loaded into the entry row (the quantity box waiting), its card then deleted in the
// card window: the quantity typed and Enter store no line for a card that is no longer there,
// and the window says why.
TEST_F(DocumentLineRights, ALineForACardDeletedMeanwhileIsRefused) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withOneLine(c);
    ASSERT_NE(w, nullptr);
    const qint64 milk = addProduct("Süt", "555", 12, 10, 8);  // never moved: the card window may delete it
    w->productChosen(static_cast<int>(milk));
    ASSERT_TRUE(w->engine().product());
    db::exec("DELETE FROM stokkart WHERE stokkodu = ?", {milk});
    const QStringList lines = storedLines();
    msgs_->clear();
    type(w->Text3, "1");
    key(w->Text3, Qt::Key_Return);
    pump();
    EXPECT_EQ(storedLines(), lines);
    EXPECT_EQ(db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE stokkodu = ?").arg(c.table), {milk}).toInt(), 0);
    ASSERT_FALSE(msgs_->empty());
    EXPECT_EQ(msgs_->lastText(), "Bu ürünün kartı silinmiş! Ürünü yeniden seçiniz.");
    EXPECT_TRUE(inv::stock().isEmpty()) << inv::stock().join('\n').toStdString();
    delete w;
  }
}

// The product search picker answers the window that opened it, never the document window named
// or clicked since. Opened from the counter return, whose lines need no right, it changes the
// counter return's line; the line the user clicked in another window, whose change right the user
// lacks, stays as it is, and nothing is refused.
TEST_F(DocumentLineRights, AProductSearchChangesOnlyTheLineOfTheWindowThatOpenedIt) {
  catalogue::registerPickerWindows();  // the real pickers
  addProduct("Un", "871", 3, 3, 18);
  // The counters stand above the stored documents, as the program keeps them.
  db::exec("UPDATE satışno SET satışkodu = 100");
  db::exec("UPDATE girisno SET alışkodu = 1000");
  const Window& counterReturn = kWindows[2];
  ASSERT_STREQ(counterReturn.name, "Form14");
  for (const Window& c : kWindows) {
    const QString right = changeRightOf(c.name);
    if (right.isEmpty()) continue;
    SCOPED_TRACE(c.name);
    loginWithout(right);
    doc::DocumentFrame* opener = withOneLine(counterReturn);
    ASSERT_NE(opener, nullptr);
    QTest::mouseClick(opener->DataGrid5->columnButton(), Qt::LeftButton);
    pump();
    auto* picker = qobject_cast<PickerProductWindow*>(windows::find(QStringLiteral("Form116")));
    ASSERT_NE(picker, nullptr);
    doc::DocumentFrame* w = withOneLine(c);
    ASSERT_NE(w, nullptr);
    clickCell(w, 0, 2);
    ASSERT_EQ(w->Label29->text(), "Çay") << "the line is the entry area's";
    msgs_->clear();
    type(picker->Text1, "Un");
    key(picker->Text1, Qt::Key_Return);
    pump();
    EXPECT_EQ(firstLine(w), "Çay") << "the clicked line of the other window stays";
    EXPECT_EQ(firstLine(opener), "Un") << "the opener's line takes the product";
    EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
    EXPECT_EQ(windows::find(QStringLiteral("Form116")), nullptr) << "the picker has answered";
    EXPECT_TRUE(inv::holds());
    delete w;
    delete opener;
    db::exec("DELETE FROM satış WHERE satışkodu <> 50");
    db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900)");
    session::login(1);
  }
}

// Putting another product on a stored line through the search picker changes the line as F3 does,
// in every document window: a user without F3's right is refused as the picker would open (the
// line's double click and the header's button alike), and the right is asked again at the choice,
// since the rights editor may take it away from the logged-in user while the picker is open. The
// counter return asks no right for its lines: its picker opens and changes the line without a word.
TEST_F(DocumentLineRights, AProductSearchOnALineNeedsTheRightF3Needs) {
  catalogue::registerPickerWindows();  // the real pickers
  addProduct("Un", "871", 3, 3, 18);
  // The counters stand above the stored documents, as the program keeps them.
  db::exec("UPDATE satışno SET satışkodu = 100");
  db::exec("UPDATE girisno SET alışkodu = 1000");
  const auto picker = [] { return qobject_cast<PickerProductWindow*>(windows::find(QStringLiteral("Form116"))); };
  // The window given up unfinished, its lines with it.
  const auto leave = [&](doc::DocumentFrame* w) {
    if (QWidget* p = picker()) p->close();
    delete w;
    pump();
    db::exec("DELETE FROM satış WHERE satışkodu <> 50");
    db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900)");
    session::login(1);
  };
  const auto choose = [&](const QString& name) {
    type(picker()->Text1, name);
    key(picker()->Text1, Qt::Key_Return);
    pump();
  };
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    const QString right = changeRightOf(c.name);
    doc::DocumentFrame* w = withOneLine(c);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(firstLine(w), "Çay");
    if (right.isEmpty()) {
      // Whoever may open the counter return changes its lines, without any change right.
      session::login(static_cast<int>(db::insert(
          "yetkiler", {{"kadi", "kasiyer"}, {"satisdegis", 0}, {"faturasil", 0}, {"stokdegis", 0}})));
      msgs_->clear();
      QTest::mouseClick(w->DataGrid5->columnButton(), Qt::LeftButton);
      pump();
      ASSERT_NE(picker(), nullptr);
      choose("Un");
      EXPECT_EQ(firstLine(w), "Un");
      EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
      leave(w);
      continue;
    }
    loginWithout(right);
    const QStringList lines = storedLines();
    // Refused as the picker would open: by the header's button and by a double click on the line.
    msgs_->clear();
    QTest::mouseClick(w->DataGrid5->columnButton(), Qt::LeftButton);
    pump();
    EXPECT_EQ(picker(), nullptr);
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), "Yetkili Değilsiniz!");
    EXPECT_EQ(msgs_->lastTitle(), "Engelleme");
    // The product's name, one of the two cells whose double click asks for another product.
    clickCell(w, 0, 1);
    msgs_->clear();
    const QRect r = w->DataGrid5->visualRect(w->DataGrid5->model()->index(0, 1));
    QTest::mouseDClick(w->DataGrid5->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    pump();
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(msgs_->lastText(), "Yetkili Değilsiniz!");
    EXPECT_EQ(storedLines(), lines);
    // Opened with the right, which the rights editor then takes away: the choice is refused and
    // the picker stays open for another choice or Esc.
    const qint64 user = db::insert("yetkiler", {{"kadi", "yönetici"}});
    session::login(static_cast<int>(user));
    msgs_->clear();
    QTest::mouseClick(w->DataGrid5->columnButton(), Qt::LeftButton);
    pump();
    ASSERT_NE(picker(), nullptr);
    EXPECT_TRUE(msgs_->empty());
    db::exec(QStringLiteral("UPDATE yetkiler SET %1 = 0 WHERE id = ?").arg(right), {user});
    session::reload();
    choose("Un");
    EXPECT_EQ(firstLine(w), "Çay");
    EXPECT_EQ(storedLines(), lines);
    EXPECT_EQ(msgs_->lastText(), "Yetkili Değilsiniz!");
    EXPECT_NE(picker(), nullptr);
    EXPECT_TRUE(inv::holds());
    leave(w);
  }
}
