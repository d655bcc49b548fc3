// A write the database refuses: the user reads one Turkish sentence for the cause, the detail
// goes to denvo.log beside the file, and the file is left as it was.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstring>
#include <functional>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "Fixture.h"
#include "RefusingVfs.h"

namespace {

// While alive, the calling thread obeys file modes even when it runs as root: the rights that
// let root write into a file of mode 0444 are taken out of its effective set and given back
// afterwards (the permitted set is kept, so giving back needs no privilege).
class FileModesObeyed {
 public:
  FileModesObeyed() {
    if (geteuid() != 0) return;
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2];
    std::memcpy(lowered, saved_, sizeof lowered);
    for (int c : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      lowered[c / 32].effective &= ~(1u << (c % 32));
    lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~FileModesObeyed() {
    if (lowered_) syscall(SYS_capset, &header_, saved_);
  }
  FileModesObeyed(const FileModesObeyed&) = delete;
  FileModesObeyed& operator=(const FileModesObeyed&) = delete;
  bool works() const { return geteuid() != 0 || lowered_; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool lowered_ = false;
};

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList logLines() {
  const QString text = QString::fromUtf8(bytesOf(db::logPath()));
  return text.split('\n', Qt::SkipEmptyParts);
}

// Overwrites `count` bytes at `offset` with 0xFF.
void scribble(const QString& path, qint64 offset, int count) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.seek(offset));
  f.write(QByteArray(count, char(0xFF)));
}

class RefusedWrite : public DbTest {
 protected:
  QString path() const { return dir_->filePath(db::kFileName); }
  // Closes the program's connection, lets `change` act on the closed file, opens it again.
  void reopenAfter(const std::function<void()>& change) {
    db::close();
    change();
    QString error;
    ASSERT_TRUE(db::open(path(), &error)) << error.toStdString();
  }
  qint64 pageSize() const { return db::scalar("PRAGMA page_size").toLongLong(); }
  qint64 rootPageOf(const QString& table) const {
    return db::scalar("SELECT rootpage FROM sqlite_master WHERE name = ?", {table}).toLongLong();
  }
  // The message shown for a refused write, as the user reads it.
  static QString shown(DbError::Cause cause) { return db::kNotSaved + '\n' + db::sentence(cause); }
};

struct Case {
  const char* name;
  DbError::Cause cause;
  const char* sentence;
  const char* logged;     // the cause as the log names it
  const char* statement;  // the start of the statement refused
};

}  // namespace

