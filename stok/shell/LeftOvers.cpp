#include "LeftOvers.h"

#include "Menu.h"
#include "data/Session.h"
#include "platform/WindowRegistry.h"

namespace leftovers {
namespace {
std::function<QStringList()>& finder() {
  static std::function<QStringList()> f;
  return f;
}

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

void offer() {
  if (!finder()) return;
  for (const QString& window : finder()())
    if (mayOpen(window)) windows::show(window);
}
}  // namespace leftovers
