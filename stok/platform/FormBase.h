#pragma once
// Base of every work window. It sees each key once, wherever the focus is inside the window,
// runs the window's function-key actions, and lets Enter move to the next box unless the
// focused box has an Enter action (the walk never lands on a date box, a button or a list).
//
// A value typed into a grid cell is settled before anything else happens in the window: Enter in
// the cell, a function key, and a mouse press outside the cell (a button, another line) first hand
// it to the grid's rule; when the rule refuses it, its message has shown and the key or the press
// goes no further. Esc and the window closing drop the cell unsaved before the window's own step.
// A date typed into a date box is settled the same way (forms::DateBox::settle), and by Enter in it.
//
// The keyboard at rest: every window has a home box (home()), and whenever the keyboard would rest
// where nobody aimed it, it goes there, its text selected: on nothing (the widget that held it was
// hidden or deleted), on a date, a button or a list it came to without the user aiming at it (the
// window coming back to the front, a popup closing, the focus passed on from a hidden widget, a
// page of a tab widget coming up), after a day chosen in a calendar. A person's keys go where the
// keyboard is: a key typed on the current cell of the editable grid opens that cell with the key;
// on a list or a button a typed character is dropped (no list jumps to a row by its text). After a
// choice in a combo box's list the keyboard goes on as the window says (onChoice), else as Enter
// would; the text left in an editable combo is no choice. Buttons take the keyboard only by Tab,
// never by a click. A box the keyboard comes to by Enter, Tab or by the window's own step has its
// text selected, so that typing replaces it; a click places the caret where it lands.
//
// A scanner's code is never typed where the keyboard rests (ScanRecogniser tells it by the speed
// of its keys): the window takes it through its scan entry (setScanEntry), or refuses it.
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "Format.h"

class QComboBox;
class QLineEdit;
class QStackedWidget;

class FormBase : public QWidget {
  Q_OBJECT
 public:
  explicit FormBase(const QString& name, QWidget* parent = nullptr);
  ~FormBase() override;

  // A function key (or Esc) runs `action` once per press, wherever the focus is.
  void onKey(int key, std::function<void()> action);
  bool hasKey(int key) const { return keys_.contains(key); }
  // Enter in `box` (in a date, spin or combo box: in its editor) runs `action` (as a click of
  // its button would) instead of moving on.
  void onEnter(QWidget* box, std::function<void()> action);
  // Whether Enter in an ordinary box moves the focus to the next field (default on).
  void setEnterMovesFocus(bool on) { enterMovesFocus_ = on; }
  // The Enter walk: the focus goes from `from` (the focused control when null) to the next box of
  // this window that takes typed text, in tab order, passing by date boxes, buttons, check boxes
  // and lists, where a scan typed next would change the day or press or edit them unseen. It stays
  // when no other box follows.
  void nextField(QWidget* from = nullptr);
  // The box the keyboard goes home to (see above). Set by the window; by default the first box in
  // tab order that takes typed text and is not a date. A window that sets its home also gets the
  // keyboard home after Enter or Tab in a cell of its editable grid.
  void setHome(QWidget* box);
  QWidget* home() const;
  // Puts the keyboard into the home box with its text selected.
  void goHome();
  // The window's own step after a choice made in `combo`'s list (a pick, never the leaving of its
  // typed text). Without one the keyboard goes on to the next box, as Enter takes it; the combo
  // that is the window's home keeps it.
  void onChoice(QComboBox* combo, std::function<void()> step);
  // Where a scanner's code goes in this window, wherever the keyboard rests in it: `box`, its text
  // replaced, then Enter in it (or `take`, when set, in place of that Enter). With `onlyWhenHeld`
  // the box takes a scan only while it holds the keyboard. A window without an entry, or whose
  // entry does not hold the keyboard when it must, refuses a scan with a short message.
  struct ScanEntry {
    QPointer<QLineEdit> box;
    bool onlyWhenHeld = false;
    std::function<void(const QString& code)> take = {};
  };
  void setScanEntry(ScanEntry entry) { scanEntry_ = std::move(entry); }
  const ScanEntry& scanEntry() const { return scanEntry_; }
  // A scan of `code` ended while `holder` (a widget of this window, a list or calendar open over
  // it) held the keyboard. A list or calendar open closes unchosen, the box that held the keyboard
  // keeps its text, an open cell is settled as a click on the entry settles it.
  void takeScan(const QString& code, QWidget* holder);
  // The window a widget belongs to (the nearest FormBase up its parents), null for none.
  static FormBase* of(QObject* o);

