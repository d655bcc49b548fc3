#pragma once
// The cash summaries: Form21 "Günlük Kasa" (one day) and Form22 "Detaylı Kasa" (a range of
// days, opening on the current month). Both show the one row of `kasa` for their range in
// four frames and two headline boxes; "Yazdır (F12)" shows the cash report Form60 for the
// range of the last "Sorgula".
#include <QDate>
#include <QHash>
#include <utility>

#include "platform/FormBase.h"

class QDateEdit;
class QLabel;
class QPushButton;

class CashSummary : public FormBase {
  Q_OBJECT
 public:
  enum class Span { Day, Range };
  explicit CashSummary(Span span, QWidget* parent = nullptr);

  // The range Form22 opens on: the calendar month of `day`.
  static std::pair<QDate, QDate> monthOf(const QDate& day);

  void sorgula();  // Command3: writes the range into `tarihler` and reads `kasa` again
  void yazdir();   // Command1, F12

  // The bound label of a field of `kasa` (the first, where a field shows twice) and every
  // label by its name.
  QLabel* labelOf(const QString& field) const { return byField_.value(field); }
  QLabel* label(const QString& name) const { return byName_.value(name); }
  QDate shownFrom() const { return from_; }
  QDate shownTo() const { return to_; }

  QDateEdit* DTPicker1;
  QDateEdit* DTPicker2 = nullptr;  // the end of the range (Form22)
  QPushButton* Command3;           // "Sorgula"
  QPushButton* Command1;           // "Yazdır (F12)"

 protected:

 private:
  Span span_;
  QHash<QString, QLabel*> byField_;
  QHash<QString, QLabel*> byName_;
  QList<QPair<QString, QLabel*>> bound_;  // every bound label and its field
  QDate from_, to_;                      // the range of the last refresh
};
