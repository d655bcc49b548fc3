#pragma once
// Tells a barcode scanner from a person by the speed of the keys, once for the whole program,
// before any widget sees a key.
//
// A keyboard-wedge scanner types a whole code and Enter a few milliseconds a key; nobody types
// that fast. A run of at least three printable keys followed by Enter, each key stamped
// (QInputEvent::timestamp, set by the window system) within the gap of the one before, is a scan.
// A key stamped 0 (made by a program), an auto-repeated key, or one further apart is a person's.
//
// A printable key is held while it may still begin or continue a scan: the next key decides by
// its stamp, and a run that stops without Enter is let go by the clock once the gap has passed
// with no key (a clock woken late, while the program was held up, waits once more: the keys
// that came meanwhile decide by their stamps; a second wait with no key lets go however late,
// so that on a busy machine a person's key is never kept). A person's keys are then passed on unchanged and
// in order to the widget each was sent to.
//
// A scan is typed nowhere: the window the keyboard is in takes it through its scan entry
// (FormBase::takeScan), or refuses it with a short message. While a message box or question is
// up a scan never answers it and is never typed later: it is dropped, and once the box is
// answered the user is told which code was not taken.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <vector>

class QEvent;
class QKeyEvent;
class QTimer;
class QWidget;

class ScanRecogniser : public QObject {
  Q_OBJECT
 public:
  ScanRecogniser(int gapMs, QObject* parent);
  ~ScanRecogniser() override;

  // Called by the application for every event before it is delivered: true when the event is
  // held or taken here and must not be delivered now.
  bool takes(QObject* receiver, QEvent* event);

  int gapMs() const { return gapMs_; }

  // The short refusal of a window that takes no scan where the keyboard is.
  static void refuse(QWidget* over, bool onlyInEntry = false);

 private:
  struct Held {
    QPointer<QObject> to;
    std::unique_ptr<QKeyEvent> event;
  };
  bool keyPressed(QObject* receiver, QKeyEvent* e);
  bool keyReleased(QKeyEvent* e);
  // Starts a new run with the held key `e`, or adds it to the run under way.
  void hold(QObject* receiver, QKeyEvent* e);
  // Passes every held key on, in order, to the widget it was sent to.
  void letGo();
  // The clock ran out with keys held.
  void clockRan();
  // A scan of `code` ended by Enter sent to `receiver`.
  void scanned(const QString& code, QObject* receiver);
  // A scan dropped while `box` was up; the user hears of it once no box is up.
  void droppedUnder(QWidget* box, const QString& code);
  void tellDropped();

  const int gapMs_;
  std::vector<Held> held_;
  int printable_ = 0;   // printable key presses in the run held
  ulong lastStamp_ = 0;  // of the run's last key press
  QList<int> heldPresses_;  // keys whose press is held and whose release is still to come
  QList<int> swallowed_;    // keys of a scan whose release is still to come
  QTimer* clock_;
  QElapsedTimer waited_;  // since the clock was started
  bool waitedAgain_ = false;  // the clock woke late once since the last key held
  const QEvent* replaying_ = nullptr;  // a held key being let go
  QStringList dropped_;
  QPointer<QWidget> droppedOver_;  // the window the box of the dropped codes stood over
  bool waiting_ = false;
};
