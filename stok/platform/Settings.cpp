#include "Settings.h"

#include <QSettings>

namespace settings {
QString defaultPassword() {
  QSettings ini(QStringLiteral("denvo.ini"), QSettings::IniFormat);
  return ini.value(QStringLiteral("giris/varsayilanSifre"), QStringLiteral(DENVO_DEFAULT_PASSWORD))
      .toString();
}
}  // namespace settings
