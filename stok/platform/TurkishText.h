#pragma once
// Case folding by Turkish rules: i/İ and ı/I are two different letters.
#include <QString>

namespace turkish {
// Upper-cases by Turkish rules ("çi" -> "Çİ", "ı" -> "I").
QString fold(const QString& s);
// True when `text` begins with `prefix`, both folded by Turkish rules.
bool startsWith(const QString& text, const QString& prefix);
}  // namespace turkish
