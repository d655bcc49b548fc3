// A cash sale finished while the database file has no room left.
#include <QSqlQuery>

#include "SaleWindowFixture.h"

namespace {
class FullFile : public SaleWindowTest {
 protected:
  // Holds the file at its present size and fills the page of `table` the next row would go
  // into: rows of falling size are added while they still fit, so that the program's next row
  // there needs a page the file may not have.
  static void fillUp(const QString& table, const QString& textField) {
    db::exec("PRAGMA max_page_count = " + db::scalar("PRAGMA page_count").toString());
    for (int size = 4096; size >= 0; size = size ? size / 2 : -1) {
      for (;;) {
        QSqlQuery q(db::connection());
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, textField));
        q.addBindValue(QString(size, 'x'));
        if (!q.exec()) break;
      }
    }
  }
  static void makeRoom() { db::exec("PRAGMA max_page_count = 1073741823"); }
};
}  // namespace

TEST_F(FullFile, TheSaleStaysOpenWithItsLinesAndFinishesOnceThereIsRoom) {
  addProduct("Çay", "1", 5, 10, 18);
  addProduct("Şeker", "2", 1, 2.5, 8);
  Form3* w = cashSale();
  const qint64 n = w->documentNumber();
  scan(w, "1");
  scan(w, "2");
  fillUp("satışayrıntı", "ayrıntı");
  msgs_->clear();

  key(w->Text1, Qt::Key_F4);
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastText(), "Kayıt yapılamadı, hiçbir değişiklik yazılmadı.\n"
                               "Diskte yer kalmadı. Yer açıp yeniden deneyin.");
  EXPECT_EQ(w->documentNumber(), n);
  EXPECT_EQ(db::counter("satışno", "satışkodu"), n);
  EXPECT_EQ(w->DataGrid5->model()->rowCount(), 2);
  EXPECT_EQ(lines(n), 2);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satış WHERE ayrıntı = 'Peşin'").toInt(), 0);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satışayrıntı WHERE satışkodu = ?", {n}).toInt(), 0);

  makeRoom();
  msgs_->clear();
  key(w->Text1, Qt::Key_F4);
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satış WHERE satışkodu = ? AND ayrıntı = 'Peşin'", {n})
                .toInt(),
            2);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satışayrıntı WHERE satışkodu = ?", {n}).toInt(), 1);
  EXPECT_EQ(w->documentNumber(), n + 1);
  EXPECT_EQ(w->DataGrid5->model()->rowCount(), 0);
}
