#pragma once
// A seeded walk through the real windows: each step is one thing a user does (open a window from
// the menu, scan, type into a box or a cell and then a key, a button or the close box, pick in a
// picker, Delete, switch windows), chosen by a std::mt19937 from what the windows show. Message
// boxes are answered by the same generator. The walk writes each step, numbered, into its log so
// that a failure can be read and replayed exactly from the seed and the step count.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <random>
#include <vector>

class MDIForm1;
class QAbstractButton;
class QLineEdit;
class QTableView;

namespace walk {

class Walker {
 public:
  Walker(MDIForm1* main, unsigned seed);
  ~Walker();
  Walker(const Walker&) = delete;
  Walker& operator=(const Walker&) = delete;

  // Takes one step and lets the program settle (events, deferred deletes, a print's timer).
  void step();
  // The last step of a walk: every window closed, as when the program ends.
  void closeEverything();
  // Deletes every window left open, before the next walk.
  void removeEverything();
  const QStringList& log() const { return log_; }
  // What the last step did wrong that no data rule shows (empty when nothing).
  QString fault() const { return fault_; }
  // The walk's log as printed on failure: seed, then every step numbered.
  QString report() const;

 private:
  // What a step may do; each returns false when the windows offer nothing for it.
  bool openFromMenu();
  bool switchWindow();
  bool scan();
  bool typeIntoBox();
  bool typeIntoCell();
  bool pressKey();
  bool clickButton();
  bool chooseInCombo();
  bool pickInPicker();
  bool deleteRow();
  bool workDocument();  // the entry row, the kind and F4, a line, the customer
  bool workAccount();   // the customer card: a party, a tab and view, Delete, a cell
  bool doubleClickLine();  // a list's line: a sale's detail, a correction, a choice
  bool closeBox();
  bool chooseTab();

  // After typed text: Enter, Esc, a function key, a button, another line, the close box...
  void followUp(QWidget* typedInto, QTableView* grid);

  // The window the user works in (a window-modal dialog when one is open), and the windows
  // open now, in a fixed order.
  QWidget* front();
  std::vector<QWidget*> openWindows() const;
  void noteNewWindows(const std::vector<QWidget*>& before);
  void settle(bool waitForTimers);
  void closePrintWindows();

  template <class T>
  std::vector<T*> visible(QWidget* in) const;
  std::vector<QLineEdit*> editableBoxes(QWidget* in) const;
  std::vector<QAbstractButton*> buttons(QWidget* in) const;

  int below(int n);  // 0 .. n-1
  bool chance(int percent);
  QString randomText();
  QString name(QWidget* w) const;
  void note(const QString& what);

  MDIForm1* main_;
  std::mt19937 rng_;
  unsigned seed_;
  QPointer<QWidget> current_;
  QStringList log_;
  // The ledgers and documents in brief: row counts, last keys and money sums.
  QString fingerprint() const;

  int stepNo_ = 0;
  int boxes_ = 0;  // message boxes answered so far
  QString fault_;
  bool waited_ = false;  // a print's delay was waited out in this step
};

}  // namespace walk
