#include "AccountDialog.h"

#include <QMdiSubWindow>
#include <cstdlib>

#include "AccountViews.h"
#include "platform/Geometry.h"
#include "platform/WindowRegistry.h"

AccountDialog::AccountDialog(const QString& name, const QString& caption, int widthTw,
                             int heightTw, QWidget* parent)
    : FormBase(name, parent) {
  setWindowTitle(caption);
  resize(geo::twipsSize(widthTw, heightTw));
  setFixedSize(size());
  // Without its card the dialog has no party to book for.
  cardWindow_ = windows::find(QStringLiteral("Form4"));
  if (cardWindow_) connect(cardWindow_, &QObject::destroyed, this, &QWidget::close);
}

CustomerAccount* AccountDialog::card() const {
  return cardWindow_ ? dynamic_cast<CustomerAccount*>(cardWindow_.data()) : nullptr;
}

qint64 AccountDialog::party() const {
  const CustomerAccount* c = card();
  return c ? std::llabs(account::partyNumber(c->partyText())) : 0;
}

void AccountDialog::showEvent(QShowEvent* e) {
  FormBase::showEvent(e);
  if (placed_) return;
  placed_ = true;
  QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  geo::centreDialog(frame ? frame : this);
}
