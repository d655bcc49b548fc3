/*
 * Builds the main window and turns menu presses into panels and work windows. The constructor
 * makes its buttons from the tables in `menu` and files them by control name in buttons_, the
 * panels in panels_; pressMain() and pressSub() look them up there again. Rights come from
 * `session`, which setUserId() fills before the name and role are shown. Work windows are opened
 * by name through `windows`, and closeEvent() has them closed before the main window goes.
 */
#include "MDIForm1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>

#include "LeftOvers.h"
#include "Menu.h"
#include "data/Session.h"
#include "platform/Geometry.h"
#include "platform/PictureButton.h"
#include "platform/WindowRegistry.h"

namespace {
QLabel* label(const QString& name, const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

QGroupBox* groupBox(const QString& name, const QString& caption, QWidget* parent) {
  auto* g = new QGroupBox(caption, parent);
  g->setObjectName(name);
  return g;
}
}  // namespace

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MDIForm1"));
  // An accepted close deletes this object together with its child widgets and the clock timer.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Denvo Ticari"));

  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  // Top bar with the eight main buttons, at the left edge.
  Picture1 = new QWidget(central);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setFixedHeight(geo::twips(750));
  Picture1->setAutoFillBackground(true);
  geo::setBack(Picture1, QColor(0xe9, 0xed, 0xf2));
  Frame8 = new QWidget(Picture1);
  Frame8->setObjectName(QStringLiteral("Frame8"));
  auto* top = new QHBoxLayout(Frame8);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);
  // The click handler keeps a reference to the table row, not a copy. It stays valid because
  // mainButtons() returns a static vector that is never changed; the same holds for the
  // sub-buttons below.
  for (const menu::MainButton& b : menu::mainButtons()) {
    auto* pb = new PictureButton(b.name, b.stem, b.caption, b.glyph, Frame8);
    pb->setFocusPolicy(Qt::NoFocus);
    pb->setFixedSize(geo::twips(1680), geo::twips(750));
    connect(pb, &QAbstractButton::clicked, this, [this, &b] { pressMain(b); });
    buttons_.insert(b.name, pb);
    top->addWidget(pb);
  }
  auto* topRow = new QHBoxLayout(Picture1);
  topRow->setContentsMargins(0, 0, 0, 0);
  topRow->addWidget(Frame8);
  topRow->addStretch();
  outer->addWidget(Picture1);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  outer->addLayout(body, 1);

  // Left bar: the six panels in one place, the user frame, the clock.
  Picture8 = new QWidget(central);
  Picture8->setObjectName(QStringLiteral("Picture8"));
  Picture8->setFixedWidth(geo::twips(1590));
  geo::setBack(Picture8, QColor(0xe9, 0xed, 0xf2));
  auto* left = new QVBoxLayout(Picture8);
  left->setContentsMargins(0, 2, 0, 2);
  left->setSpacing(4);
  QFont small = font();
  // One point smaller than the window's font, but at least 6: 9 becomes 8, while 6.5 stops at 6.
  // The lower bound also covers a font sized in pixels, whose pointSizeF() is -1.
  small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1));
  for (const QString& name : menu::panels()) {
    auto* frame = new QWidget(Picture8);
    frame->setObjectName(name);
    auto* col = new QVBoxLayout(frame);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(1);
    for (const menu::SubButton& b : menu::subButtons()) {
      // Picks this panel's buttons out of the whole table, so their order within the panel is
      // their order in the table.
      if (name != QLatin1String(b.panel)) continue;
      auto* pb = new PictureButton(b.name, b.stem, b.caption, b.glyph, frame);
      pb->setFocusPolicy(Qt::NoFocus);
      pb->setFont(small);
      pb->setFixedSize(geo::twips(1575), 46);
      connect(pb, &QAbstractButton::clicked, this, [this, &b] { pressSub(b); });
      buttons_.insert(b.name, pb);
      col->addWidget(pb, 0, Qt::AlignHCenter);
    }
    // Panels start hidden, and a hidden widget takes no room in the layout. That lets all of them
    // share one place, with pressMain() showing one at a time.
    frame->hide();
    panels_.insert(name, frame);
    left->addWidget(frame);
  }
  Frame7 = groupBox(QStringLiteral("Frame7"), QStringLiteral("Kullanıcı"), Picture8);
  auto* userBox = new QVBoxLayout(Frame7);
  Label4 = label(QStringLiteral("Label4"), QString(), Frame7);
  Label5 = label(QStringLiteral("Label5"), QString(), Frame7);
  for (QLabel* l : {Label4, Label5}) {
    l->setWordWrap(true);
    userBox->addWidget(l);
  }
  left->addWidget(Frame7);
  Frame6 = groupBox(QStringLiteral("Frame6"), QString(), Picture8);
  auto* clockBox = new QVBoxLayout(Frame6);
  Label1 = label(QStringLiteral("Label1"), QStringLiteral("Tarih:"), Frame6);
  Label2 = label(QStringLiteral("Label2"), QStringLiteral("Saat:"), Frame6);
  clockBox->addWidget(Label1);
  clockBox->addWidget(Label2);
  left->addWidget(Frame6);
  left->addStretch();
  Label3 = label(QStringLiteral("Label3"), QString(), Picture8);
  Label3->hide();
  // The left bar, with the user frame and the clock, first appears when a main button opens a
  // panel.
  Picture8->hide();
  body->addWidget(Picture8);

  mdiArea = new QMdiArea(central);
  mdiArea->setObjectName(QStringLiteral("mdiArea"));
  QLinearGradient back(0, 0, 1, 1);
  // In this mode the gradient's coordinates run from 0 to 1 over the painted area, so (0,0) to
  // (1,1) is the full diagonal at whatever size the area has.
  back.setCoordinateMode(QGradient::StretchToDeviceMode);
  back.setColorAt(0, QColor(0x5b, 0x7f, 0xa6));
  back.setColorAt(1, QColor(0x23, 0x3b, 0x57));
  mdiArea->setBackground(back);
  mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  body->addWidget(mdiArea, 1);
  windows::setMdiArea(mdiArea);

  setCentralWidget(central);

  Timer2 = new QTimer(this);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer2->setInterval(1000);
  connect(Timer2, &QTimer::timeout, this, &MDIForm1::tick);
  // The first tick comes a second later; until then the labels read "Tarih:" and "Saat:".
  Timer2->start();
}

