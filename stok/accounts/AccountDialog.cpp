/*
 * Ties a small dialog to the open customer card. The card's window is looked up once, on
 * construction, but its party is read anew at each call, so a booking follows the party shown at
 * that moment.
 */
#include "AccountDialog.h"

#include <cstdlib>

#include "AccountViews.h"
#include "data/Parties.h"
#include "platform/Geometry.h"
#include "platform/Msg.h"
#include "platform/PictureButton.h"
#include "platform/WindowRegistry.h"

AccountDialog::AccountDialog(const QString& name, const QString& caption, QWidget* parent)
    : FormBase(name, parent) {
  setWindowTitle(caption);
  // Without its card the dialog has no party to book for.
  cardWindow_ = windows::find(QStringLiteral("Form4"));
  if (cardWindow_) connect(cardWindow_, &QObject::destroyed, this, &QWidget::close);
}

PictureButton* AccountDialog::confirmButton(const char* name, const QString& tip, int widthTwips,
                                           QWidget* parent) {
  auto* b = new PictureButton(QString::fromLatin1(name), {}, {}, PictureButton::Glyph::Cash, parent);
  b->setToolTip(tip);
  b->setFixedSize(geo::twipsSize(widthTwips, 495));
  return b;
}

// Null once the card's window is destroyed, as the QPointer clears itself, and also when the
// window found is no CustomerAccount.
CustomerAccount* AccountDialog::card() const {
  return cardWindow_ ? dynamic_cast<CustomerAccount*>(cardWindow_.data()) : nullptr;
}

// A card showing -42 books on 42; text that is no number gives 0, which bookingParty refuses.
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
