#pragma once
// Opens windows by their name: a window that is open is brought forward unchanged
// (its loading steps never run twice); a closed one is created afresh.
// Folders register factories at start-up, so the menu never includes a window's header.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QMdiArea;

namespace windows {

enum class Placement { Mdi, TopLevel };

using Factory = std::function<QWidget*()>;

void registerFactory(const QString& name, Factory f, Placement p = Placement::Mdi);
bool hasFactory(const QString& name);

// The open window of that name, or nullptr. Never creates one.
QWidget* find(const QString& name);
template <class T>
T* findAs(const QString& name) {
  return dynamic_cast<T*>(find(name));
}

// Bring forward or open afresh; nullptr when no factory is registered.
QWidget* show(const QString& name);

// A window that must show fresh data each time it is shown again (the print windows)
// implements this: show() calls shownAgain() before bringing the open window forward.
class Reshowable {
 public:
  virtual ~Reshowable() = default;
  virtual void shownAgain() = 0;
};

// Tracks a window created by hand (tests, dialogs opened with a parent) under its objectName.
void track(QWidget* w);

// The frame work windows open in; without one (tests) they open as top-level windows.
void setMdiArea(QMdiArea* area);
QMdiArea* mdiArea();

// Closes every tracked window (used when the main window closes).
void closeAll();

}  // namespace windows
