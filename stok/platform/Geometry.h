#pragma once
// Twips, dialog placement and the blink colours of attention labels.
#include <QColor>
#include <QSize>

class QWidget;

namespace geo {
constexpr int twips(int tw) { return tw / 15; }  // 15 twips = 1 pixel
inline QSize twipsSize(int w, int h) { return {twips(w), twips(h)}; }

// Places a dialog as the original did: Left = (screen - width - 1590) / 2,
// Top = (screen - height - 750) / 2, computed in twips.
void centreDialog(QWidget* w);

// Attention labels: 33023 (orange) on even seconds, 128 (dark red) on odd ones.
QColor vbColor(int bgr);
QColor blinkColor(int second, bool oppositePhase = false);
void setBack(QWidget* w, const QColor& c);
}  // namespace geo
