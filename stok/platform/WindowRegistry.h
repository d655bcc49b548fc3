#pragma once
// Opens windows by their name: a window that is open is brought forward unchanged
// (its loading steps never run twice); a closed one is created afresh.
// Folders register factories at start-up, so the menu never includes a window's header.
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QMdiArea;

namespace windows {

enum class Placement { Mdi, TopLevel };

// Where a window's frame stands and how large it is: the outer size in twips (title bar and
// borders included) and the place, in the main window's work area. A window inside the main
// window gets exactly this frame; a separate window gets it around its own decorations.
struct Frame {
  enum class At {
    Own,           // where the window system puts it
    TopLeft,       // the work area's top-left corner (0, 0)
    Dialog,        // the dialog rule (geo::dialogPlaceTwips)
    Point,         // a given point, in twips
    ScreenCentre,  // the middle of the screen
  };
  At at = At::Own;
  QSize sizeTwips;  // empty: the window keeps the size it gives itself
  QPoint pointTwips;
  bool maximiseButton = true;
  bool minimiseButton = true;
  bool innerSize = false;  // the size is the inner area, without title bar and borders
  bool maximised = false;  // opens maximised; the size is the one it takes when restored

  static Frame topLeft(int widthTwips, int heightTwips) {
    return make(At::TopLeft, widthTwips, heightTwips);
  }
  static Frame dialog(int widthTwips, int heightTwips) {
    return make(At::Dialog, widthTwips, heightTwips);
  }
  static Frame atPoint(int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    Frame f = make(At::Point, widthTwips, heightTwips);
    f.pointTwips = {leftTwips, topTwips};
    return f;
  }
  static Frame screenCentre() { return make(At::ScreenCentre, 0, 0); }
  static Frame maximisedFrom(int restoredWidthTwips, int restoredHeightTwips) {
    Frame f = make(At::Own, restoredWidthTwips, restoredHeightTwips);
    f.maximised = true;
    return f;
  }
  static Frame make(At at, int widthTwips, int heightTwips) {
    Frame f;
    f.at = at;
    if (widthTwips > 0 && heightTwips > 0) f.sizeTwips = {widthTwips, heightTwips};
    return f;
  }
  Frame& noMaximise() {
    maximiseButton = false;
    return *this;
  }
  Frame& noMinimise() {
    minimiseButton = false;
    return *this;
  }
  Frame& inner() {
    innerSize = true;
    return *this;
  }
};

using Factory = std::function<QWidget*()>;

// `frame` is the window's one declaration of its size, place and title-bar buttons; show()
// applies it when it opens the window, never when it only brings it forward.
void registerFactory(const QString& name, Factory f, Placement p = Placement::Mdi,
                     const Frame& frame = {});
inline void registerFactory(const QString& name, Factory f, const Frame& frame) {
  registerFactory(name, std::move(f), Placement::Mdi, frame);
}
bool hasFactory(const QString& name);
// The names of every window registered with a factory, sorted.
QStringList registeredNames();

// Declares the frame of a window that is opened without a factory (a dialog its document
// opens itself); track() applies it.
void declareFrame(const QString& name, const Frame& frame);
// The frame declared for that window name, if any.
const Frame* declaredFrame(const QString& name);
// Gives the frame `w` stands in (its sub-window inside the main window, or `w` itself when it
// is a separate window) the size, place and buttons of `frame`.
void place(QWidget* w, const Frame& frame);
// The outer rectangle of the frame `w` stands in: in the work area's coordinates inside the
// main window, on the screen for a separate window.
QRect frameRect(const QWidget* w);

// The open window of that name, or nullptr. Never creates one.
QWidget* find(const QString& name);
template <class T>
T* findAs(const QString& name) {
  return dynamic_cast<T*>(find(name));
}

// Bring forward or open afresh; nullptr when no factory is registered.
QWidget* show(const QString& name);
// Brings an open window to the front and activates it, as show() does for one already open.
void bringForward(QWidget* w);

// A window that must show fresh data each time it is shown again (the print windows)
// implements this: show() calls shownAgain() before bringing the open window forward.
class Reshowable {
 public:
  virtual ~Reshowable() = default;
  virtual void shownAgain() = 0;
};

// Tracks a window created by hand (tests, dialogs opened with a parent) under its objectName,
// and places it by the frame declared for that name.
void track(QWidget* w);

// The frame work windows open in; without one (tests) they open as top-level windows.
void setMdiArea(QMdiArea* area);
QMdiArea* mdiArea();

// Closes every tracked window (used when the main window closes).
void closeAll();

// Closes the separate windows `owner` owns (those opened over a dialog), newest first, each by its
// own close: a document among them asks about its lines as any closing does. One that stays open
// becomes a window of its own, so that the owner's going does not take it along unasked.
void closeOwned(QWidget* owner);

}  // namespace windows
