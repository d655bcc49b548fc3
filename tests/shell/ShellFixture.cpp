/*
 * Puts the shell on top of the database fixture: registers its windows, opens the main window for
 * a given user and turns button names into mouse clicks.
 */
#include "ShellFixture.h"

#include <QTest>

#include "data/Session.h"
#include "platform/PictureButton.h"
#include "platform/WindowRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/Windows.h"

void ShellTest::SetUp() {
  // Must run first, since it creates dir_, which is used below.
  DbTest::SetUp();
  shell::registerWindows();
  // Pictures come from the test's own folder: none unless a test puts them there.
  PictureButton::setPictureFolder(dir_->path());
}

void ShellTest::TearDown() {
  PictureButton::setPictureFolder({});
  // The base tear-down closes the windows, which would leave this pointer dangling.
  main_ = nullptr;
  DbTest::TearDown();
}

qint64 ShellTest::addUser(const QString& kadi, const QVariant& sifre,
                          const QMap<QString, QVariant>& rights) {
  QVariantMap row{{"kadi", kadi}, {"sifre", sifre}, {"adsoyad", kadi + " Ad"},
                  {"görevi", "Kasiyer"}};
  for (auto it = rights.cbegin(); it != rights.cend(); ++it) row.insert(it.key(), it.value());
  return db::insert(QStringLiteral("yetkiler"), row);
}

MDIForm1* ShellTest::openMain(qint64 userId) {
  main_ = qobject_cast<MDIForm1*>(windows::show(QStringLiteral("MDIForm1")));
  main_->setUserId(int(userId));
  return main_;
}

PictureButton* ShellTest::button(const QString& name) const { return main_->button(name); }

void ShellTest::press(const QString& buttonName) const {
  PictureButton* b = button(buttonName);
  EXPECT_NE(b, nullptr) << buttonName.toStdString();
  // EXPECT_NE does not stop the function, so a missing button still needs this test.
  if (b) QTest::mouseClick(b, Qt::LeftButton);
}
