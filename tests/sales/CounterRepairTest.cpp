// A counter that lost its row (a damaged file, an outside edit) is made again after the highest
// number its documents carry, so no document ever takes a number that is already used.
#include <QPushButton>
#include <unistd.h>

#include "SaleWindowFixture.h"
#include "sales/Form13.h"

namespace {
class CounterRepair : public SaleWindowTest {
 protected:
  // Two finished cash sales and an invoice already stored, and a third sale still open with one
  // line: the highest sale number is 7, the highest invoice number 41.
  void storeDocuments() {
    const qint64 p = addProduct("Çay", "1", 5, 10, 18);
    for (const auto& [number, invoice] : {std::pair{3, ""}, std::pair{5, "41"}}) {
      db::insert("satışayrıntı", {{"satışkodu", number}, {"ayrıntı", "Peşin"}, {"faturano", invoice}});
      db::insert("satış", {{"satışkodu", number}, {"stokkodu", p}, {"faturano", invoice}});
    }
    db::insert("satış", {{"satışkodu", 7}, {"stokkodu", p}});
    // Held by another program on the file, still running (the one that started this test).
    db::insert("yarımbelge", {{"pencere", "Form3"}, {"tablo", "satış"}, {"belgeno", 7}, {"süreç", qint64(::getppid())}});
    // A supplier's invoice number is theirs, not ours.
    db::insert("stokgirişayrıntı", {{"girişkodu", 2}, {"ayrıntı", "Peşin"}, {"faturano", "90001"}});
  }
  static void dropCounterRows() {
    db::exec("DELETE FROM satışno");
    db::exec("DELETE FROM faturano");
  }
  QString path() const { return dir_->filePath(db::kFileName); }
  static QStringList logLines() {
    QFile f(db::logPath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }
};
}  // namespace

TEST_F(CounterRepair, AFileWhoseCounterRowsWereDeletedNumbersAfterTheHighestStored) {
  for (const bool reopened : {true, false}) {
    SCOPED_TRACE(reopened ? "found at opening" : "found while running");
    storeDocuments();
    dropCounterRows();
    if (reopened) {
      db::close();
      QString error;
      ASSERT_TRUE(db::open(path(), &error)) << error.toStdString();
      EXPECT_EQ(db::counter("satışno", "satışkodu"), 7);
      EXPECT_EQ(db::counter("faturano", "faturano"), 41);
    }
    Form3* sale = cashSale();
    EXPECT_EQ(sale->documentNumber(), 8);
    scan(sale, "1");
    key(sale->Text1, Qt::Key_F4);
    EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
    EXPECT_EQ(lines(8), 1);
    EXPECT_EQ(db::scalar("SELECT count(*) FROM satışayrıntı WHERE satışkodu = 8").toInt(), 1);
    EXPECT_EQ(lines(5), 1) << "the stored sale keeps its own lines";
    sale->close();
    pump();

    Form12* inv = invoice();
    EXPECT_EQ(inv->Text23->text(), "42");
    EXPECT_GT(inv->documentNumber(), 8);
    inv->close();
    pump();

    const QStringList notes = logLines().filter("\tnote\t");
    ASSERT_EQ(notes.size(), 2);
    EXPECT_TRUE(notes[0].contains("counter satışno had no row; made again at 7")) << notes[0].toStdString();
    EXPECT_TRUE(notes[1].contains("counter faturano had no row; made again at 41")) << notes[1].toStdString();

    // The next round starts from an empty shop again.
    for (const char* t : {"satış", "satışayrıntı", "stokgirişayrıntı", "stokkart", "acikhesap"})
      db::exec(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(t)));
    db::setCounter("satışno", "satışkodu", 0);
    db::setCounter("faturano", "faturano", 0);
    QFile::remove(db::logPath());
  }
}

TEST_F(CounterRepair, ANumberSetInTheInvoiceNumberDialogLandsWhenTheCounterRowWasLost) {
  storeDocuments();
  Form12* inv = invoice();
  inv->Command11->click();
  auto* d = windows::findAs<Form13>("Form13");
  ASSERT_TRUE(d);
  opened_.push_back(d);
  dropCounterRows();
  d->Text2->clear();
  type(d->Text2, "500");
  key(d->Text2, Qt::Key_F4);
  pump();
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  EXPECT_EQ(db::scalar("SELECT count(*) FROM faturano").toInt(), 1);
  EXPECT_EQ(db::counter("faturano", "faturano"), 500) << "the number the user set is the one kept";
  EXPECT_EQ(inv->Text23->text(), "500");
  inv->close();
  pump();
}
