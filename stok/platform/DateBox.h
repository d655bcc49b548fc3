#pragma once
// The program's date box: named for the window's tests and key filters, with the calendar
// drop-down and the day.month.year form every window shows.
#include <QDate>
#include <QString>

class QDateEdit;
class QWidget;

namespace forms {
// `date` invalid: the box keeps the widget's own first date until the window sets one.
QDateEdit* dateBox(const QString& name, QWidget* parent, const QDate& date = {});
}  // namespace forms
