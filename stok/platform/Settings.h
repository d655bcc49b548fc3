#pragma once
// The program's one setting: the default text of the login's password box.
// Read from denvo.ini in the working folder ([giris] varsayilanSifre); the build supplies
// the default when the file does not set it.
#include <QString>

namespace settings {
QString defaultPassword();
}
