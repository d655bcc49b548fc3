/*
 * Upper-cases text character by character, so that prefixes match whatever their case.
 */
#include "TurkishText.h"

namespace turkish {
QString fold(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (QChar c : s) {
    switch (c.unicode()) {
      case u'i': out += QChar(0x0130); break;  // İ
      case u'ı': out += QChar('I'); break;
      default: out += c.toUpper();
    }
  }
  return out;
}

bool startsWith(const QString& text, const QString& prefix) {
  return fold(text).startsWith(fold(prefix));
}
}  // namespace turkish
