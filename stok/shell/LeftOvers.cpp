#include "LeftOvers.h"

#include "Menu.h"
#include "data/Session.h"
#include "platform/WindowRegistry.h"

#include <QPointer>

namespace leftovers {
namespace {
std::function<QStringList()>& finder() {
  static std::function<QStringList()> f;
  return f;
}
std::function<bool(QWidget*)>& holds() {
  static std::function<bool(QWidget*)> h;
  return h;
}
QPointer<QWidget>& over() {
  static QPointer<QWidget> w;
  return w;
}

// The main window stands behind the questions while the offer opens one window.
class AskingOver {
 public:
  explicit AskingOver(QWidget* w) { over() = w; }
  ~AskingOver() { over() = nullptr; }
  AskingOver(const AskingOver&) = delete;
  AskingOver& operator=(const AskingOver&) = delete;
};

// Whether the user may open `window` from the menu: the rights of its button and of its panel.
bool mayOpen(const QString& window) {
  for (const menu::SubButton& b : menu::subButtons()) {
    if (QString::fromUtf8(b.window) != window) continue;
    if (b.right && !session::granted(QString::fromUtf8(b.right))) return false;
    for (const menu::MainButton& m : menu::mainButtons())
      if (m.panel && b.panel && qstrcmp(m.panel, b.panel) == 0 && m.right &&
          !session::granted(QString::fromUtf8(m.right)))
        return false;
    return true;
  }
  return false;
}
}  // namespace

void setFinder(std::function<QStringList()> f) { finder() = std::move(f); }
void setHolds(std::function<bool(QWidget*)> h) { holds() = std::move(h); }

QWidget* askingOver() { return over(); }

void offer(QWidget* mainWindow) {
  if (!finder()) return;
  for (const QString& window : finder()()) {
    if (!mayOpen(window)) continue;
    QPointer<QWidget> w;
    {
      const AskingOver asking(mainWindow);
      w = windows::show(window);
    }
    if (w && holds() && !holds()(w)) delete w.data();
  }
}
}  // namespace leftovers
