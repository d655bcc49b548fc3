#pragma once
// The main window's register of the active document window: `aktifform` names the
// window that set it last, `aktifform1` is the second channel (region picker, quick
// product card); `aktifform2` is kept for completeness and never read.
#include <QString>

struct ActiveRegister {
  static QString aktifform;
  static QString aktifform1;
  static QString aktifform2;
  static void reset() { aktifform.clear(), aktifform1.clear(), aktifform2.clear(); }
};