  // Hands an open grid cell of this window (and a value confirmed in one but not yet handed on)
  // to its rule. False when the rule refused it: what was to follow must not run.
  bool settleCells();
  // Closes an open grid cell of this window without handing its text on.
  void dropCells();

 protected:
  // Hook for keys a window handles itself (return true when handled).
  virtual bool previewKey(QKeyEvent* e);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool belongsHere(QObject* o) const;
  // settleCells, leaving aside the date box `ownDate` (a press inside it is its own).
  bool settleAllBut(const QWidget* ownDate);
  bool keyPressed(QWidget* w, QKeyEvent* e);
  // A typed character on a list, a button or a grid cell that takes no typing: dropped.
  bool typedAway(QWidget* w, QKeyEvent* e);
  // Typed text reaching the open list of one of this window's combo boxes.
  bool typedIntoPopup(QWidget* w, QKeyEvent* e);
  void focusCame(QWidget* w, Qt::FocusReason reason);
  // Whether `w` is the home box (or its inner editor).
  bool isHome(QWidget* w) const;
  // Whether the keyboard resting on `w`, come there for `reason`, should go home.
  bool restsAway(QWidget* w, Qt::FocusReason reason) const;
  // Home, after the event being handled, when `w` (null: nothing) still holds the keyboard; with
  // `judge`, only when it rests on a date, a button or a list.
  void homeLater(QWidget* w, bool judge = true);
  void polished(QWidget* w);
  void homeAfterChoice();
  void watchChoice(QComboBox* combo);
  void pickedInList(QComboBox* combo);
  // After a page of `stack` came up: home when the keyboard Qt moved into it rests on a date, a
  // button or a list.
  void homeAfterPage(QStackedWidget* stack);
  QPointer<QWidget> home_;
  QPointer<QWidget> aimed_;  // where the user (or the window's own step) put the keyboard last
  // The last mouse press in this window: a click into a window not in front gives the keyboard
  // only when the window system brings the window back, and is still where the user aimed.
  QPointer<QWidget> pressed_;
  QElapsedTimer pressedAt_;
  bool pressedLately(QWidget* w) const;
  ScanEntry scanEntry_;
  QPointer<QWidget> watchedFrame_;  // the sub-window of the main window this window stands in
  bool tabbing_ = false;  // a Tab key press is being handled
  QHash<int, std::function<void()>> keys_;
  QHash<QWidget*, std::function<void()>> enterActions_;
  QHash<QComboBox*, std::function<void()>> choiceSteps_;
  bool enterMovesFocus_ = true;
};

// What number boxes let in. The rule sits on the box itself, so that pasted and dropped text
// meets it as typed keys do: a paste holding any other character is refused whole and the box
// keeps its text (nothing is stripped: a pasted "-50" must never become 50).
namespace keys {
// Digits only, or digits and the comma.
void digitsOnly(QLineEdit* box);
void amountOnly(QLineEdit* box);
// The one call for a number box: the characters its kind allows, and the kind remembered so
// that numberIn() reads the box by its rule.
void number(QLineEdit* box, fmtx::NumberKind kind);
// The box's number by the rule it was set up with (fmtx::readNumber); nothing when the text is
// not a number of the box or the box was not set up by number().
std::optional<double> numberIn(const QLineEdit* box);
// Whether a number box of this kind drops a key that types `keyText`: a character its kind does
// not take, and the point, which typed is never the grouping a pasted text may carry.
bool dropsKey(fmtx::NumberKind kind, const QString& keyText);
// Whether the key types a character: printable text, with no modifier but Shift or the keypad's
// (a shortcut such as Ctrl+V types nothing).
bool typesText(const QKeyEvent* e);
}  // namespace keys

// A password box: every character shows as "*", whatever mark the style would draw.
void passwordBox(QLineEdit* box);
