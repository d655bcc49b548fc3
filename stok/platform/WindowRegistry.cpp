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
QHash<QString, QPointer<QWidget>>& open() {
  static QHash<QString, QPointer<QWidget>> o;
  return o;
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
  if (!it.value()) {
    open().erase(it);
    return nullptr;
  }
  return it.value();
}

void track(QWidget* w) { open()[w->objectName()] = w; }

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
    bringForward(w);
    return w;
  }
  auto it = factories().find(name);
  if (it == factories().end()) return nullptr;
  QWidget* w = it->factory();
  if (!w) return nullptr;
  if (w->objectName().isEmpty()) w->setObjectName(name);
  open()[name] = w;
  if (it->placement == Placement::Mdi && area()) {
    QMdiSubWindow* sub = area()->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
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
  for (const auto& w : all)
    if (w) w->close();
  open().clear();
}

}  // namespace windows
