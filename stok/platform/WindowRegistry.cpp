#include "WindowRegistry.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "Geometry.h"

namespace windows {
namespace {
struct Entry {
  Factory factory;
  Placement placement = Placement::Mdi;
};
QHash<QString, Entry>& factories() {
  static QHash<QString, Entry> f;
  return f;
}
// An open window, and whether closing it deletes it (then a close means the window is gone,
// even before the event loop has carried out the deletion).
struct OpenWindow {
  QPointer<QWidget> widget;
  bool deletesOnClose = false;
  QPointer<QMdiSubWindow> frame;  // the frame the registry made for it, if any
};
QHash<QString, OpenWindow>& open() {
  static QHash<QString, OpenWindow> o;
  return o;
}
OpenWindow& remember(const QString& name, QWidget* w) {
  return open()[name] = OpenWindow{w, w->testAttribute(Qt::WA_DeleteOnClose), nullptr};
}
// Qt clears WA_DeleteOnClose when a close has scheduled the deletion.
bool closing(const OpenWindow& o) {
  return (o.deletesOnClose && !o.widget->testAttribute(Qt::WA_DeleteOnClose)) ||
         (o.frame && !o.frame->testAttribute(Qt::WA_DeleteOnClose));
}
QPointer<QMdiArea>& area() {
  static QPointer<QMdiArea> a;
  return a;
}
QHash<QString, Frame>& frames() {
  static QHash<QString, Frame> f;
  return f;
}

bool placesNothing(const Frame& f) {
  return f.at == Frame::At::Own && f.sizeTwips.isEmpty() && f.maximiseButton && f.minimiseButton &&
         !f.maximised;
}

// The space a frame stands in: its origin (in the frame's own coordinates: the work area's for
// a sub-window, the screen's for a separate window) and the size the dialog rule centres in.
// The rule measures the main window, which fills the screen; without one, the screen itself.
struct Space {
  QPoint origin;
  QSize size;     // what the dialog rule reads as the screen
  QSize visible;  // where the frame should stay inside, if known
};

Space spaceOf(const QWidget* frame, const QMdiSubWindow* sub) {
  if (sub && sub->mdiArea())
    return {{0, 0}, sub->mdiArea()->window()->size(), sub->mdiArea()->viewport()->size()};
  if (QMdiArea* a = area(); a && a->window() != frame && a->window()->isVisible())
    return {a->viewport()->mapToGlobal(QPoint(0, 0)), a->window()->size(), {}};
  const QScreen* s = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
  if (!s) return {};
  return {s->availableGeometry().topLeft(), s->geometry().size(), {}};
}

void applyButtons(QWidget* frame, const Frame& f, bool sub) {
  if (f.maximiseButton && f.minimiseButton) return;
  const Qt::WindowFlags before = frame->windowFlags();
  const Qt::WindowFlags all = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
  // A window that names no buttons of its own has them all; one that names them keeps its own.
  Qt::WindowFlags want = sub ? (Qt::SubWindow | all)
                             : (before & Qt::CustomizeWindowHint ? before : before | all);
  if (!f.maximiseButton) want &= ~Qt::WindowMaximizeButtonHint;
  if (!f.minimiseButton) want &= ~Qt::WindowMinimizeButtonHint;
  if (want == before) return;
  const bool shown = frame->isVisible();
  frame->setWindowFlags(want);
  if (shown) frame->show();
}

// A separate window's decorations are known only once the window system has drawn them:
// then its declared frame is applied once more, so that the outer size is the declared one.
class DecorationWatch : public QObject {
 public:
  DecorationWatch(QWidget* w, const Frame& f) : QObject(w), frame_(f) {
    setObjectName(QStringLiteral("decorationWatch"));
    w->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    const auto t = e->type();
    if (t != QEvent::Move && t != QEvent::Resize && t != QEvent::Show) return false;
    auto* w = static_cast<QWidget*>(o);
    if (w->frameGeometry().size() == w->size()) return false;
    w->removeEventFilter(this);
    deleteLater();
    place(w, frame_);
    return false;
  }

 private:
  Frame frame_;
};

// When a work window inside the main window is closed or hidden, the window that was in front
// before it comes back to the front. Left alone, the work area would give the front to whichever
// window the focus wanders into, often one opened long before (a picker closed after its
// choice left the customer card behind the report screen opened earlier).
class ReturnFront : public QObject {
 public:
  ReturnFront(QWidget* inner, QMdiSubWindow* sub) : QObject(sub), sub_(sub) {
    inner->installEventFilter(this);
  }
  bool eventFilter(QObject* inner, QEvent* e) override {
    if (e->type() != QEvent::Hide || e->spontaneous() || !sub_->mdiArea()) return false;
    QMdiArea* area = sub_->mdiArea();
    if (area->activeSubWindow() != sub_) return false;
    const auto history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    QPointer<QMdiSubWindow> before;
    for (auto it = history.crbegin(); it != history.crend(); ++it)
      if (*it != sub_ && (*it)->isVisible() && (*it)->widget() && (*it)->widget()->isVisible()) {
        before = *it;
        break;
      }
    // Queued, after the focus has moved; not if the window was only hidden to be shown again.
    QPointer<QWidget> closing = qobject_cast<QWidget*>(inner);
    if (before)
      QMetaObject::invokeMethod(
          area,
          [area, before, closing] {
            if (before && !(closing && closing->isVisible())) area->setActiveSubWindow(before);
          },
          Qt::QueuedConnection);
    return false;
  }

