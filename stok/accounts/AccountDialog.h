#pragma once
// The frame of the customer card's small dialogs (collection and payment, carry-over): a child
// window of the main frame, centred by the dialog rule, that does not block the card, reads
// the card's party at each confirmation and closes when the card closes.
#include <QPointer>
#include <optional>

#include "CustomerAccount.h"
#include "platform/FormBase.h"

class PictureButton;

class AccountDialog : public FormBase {
  Q_OBJECT
 public:
  AccountDialog(const QString& name, const QString& caption, QWidget* parent = nullptr);

  // The open card, or nullptr.
  CustomerAccount* card() const;
  // The party to book for: the absolute value of the card's number; 0 when none.
  qint64 party() const;
  // The party to book for, read again at the confirm: none, after the cause is shown, when the
  // card shows no party or the party's card was deleted since the dialog opened. Throws DbError
  // when the read is refused.
  std::optional<qint64> bookingParty();

 protected:
  // A confirm button: a picture without a caption, its action told by its tip; `widthTwips`
  // by 495 twips.
  static PictureButton* confirmButton(const char* name, const QString& tip, int widthTwips, QWidget* parent);

 private:
  QPointer<QWidget> cardWindow_;
};
