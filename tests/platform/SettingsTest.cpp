// The settings file in the working folder: the scanner's key gap is written out on the first
// start for the shop to find, and a value the shop set is kept and read.
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Settings.h"

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    before_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
  }
  void TearDown() override { QDir::setCurrent(before_); }
  QTemporaryDir dir_;
  QString before_;
};

TEST_F(SettingsTest, TheScanGapIsWrittenOutOnTheFirstStartAndASetValueIsKept) {
  EXPECT_EQ(settings::scanKeyGapMs(), 30);
  {
    const QSettings ini(QStringLiteral("denvo.ini"), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("barkod/tusAraligiMs")).toInt(), 30);
    EXPECT_FALSE(ini.contains(QStringLiteral("giris/varsayilanSifre"))) << "no password is written out";
  }
  const struct {
    const char* set;
    int read;
  } cases[] = {{"45", 45}, {"0", 30}, {"500", 30}, {"abc", 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    {
      QSettings ini(QStringLiteral("denvo.ini"), QSettings::IniFormat);
      ini.setValue(QStringLiteral("barkod/tusAraligiMs"), QString::fromLatin1(c.set));
    }
    EXPECT_EQ(settings::scanKeyGapMs(), c.read);
    const QSettings ini(QStringLiteral("denvo.ini"), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("barkod/tusAraligiMs")).toString(), QString::fromLatin1(c.set)) << "kept as set";
  }
}

}  // namespace
