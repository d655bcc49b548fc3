#pragma once
// Twips, dialog placement and the blink colours of attention labels.
#include <QColor>
#include <QPoint>
#include <QSize>

class QWidget;

namespace geo {
constexpr int twips(int tw) { return tw / 15; }  // 15 twips = 1 pixel
inline QSize twipsSize(int w, int h) { return {twips(w), twips(h)}; }

// The dialog rule, in twips: Left = (space width - width - 1590) / 2 and
// Top = (space height - height - 750) / 2, halves dropped toward zero. The 1590 and 750 are the
// main window's menu bar on the left and button bar on top, so the dialog stands in the middle
// of the work area; `space` is the main window (the screen where there is none).
QPoint dialogPlaceTwips(QSize spaceTwips, QSize sizeTwips);

// Places a dialog by that rule, in pixels; never above or left of the space's corner.
QPoint dialogPlace(QSize spacePx, QSize sizeTwips);

// Attention labels: 33023 (orange) on even seconds, 128 (dark red) on odd ones.
QColor vbColor(int bgr);
QColor blinkColor(int second, bool oppositePhase = false);
// A window's or a label's back colour; the boxes it holds keep their own ground.
void setBack(QWidget* w, const QColor& c);
}  // namespace geo
