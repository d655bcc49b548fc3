// Which line F3 and F7 act on, through every document window: the line the entry area was loaded
// from, and no other. A product brought into the entry area another way (a scan, F2, the name
// list, the product picker) leaves it without a line, and F3 and F7 then refuse; a line changed
// elsewhere while the entry area shows it is loaded again.
#include <functional>

#include "DocumentWindowsFixture.h"

namespace {

class LineTarget : public DocumentWindowsTest {
 protected:
  void SetUp() override {
    DocumentWindowsTest::SetUp();
    sugar_ = addProduct("Şeker", "870", 2, 2, 18);
    flour_ = addProduct("Un", "871", 3, 3, 18);
  }
  // The window with two lines, tea and sugar, one unit each.
  doc::DocumentFrame* withTwoLines(const Window& c) {
    doc::DocumentFrame* w = withOneLine(c);
    if (!w) return nullptr;
    scan(w, "870");
    return w;
  }
  // The document's lines as "stokkodu x quantity", in their order.
  static QStringList documentLines(doc::DocumentFrame* w, const Window& c) {
    const QString sql = QStringLiteral("SELECT stokkodu, miktar FROM %1 WHERE %2 = ? ORDER BY id")
                            .arg(QString::fromUtf8(c.table), w->policy().lines.key);
    QSqlQuery q = db::exec(sql, {w->documentNumber()});
    QStringList got;
    while (q.next())
      got << QStringLiteral("%1x%2").arg(q.value(0).toLongLong()).arg(std::fabs(q.value(1).toDouble()));
    return got;
  }
  QString line(qint64 code, int quantity) const { return QStringLiteral("%1x%2").arg(code).arg(quantity); }
  // The next window starts from the shop as it was.
  void reset() {
    db::exec("DELETE FROM satış WHERE satışkodu <> 50");
    db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900)");
    msgs_->clear();
  }
  static QSqlRecord card(qint64 code) {
    return db::row("SELECT * FROM stokkart WHERE stokkodu = ?", {code});
  }

  qint64 sugar_ = 0, flour_ = 0;
};

}  // namespace

// A line is clicked, then another product reaches the entry area: F3 and F7 refuse and change no
// line, however the product came.
TEST_F(LineTarget, F3AndF7RefuseAfterTheEntryAreaTookAnotherProduct) {
  struct Way {
    const char* name;
    std::function<void(doc::DocumentFrame*)> bring;
    int linesAdded;
  };
  const Way ways[] = {
      {"a scan", [](doc::DocumentFrame* w) { scan(w, "871"); }, 1},
      {"F2",
       [](doc::DocumentFrame* w) {
         load(w, "871");
         type(w->Text3, "2");
         key(w->Text3, Qt::Key_F2);
       },
       1},
      {"the name list", [](doc::DocumentFrame* w) { choose(w, "Un"); }, 0},
      {"the product picker", [this](doc::DocumentFrame* w) { w->productChosen(int(flour_)); }, 0},
  };
  for (const Window& c : kWindows) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(c.name) + ", " + way.name);
      doc::DocumentFrame* w = withTwoLines(c);
      ASSERT_NE(w, nullptr);
      select(w, 0);
      ASSERT_EQ(w->Label29->text(), "Çay") << "the click loaded the tea line";
      way.bring(w);
      ASSERT_EQ(w->Label29->text(), "Un");
      w->Check1->setChecked(false);
      w->Text3->setFocus();
      w->Text3->selectAll();
      type(w->Text3, "5");
      const QStringList before = documentLines(w, c);
      ASSERT_EQ(before.size(), 2 + way.linesAdded);
      for (Qt::Key k : {Qt::Key_F3, Qt::Key_F7}) {
        msgs_->clear();
        key(w->Text3, k);
        ASSERT_EQ(msgs_->calls().size(), 1u);
        EXPECT_EQ(msgs_->lastText(), "İşlem Yapılacak Satırı Seçiniz!");
        EXPECT_EQ(documentLines(w, c), before);
      }
      // A line clicked again is the one F3 rewrites.
      select(w, 1);
      ASSERT_EQ(w->Label29->text(), "Şeker");
      w->Text3->selectAll();
      type(w->Text3, "4");
      msgs_->clear();
      key(w->Text3, Qt::Key_F3);
      EXPECT_EQ(msgs_->lastText(), "Değişiklikler Kaydedildi");
      QStringList after = before;
      after[1] = line(sugar_, 4);
      EXPECT_EQ(documentLines(w, c), after);
      delete w;
      reset();
    }
  }
}

// The "..." picker puts another product on the line the entry area shows: the entry area shows
// the new product, and F3 keeps it on the line.
TEST_F(LineTarget, AProductReplacedOnTheShownLineIsLoadedAgain) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withTwoLines(c);
    ASSERT_NE(w, nullptr);
    select(w, 0);
    ASSERT_EQ(w->Label29->text(), "Çay");
    ASSERT_TRUE(w->lineProductChosen(card(flour_)));
    EXPECT_EQ(w->Label29->text(), "Un") << "the entry area shows the line as it is now";
    EXPECT_EQ(documentLines(w, c), (QStringList{line(flour_, 1), line(sugar_, 1)}));
    msgs_->clear();
    key(w->Text3, Qt::Key_F3);
    EXPECT_EQ(msgs_->lastText(), "Değişiklikler Kaydedildi");
    EXPECT_EQ(documentLines(w, c), (QStringList{line(flour_, 1), line(sugar_, 1)}));
    delete w;
    reset();
  }
}
