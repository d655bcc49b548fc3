// The stock card editor at a large catalogue: the list is read a page at a time and scrolling
// the grid to its end lists every card, in the order of the list.
#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>

#include "CardTestSupport.h"
#include "Fixture.h"
#include "catalogue/Form31.h"
#include "catalogue/Windows.h"
#include "platform/WindowRegistry.h"

class Form31PagingTest : public DbTest {
 protected:
  static constexpr int kCards = 1200;

  void SetUp() override {
    DbTest::SetUp();
    catalogue::registerCardWindows();
  }

  // Cards 1..kCards; every odd one is an apple, every even one a pear, and card k carries the
  // barcode 869 followed by k in four digits.
  static void addCards() {
    ASSERT_TRUE(db::transaction([] {
      for (int k = 1; k <= kCards; ++k)
        db::insert("stokkart", {{"stokkodu", k},
                                {"barkod", QString("869%1").arg(k, 4, 10, QLatin1Char('0'))},
                                {"ürünisim", QString(k % 2 ? "ELMA %1" : "ARMUT %1").arg(k)},
                                {"birim", "Adet"},
                                {"kdv", 0},
                                {"alışfiyat", 1.0},
                                {"satışfiyat", 2.0}});
    }));
  }

  Form31* open() {
    auto* w = qobject_cast<Form31*>(windows::show("Form31"));
    EXPECT_TRUE(w);
    (void)QTest::qWaitForWindowActive(w);
    return w;
  }

  static int rows(Form31* w) { return w->DataGrid1->model()->rowCount(); }

  // Ctrl+End in the grid until no more rows come, as the user scrolls to the end.
  static void scrollToEnd(Form31* w) {
    w->DataGrid1->setFocus();
    for (int before = -1; before != rows(w);) {
      before = rows(w);
      QTest::keyClick(w->DataGrid1, Qt::Key_End, Qt::ControlModifier);
      pump();
    }
  }

  static QStringList codes(Form31* w) {
    QStringList out;
    auto* m = w->DataGrid1->model();
    for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, 0).data().toString();
    return out;
  }

  static QStringList range(int from, int to, int step = 1) {
    QStringList out;
    for (int k = from; step > 0 ? k <= to : k >= to; k += step) out << QString::number(k);
    return out;
  }
};

TEST_F(Form31PagingTest, ScrollingToTheEndListsEveryCardNewestFirst) {
  addCards();
  Form31* w = open();
  EXPECT_LT(rows(w), kCards);  // the first page only
  EXPECT_EQ(w->Label10->text(), QString::number(kCards));
  EXPECT_EQ(w->Label15->text(), QString::number(kCards));  // the count counts every card
  scrollToEnd(w);
  EXPECT_EQ(codes(w), range(kCards, 1, -1));
  // Ctrl+End chose the last card.
  EXPECT_EQ(w->Label10->text(), "1");
  EXPECT_EQ(w->Text3->text(), "ELMA 1");
}

TEST_F(Form31PagingTest, SearchesListEveryCardFoundOnScrollingAndShowTheFirst) {
  addCards();
  Form31* w = open();
  const struct {
    QRadioButton* option;
    QString typed;
    QStringList found;
  } cases[] = {
      {w->Option2, "elma", range(1, kCards, 2)},
      {w->Option2, "armut 1", QStringList{"10", "12", "14", "16", "18"} + range(100, 198, 2) +
                                  range(1000, 1200, 2)},
      {w->Option3, "8690", range(1, 999)},  // few enough for the barcode index
      {w->Option3, "86911", range(1100, 1199)},
      {w->Option3, "8691200", QStringList{"1200"}},
      {w->Option3, "8691x", {}},
      {w->Option1, "1", QStringList{"1"} + range(10, 19) + range(100, 199) + range(1000, 1200)},
  };
  for (const auto& c : cases) {
    c.option->setChecked(true);
    cardtest::type(w->Text1, c.typed);
    if (!c.found.isEmpty()) {
      EXPECT_EQ(w->Label10->text(), c.found.front()) << c.typed.toStdString();
    } else {
      EXPECT_EQ(w->Label10->text(), "") << c.typed.toStdString();
      EXPECT_FALSE(w->Command5->isEnabled());
    }
    scrollToEnd(w);
    EXPECT_EQ(codes(w), c.found) << c.typed.toStdString();
    EXPECT_EQ(w->Label15->text(), QString::number(kCards));
  }
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
}

TEST_F(Form31PagingTest, ASavedOrDeletedCardShowsAtOnce) {
  addCards();
  Form31* w = open();
  scrollToEnd(w);
  // The last card (code 1) is current; deleting it re-reads the list and shows its neighbour.
  msgs_->answerNext(msg::Answer::Yes);
  QTest::keyClick(w, Qt::Key_F7);
  EXPECT_TRUE(cardtest::cardBy("stokkodu", 1).isEmpty());
  EXPECT_EQ(w->Label10->text(), "2");
  EXPECT_EQ(w->Label15->text(), QString::number(kCards - 1));
  scrollToEnd(w);
  EXPECT_EQ(codes(w), range(kCards, 2, -1));

  // A changed card deep in the list keeps its place and shows its new name.
  QTest::keyClick(w, Qt::Key_F3);
  cardtest::type(w->Text3, "DEĞİŞEN");
  QTest::keyClick(w, Qt::Key_F4);
  EXPECT_EQ(cardtest::cardBy("stokkodu", 2).value("ürünisim").toString(), "DEĞİŞEN");
  EXPECT_EQ(codes(w).value(kCards - 2), "2");
  EXPECT_EQ(w->DataGrid1->model()->index(kCards - 2, 2).data().toString(), "DEĞİŞEN");

  // A new card heads the list at once.
  cardtest::type(w->Text2, "999");
  cardtest::type(w->Text3, "YENİ");
  cardtest::type(w->Text5, "1");
  cardtest::type(w->Text6, "2");
  QTest::keyClick(w, Qt::Key_F4);
  const QString code = cardtest::cardBy("barkod", "999").value("stokkodu").toString();
  ASSERT_FALSE(code.isEmpty());
  EXPECT_EQ(codes(w).value(0), code);
  EXPECT_EQ(w->DataGrid1->model()->index(0, 2).data().toString(), "YENİ");
  EXPECT_EQ(w->Label15->text(), QString::number(kCards));
  EXPECT_TRUE(msgs_->calls().size() == 1u) << msgs_->lastText().toStdString();
}
