#pragma once
// The program's date box: named for the window's tests and key filters, with the calendar
// drop-down and the day.month.year form every window shows.
//
// The box takes a date as it is typed, whole: the keyboard arriving in it (Tab, Enter, a click,
// the window's own focus) selects its text, so that typing replaces it; what is typed stands as
// typed, and is read by the date reader (fmtx::readDate) when the box is left, by Enter, by an
// arrow key or the wheel, by its calendar button, and before any step of its window (FormBase).
// A text that names no day is refused with "Tarih hatalı girildi!" and the box shows its date
// again. Until then the box's date is the one it had. The arrow keys and the wheel step a day;
// Tab leaves the box.
#include <QDate>
#include <QDateEdit>
#include <QString>

class QWidget;

namespace forms {

class DateBox : public QDateEdit {
  Q_OBJECT
 public:
  explicit DateBox(QWidget* parent = nullptr, const QDate& date = {});

  // Whether the box holds a typed text not yet read.
  bool typing() const { return typing_; }
  // Reads a typed text: the box takes the day it names, or refuses it with its message and shows
  // its date again. False when refused: what was to follow must not run.
  bool settle();
  // Drops a typed text unread: the box shows its date again.
  void drop();
  // The date box `w` stands in (itself or its own editor), or null.
  static DateBox* of(QWidget* w);

  void stepBy(int steps) override;

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  // Tab leaves the box, as any box: the text is one date, not three parts to walk through.
  bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

 private:
  // Passes a key to the text itself, outside the box's day-month-year sections.
  void typeKey(QKeyEvent* e);
  // Shows the box's date as its text, selected while the box has the keyboard.
  void showDate();

  bool typing_ = false;
  bool selectOnRelease_ = false;
};

// The message a typed date that names no day is refused with.
QString badDateText();

// `date` invalid: the box keeps the widget's own first date until the window sets one.
QDateEdit* dateBox(const QString& name, QWidget* parent, const QDate& date = {});
}  // namespace forms