 private:
  QMdiSubWindow* sub_;
};
}  // namespace

void registerFactory(const QString& name, Factory f, Placement p, const Frame& frame) {
  factories()[name] = Entry{std::move(f), p};
  if (placesNothing(frame))
    frames().remove(name);
  else
    frames()[name] = frame;
}

void declareFrame(const QString& name, const Frame& frame) { frames()[name] = frame; }

const Frame* declaredFrame(const QString& name) {
  auto it = frames().constFind(name);
  return it == frames().constEnd() ? nullptr : &it.value();
}

QRect frameRect(const QWidget* w) {
  if (auto* sub = qobject_cast<const QMdiSubWindow*>(w->parentWidget())) return sub->geometry();
  return w->frameGeometry();
}

void place(QWidget* w, const Frame& f) {
  if (placesNothing(f)) return;
  auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  QWidget* frame = sub ? static_cast<QWidget*>(sub) : w;
  if (!sub && !w->isWindow()) return;  // embedded in another window: that one is placed
  applyButtons(frame, f, sub != nullptr);
  // A frame declared without a size fits the size the window gave itself.
  if (sub && f.sizeTwips.isEmpty()) sub->resize(w->size().grownBy(sub->contentsMargins()));

  const QRect now = frameRect(w);
  const QSize decorations =
      sub ? QSize(0, 0).grownBy(sub->contentsMargins())
          : w->frameGeometry().size() - w->size();
  QSize sizeTwips = f.sizeTwips.isEmpty() ? now.size() * 15 : f.sizeTwips;
  QSize outer = geo::twipsSize(sizeTwips.width(), sizeTwips.height());
  if (f.innerSize && !f.sizeTwips.isEmpty()) {
    outer += decorations;
    sizeTwips = outer * 15;
  }
  const Space space = spaceOf(frame, sub);
  QPoint at = now.topLeft();
  switch (f.at) {
    case Frame::At::Own:
      break;
    case Frame::At::TopLeft:
      at = space.origin;
      break;
    case Frame::At::Dialog:
      at = space.origin + geo::dialogPlace(space.size, sizeTwips);
      break;
    case Frame::At::Point:
      at = space.origin + QPoint(geo::twips(f.pointTwips.x()), geo::twips(f.pointTwips.y()));
      break;
    case Frame::At::ScreenCentre:
      if (const QScreen* s = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen())
        at = s->availableGeometry().center() - QRect(QPoint(), outer).center();
      break;
  }
  // Inside the main window a frame that fits stays wholly in sight, wherever it was put.
  if (space.visible.isValid()) {
    at.setX(std::max(0, std::min(at.x(), space.visible.width() - outer.width())));
    at.setY(std::max(0, std::min(at.y(), space.visible.height() - outer.height())));
  }

  // A maximised window keeps its restored size for when it is restored, and is never placed
  // again once it is maximised.
  if (f.maximised) {
    if (frame->windowState() & Qt::WindowMaximized) return;
    frame->resize(sub ? outer : outer - decorations);
    frame->setWindowState(frame->windowState() | Qt::WindowMaximized);
    return;
  }
  // A window that stands where the work area or the window system puts it is only sized (and,
  // in the work area, moved back into sight when its size would take it out).
  if (sub) {
    if (f.at == Frame::At::Own && at == now.topLeft())
      sub->resize(outer);
    else
      sub->setGeometry(QRect(at, outer));
    return;
  }
  if (!f.sizeTwips.isEmpty()) w->resize(outer - decorations);
  if (f.at != Frame::At::Own) w->move(at);
  if (decorations.isNull() &&
      !w->findChild<QObject*>(QStringLiteral("decorationWatch"), Qt::FindDirectChildrenOnly))
    new DecorationWatch(w, f);
}

bool hasFactory(const QString& name) { return factories().contains(name); }

QStringList registeredNames() {
  QStringList names = factories().keys();
  names.sort();
  return names;
}

QWidget* find(const QString& name) {
  auto it = open().find(name);
  if (it == open().end()) return nullptr;
  if (!it->widget || closing(it.value())) {
    open().erase(it);
    return nullptr;
  }
  return it->widget;
}

void track(QWidget* w) {
  remember(w->objectName(), w);
  if (const Frame* f = declaredFrame(w->objectName())) place(w, *f);
}

namespace {
// The dialog the user is answering: an open window of the registry shown modal. A window opened
// meanwhile stands over it, since the dialog holds the frame the window would open in.
QWidget* dialogInFront() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return nullptr;
  for (const OpenWindow& o : open())
    if (o.widget == modal && !closing(o)) return modal;
  return nullptr;
}

// A window opened over a dialog (the customer picker, the new card the picker opens, the region
// picker the card opens, ...) remembers the window it was opened from. When it closes, that window
// takes the keyboard back: the next key is meant for it (F11 in the picker chooses the new card's
// customer) and must not confirm the dialog beneath. The dialog comes in front again only when the
// last window it owns has closed.
class BackToOpener : public QObject {
 public:
  BackToOpener(QWidget* w, QWidget* dialog, QWidget* opener)
      : QObject(w), window_(w), dialog_(dialog), opener_(opener) {
    setObjectName(QStringLiteral("backToOpener"));
    w->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide && !e->spontaneous() && dialog_ && dialog_->isVisible()) {
      // Queued, after the window system has moved the focus; not if the window was only hidden
      // to be shown again.
      QPointer<QWidget> d = dialog_, closed = window_, opener = opener_;
      QMetaObject::invokeMethod(
          QCoreApplication::instance(),
          [d, closed, opener] {
            if (!d || !d->isVisible() || (closed && closed->isVisible())) return;
            QWidget* next = nextInFront(d, opener);
            next->raise();
            next->activateWindow();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  static BackToOpener* of(const QWidget* w) {
    return w ? w->findChild<BackToOpener*>(QStringLiteral("backToOpener"), Qt::FindDirectChildrenOnly)
             : nullptr;
  }
  // The nearest window up the chain of openers that is still open; when the chain ends at the
  // dialog, the last window the dialog still owns, and the dialog itself only when it owns none.
  static QWidget* nextInFront(QWidget* dialog, QWidget* opener) {
    for (QWidget* w = opener; w && w != dialog;) {
      const BackToOpener* b = of(w);
      if (!b || b->dialog_ != dialog) break;
      if (w->isVisible()) return w;
      w = b->opener_;
    }
    QWidget* owned = nullptr;
    for (const BackToOpener* b : dialog->findChildren<BackToOpener*>(QStringLiteral("backToOpener")))
      if (b->dialog_ == dialog && b->window_ && b->window_->isVisible()) owned = b->window_;
    return owned ? owned : dialog;
  }

  QPointer<QWidget> window_, dialog_, opener_;
};

// The window a new window over `dialog` is opened from: the one in front, when it is the dialog
// or a window the dialog owns; otherwise the dialog.
QWidget* openerOver(QWidget* dialog) {
  QWidget* front = QApplication::activeWindow();
  if (front && (front == dialog || front->parentWidget() == dialog)) return front;
  return dialog;
}
}  // namespace

void bringForward(QWidget* w) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
    sub->show();
    if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
  }
  w->show();
  w->raise();
  w->activateWindow();
}

QWidget* show(const QString& name) {
  auto it = factories().find(name);
  QWidget* dialog = it != factories().end() && it->placement == Placement::Mdi ? dialogInFront() : nullptr;
  if (QWidget* w = find(name)) {
    // Open behind the dialog, it would stay hidden under it: it opens afresh in front instead.
    if (!dialog || w->window()->parentWidget() == dialog) {
      if (auto* r = dynamic_cast<Reshowable*>(w)) r->shownAgain();
      bringForward(w);
      return w;
    }
    w->close();
    open().remove(name);
  }
  if (it == factories().end()) return nullptr;
  QWidget* w = it->factory();
  if (!w) return nullptr;
  if (w->objectName().isEmpty()) w->setObjectName(name);
  if (dialog) {
    // A separate window owned by the dialog: the window system keeps it in front of the
    // dialog, and the dialog's modality, which holds the main frame, does not hold it.
    QWidget* opener = openerOver(dialog);
    w->setParent(dialog, Qt::Dialog);
    w->setAttribute(Qt::WA_DeleteOnClose);
    new BackToOpener(w, dialog, opener);
  }
  OpenWindow& entry = remember(name, w);
  if (it->placement == Placement::Mdi && area() && !dialog) {
    QMdiSubWindow* sub = area()->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    entry.frame = sub;
    sub->setWindowTitle(w->windowTitle());
    // Closing the inner window closes its frame too.
    QObject::connect(w, &QObject::destroyed, sub, [sub] { sub->close(); });
    new ReturnFront(w, sub);
  }
  if (const Frame* f = declaredFrame(name)) place(w, *f);
  bringForward(w);
  return w;
}

void setMdiArea(QMdiArea* a) { area() = a; }
QMdiArea* mdiArea() { return area(); }

void closeOwned(QWidget* owner) {
  QList<QPointer<QWidget>> owned;
  for (QWidget* w : owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->isWindow() && w->isVisible()) owned.prepend(w);
  for (const QPointer<QWidget>& w : std::as_const(owned))
    if (w && w->isVisible()) w->close();
  for (const QPointer<QWidget>& w : std::as_const(owned))
    if (w && w->isVisible() && w->parentWidget() == owner) {
      w->setParent(nullptr, Qt::Window);
      w->show();
    }
}

void closeAll() {
  const auto all = open().values();
  for (const auto& o : all)
    if (o.widget) o.widget->close();
  open().clear();
}

}  // namespace windows
