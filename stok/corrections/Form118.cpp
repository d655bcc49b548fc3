#include "Form118.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlRecord>

#include "SaleCorrectionPolicy.h"
#include "StoredSale.h"
#include "data/Session.h"
#include "platform/ActiveRegister.h"
#include "platform/Format.h"
#include "sales/Form13.h"
#include "sales/SalePrint.h"

Form118::Form118(QWidget* parent) : DocumentFrame(correction::saleCorrection(), parent) {
  if (!opened()) return;
  if (correction::isReturn(documentNumber())) {
    // A return settled again here would be booked as a sale.
    msg::info(this, correction::kReturnRefused, QStringLiteral("Bilgi"));
    refuseOpening();
    return;
  }
  loadSale();
}

void Form118::loadSale() {
  const qint64 n = documentNumber();
  if (!db::transaction(this, [this] { engine().copyIn(QStringLiteral("satış")); })) {
    refuseOpening();
    return;
  }
  const QSqlRecord s =
      db::row(QStringLiteral("SELECT ayrıntı, iskonto, carino, vergidaire, vergino, faturano, "
                             "satistarihi FROM satışayrıntı WHERE satışkodu = ? ORDER BY id LIMIT 1"),
              {n});
  const qint64 carino = s.value(QStringLiteral("carino")).toLongLong();
  const QDate date = QDate::fromString(s.value(QStringLiteral("satistarihi")).toString(), Qt::ISODate);
  if (date.isValid()) DTPicker1->setDate(date);
  if (carino != 0) {
    // A number that names no card shows an empty name.
    const QSqlRecord m = db::row(
        QStringLiteral("SELECT adı, soyadı FROM musteri WHERE müşterino = ?"), {carino});
    Text24->setText(m.isEmpty() ? QString()
                                : m.value(0).toString() + QLatin1Char(' ') + m.value(1).toString());
    Text25->setText(s.value(QStringLiteral("vergidaire")).toString());
    Text26->setText(s.value(QStringLiteral("vergino")).toString());
    Text23->setText(s.value(QStringLiteral("faturano")).toString());
    Combo2->setEditText(s.value(QStringLiteral("ayrıntı")).toString());
  }
  Text22->setText(QString::number(carino));
  showAgain();
  const double discount = s.value(QStringLiteral("iskonto")).toDouble();
  Text9->setText(fmtx::money(discount) == 0 ? QStringLiteral("0")
                                            : QString::number(discount, 'g', 15).replace('.', ','));
}

bool Form118::handled() {
  if (!correction::handledSince(documentNumber())) return false;
  msg::info(this, correction::kHandledSince, QStringLiteral("Bilgi"));
  return true;
}

bool Form118::mayFinish() { return !handled(); }

void Form118::writeFirst() { correction::removeStoredSale(documentNumber()); }

void Form118::cancel() {
  if (paymentDialogOpen()) return;
  if (!session::require(this, QStringLiteral("faturaiptal"))) return;
  if (msg::show(this, QStringLiteral("Kayıt tamamiyle silinecektir! Eminmisiniz!"),
                QStringLiteral("Dikkat"), msg::Icon::None, msg::Buttons::YesNoCancel) != msg::Answer::Yes)
    return;
  if (handled()) return;
  const qint64 n = documentNumber();
  if (!db::transaction(this, [&] {
        correction::removeStoredSale(n);
        db::exec(QStringLiteral("DELETE FROM satışdüzelt"));
      }))
    return;
  close();
}

void Form118::print() {
  // The print choice follows the window named last: this one, as it prints.
  ActiveRegister::aktifform = policy().windowName;
  saleprint::print(this, policy().printing);
}

void Form118::openInvoiceNumberDialog() { Form13::open(this); }
