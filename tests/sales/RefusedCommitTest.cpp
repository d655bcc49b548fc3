// A cash sale whose finish is refused at the very commit: the disk fills while the pages are
// written, another program holds the file, the file turns read-only or the disk fails.
#include <QFile>
#include <sqlite3.h>

#include "RefusingVfs.h"
#include "SaleWindowFixture.h"

namespace {
QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RefusedCommit : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    // The connection is opened again through the file layer that can refuse the commit.
    refusingvfs::install();
    db::close();
    QString error;
    ASSERT_TRUE(db::open(path(), &error)) << error.toStdString();
  }
  QString path() const { return dir_->filePath(db::kFileName); }
};

struct Case {
  int code;
  const char* sentence;
};
}  // namespace

TEST_F(RefusedCommit, TheSaleStaysOpenWithTheCausesSentenceAndFinishesOnceTheCauseIsGone) {
  const Case cases[] = {
      {SQLITE_FULL, "Diskte yer kalmadı. Yer açıp yeniden deneyin."},
      {SQLITE_BUSY,
       "Veritabanı dosyası başka bir program tarafından kullanılıyor. Biraz sonra yeniden deneyin."},
      {SQLITE_READONLY, "Veritabanı dosyasına yazılamıyor (salt okunur)."},
      {SQLITE_IOERR_WRITE, "Veritabanı dosyası okunamadı veya yazılamadı."},
  };
  addProduct("Çay", "1", 5, 10, 18);
  addProduct("Şeker", "2", 1, 2.5, 8);
  Form3* w = cashSale();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const qint64 n = w->documentNumber();
    scan(w, "1");
    scan(w, "2");
    const QByteArray file = bytesOf(path()), wal = bytesOf(path() + "-wal");
    msgs_->clear();
    {
      refusingvfs::Refusal refusal(c.code);
      key(w->Text1, Qt::Key_F4);
      EXPECT_GT(refusingvfs::refused(), 0);
    }
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), db::kNotSaved + '\n' + QString::fromUtf8(c.sentence));
    EXPECT_EQ(msgs_->lastTitle(), "Hata");
    EXPECT_TRUE(lastLogLine().endsWith("\tCOMMIT")) << lastLogLine().toStdString();
    EXPECT_EQ(bytesOf(path()), file);
    EXPECT_EQ(bytesOf(path() + "-wal"), wal);
    // The sale is still open as it was, and finishes once the cause is gone.
    expectStillOpen(w, n, 2);
    expectFinishes(w, n, 2);
  }
}

TEST_F(RefusedCommit, AScanRefusedByTheDiskSaysSoAndNotThatTheBarcodeIsUnknown) {
  addProduct("Çay", "1", 5, 10, 18);
  addProduct("Şeker", "2", 1, 2.5, 8);
  Form3* w = cashSale();
  scan(w, "1");
  msgs_->clear();
  {
    refusingvfs::Refusal refusal(SQLITE_FULL);
    scan(w, "2");
  }
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastText(), db::kNotSaved + "\nDiskte yer kalmadı. Yer açıp yeniden deneyin.");
  EXPECT_EQ(w->DataGrid5->model()->rowCount(), 1);
  EXPECT_TRUE(w->Text1->text().isEmpty());
  msgs_->clear();
  scan(w, "2");
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  EXPECT_EQ(w->DataGrid5->model()->rowCount(), 2);
}