// The session must be loaded before kullaniciGoster(), which reads the user row from it. The offer
// of left-over documents is queued for the event loop, so it runs after this call has returned,
// and not at all if the window is gone by then.
void MDIForm1::setUserId(int id) {
  Label3->setText(QString::number(id));
  session::login(id);
  kullaniciGoster();
  // Once the main window stands: what a stopped program left half-done is asked about first.
  QTimer::singleShot(0, this, [this] { leftovers::offer(this); });
}

void MDIForm1::kullaniciGoster() {
  Label4->setText(session::user().value(QStringLiteral("adsoyad")).toString());
  Label5->setText(session::user().value(QStringLiteral("görevi")).toString());
}

void MDIForm1::butonlar() {
  // value() gives a null pointer for an unknown name and the result is used unchecked, so each
  // name in the reset orders must belong to a button built in the constructor.
  for (const QString& name : menu::mainResetOrder()) buttons_.value(name)->showNormalPicture();
}

void MDIForm1::altbutonlar() {
  for (const QString& name : menu::subResetOrder()) buttons_.value(name)->showNormalPicture();
}

// Tests the right before touching any picture, so a refused press leaves the previous button
// pressed and its panel open. A row with a panel shows that panel and hides the others; its window
// is looked at only when it has no panel.
void MDIForm1::pressMain(const menu::MainButton& b) {
  if (b.right && !session::require(this, QString::fromUtf8(b.right))) return;
  butonlar();
  altbutonlar();
  buttons_.value(b.name)->showPressedPicture();
  if (b.panel) {
    Picture8->show();
    for (auto it = panels_.cbegin(); it != panels_.cend(); ++it)
      it.value()->setVisible(it.key() == QLatin1String(b.panel));
  } else if (b.window) {
    windows::show(QString::fromUtf8(b.window));
  }
}

// Tests the sub-button's own right only; the right of its panel was tested when pressMain() opened
// the panel. The main button keeps its pressed picture, since altbutonlar() resets the sub-buttons
// alone.
void MDIForm1::pressSub(const menu::SubButton& b) {
  if (b.right && !session::require(this, QString::fromUtf8(b.right))) return;
  altbutonlar();
  buttons_.value(b.name)->showPressedPicture();
  const QString window = QString::fromUtf8(b.window);
  if (b.hideFirst) {
    if (QWidget* open = windows::find(window)) {
      // A window inside the frame is wrapped in a QMdiSubWindow, and that wrapper must be hidden,
      // or its empty border would stay. A window without a wrapper is hidden itself.
      auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget());
      (sub ? static_cast<QWidget*>(sub) : open)->hide();
    }
  }
  // A window not built into this program yet opens nothing.
  windows::show(window);
}

void MDIForm1::tick() {
  // Date and time come from one reading, so they can't fall on different sides of midnight.
  const QDateTime now = QDateTime::currentDateTime();
  Label1->setText(now.date().toString(QStringLiteral("dd.MM.yyyy")));
  Label2->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
}

void MDIForm1::closeEvent(QCloseEvent* e) {
  // Every work window closes through its own steps first; one that refuses (an open
  // sale) keeps the program running.
  mdiArea->closeAllSubWindows();
  // A closed sub-window may still be in the list, so being visible is what marks one that refused.
  for (QMdiSubWindow* sub : mdiArea->subWindowList()) {
    if (sub->isVisible()) {
      e->ignore();
      return;
    }
  }
  // Windows outside the frame (print windows, the about box) would keep the program
  // alive with no main window.
  const auto tops = QApplication::topLevelWidgets();
  // The main window is left out because it is already closing; calling close() on it here would be
  // a nested close.
  for (QWidget* w : tops)
    if (w != this && w->isVisible() && !qobject_cast<QMdiSubWindow*>(w)) w->close();
  windows::closeAll();
  e->accept();
}
