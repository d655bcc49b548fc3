#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QRadioButton>
#include <QTableView>
#include <cmath>

#include "CardTestSupport.h"
#include "Fixture.h"
#include "catalogue/Form74.h"
#include "catalogue/StockAnalysis.h"
#include "catalogue/Windows.h"
#include "platform/WindowRegistry.h"

class StockAnalysisTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    catalogue::registerCardWindows();
  }

  // Live stock straight from the movements, for comparison with the lists.
  static double fromMovements(qint64 code) {
    return db::scalar("SELECT (SELECT total(miktar) FROM stokgiriş WHERE stokkodu = ?) - "
                      "(SELECT total(miktar) FROM satış WHERE stokkodu = ?)",
                      {code, code})
        .toDouble();
  }
  static double listed(qint64 code, const QString& field = "canlı") {
    return db::scalar(QString("SELECT %1 FROM canlıstok WHERE stokkodu = ?").arg(field), {code})
        .toDouble();
  }
  // The cost of the goods in stock as `maliyet` prices each product.
  static double costFromMovements() {
    return db::scalar("SELECT total(c.canlı * m.maliyet) FROM canlıstok c JOIN maliyet m "
                      "ON m.stokkodu = c.stokkodu WHERE c.canlı > 0")
        .toDouble();
  }
  static qint64 entry(qint64 code, double qty, double amount) {
    return db::insert("stokgiriş", {{"stokkodu", code}, {"miktar", qty}, {"toplam", amount}});
  }
  static qint64 sale(qint64 code, double qty) {
    return db::insert("satış", {{"stokkodu", code}, {"miktar", qty}});
  }

  static QStringList names(Form74* w) {
    QStringList out;
    auto* m = w->DataGrid1->model();
    for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, 2).data().toString();
    return out;
  }
  static QStringList row(Form74* w, int r) {
    QStringList out;
    auto* m = w->DataGrid1->model();
    for (int c = 0; c < m->columnCount(); ++c) out << m->index(r, c).data().toString();
    return out;
  }
  static void pick(QRadioButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
  }
};

TEST_F(StockAnalysisTest, StockListsFollowEveryChangeToTheMovements) {
  const qint64 a = addProduct("Çay", "1", 10, 12);
  const qint64 b = addProduct("Şeker", "2", 5, 6);
  const qint64 c = addProduct("Un", "3", 2, 3);
  const qint64 e1 = entry(a, 10, 100);
  entry(a, 0.1, 1);
  entry(b, 0.2, 1);
  const qint64 s1 = sale(a, 3);
  const qint64 s2 = sale(b, 0.3);
  sale(c, -2);  // a return
  db::insert("satış", {{"miktar", 4}});  // a line without a product counts nowhere
  // A line's product replaced, its quantity changed, a line deleted.
  db::exec("UPDATE satış SET stokkodu = ? WHERE id = ?", {c, s2});
  db::exec("UPDATE stokgiriş SET miktar = 12, toplam = 132 WHERE id = ?", {e1});
  db::exec("DELETE FROM satış WHERE id = ?", {s1});
  sale(b, 0.2);
  for (qint64 code : {a, b, c}) {
    EXPECT_NEAR(listed(code), fromMovements(code), 1e-9) << code;
    EXPECT_DOUBLE_EQ(listed(code, "giren") - listed(code, "cikan"), listed(code));
  }
  EXPECT_DOUBLE_EQ(listed(a), 12.1);
  EXPECT_DOUBLE_EQ(listed(b), 0);  // 0,2 in, 0,2 out: no stock, not a crumb
  EXPECT_DOUBLE_EQ(listed(c), 1.7);
  EXPECT_NEAR(stock::costOfStock(), costFromMovements(), 1e-9);
  EXPECT_NEAR(stock::costOfStock(), 12.1 * (133.0 / 12.1) + 1.7 * 2, 1e-9);

  // A database made before the running totals existed gets them filled from its movements.
  db::exec("DROP TABLE stoktoplam");
  const QString path = db::connection().databaseName();
  db::close();
  ASSERT_TRUE(db::open(path));
  for (qint64 code : {a, b, c}) EXPECT_NEAR(listed(code), fromMovements(code), 1e-9) << code;
  EXPECT_NEAR(stock::costOfStock(), costFromMovements(), 1e-9);
}

TEST_F(StockAnalysisTest, ThresholdIsStoredAsTypedAndTextIsRefused) {
  EXPECT_EQ(stock::setThreshold("10"), std::nullopt);
  EXPECT_EQ(stock::threshold(), "10");
  EXPECT_EQ(stock::setThreshold("2,5"), std::nullopt);
  EXPECT_EQ(stock::threshold(), "2,5");
  for (const QString bad : {"", "on", "1,2,3", ","}) {
    EXPECT_EQ(stock::setThreshold(bad), QString("Hatalı Miktar Girişi")) << bad.toStdString();
    EXPECT_EQ(stock::threshold(), "2,5");
  }
}

