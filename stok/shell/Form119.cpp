/*
 * Paints the program's name, version and slogan into a pixmap and shows it in a label that fills a
 * fixed-size window. The constructor picks the size and passes it to aboutPicture(), so picture
 * and window match.
 */
#include "Form119.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace {
QPixmap aboutPicture(const QSize& size, const QFont& base) {
  QPixmap pm(size);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, size.width(), size.height());
  g.setColorAt(0, QColor(0x5b, 0x7f, 0xa6));
  g.setColorAt(1, QColor(0x23, 0x3b, 0x57));
  // A new QPixmap has undefined content, so the gradient must cover it all before text is drawn.
  p.fillRect(pm.rect(), g);
  p.setPen(Qt::white);
  QFont title = base;
  // Text scales with the window font: a 10 pt base gives a 24 pt title and a 12 pt version line.
  title.setPointSizeF(base.pointSizeF() * 2.4);
  title.setBold(true);
  p.setFont(title);
  p.drawText(QRect(0, 30, size.width(), 60), Qt::AlignCenter, QStringLiteral("Denvo Ticari"));
  QFont sub = base;
  sub.setPointSizeF(base.pointSizeF() * 1.2);
  p.setFont(sub);
  p.drawText(QRect(0, 95, size.width(), 30), Qt::AlignCenter,
             QStringLiteral("Denvo Yazılım  ·  Sürüm ") + Form119::version());
  p.setFont(base);
  // Placed from the bottom edge: at height 230 it spans 180 to 220, below the version line that
  // ends at 125.
  p.drawText(QRect(0, size.height() - 50, size.width(), 40), Qt::AlignCenter,
             QStringLiteral("Stok, satış, cari ve kasa takibi"));
  return pm;
}
}  // namespace

Form119::Form119(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form119"));
  // The window deletes itself on closing, so it must be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Hakkımızda"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  Picture1 = new QLabel(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  const QSize size(420, 230);
  Picture1->setPixmap(aboutPicture(size, font()));
  // The text is only pixels in the label, so screen readers need this name.
  Picture1->setAccessibleName(QStringLiteral("Denvo Ticari ") + version());
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(Picture1);
  setFixedSize(size);
}

