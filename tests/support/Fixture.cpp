#include "Fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>

#include "data/Session.h"
#include "platform/ActiveRegister.h"
#include "platform/WindowRegistry.h"

void DbTest::SetUp() {
  dir_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(dir_->isValid());
  oldCwd_ = QDir::currentPath();
  QDir::setCurrent(dir_->path());
  QString error;
  ASSERT_TRUE(db::open(dir_->filePath(db::kFileName), &error)) << error.toStdString();
  msgs_ = std::make_unique<msg::Script>();
  ActiveRegister::reset();
}

void DbTest::TearDown() {
  windows::closeAll();
  pump();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  msgs_.reset();
  session::logout();
  ActiveRegister::reset();
  db::close();
  QDir::setCurrent(oldCwd_);
  dir_.reset();
}

qint64 DbTest::addProduct(const QString& name, const QString& barcode, double buy, double sell,
                          int kdv) {
  return db::insert(QStringLiteral("stokkart"),
                    {{"ürünisim", name}, {"barkod", barcode}, {"birim", "Adet"},
                     {"alışfiyat", buy}, {"satışfiyat", sell}, {"kdv", kdv},
                     {"kar", sell - buy}, {"karoran", buy ? 100 * (sell - buy) / buy : 0}});
}

qint64 DbTest::addCustomer(const QString& adi, const QString& soyadi, int odemegunu) {
  return db::insert(QStringLiteral("musteri"),
                    {{"adı", adi}, {"soyadı", soyadi}, {"odemegunu", odemegunu}});
}

void DbTest::pump(int ms) {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (ms > 0) QTest::qWait(ms);
}