TEST_F(StockAnalysisTest, WindowListsAllOrBelowTheThresholdAndKeepsTheCostItOpenedWith) {
  const qint64 a = addProduct("Az", "1", 2, 3);
  const qint64 b = addProduct("Orta", "2", 4, 5);
  const qint64 c = addProduct("Çok", "3", 1, 2);
  entry(a, 5, 10);
  sale(a, 2);  // 3
  entry(b, 7.5, 30);  // 7,5
  entry(c, 20, 20);
  sale(c, 5);  // 15
  auto* w = qobject_cast<Form74*>(windows::show("Form74"));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "Canlı Stok Analizi");
  EXPECT_EQ(w->Text1->text(), "0");
  EXPECT_FALSE(w->Option1->isChecked() || w->Option2->isChecked());
  EXPECT_TRUE(names(w).isEmpty());
  EXPECT_EQ(w->Label10->text(), "51,00");  // 3 x 2 + 7,5 x 4 + 15 x 1

  QTest::mouseClick(w->Command3, Qt::LeftButton);  // no option chosen: nothing
  EXPECT_TRUE(names(w).isEmpty());

  pick(w->Option1);
  QTest::mouseClick(w->Command3, Qt::LeftButton);
  EXPECT_EQ(names(w), (QStringList{"Az", "Orta", "Çok"}));
  EXPECT_EQ(row(w, 0), (QStringList{QString::number(a), "1", "Az", "Adet", "5", "2", "3"}));
  EXPECT_EQ(row(w, 1).mid(4), (QStringList{"7,5", "0", "7,5"}));

  pick(w->Option2);
  cardtest::type(w->Text1, "5");
  QTest::mouseClick(w->Command3, Qt::LeftButton);
  EXPECT_EQ(names(w), QStringList{"Az"});
  cardtest::type(w->Text1, "10");
  QTest::mouseClick(w->Command3, Qt::LeftButton);
  EXPECT_EQ(names(w), (QStringList{"Az", "Orta"}));
  EXPECT_EQ(stock::threshold(), "10");

  // A threshold that is not a number is refused; the list and the stored threshold stay.
  cardtest::type(w->Text1, "on");
  QTest::mouseClick(w->Command3, Qt::LeftButton);
  EXPECT_EQ(msgs_->lastText(), "Hatalı Miktar Girişi");
  EXPECT_EQ(msgs_->lastTitle(), "Hata");
  EXPECT_EQ(names(w), (QStringList{"Az", "Orta"}));
  EXPECT_EQ(stock::threshold(), "10");

  // The cost is read when the window opens, not at Show.
  entry(b, 100, 400);
  pick(w->Option1);
  QTest::mouseClick(w->Command3, Qt::LeftButton);
  EXPECT_EQ(w->Label10->text(), "51,00");
  EXPECT_EQ(row(w, 1).last(), "107,5");
  QTest::keyClick(w->DataGrid1, Qt::Key_Escape);
  pump();
  EXPECT_EQ(windows::find("Form74"), nullptr);
  w = qobject_cast<Form74*>(windows::show("Form74"));
  EXPECT_EQ(w->Label10->text(), "451,00");
}

// The threshold typed as Turkish writes a number: a point groups thousands ("1.500" is 1500), so
// the list compares against the number the box was read as, never against 1,5; a point that
// groups nothing is refused like any other text that is no number.
TEST_F(StockAnalysisTest, TheThresholdListsAgainstTheNumberTheBoxWasReadAs) {
  const qint64 some = addProduct("Bin", "1", 2, 3);
  const qint64 few = addProduct("Bir", "2", 2, 3);
  entry(some, 1000, 2000);
  entry(few, 1.2, 3);
  auto* w = qobject_cast<Form74*>(windows::show("Form74"));
  ASSERT_TRUE(w);
  pick(w->Option2);
  const struct {
    const char* typed;
    QStringList listed;  // empty with a refusal: the list stays as it was
    bool refused;
  } cases[] = {
      {"1.500", {"Bin", "Bir"}, false},   {"1.000,00", {"Bir"}, false}, {"1.000,01", {"Bin", "Bir"}, false},
      {" 2 ", {"Bir"}, false},            {"1,5", {"Bir"}, false},       {"2.5", {}, true},
      {"1.50", {}, true},                 {"1e3", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    cardtest::type(w->Text1, "0");
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    ASSERT_TRUE(names(w).isEmpty());
    msgs_->clear();
    cardtest::type(w->Text1, QString::fromUtf8(c.typed));
    ASSERT_EQ(w->Text1->text(), QString::fromUtf8(c.typed));
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    if (c.refused) {
      EXPECT_EQ(msgs_->lastText(), "Hatalı Miktar Girişi");
      EXPECT_EQ(stock::threshold(), "0");
    } else {
      EXPECT_TRUE(msgs_->calls().empty()) << msgs_->lastText().toStdString();
      EXPECT_EQ(names(w), c.listed);
    }
  }
}
