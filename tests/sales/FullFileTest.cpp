// A cash sale finished while the database file has no room left.
#include <QDir>
#include <QSqlQuery>
#include <map>
#include <sys/mount.h>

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
  expectStillOpen(w, n, 2);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satış WHERE ayrıntı = 'Peşin'").toInt(), 0);

  makeRoom();
  expectFinishes(w, n, 2);
}

namespace {
// A small file system of its own in `dir`, where the machine lets the test mount one.
class SmallDisk {
 public:
  SmallDisk(const QString& dir, const char* size) : dir_(dir.toLocal8Bit()) {
    QDir().mkpath(dir);
    mounted_ = ::mount("tmpfs", dir_.constData(), "tmpfs", 0, size) == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(dir_.constData(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }
  bool grow(const char* size) {
    return ::mount("tmpfs", dir_.constData(), "tmpfs", MS_REMOUNT, size) == 0;
  }

 private:
  QByteArray dir_;
  bool mounted_ = false;
};
}  // namespace

TEST_F(FullFile, CashSalesRunUntilTheDiskIsFullSayItAndKeepEveryConfirmedSale) {
  const QString folder = dir_->filePath("small");
  SmallDisk disk(folder, "size=1536k");
  if (!disk.mounted())
    GTEST_SKIP() << "this machine does not let the test mount a small file system (it needs "
                    "root); the sale on a really full disk is not run";
  const QString file = QDir(folder).filePath(db::kFileName);
  db::close();
  QString error;
  ASSERT_TRUE(db::open(file, &error)) << error.toStdString();
  addProduct("Çay", "1", 5, 10, 18);
  addProduct("Şeker", "2", 1, 2.5, 8);

  const QString full = db::kNotSaved + "\nDiskte yer kalmadı. Yer açıp yeniden deneyin.";
  std::map<qint64, int> confirmed;  // sale number -> lines
  int refused = 0;
  Form3* w = cashSale();
  testing::internal::CaptureStderr();
  for (int sale = 0; sale < 2000 && refused < 20; ++sale) {
    msgs_->clear();
    // A refused line leaves its barcode in the box; the cashier clears it before the next scan.
    for (const char* barcode : {"1", "2"}) {
      w->Text1->clear();
      scan(w, barcode);
    }
    const int shown = w->DataGrid5->model()->rowCount();
    const qint64 n = w->documentNumber();
    if (shown > 0) key(w->Text1, Qt::Key_F4);
    for (const msg::Call& c : msgs_->calls()) EXPECT_EQ(c.text, full);
    if (msgs_->empty() && shown > 0) {
      confirmed[n] = shown;
      EXPECT_EQ(w->documentNumber(), n + 1);
    } else {
      ++refused;
    }
  }
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_GT(refused, 0) << "the disk never filled";
  ASSERT_GT(confirmed.size(), 0u);
  // The log's disk is the full one: each refusal was told on standard error.
  EXPECT_NE(err.find("\tdisk full\t"), std::string::npos);

  windows::closeAll();
  pump();
  db::close();
  ASSERT_TRUE(disk.grow("size=16m"));
  ASSERT_TRUE(db::open(file, &error)) << error.toStdString();
  for (const auto& [n, count] : confirmed) {
    EXPECT_EQ(cashLines(n), count) << n;
    EXPECT_EQ(summaries(n), 1) << n;
  }
  EXPECT_EQ(countOf("satışayrıntı"), static_cast<qint64>(confirmed.size()));
  // With room again, the refusals the log could not take are in it.
  EXPECT_TRUE(lastLogLine().contains("\tdisk full\t")) << lastLogLine().toStdString();
  db::close();
}
