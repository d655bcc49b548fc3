// What other windows reach of the document frame: the document's values, the payment dialogs'
// hold and the pickers' answers.
#include "DocumentFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <cmath>

#include "FrameParts.h"
#include "catalogue/NameSearch.h"
#include "data/Database.h"
#include "platform/ActiveRegister.h"
#include "platform/Format.h"
#include "platform/WindowRegistry.h"

namespace doc {

using namespace frame;

// ---- what other windows reach -------------------------------------------------------------

QDate DocumentFrame::documentDate() const { return DTPicker1->date(); }

void DocumentFrame::startDay(const QDate& day) {
  const QScopedValueRollback<bool> own(settingDay_, true);
  DTPicker1->setDate(day);
  daySet_ = day;
}

void DocumentFrame::showStoredDay(const QDate& day) {
  DTPicker1->setDate(day);
  daySet_ = QDate();
}

void DocumentFrame::followToday() {
  const QDate today = QDate::currentDate();
  if (daySet_.isValid() && daySet_ != today && DTPicker1->date() == daySet_) startDay(today);
}

QString DocumentFrame::kind() const {
  return policy().fixedKind.isEmpty() ? Combo2->currentText() : policy().fixedKind;
}

QVariant DocumentFrame::shownValue(const QVariant& stored) const {
  // Negative lines read back into the entry boxes without sign: the boxes take no minus.
  if (policy().sign != StoredSign::Negative || stored.isNull()) return stored;
  bool ok = false;
  const double v = stored.toDouble(&ok);
  return ok ? QVariant(std::fabs(v)) : stored;
}

qint64 DocumentFrame::accountNumber() const {
  return Text22 ? std::llabs(fmtx::parseWhole(Text22->text()).value_or(0)) : 0;
}
QString DocumentFrame::invoiceNumber() const { return Text23 ? Text23->text() : QString(); }
QString DocumentFrame::accountName() const { return Text24 ? Text24->text() : QString(); }
QString DocumentFrame::taxOffice() const { return Text25 ? Text25->text() : QString(); }
QString DocumentFrame::taxNumber() const { return Text26 ? Text26->text() : QString(); }

void DocumentFrame::refreshInvoiceNumber() {
  if (!Text23) return;
  try {
    engine_.rereadInvoiceNumber();
  } catch (const DbError&) {
    return;
  }
  Text23->setText(engine_.invoiceNumber());
}

void DocumentFrame::setCardReturn(const QString& chargeKind, qint64 posno) {
  Text18->setText(chargeKind);
  Text19->setText(QString::number(posno));
}

void DocumentFrame::setSaleCustomer(qint64 musterino) {
  if (policy().accountBlock) return;
  Text20->setText(QString::number(musterino));
  saleCustomer_ = musterino;
}

DocumentSummary DocumentFrame::summary() const {
  DocumentSummary s;
  s.number = engine_.number();
  s.date = DTPicker1->date();
  s.kind = kind();
  const queries::Totals& t = engine_.totals();
  s.net = fmtx::money(t.net);
  s.vat = fmtx::money(t.vat);
  s.grossBeforeDiscount = fmtx::money(t.gross);
  s.discount = engine_.discount();
  s.payable = engine_.payable();
  s.profitBeforeDiscount = fmtx::money(engine_.profitBeforeDiscount());
  s.posno = fmtx::parseWhole(Text19->text()).value_or(0);
  s.chargeKind = Text18->text();
  s.invoiceNo = invoiceNumber();
  s.carino = accountNumber();
  s.taxOffice = taxOffice();
  s.taxNo = taxNumber();
  if (Label37) s.inWords = Label37->text();
  return s;
}

void DocumentFrame::notify(Notice n) {
  // A refusal while the document is held says nothing: its dialog is what the user answers.
  if (n != Notice::None && n != Notice::Held) doc::show(this, policy().message(n));
}

void DocumentFrame::setPaymentButtonsEnabled(bool on) {
  for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5, Command11, Command13})
    if (b) b->setEnabled(on);
  Text9->setReadOnly(!on);
}

void DocumentFrame::setPaymentDialogOpen(bool open) {
  locked_ = open;
  // The lines stay as the dialog reads them, whatever window is on top: the engine refuses every
  // line change, the grid opens no cell, and the entry row takes no typing.
  engine_.hold(open);
  DataGrid5->setHeld(open);
  holdEntryRow(open);
  search_->setHeld(open);
  setPaymentButtonsEnabled(!open);
  if (open) return;
  // A dialog that failed or was left may have been mid-way: show the lines as they are.
  try {
    engine_.reread();
  } catch (const DbError&) {
  }
  showDocument();
}

void DocumentFrame::holdEntryRow(bool on) {
  if (!on) {
    for (QLineEdit* b : std::as_const(heldBoxes_))
      if (b) b->setReadOnly(false);
    heldBoxes_.clear();
    return;
  }
  for (QLineEdit* b : {Text1, Text3, Text20, Text21, Text27, Text28})
    if (b && !b->isReadOnly() && !b->isHidden()) {
      b->setReadOnly(true);
      heldBoxes_ << b;
    }
}

void DocumentFrame::productChosen(int stokkodu) {
  if (locked_) return;
  hideNameList();
  loadProduct(stokkodu);
  if (const auto& p = engine_.product()) setName(p->name);
  Timer2->start();
  Text3->setFocus();
  Text3->clear();
}

void DocumentFrame::customerChosen(const QSqlRecord& m) {
  if (locked_ || !policy().accountBlock) return;
  Text22->setText(m.value(QStringLiteral("müşterino")).toString());
  Text24->setText(m.value(QStringLiteral("adı")).toString() + QLatin1Char(' ') +
                  m.value(QStringLiteral("soyadı")).toString());
  Text25->setText(m.value(QStringLiteral("vergidairesi")).toString());
  Text26->setText(m.value(QStringLiteral("vergino")).toString());
  // The keyboard waits on the invoice number (a scan still goes to the barcode box, by its speed).
  Text23->setFocus();
}

void DocumentFrame::openCustomerPicker() {
  if (locked_ || !policy().accountBlock) return;
  // The picker answers the window named last; this window names itself as it asks.
  ActiveRegister::aktifform = policy().windowName;
  windows::show(QStringLiteral("Form67"));
}

void DocumentFrame::openProductPicker() {
  if (locked_) return;
  ActiveRegister::aktifform = policy().windowName;
  windows::show(QStringLiteral("Form117"));
}

void DocumentFrame::openProductSearch() {
  if (locked_ || engine_.rowOf(entryRow_.target()) < 0) return;
  ActiveRegister::aktifform = policy().windowName;
  windows::show(QStringLiteral("Form116"));
}

}  // namespace doc
