#include "Form114.h"

#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ActiveRegister.h"
#include "platform/WindowRegistry.h"

namespace {
// The print button's picture: a small printer.
QIcon printerIcon() {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(9, 3, 14, 10));           // paper in
  p.setBrush(QColor(90, 90, 90));
  p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);  // body
  p.setBrush(Qt::white);
  p.drawRect(QRectF(9, 19, 14, 10));          // paper out
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(QPointF(11, 23), QPointF(21, 23));
  p.drawLine(QPointF(11, 26), QPointF(19, 26));
  p.setBrush(QColor(60, 200, 60));
  p.drawEllipse(QRectF(24, 15, 3, 3));
  return QIcon(pm);
}
}  // namespace

Form114::Form114(QWidget* parent) : FormBase(QStringLiteral("Form114"), parent) {
  setWindowTitle(QStringLiteral("Seçim"));

  Option4 = new QRadioButton(QStringLiteral("Satış Fişi Yazdır"), this);
  Option4->setObjectName(QStringLiteral("Option4"));
  Option5 = new QRadioButton(QStringLiteral("Satış Faturası Yazdır"), this);
  Option5->setObjectName(QStringLiteral("Option5"));
  Command7 = new QPushButton(this);
  Command7->setObjectName(QStringLiteral("Command7"));
  Command7->setIcon(printerIcon());
  Command7->setIconSize(QSize(24, 24));
  Command7->setToolTip(QStringLiteral("Yazdır"));
  Command7->setAccessibleName(QStringLiteral("Yazdır"));
  Option4->setChecked(true);

  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(4, 2, 4, 2);
  box->setSpacing(1);
  box->addWidget(Option4);
  box->addWidget(Option5);
  box->addWidget(Command7, 0, Qt::AlignHCenter);

  connect(Command7, &QPushButton::clicked, this, &Form114::choose);
  onKey(Qt::Key_F12, [this] { choose(); });
  onKey(Qt::Key_Escape, [this] { close(); });
}

QString Form114::target() const {
  // The register names the window that registered last, not the one that opened the choice.
  // The sale correction's receipt has its own print; its invoice is the invoice print, which
  // lists the working copy the buffer names.
  if (ActiveRegister::aktifform == QLatin1String("Form118"))
    return Option5->isChecked() ? QStringLiteral("Form101") : QStringLiteral("Form121");
  return Option5->isChecked() ? QStringLiteral("Form101") : QStringLiteral("Form115");
}

void Form114::choose() {
  const QString name = target();
  if (!name.isEmpty()) windows::show(name);
  close();
}

namespace sales {
void registerPrintChoice() {
  windows::registerFactory(QStringLiteral("Form114"), [] { return new Form114; },
                           windows::Frame::dialog(2415, 1695).noMaximise());
}
}  // namespace sales
