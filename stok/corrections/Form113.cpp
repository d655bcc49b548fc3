#include "Form113.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlRecord>

#include "PurchaseCorrectionPolicy.h"
#include "StoredPurchase.h"
#include "StoredSale.h"
#include "data/Session.h"
#include "platform/Format.h"
#include "sales/SalePrint.h"

Form113::Form113(QWidget* parent) : DocumentFrame(correction::purchaseCorrection(), parent) {
  DataGrid2Frame = priceHistory()->frame();
  DataGrid2 = priceHistory()->grid();
  if (!opened()) return;
  if (correction::isPurchaseReturn(documentNumber())) {
    // A return settled again here would be booked as a purchase.
    msg::info(this, correction::kReturnRefused, QStringLiteral("Bilgi"));
    refuseOpening();
    return;
  }
  loadPurchase();
}

void Form113::loadPurchase() {
  const qint64 n = documentNumber();
  if (!db::transaction(this, [this] { engine().copyIn(QStringLiteral("stokgiriş")); })) {
    refuseOpening();
    return;
  }
  showAgain();
  const QSqlRecord s = db::row(
      QStringLiteral("SELECT ayrıntı, iskonto, carino, vergidaire, vergino, faturano, satistarihi "
                     "FROM stokgirişayrıntı WHERE girişkodu = ? ORDER BY id LIMIT 1"),
      {n});
  // Without a summary row the header stays as a new document's (today, no kind), with every box
  // empty: there is no invoice number to ask for.
  if (s.isEmpty()) {
    Text23->clear();
    return;
  }
  const QDate date = QDate::fromString(s.value(QStringLiteral("satistarihi")).toString(), Qt::ISODate);
  if (date.isValid()) DTPicker1->setDate(date);
  const QVariant carino = s.value(QStringLiteral("carino"));
  if (!carino.isNull()) {
    // A number that names no card any more shows an empty name.
    const QSqlRecord m = db::row(
        QStringLiteral("SELECT adı, soyadı FROM musteri WHERE müşterino = ?"), {carino});
    Text24->setText(m.isEmpty() ? QString()
                                : m.value(0).toString() + QLatin1Char(' ') + m.value(1).toString());
    Text22->setText(carino.toString());
  }
  Text25->setText(s.value(QStringLiteral("vergidaire")).toString());
  Text26->setText(s.value(QStringLiteral("vergino")).toString());
  Text23->setText(s.value(QStringLiteral("faturano")).toString());
  Combo2->setEditText(s.value(QStringLiteral("ayrıntı")).toString());
  const double discount = s.value(QStringLiteral("iskonto")).toDouble();
  Text9->setText(fmtx::money(discount) == 0 ? QStringLiteral("0")
                                            : QString::number(discount, 'g', 15).replace('.', ','));
}

bool Form113::handled() {
  if (!correction::purchaseHandledSince(documentNumber())) return false;
  msg::info(this, correction::kPurchaseHandledSince, QStringLiteral("Bilgi"));
  return true;
}

bool Form113::mayFinish() {
  const QString kind = Combo2->currentText();
  if (kind == policy().kindPrompt) {
    // A box with no title of its own carries the program's.
    msg::show(this, QStringLiteral("Ödeme Şeklini Seçiniz"), QString(), msg::Icon::None);
    return false;
  }
  if (!policy().kinds.contains(kind)) return false;
  // The ledger and summary rows are written for the supplier: without one nothing is settled.
  if (!fmtx::parseWhole(Text22->text())) {
    notify(doc::Notice::NoCustomer);
    openCustomerPicker();
    return false;
  }
  return !handled();
}

void Form113::writeFirst() { correction::removeStoredPurchase(documentNumber()); }

void Form113::cancel() {
  if (paymentDialogOpen()) return;
  if (!session::require(this, QStringLiteral("faturaiptal"))) return;
  if (msg::show(this, QStringLiteral("Kayıt tamamiyle silinecektir! Eminmisiniz!"),
                QStringLiteral("Dikkat"), msg::Icon::None, msg::Buttons::YesNoCancel) != msg::Answer::Yes)
    return;
  if (handled()) return;
  const qint64 n = documentNumber();
  if (!db::transaction(this, [n] {
        correction::removeStoredPurchase(n);
        db::exec(QStringLiteral("DELETE FROM stokgirişdüzelt"));
      }))
    return;
  close();
}

bool Form113::iskontoyaz() { return saleprint::writeBuffer(this); }

void Form113::print() {
  if (iskontoyaz()) saleprint::showAfterDelay(this, policy().printing);
}
