// A correction's stored line keeps the prices it was bought or sold at: F3 works it out from
// them as the grid's cells do, whatever the card says today, and the document settled again
// carries them.
#include "DocumentWindowsFixture.h"
#include "Invariants.h"

namespace {
class CorrectionPrices : public DocumentWindowsTest {
 protected:
  void SetUp() override {
    DocumentWindowsTest::SetUp();
    // The counters stand above the stored documents, as the program keeps them.
    db::exec("UPDATE satışno SET satışkodu = 100");
    db::exec("UPDATE girisno SET alışkodu = 1000");
  }
  // The stored line of the correction's working copy.
  static QSqlRecord copyLine(const doc::DocumentFrame* w) {
    return db::row(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                       .arg(w->policy().lines.table, w->policy().lines.key),
                   {w->documentNumber()});
  }
};

struct Correction {
  const char* window;
  const char* stored;  // where the settled lines are stored
  const char* key;
  const char* gross;
  const char* priceBox;  // the box that shows the price the line is worked from
};
const Correction kCorrections[] = {
    {"Form118", "satış", "satışkodu", "toplamsatış", "Text28"},
    {"Form113", "stokgiriş", "alışkodu", "toplamalış", "Text27"},
};
}  // namespace

TEST_F(CorrectionPrices, F3KeepsTheLinesPricesAsTheQuantityCellDoes) {
  // Bought and sold at 10; the card says 12,50 today.
  db::exec("UPDATE stokkart SET alışfiyat = 12.5, satışfiyat = 12.5 WHERE stokkodu = ?", {tea_});
  for (const Correction& c : kCorrections) {
    SCOPED_TRACE(c.window);
    auto* w = open<doc::DocumentFrame>(QString::fromLatin1(c.window));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->engine().lineCount(), 1);
    select(w, 0);
    ASSERT_EQ(w->Label29->text(), "Çay");
    EXPECT_EQ(w->findChild<QLineEdit*>(QString::fromLatin1(c.priceBox))->text(), "10,00")
        << "the line's own price is shown";
    w->Text3->selectAll();
    type(w->Text3, "2");
    EXPECT_EQ(w->Label19->text().left(5), "23,60") << "the amounts shown are the line's";
    msgs_->clear();
    key(w->Text3, Qt::Key_F3);
    EXPECT_EQ(msgs_->lastText(), "Değişiklikler Kaydedildi");
    QSqlRecord l = copyLine(w);
    EXPECT_DOUBLE_EQ(l.value("satışfiyat").toDouble(), 10);
    EXPECT_DOUBLE_EQ(l.value("alışfiyat").toDouble(), 10) << "the cost or purchase price is kept too";
    EXPECT_DOUBLE_EQ(l.value("toplam").toDouble(), 20);
    EXPECT_DOUBLE_EQ(l.value(w->policy().lines.gross).toDouble(), 23.6);
    EXPECT_TRUE(inv::holds());

    // The quantity cell works the line out from the same price.
    typeIntoCell(w, columnOf(w, "MİKTAR"), "3");
    l = copyLine(w);
    EXPECT_DOUBLE_EQ(l.value("toplam").toDouble(), 30);
    // And F3 with the same quantity gives the same line.
    select(w, 0);
    w->Text3->selectAll();
    type(w->Text3, "3");
    key(w->Text3, Qt::Key_F3);
    EXPECT_DOUBLE_EQ(copyLine(w).value("toplam").toDouble(), 30);
    EXPECT_DOUBLE_EQ(copyLine(w).value(w->policy().lines.gross).toDouble(), 35.4);

    // Settled again, the stored document carries the prices nobody changed.
    QPointer<doc::DocumentFrame> alive = w;
    key(w, Qt::Key_F4);
    pump();
    EXPECT_TRUE(alive.isNull() || !alive->isVisible()) << msgs_->lastText().toStdString();
    const QSqlRecord stored =
        db::row(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                    .arg(QString::fromUtf8(c.stored), QString::fromUtf8(c.key)),
                {c.window == std::string("Form118") ? 50 : 40});
    EXPECT_DOUBLE_EQ(stored.value("alışfiyat").toDouble(), 10);
    EXPECT_DOUBLE_EQ(stored.value("satışfiyat").toDouble(), 10);
    EXPECT_DOUBLE_EQ(stored.value(QString::fromUtf8(c.gross)).toDouble(), 35.4);
    EXPECT_TRUE(inv::holds());
  }
}

// A line added in a correction takes today's card prices.
TEST_F(CorrectionPrices, AnAddedLineTakesTheCardsPrices) {
  db::exec("UPDATE stokkart SET alışfiyat = 12.5, satışfiyat = 12.5 WHERE stokkodu = ?", {tea_});
  for (const Correction& c : kCorrections) {
    SCOPED_TRACE(c.window);
    auto* w = open<doc::DocumentFrame>(QString::fromLatin1(c.window));
    ASSERT_NE(w, nullptr);
    scan(w, "869");
    ASSERT_EQ(w->engine().lineCount(), 2);
    const double price = db::scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY id DESC LIMIT 1")
                                        .arg(doc::Policy::field(w->policy().workedFrom),
                                             w->policy().lines.table))
                             .toDouble();
    EXPECT_DOUBLE_EQ(price, 12.5);
    EXPECT_TRUE(inv::holds());
    delete w;
  }
}

// A stored line keeps the VAT rate it was stored at, as it keeps its prices: selected it shows
// that rate, and F3 with nothing but the quantity typed works it out and stores it at that rate,
// as the quantity cell does. A rate typed into the VAT cell is taken.
TEST_F(CorrectionPrices, F3KeepsTheLinesVatRate) {
  // Stored at 8 %; the card says 18 % today.
  db::exec("UPDATE satış SET kdv = 8 WHERE satışkodu = 50");
  db::exec("UPDATE stokgiriş SET kdv = 8 WHERE alışkodu = 40");
  for (const Correction& c : kCorrections) {
    SCOPED_TRACE(c.window);
    auto* w = open<doc::DocumentFrame>(QString::fromLatin1(c.window));
    ASSERT_NE(w, nullptr);
    select(w, 0);
    ASSERT_EQ(w->Label29->text(), "Çay");
    EXPECT_EQ(w->Text5->text(), "8") << "the line's own rate is shown";
    EXPECT_TRUE(w->Label16->text().contains("8")) << w->Label16->text().toStdString();
    EXPECT_FALSE(w->Label16->text().contains("18")) << w->Label16->text().toStdString();
    w->Text3->selectAll();
    type(w->Text3, "2");
    key(w->Text3, Qt::Key_F3);
    QSqlRecord l = copyLine(w);
    EXPECT_EQ(l.value("kdv").toInt(), 8);
    EXPECT_DOUBLE_EQ(l.value("toplam").toDouble(), 20);
    EXPECT_DOUBLE_EQ(l.value("kdvtutar").toDouble(), 1.6);
    EXPECT_DOUBLE_EQ(l.value(w->policy().lines.gross).toDouble(), 21.6);
    // The quantity cell gives the same line.
    typeIntoCell(w, columnOf(w, "MİKTAR"), "2");
    EXPECT_EQ(copyLine(w).value("kdv").toInt(), 8);
    EXPECT_DOUBLE_EQ(copyLine(w).value(w->policy().lines.gross).toDouble(), 21.6);
    EXPECT_TRUE(inv::holds());
    delete w;
  }
}
