#include "AccountDialog.h"

#include <cstdlib>

#include "AccountViews.h"
#include "data/Parties.h"
#include "platform/Msg.h"
#include "platform/WindowRegistry.h"

AccountDialog::AccountDialog(const QString& name, const QString& caption, QWidget* parent)
    : FormBase(name, parent) {
  setWindowTitle(caption);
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

std::optional<qint64> AccountDialog::bookingParty() {
  const qint64 n = party();
  if (n != 0 && parties::hasCard(n)) return n;
  msg::critical(this, parties::kCardGone, QStringLiteral("Uyarı"));
  return std::nullopt;
}
