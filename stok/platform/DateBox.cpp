#include "DateBox.h"

#include <QDateEdit>

namespace forms {
QDateEdit* dateBox(const QString& name, QWidget* parent, const QDate& date) {
  auto* d = date.isValid() ? new QDateEdit(date, parent) : new QDateEdit(parent);
  d->setObjectName(name);
  d->setCalendarPopup(true);
  d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  return d;
}
}  // namespace forms