TEST_F(RefusedWrite, EachCauseShowsItsSentenceLogsItsDetailAndLeavesTheFileAsItWas) {
  const Case cases[] = {
      {"full", DbError::Cause::DiskFull, "Diskte yer kalmadı. Yer açıp yeniden deneyin.", "disk full",
       "INSERT INTO stokkart"},
      {"held", DbError::Cause::Busy,
       "Veritabanı dosyası başka bir program tarafından kullanılıyor. Biraz sonra yeniden deneyin.",
       "busy", "BEGIN IMMEDIATE"},
      {"read-only", DbError::Cause::ReadOnly, "Veritabanı dosyasına yazılamıyor (salt okunur).",
       "read-only", "INSERT INTO stokkart"},
      {"damaged", DbError::Cause::Corrupt, "Veritabanı dosyası bozuk.", "corrupt", "INSERT INTO stokkart"},
      {"constraint", DbError::Cause::Constraint, "Veritabanı hatası.", "constraint", "INSERT INTO stokkart"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = c.name;
    const qint64 kept = addProduct("Çay", "869", 10, 12);
    const int cards = db::scalar("SELECT count(*) FROM stokkart").toInt();
    std::unique_ptr<FileModesObeyed> obeyed;
    sqlite3* holder = nullptr;

    if (name == "read-only") {
      reopenAfter([&] {
        ASSERT_EQ(::chmod(path().toLocal8Bit().constData(), 0444), 0);
        obeyed = std::make_unique<FileModesObeyed>();
        ASSERT_TRUE(obeyed->works()) << "cannot set root's file rights aside";
      });
    } else if (name == "damaged") {
      const qint64 page = pageSize(), root = rootPageOf("stokkart");
      reopenAfter([&] { scribble(path(), (root - 1) * page, 12); });
    } else if (name == "full") {
      db::exec(QStringLiteral("PRAGMA max_page_count = %1")
                   .arg(db::scalar("PRAGMA page_count").toLongLong()));
    } else if (name == "held") {
      ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &holder), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    const QByteArray file = bytesOf(path()), wal = bytesOf(path() + "-wal");
    const int logged = logLines().size();
    msgs_->clear();

    // One user action writing two rows: a large card (room for it needs new pages) and a card
    // whose key is taken.
    const bool saved = db::transaction(nullptr, [&] {
      if (name == "constraint") db::insert("stokkart", {{"stokkodu", kept}, {"ürünisim", "Aynı"}});
      db::insert("stokkart", {{"ürünisim", QString(20000, 'x')}, {"barkod", "1"}});
      db::insert("stokkart", {{"ürünisim", "Şeker"}, {"barkod", "2"}});
    });

    EXPECT_FALSE(saved);
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), db::kNotSaved + '\n' + QString::fromUtf8(c.sentence));
    EXPECT_EQ(msgs_->lastText(), shown(c.cause));
    EXPECT_EQ(msgs_->lastTitle(), "Hata");
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), logged + 1);
    const QStringList fields = lines.last().split('\t');
    ASSERT_EQ(fields.size(), 5) << lines.last().toStdString();
    EXPECT_TRUE(QDateTime::fromString(fields[0], Qt::ISODate).isValid());
    EXPECT_EQ(fields[1], c.logged);
    EXPECT_TRUE(fields[2].startsWith("SQLite ")) << fields[2].toStdString();
    EXPECT_EQ(db::causeOf(fields[2].mid(7).toInt()), c.cause);
    EXPECT_FALSE(fields[3].isEmpty());
    EXPECT_TRUE(fields[4].startsWith(c.statement)) << fields[4].toStdString();
    EXPECT_EQ(bytesOf(path()), file);
    EXPECT_EQ(bytesOf(path() + "-wal"), wal);

    if (holder) {
      sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(holder);
    }
    if (name != "damaged") EXPECT_EQ(db::scalar("SELECT count(*) FROM stokkart").toInt(), cards);
    // A file open for reading only still answers the reads a window makes in a transaction.
    if (name == "read-only")
      EXPECT_TRUE(db::transaction([] { db::scalar("SELECT count(*) FROM stokkart"); }));
    // Made sound again, the same action lands.
    if (name == "read-only") {
      reopenAfter([&] {
        obeyed.reset();
        ::chmod(path().toLocal8Bit().constData(), 0644);
      });
    } else if (name == "damaged") {
      db::close();
      QFile::remove(path());
      QFile::remove(path() + "-wal");
      QFile::remove(path() + "-shm");
      QString error;
      ASSERT_TRUE(db::open(path(), &error)) << error.toStdString();
      continue;
    } else if (name == "full") {
      db::exec("PRAGMA max_page_count = 1073741823");
    }
    if (name != "constraint") {
      msgs_->clear();
      EXPECT_TRUE(db::transaction(nullptr, [&] {
        db::insert("stokkart", {{"ürünisim", QString(20000, 'x')}, {"barkod", "1"}});
      }));
      EXPECT_TRUE(msgs_->empty());
    }
  }
}

TEST_F(RefusedWrite, ResultCodesReadAsCauses) {
  const std::pair<int, DbError::Cause> codes[] = {
      {SQLITE_FULL, DbError::Cause::DiskFull},
      {SQLITE_BUSY, DbError::Cause::Busy},
      {SQLITE_BUSY_SNAPSHOT, DbError::Cause::Busy},
      {SQLITE_LOCKED, DbError::Cause::Busy},
      {SQLITE_READONLY, DbError::Cause::ReadOnly},
      {SQLITE_READONLY_DBMOVED, DbError::Cause::ReadOnly},
      {SQLITE_PERM, DbError::Cause::ReadOnly},
      {SQLITE_IOERR, DbError::Cause::Io},
      {SQLITE_IOERR_WRITE, DbError::Cause::Io},
      {SQLITE_IOERR_FSYNC, DbError::Cause::Io},
      {SQLITE_CANTOPEN, DbError::Cause::Io},
      {SQLITE_CORRUPT, DbError::Cause::Corrupt},
      {SQLITE_NOTADB, DbError::Cause::Corrupt},
      {SQLITE_CONSTRAINT_UNIQUE, DbError::Cause::Constraint},
      {SQLITE_CONSTRAINT_NOTNULL, DbError::Cause::Constraint},
      {SQLITE_ERROR, DbError::Cause::Other},
      {SQLITE_MISMATCH, DbError::Cause::Other},
  };
  for (const auto& [code, cause] : codes) EXPECT_EQ(db::causeOf(code), cause) << code;
  EXPECT_EQ(db::sentence(DbError::Cause::Io), "Veritabanı dosyası okunamadı veya yazılamadı.");
  EXPECT_EQ(db::sentence(DbError::Cause::Other), "Veritabanı hatası.");
}

