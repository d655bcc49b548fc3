/*
 * Gives each test a new database in its own temporary directory, a script that records messages
 * instead of the user seeing them, and a reset register. Tear-down closes everything in reverse
 * and checks that no recorded message shows database wording. The helpers add rows, read tables
 * and the log, and swap the database file.
 */
#include "Fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "data/Session.h"
#include "platform/ActiveRegister.h"
#include "platform/WindowRegistry.h"

std::vector<QVariantMap> rowsOf(const QString& sql, const QVariantList& params) {
  std::vector<QVariantMap> out;
  QSqlQuery q = db::exec(sql, params);
  while (q.next()) {
    QVariantMap m;
    const QSqlRecord r = q.record();
    // Keyed by column name, so of two result columns with the same name the later one wins.
    for (int i = 0; i < r.count(); ++i) m[r.fieldName(i)] = r.value(i);
    out.push_back(m);
  }
  return out;
}

qint64 countOf(const QString& table) {
  return db::scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong();
}

void DbTest::SetUp() {
  dir_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(dir_->isValid());
  // Remembered before the switch. Relative paths now lead into the temporary directory.
  oldCwd_ = QDir::currentPath();
  QDir::setCurrent(dir_->path());
  QString error;
  ASSERT_TRUE(db::open(dir_->filePath(db::kFileName), &error)) << error.toStdString();
  msgs_ = std::make_unique<msg::Script>();
  ActiveRegister::reset();
}

namespace {
// Words of a statement or of the database driver, which a message must never show the user.
bool showsDatabaseText(const QString& text) {
  // Case-sensitive, so "SELECT" matches but "Select" does not.
  static const QRegularExpression words(
      QStringLiteral("\\b(INSERT|SELECT|UPDATE|DELETE)\\b|Unable to|Error opening|No query|"
                     "Parameter count|database|disk I/O|is full|locked|readonly|malformed|"
                     "constraint|no such|syntax error|not an error"));
  return text.contains(words);
}
}  // namespace

void DbTest::TearDown() {
  // Windows go first, while the database is still open for anything they do on closing, and
  // messages raised then are still checked below.
  windows::closeAll();
  pump();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Null when an assertion in SetUp failed before the script was made.
  if (msgs_)
    for (const msg::Call& c : msgs_->calls())
      EXPECT_FALSE(showsDatabaseText(c.text)) << "a message shows database text: "
                                              << c.text.toStdString();
  msgs_.reset();
  session::logout();
  ActiveRegister::reset();
  db::close();
  // Leave the directory before it is removed; Windows refuses to delete a current directory.
  QDir::setCurrent(oldCwd_);
  dir_.reset();
}

qint64 DbTest::addProduct(const QString& name, const QString& barcode, double buy, double sell,
                          int kdv) {
  // Buying at 10 and selling at 15 gives kar 5 and karoran 50; a buying price of 0 gives 0 instead
  // of a division by zero.
  return db::insert(QStringLiteral("stokkart"),
                    {{"ürünisim", name}, {"barkod", barcode}, {"birim", "Adet"},
                     {"alışfiyat", buy}, {"satışfiyat", sell}, {"kdv", kdv},
                     {"kar", sell - buy}, {"karoran", buy ? 100 * (sell - buy) / buy : 0}});
}

qint64 DbTest::addCustomer(const QString& adi, const QString& soyadi, int odemegunu) {
  return db::insert(QStringLiteral("musteri"),
                    {{"adı", adi}, {"soyadı", soyadi}, {"odemegunu", odemegunu}});
}

QString DbTest::lastLogLine() {
  QFile f(db::logPath());
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  return lines.isEmpty() ? QString() : lines.last();
}

void DbTest::pump(int ms) {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // processEvents alone can leave deferred deletions waiting, so they are delivered explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (ms > 0) QTest::qWait(ms);
}

QString DbTest::keepCopy(const QString& name) {
  const QString copy = dir_->filePath(name);
  // VACUUM INTO fails if the target already holds data.
  QFile::remove(copy);
  db::exec(QStringLiteral("VACUUM INTO ?"), {copy});
  return copy;
}

void DbTest::restoreCopy(const QString& copy) {
  db::close();
  const QString file = dir_->filePath(db::kFileName);
  // A leftover -wal file belongs to the old database and must not be applied to the restored one.
  for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(file + QString::fromLatin1(suffix));
  ASSERT_TRUE(QFile::copy(copy, file));
  ASSERT_TRUE(db::open(file));
}
