#include "WindowRegistry.h"

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>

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
}  // namespace

void registerFactory(const QString& name, Factory f, Placement p) {
  factories()[name] = Entry{std::move(f), p};
}

bool hasFactory(const QString& name) { return factories().contains(name); }

QWidget* find(const QString& name) {
  auto it = open().find(name);
  if (it == open().end()) return nullptr;
  if (!it->widget || closing(it.value())) {
    open().erase(it);
    return nullptr;
  }
  return it->widget;
}

void track(QWidget* w) { remember(w->objectName(), w); }

static void bringForward(QWidget* w) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
    sub->show();
    if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
  }
  w->show();
  w->raise();
  w->activateWindow();
}

QWidget* show(const QString& name) {
  if (QWidget* w = find(name)) {
    if (auto* r = dynamic_cast<Reshowable*>(w)) r->shownAgain();
    bringForward(w);
    return w;
  }
  auto it = factories().find(name);
  if (it == factories().end()) return nullptr;
  QWidget* w = it->factory();
  if (!w) return nullptr;
  if (w->objectName().isEmpty()) w->setObjectName(name);
  OpenWindow& entry = remember(name, w);
  if (it->placement == Placement::Mdi && area()) {
    QMdiSubWindow* sub = area()->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    entry.frame = sub;
    sub->setWindowTitle(w->windowTitle());
    // Closing the inner window closes its frame too.
    QObject::connect(w, &QObject::destroyed, sub, [sub] { sub->close(); });
  }
  bringForward(w);
  return w;
}

void setMdiArea(QMdiArea* a) { area() = a; }
QMdiArea* mdiArea() { return area(); }

void closeAll() {
  const auto all = open().values();
  for (const auto& o : all)
    if (o.widget) o.widget->close();
  open().clear();
}

}  // namespace windows