TEST_F(RefusedWrite, AStatementTheDatabaseCannotRunShowsNoStatementAndNoDriverText) {
  QString error;
  EXPECT_FALSE(db::transaction([] { db::exec("INSERT INTO yok (a) VALUES (?)", {1}); }, &error));
  EXPECT_EQ(error, "Veritabanı hatası.");
  EXPECT_TRUE(logLines().last().contains("INSERT INTO yok")) << logLines().last().toStdString();
  EXPECT_TRUE(logLines().last().contains("\tother\t"));
}

TEST_F(RefusedWrite, ALogThatCannotBeWrittenChangesNothingElse) {
  ASSERT_TRUE(QDir(dir_->path()).mkdir(db::kLogName));  // a folder where the log should be
  db::exec("PRAGMA max_page_count = " + db::scalar("PRAGMA page_count").toString());
  EXPECT_FALSE(db::transaction(nullptr, [] {
    db::insert("stokkart", {{"ürünisim", QString(20000, 'x')}});
  }));
  EXPECT_EQ(msgs_->lastText(), shown(DbError::Cause::DiskFull));
  EXPECT_EQ(db::scalar("SELECT count(*) FROM stokkart").toInt(), 0);
}

TEST_F(RefusedWrite, AWriteThatLandsLeavesNoLogLine) {
  EXPECT_TRUE(db::transaction(nullptr, [&] { addProduct("Çay", "869", 10, 12); }));
  EXPECT_FALSE(QFileInfo::exists(db::logPath()));
}

TEST_F(RefusedWrite, ADamagedFileFoundAtOpeningIsReportedAndLeftUntouched) {
  const qint64 page = pageSize();
  db::close();
  // The page after the file header holds the list of tables; its own header is overwritten.
  scribble(path(), 100, 12);
  const QByteArray before = bytesOf(path());
  ASSERT_FALSE(QFileInfo::exists(path() + "-wal"));
  QString error;
  EXPECT_FALSE(db::open(path(), &error));
  EXPECT_TRUE(error.startsWith("Veritabanı dosyası bozuk.")) << error.toStdString();
  EXPECT_EQ(bytesOf(path()), before);
  // Reading a file kept in WAL mode may leave SQLite's empty side file, never content.
  EXPECT_EQ(QFileInfo(path() + "-wal").size(), 0);
  ASSERT_FALSE(logLines().isEmpty());
  EXPECT_EQ(logLines().last().split('\t').value(1), "corrupt");
  EXPECT_GT(page, 0);
}

TEST_F(RefusedWrite, AFileThatIsNotTheProgramsKeepsItsOwnMessage) {
  db::close();
  QFile f(path());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(QByteArray(8192, 'a'));
  f.close();
  QString error;
  EXPECT_FALSE(db::open(path(), &error));
  EXPECT_TRUE(error.contains("bu programın veritabanı değil. Dosyaya dokunulmadı."))
      << error.toStdString();
  EXPECT_EQ(bytesOf(path()), QByteArray(8192, 'a'));
}

TEST_F(RefusedWrite, AFolderThatTakesNoWritesIsReportedAsReadOnly) {
  db::close();
  const QByteArray folder = dir_->path().toLocal8Bit();
  ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
  QString error;
  bool opened = false;
  {
    FileModesObeyed obeyed;
    ASSERT_TRUE(obeyed.works());
    opened = db::open(path(), &error);
    db::close();
  }
  ::chmod(folder.constData(), 0755);
  EXPECT_FALSE(opened);
  EXPECT_TRUE(error.endsWith("Veritabanı dosyasına yazılamıyor (salt okunur).")) << error.toStdString();
}

