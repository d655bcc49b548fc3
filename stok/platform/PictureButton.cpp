/*
 * Paints a button either from a picture file or, when none can be loaded, from a drawn face with a
 * glyph and a caption. setPicture picks the file for the resting or pressed state and keeps the
 * pixmap; sizeHint and paintEvent then choose their way by whether that pixmap is null. The drawn
 * way places the glyph above a caption strip, and the caption helpers agree on one font and one
 * width so that measuring and drawing match. The picture folder is shared by all buttons and is
 * read at each load, so it should be set before buttons are created.
 */
#include "PictureButton.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace {
// Changing this path does not reload existing buttons; each one picks it up at its next
// setPicture.
QString& folderOverride() {
  static QString f;
  return f;
}

// Loads a picture by its content (a file may carry another format than its name says).
QPixmap loadPicture(const QString& path) {
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  const QImage img = reader.read();
  // A missing or unreadable file gives a null pixmap, which the painting code takes as the sign to
  // draw the button itself.
  return img.isNull() ? QPixmap() : QPixmap::fromImage(img);
}

// Glyph points are fractions of the square r, and the width scales both axes, so r must be square.
// In a square 40 wide at (10, 5), at(0.5, 0.3) is (30, 17). Shapes are painted in order, later
// ones over earlier ones. Pen and brush stay changed afterwards, so the caller sets its own before
// drawing on.
void drawGlyph(QPainter& p, PictureButton::Glyph g, const QRectF& r, const QColor& ink,
               const QColor& fill) {
  using G = PictureButton::Glyph;
  const double s = r.width();
  auto at = [&](double x, double y) { return QPointF(r.left() + x * s, r.top() + y * s); };
  auto box = [&](double x, double y, double w, double h) {
    return QRectF(at(x, y), QSizeF(w * s, h * s));
  };
  // The line grows with the glyph, 2 pixels at a side of 28, and stops shrinking at 1.2 so that
  // small glyphs stay readable.
  p.setPen(QPen(ink, std::max(1.2, s / 14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  switch (g) {
    case G::None: break;
    case G::Box: {  // a parcel
      p.drawRect(box(0.15, 0.3, 0.7, 0.55));
      p.drawLine(at(0.15, 0.3), at(0.3, 0.15));
      p.drawLine(at(0.85, 0.3), at(0.7, 0.15));
      p.drawLine(at(0.3, 0.15), at(0.7, 0.15));
      p.drawLine(at(0.5, 0.3), at(0.5, 0.55));
      break;
    }
    case G::Cart: {
      // The path stays open: the brush fills it as if it were closed, but the pen draws no line
      // from the last point back to the handle.
      QPainterPath path(at(0.08, 0.2));
      path.lineTo(at(0.22, 0.2));
      path.lineTo(at(0.32, 0.65));
      path.lineTo(at(0.8, 0.65));
      path.lineTo(at(0.9, 0.32));
      path.lineTo(at(0.26, 0.32));
      p.drawPath(path);
      p.drawEllipse(at(0.38, 0.8), s * 0.07, s * 0.07);
      p.drawEllipse(at(0.72, 0.8), s * 0.07, s * 0.07);
      break;
    }
    case G::Cash: {
      p.drawRect(box(0.1, 0.28, 0.8, 0.45));
      // 0.505 is the middle of the rectangle above: 0.28 plus half of 0.45.
      p.drawEllipse(at(0.5, 0.505), s * 0.12, s * 0.12);
      break;
    }
    case G::Person: {
      p.drawEllipse(at(0.5, 0.32), s * 0.16, s * 0.16);
      // Angles are in sixteenths of a degree, so this is the upper half of the ellipse. Its box
      // runs down to 1.15, outside the square, but the drawn half ends at 0.85.
      p.drawChord(box(0.2, 0.55, 0.6, 0.6), 0, 180 * 16);
      break;
    }
    // Both names share one picture, a sheet with a cut corner and three lines.
    case G::Document:
    case G::List: {
      QPainterPath path(at(0.22, 0.1));
      path.lineTo(at(0.62, 0.1));
      path.lineTo(at(0.78, 0.26));
      path.lineTo(at(0.78, 0.9));
      path.lineTo(at(0.22, 0.9));
      path.closeSubpath();
      p.drawPath(path);
      for (double y : {0.4, 0.55, 0.7}) p.drawLine(at(0.32, y), at(0.68, y));
      break;
    }
    case G::Cheque: {
      p.drawRect(box(0.08, 0.3, 0.84, 0.42));
      p.drawLine(at(0.16, 0.42), at(0.5, 0.42));
      p.drawLine(at(0.16, 0.58), at(0.4, 0.58));
      QPainterPath sig(at(0.55, 0.62));
      sig.cubicTo(at(0.62, 0.45), at(0.68, 0.7), at(0.84, 0.52));
      // With the brush left on, the area between the curve and its chord would be filled.
      p.setBrush(Qt::NoBrush);
      p.drawPath(sig);
      break;
    }
    case G::Key: {
      p.drawEllipse(at(0.3, 0.5), s * 0.15, s * 0.15);
      p.drawLine(at(0.45, 0.5), at(0.9, 0.5));
      p.drawLine(at(0.78, 0.5), at(0.78, 0.64));
      p.drawLine(at(0.88, 0.5), at(0.88, 0.62));
      break;
    }
    case G::Info: {
      p.drawEllipse(at(0.5, 0.5), s * 0.38, s * 0.38);
      // The dot takes the ink colour to look solid; the ring before it has already used the fill.
      p.setBrush(ink);
      p.drawEllipse(at(0.5, 0.3), s * 0.04, s * 0.04);
      p.drawLine(at(0.5, 0.44), at(0.5, 0.72));
      break;
    }
    case G::Plus: {
      p.drawEllipse(at(0.5, 0.5), s * 0.38, s * 0.38);
      p.drawLine(at(0.5, 0.3), at(0.5, 0.7));
      p.drawLine(at(0.3, 0.5), at(0.7, 0.5));
      break;
    }
    case G::Pencil: {
      QPainterPath path(at(0.2, 0.8));
      path.lineTo(at(0.25, 0.62));
      path.lineTo(at(0.68, 0.19));
      path.lineTo(at(0.81, 0.32));
      path.lineTo(at(0.38, 0.75));
      path.closeSubpath();
      p.drawPath(path);
      break;
    }
    case G::Disk: {
      p.drawRect(box(0.15, 0.15, 0.7, 0.7));
      // White sets these two parts off from the body, which was filled just before.
      p.setBrush(Qt::white);
      p.drawRect(box(0.3, 0.15, 0.4, 0.22));
      p.drawRect(box(0.27, 0.55, 0.46, 0.3));
      break;
    }
    case G::Trash: {
      p.drawLine(at(0.2, 0.25), at(0.8, 0.25));
      p.drawLine(at(0.4, 0.25), at(0.42, 0.15));
      p.drawLine(at(0.42, 0.15), at(0.58, 0.15));
      p.drawLine(at(0.58, 0.15), at(0.6, 0.25));
      // The can is open at the top; the lid line at 0.25 closes it to the eye.
      QPainterPath can(at(0.26, 0.25));
      can.lineTo(at(0.32, 0.88));
      can.lineTo(at(0.68, 0.88));
      can.lineTo(at(0.74, 0.25));
      p.drawPath(can);
      break;
    }
    case G::Chart: {
      p.drawLine(at(0.12, 0.88), at(0.88, 0.88));
      // Top and height of each bar add up to 0.88, the base line: 0.55 + 0.33, 0.3 + 0.58 and 0.45
      // + 0.43. A bar changed in one value needs the other changed too.
      p.drawRect(box(0.18, 0.55, 0.14, 0.33));
      p.drawRect(box(0.43, 0.3, 0.14, 0.58));
      p.drawRect(box(0.68, 0.45, 0.14, 0.43));
      break;
    }
    case G::Return: {
      // The arrow is an open path, and a brush would fill the inside of its bend.
      p.setBrush(Qt::NoBrush);
      QPainterPath path(at(0.8, 0.75));
      path.lineTo(at(0.8, 0.45));
      path.cubicTo(at(0.8, 0.3), at(0.7, 0.3), at(0.55, 0.3));
      path.lineTo(at(0.22, 0.3));
      p.drawPath(path);
      // Both strokes of the head start at (0.22, 0.3), where the path ends, so the three must move
      // together.
      p.drawLine(at(0.22, 0.3), at(0.38, 0.16));
      p.drawLine(at(0.22, 0.3), at(0.38, 0.44));
      break;
    }
    case G::Card: {
      p.drawRoundedRect(box(0.1, 0.25, 0.8, 0.5), s * 0.06, s * 0.06);
      p.setBrush(ink);
      p.drawRect(box(0.1, 0.35, 0.8, 0.1));
      break;
    }
    case G::Truck: {
      p.drawRect(box(0.08, 0.3, 0.5, 0.38));
      // The cab starts at 0.58, the right edge of the load box (0.08 + 0.5), so the two share that
      // edge.
      QPainterPath cab(at(0.58, 0.42));
      cab.lineTo(at(0.78, 0.42));
      cab.lineTo(at(0.9, 0.56));
      cab.lineTo(at(0.9, 0.68));
      cab.lineTo(at(0.58, 0.68));
      cab.closeSubpath();
      p.drawPath(cab);
      p.drawEllipse(at(0.25, 0.76), s * 0.07, s * 0.07);
      p.drawEllipse(at(0.74, 0.76), s * 0.07, s * 0.07);
      break;
    }
    case G::Pulse: {
      p.setBrush(Qt::NoBrush);
      QPainterPath path(at(0.08, 0.55));
      path.lineTo(at(0.3, 0.55));
      path.lineTo(at(0.4, 0.25));
      path.lineTo(at(0.55, 0.8));
      path.lineTo(at(0.65, 0.5));
      path.lineTo(at(0.92, 0.5));
      p.drawPath(path);
      break;
    }
    case G::Search: {  // a magnifier
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(at(0.42, 0.42), s * 0.24, s * 0.24);
      QPen handle = p.pen();
      handle.setWidthF(handle.widthF() * 2);
      p.setPen(handle);
      // The handle starts at 0.6 because the lens, with centre 0.42 and radius 0.24, crosses the
      // diagonal at about 0.59.
      p.drawLine(at(0.6, 0.6), at(0.85, 0.85));
      break;
    }
    case G::Login: {
      p.setBrush(Qt::NoBrush);
      p.drawLine(at(0.15, 0.5), at(0.62, 0.5));
      p.drawLine(at(0.62, 0.5), at(0.46, 0.34));
      p.drawLine(at(0.62, 0.5), at(0.46, 0.66));
      // The frame has no left side, and the arrow comes in through that gap.
      QPainterPath door(at(0.5, 0.18));
      door.lineTo(at(0.85, 0.18));
      door.lineTo(at(0.85, 0.82));
      door.lineTo(at(0.5, 0.82));
      p.drawPath(door);
      break;
    }
  }
}
}  // namespace

PictureButton::PictureButton(const QString& name, const QString& stem, const QString& caption,
                             Glyph glyph, QWidget* parent)
    : QAbstractButton(parent), stem_(stem), glyph_(glyph) {
  setObjectName(name);
  setText(caption);
  setToolTip(caption);
  setCursor(Qt::PointingHandCursor);
  // This relies on stem_ from the initialiser list and loads the resting picture, so a new button
  // can be painted at once.
  setPicture(false);
}

// With no stem no file is looked for, and with no caption the glyph gets the whole height. The tip
// is set after construction because the constructor has put the empty caption there. The parent
// owns the button; without one the caller does.
PictureButton* PictureButton::tipped(const QString& name, Glyph glyph, const QString& tip,
                                     QWidget* parent) {
  auto* b = new PictureButton(name, {}, {}, glyph, parent);
  b->setToolTip(tip);
  return b;
}

QString PictureButton::pictureFolder() {
  return folderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride();
}

void PictureButton::setPictureFolder(const QString& folder) { folderOverride() = folder; }

// A stem "x" loads "x1.jpg" at rest and "x2.jpg" when pressed. The file is read anew on every
// call. The state is kept even without a file, since the drawn face uses it too.
void PictureButton::setPicture(bool pressed) {
  pressed_ = pressed;
  file_ = stem_.isEmpty() ? QPixmap()
                          : loadPicture(QDir(pictureFolder())
                                            .filePath(stem_ + (pressed ? "2.jpg" : "1.jpg")));
  update();
}

QSize PictureButton::sizeHint() const {
  if (!file_.isNull()) return file_.size();
  const QFontMetrics fm(font());
  // A caption 80 pixels wide asks for 96 by 48, one of 40 for the least width of 72.
  return {std::max(72, fm.horizontalAdvance(text()) + 16), 48};
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The picture of the state the menu set; a mouse held down shows the pressed look.
  if (!file_.isNull()) {
    // The pixmap is stretched to the button's whole area, so a size other than sizeHint distorts
    // it.
    p.drawPixmap(rect(), file_);
    if (isDown()) p.fillRect(rect(), QColor(0, 0, 0, 40));
  } else {
    drawOwnPicture(p, pressed_ || isDown());
  }
  // The pale veil goes over picture and caption alike, so both kinds of button look disabled in
  // the same way; the focus frame comes later and is not dimmed.
  if (!isEnabled()) p.fillRect(rect(), QColor(255, 255, 255, 140));
  if (hasFocus()) {
    p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(2, 2, -3, -3));
  }
}

void PictureButton::drawOwnPicture(QPainter& p, bool pressed) const {
  // The half-pixel inset puts the centre of the one-pixel border in the middle of a pixel row,
  // which keeps it sharp under antialiasing.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QColor face = pressed ? QColor(0xcf, 0xe3, 0xf7) : QColor(0xf4, 0xf6, 0xf8);
  const QColor edge = pressed ? QColor(0x3a, 0x78, 0xb8) : QColor(0xc4, 0xcb, 0xd3);
  const QColor ink = pressed ? QColor(0x12, 0x3f, 0x70) : QColor(0x33, 0x3d, 0x48);
  const QColor fill = pressed ? QColor(0xff, 0xd2, 0x7a) : QColor(0xe4, 0xec, 0xf4);
  p.setPen(QPen(edge, 1));
  p.setBrush(face);
  p.drawRoundedRect(r, 3, 3);

  const QFontMetrics fm(font());
  const bool withCaption = !text().isEmpty();
  const double textH = withCaption ? fm.height() + 2 : 0;
  // The glyph takes what the caption leaves. On a button of 72 by 48 with a font height of 15, r
  // is 71 by 47 and the side is the smaller of 63 and 47 - 17 - 6 = 24. The floor of 8 keeps the
  // side positive on a tiny button.
  const double side = std::max(8.0, std::min(r.width() - 8, r.height() - textH - 6));
  const QRectF glyphRect(r.center().x() - side / 2, r.top() + 3 + (pressed ? 1 : 0), side, side);
  if (glyph_ != Glyph::None) drawGlyph(p, glyph_, glyphRect, ink, fill);

  if (withCaption) {
    // The font must be the one shownCaption measures with, or the shortened text would not match
    // the strip it is drawn in.
    p.setFont(captionFont(pressed));
    p.setPen(ink);
    p.drawText(captionRect(), Qt::AlignCenter, shownCaption(pressed));
  }
}

QRectF PictureButton::captionRect() const {
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // This height repeats textH in drawOwnPicture and must change with it. In the example of 72 by
  // 48 the strip starts at 29.5 and the resting glyph ends at 27.5, so they do not touch.
  const double textH = QFontMetrics(font()).height() + 2;
  return {r.left() + 2, r.bottom() - textH - 1, r.width() - 4, textH};
}

// The pressed look sets the caption bold, unless bold would not fit: then the caption keeps
// its regular weight rather than losing its end.
QFont PictureButton::captionFont(bool pressed) const {
  QFont f = font();
  if (!pressed) return f;
  f.setBold(true);
  // If the strip is 67 wide and the caption measures 64 in regular and 70 in bold, the regular
  // font is returned.
  if (QFontMetrics(f).horizontalAdvance(text()) <= int(captionRect().width())) return f;
  return font();
}

// A caption that fits comes back whole; one too long even in the chosen font ends in an ellipsis.
QString PictureButton::shownCaption(bool pressed) const {
  return QFontMetrics(captionFont(pressed))
      .elidedText(text(), Qt::ElideRight, int(captionRect().width()));
}
