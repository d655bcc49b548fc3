#pragma once
// The program's settings, read from denvo.ini in the working folder:
// - [giris] varsayilanSifre: the default text of the login's password box (the build supplies the
//   default when the file does not set it);
// - [barkod] tusAraligiMs: the longest gap, in milliseconds, between two keys of a barcode
//   scanner (30 when the file does not set it, and then written into the file for the shop to
//   find; see ScanRecogniser).
#include <QString>

namespace settings {
QString defaultPassword();
int scanKeyGapMs();
}
