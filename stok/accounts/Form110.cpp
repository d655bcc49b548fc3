/*
 * Turns an amount, a description, a kind and a due date into one row of `acikhesap` for the party
 * of the card behind the dialog. The button and F11 both end in `aktar()`, which checks the kind,
 * then the amount, then asks the base class for the card and its party, and writes nothing until
 * all of them are there. Once the row is stored the card re-reads its open account and the dialog
 * closes.
 */
#include "Form110.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

#include "data/Database.h"
#include "payments/SettlementDialog.h"
#include "payments/SettlementRows.h"
#include "platform/DateBox.h"
#include "platform/Msg.h"
#include "platform/PictureButton.h"

Form110::Form110(QWidget* parent)
    : AccountDialog(QStringLiteral("Form110"), QStringLiteral("Devir"), parent) {
  Text27 = new QLineEdit(QStringLiteral("0"), this);
  Text27->setObjectName(QStringLiteral("Text27"));
  Text27->setAlignment(Qt::AlignRight);
  keys::amountOnly(Text27);
  SettlementDialog::zeroWhenEmpty(Text27);
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Combo2 = new QComboBox(this);
  Combo2->setObjectName(QStringLiteral("Combo2"));
  Combo2->addItems({QStringLiteral("Borçlu"), QStringLiteral("Alacaklı")});
  // No kind is preselected: `aktar()` refuses an index of -1, so the sign of the row comes from a
  // choice the user made.
  Combo2->setCurrentIndex(-1);
  DTPicker1 = forms::dateBox(QStringLiteral("DTPicker1"), this, QDate::currentDate());
  Command2 = confirmButton("Command2", QStringLiteral("Aktar (F11)"), 1770, this);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Devir Tutar"), Text27);
  form->addRow(QStringLiteral("Açıklama"), Text1);
  form->addRow(QStringLiteral("Devir Tipi"), Combo2);
  form->addRow(QStringLiteral("Vade Tarihi"), DTPicker1);
  auto* all = new QVBoxLayout(this);
  all->addLayout(form);
  all->addWidget(Command2, 0, Qt::AlignRight);

  connect(Command2, &QAbstractButton::clicked, this, &Form110::aktar);
  onKey(Qt::Key_F11, [this] { aktar(); });
  onKey(Qt::Key_Escape, [this] { close(); });
  setEnterMovesFocus(false);
  onEnter(Text27, [this] { Text1->setFocus(); });
  onEnter(Text1, [this] { Combo2->setFocus(); });
  Text27->setFocus();
  // Selects the "0" the box starts with, so that the first digit typed replaces it.
  Text27->setSelection(0, 1);
}

bool Form110::eventFilter(QObject* watched, QEvent* event) {
  // The arrows move between the amount, the description and the kind.
  if (event->type() == QEvent::KeyPress && (watched == Text27 || watched == Text1)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Down) {
      (watched == Text27 ? static_cast<QWidget*>(Text1) : Combo2)->setFocus();
      return true;
    }
    // Up in the amount box has nowhere to go and falls through to the base class, as do the arrows
    // in `Combo2`.
    if (key == Qt::Key_Up && watched == Text1) {
      Text27->setFocus();
      return true;
    }
  }
  return AccountDialog::eventFilter(watched, event);
}

void Form110::aktar() {
  if (Combo2->currentIndex() < 0) {
    msg::info(this, QStringLiteral("Devir tipi Belitleyiniz!"), QStringLiteral("Hata"));
    return;
  }
  const std::optional<double> amount = settlement::boxAmount(Text27->text());
  if (!amount) {
    msg::critical(this, settlement::notAnAmount(QStringLiteral("Devir Tutar")), QStringLiteral("Hata"));
    return;
  }
  CustomerAccount* c = card();
  if (!c) return;
  const std::optional<qint64> party = bookingParty();
  if (!party) return;
  // The kind alone gives the sign, because `fabs` drops a typed one: 250 and -250 are both stored
  // as -250 for "Alacaklı" and as 250 for "Borçlu".
  const double sign = Combo2->currentText() == QStringLiteral("Alacaklı") ? -1.0 : 1.0;
  const settlement::Row row{{"tutarı", sign * std::fabs(*amount)},
                            {"tarih", db::isoDate(QDate::currentDate())},
                            {"vadetarihi", db::isoDate(DTPicker1->date())},
                            {"musterino", *party},
                            {"ayrıntı", QStringLiteral("Devir")},
                            {"aciklama", Text1->text()}};
  // A failed write leaves the dialog open with its input and the card as it was.
  if (!db::transaction(this, [&] { settlement::append(QStringLiteral("acikhesap"), {row}); })) return;
  c->refreshOpenAccount();
  close();
}
