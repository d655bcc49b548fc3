#pragma once
// Opens the calendar of a date box as the mouse does: a click on the box's arrow.
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace testkeys {

inline void openCalendar(QDateTimeEdit* box) {
  QStyleOptionComboBox opt;
  opt.initFrom(box);
  opt.editable = true;
  opt.subControls = QStyle::SC_All;
  const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, box);
  const QPoint at = arrow.isValid() ? arrow.center() : QPoint(box->width() - 5, box->height() / 2);
  QTest::mouseMove(box, at);
  QTest::mouseClick(box, Qt::LeftButton, {}, at);
  QCoreApplication::processEvents();
}

}  // namespace testkeys