namespace {
// The connection opened again through the file layer that can refuse the commit's writes.
class RefusedCommit : public RefusedWrite {
 protected:
  void SetUp() override {
    RefusedWrite::SetUp();
    refusingvfs::install();
    reopenAfter([] {});
  }
};

struct CommitCase {
  int code;
  DbError::Cause cause;
};
}  // namespace

TEST_F(RefusedCommit, ACommitRefusedForEachCauseShowsItsSentenceAndLeavesTheFileAsItWas) {
  const CommitCase cases[] = {
      {SQLITE_FULL, DbError::Cause::DiskFull},
      {SQLITE_BUSY, DbError::Cause::Busy},
      {SQLITE_READONLY, DbError::Cause::ReadOnly},
      {SQLITE_IOERR_WRITE, DbError::Cause::Io},
  };
  for (const CommitCase& c : cases) {
    SCOPED_TRACE(c.code);
    const int cards = countOf("stokkart");
    const QByteArray file = bytesOf(path()), wal = bytesOf(path() + "-wal");
    const int logged = logLines().size();
    msgs_->clear();
    bool bodyRan = false;
    {
      refusingvfs::Refusal refusal(c.code);
      EXPECT_FALSE(db::transaction(nullptr, [&] {
        db::insert("stokkart", {{"ürünisim", "Çay"}, {"barkod", "1"}});
        db::insert("stokkart", {{"ürünisim", "Şeker"}, {"barkod", "2"}});
        bodyRan = true;
      }));
      EXPECT_GT(refusingvfs::refused(), 0);
    }
    EXPECT_TRUE(bodyRan) << "every statement ran; the commit was refused";
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), shown(c.cause));
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), logged + 1);
    const QStringList fields = lines.last().split('\t');
    ASSERT_EQ(fields.size(), 5);
    EXPECT_EQ(fields[2], QStringLiteral("SQLite %1").arg(c.code));
    EXPECT_EQ(fields[4], "COMMIT");
    EXPECT_EQ(bytesOf(path()), file);
    EXPECT_EQ(bytesOf(path() + "-wal"), wal);
    EXPECT_EQ(countOf("stokkart"), cards);

    // The cause gone, the same action lands.
    msgs_->clear();
    EXPECT_TRUE(db::transaction(nullptr, [&] {
      db::insert("stokkart", {{"ürünisim", "Çay"}, {"barkod", "1"}});
    }));
    EXPECT_TRUE(msgs_->empty());
    EXPECT_EQ(countOf("stokkart"), cards + 1);
  }
}

TEST_F(RefusedCommit, ALogLineThatCannotBeWrittenGoesToStandardErrorAndLaterToTheLog) {
  ASSERT_TRUE(QDir(dir_->path()).mkdir(db::kLogName));  // the log's place takes no file
  testing::internal::CaptureStderr();
  {
    refusingvfs::Refusal refusal(SQLITE_FULL);
    EXPECT_FALSE(db::transaction(nullptr, [] { db::insert("stokkart", {{"ürünisim", "Çay"}}); }));
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("disk full\tSQLite 13\t"), std::string::npos) << err;
  EXPECT_NE(err.find("\tCOMMIT"), std::string::npos) << err;
  EXPECT_EQ(msgs_->lastText(), shown(DbError::Cause::DiskFull));

  // The place is free again: the next write that lands brings the waiting line with it.
  ASSERT_TRUE(QDir(dir_->path()).rmdir(db::kLogName));
  EXPECT_TRUE(db::transaction(nullptr, [] { db::insert("stokkart", {{"ürünisim", "Çay"}}); }));
  const QStringList lines = logLines();
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].contains("\tdisk full\tSQLite 13\t")) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].endsWith("\tCOMMIT"));
  // A later refusal adds its own line after it, and nothing twice.
  EXPECT_FALSE(db::transaction([] { db::exec("INSERT INTO yok VALUES (1)"); }));
  EXPECT_EQ(logLines().size(), 2);
}
