#include "Settings.h"

#include <QSettings>

namespace settings {
namespace {
const QString kFile = QStringLiteral("denvo.ini");
}  // namespace

QString defaultPassword() {
  const QSettings ini(kFile, QSettings::IniFormat);
  return ini.value(QStringLiteral("giris/varsayilanSifre"), QStringLiteral(DENVO_DEFAULT_PASSWORD)).toString();
}

int scanKeyGapMs() {
  constexpr int kDefault = 30;
  QSettings ini(kFile, QSettings::IniFormat);
  // Written out on the first start, so that the shop finds the setting in the file to change it.
  if (!ini.contains(QStringLiteral("barkod/tusAraligiMs")) && ini.isWritable())
    ini.setValue(QStringLiteral("barkod/tusAraligiMs"), kDefault);
  bool ok = false;
  const int ms = ini.value(QStringLiteral("barkod/tusAraligiMs"), kDefault).toInt(&ok);
  // A gap nobody could mean (none, or one a person types within) is the default.
  return ok && ms > 0 && ms <= 200 ? ms : kDefault;
}
}  // namespace settings
