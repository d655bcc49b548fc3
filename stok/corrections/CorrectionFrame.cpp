#include "CorrectionFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlRecord>
#include <cmath>

#include "StoredSale.h"
#include "accounts/CorrectionHandOff.h"
#include "catalogue/PickerRouting.h"
#include "data/Session.h"
#include "platform/Format.h"
#include "platform/Msg.h"

namespace correction {

CorrectionFrame::CorrectionFrame(const doc::Policy& policy, StoredDocument stored, QWidget* parent)
    : DocumentFrame(policy, parent), stored_(std::move(stored)) {}

bool CorrectionFrame::reopen() {
  if (!opened()) return false;
  if (!storedStill()) {
    // Deleted since it was handed over: a correction of nothing would store a new document
    // under the old number.
    msg::info(this, accounts::kDocumentGone, QStringLiteral("Bilgi"));
    refuseOpening();
    return false;
  }
  if (stored_.isReturn(documentNumber())) {
    // A return settled again here would be booked the other way round.
    msg::info(this, kReturnRefused, QStringLiteral("Bilgi"));
    refuseOpening();
    return false;
  }
  // The lines and the header are read together: a window that could not read its header is not
  // opened, as its settlement would write the header again from empty boxes.
  StoredHeader header;
  if (!db::transaction(this, [this, &header] {
        engine().copyIn(stored_.lines);
        header = readStoredHeader();
      })) {
    refuseOpening();
    return false;
  }
  showAgain();
  showStoredHeader(header);
  storedDay_ = QDate::fromString(header.summary.value(QStringLiteral("satistarihi")).toString(), Qt::ISODate);
  return true;
}

bool CorrectionFrame::storedStill() const {
  // A read that fails is taken as no document: nothing is stored on a guess.
  try {
    return accounts::documentStored(policy().copyBackTo == QStringLiteral("satış") ? accounts::DocumentSide::Sale
                                                                                  : accounts::DocumentSide::Purchase,
                                    documentNumber());
  } catch (const DbError&) {
    return false;
  }
}

CorrectionFrame::StoredHeader CorrectionFrame::readStoredHeader() const {
  const qint64 n = documentNumber();
  StoredHeader h;
  h.summary = db::row(QStringLiteral("SELECT ayrıntı, iskonto, carino, vergidaire, vergino, faturano, satistarihi, "
                                     "tutar FROM %1 WHERE %2 = ? ORDER BY id LIMIT 1")
                          .arg(policy().summary.table, policy().summary.key),
                      {n});
  h.party = h.summary.value(QStringLiteral("carino"));
  if (h.party.toLongLong() == 0 && stored_.party) h.party = stored_.party(n);
  if (!h.party.isNull()) h.partyName = partyName(h.party);
  return h;
}

void CorrectionFrame::showStoredHeader(const StoredHeader& h) {
  const QSqlRecord& s = h.summary;
  if (!h.party.isNull()) {
    Text22->setText(QString::number(h.party.toLongLong()));
    Text24->setText(h.partyName);
  }
  // The tax office and number as the document stored them, with or without a party: they may
  // have been typed into the document, and the card may hold others or none.
  Text25->setText(s.value(QStringLiteral("vergidaire")).toString());
  Text26->setText(s.value(QStringLiteral("vergino")).toString());
  // The document keeps the invoice number it had: one without stays without.
  Text23->setText(s.value(QStringLiteral("faturano")).toString());
  if (s.isEmpty()) return;
  const QDate date = QDate::fromString(s.value(QStringLiteral("satistarihi")).toString(), Qt::ISODate);
  if (date.isValid()) showStoredDay(date);
  // The kind it was settled with, with or without a party: a cash sale stays cash.
  Combo2->setEditText(s.value(QStringLiteral("ayrıntı")).toString());
  showDiscount(s.value(QStringLiteral("iskonto")).toDouble());
}

bool CorrectionFrame::handled() {
  if (!stored_.handledSince(documentNumber())) return false;
  msg::info(this, stored_.handledText, QStringLiteral("Bilgi"));
  return true;
}

bool CorrectionFrame::mayFinish() {
  keepPayment_ = false;
  if (!storedStill()) {
    // Deleted meanwhile: nothing is stored again under its number.
    msg::info(this, accounts::kDocumentGone, QStringLiteral("Bilgi"));
    return false;
  }
  if (!stored_.handledSince(documentNumber())) return true;
  // What was paid, collected or endorsed since stands; so does the settlement it belongs to,
  // which a correction of the header alone keeps whole.
  if (paymentAsStored()) {
    keepPayment_ = true;
    return true;
  }
  msg::info(this, stored_.handledText, QStringLiteral("Bilgi"));
  return false;
}

bool CorrectionFrame::paymentAsStored() const {
  const StoredHeader h = readStoredHeader();
  if (h.summary.isEmpty()) return false;
  const QSqlRecord& s = h.summary;
  const QDate day = QDate::fromString(s.value(QStringLiteral("satistarihi")).toString(), Qt::ISODate);
  return kind() == s.value(QStringLiteral("ayrıntı")).toString() && accountNumber() == h.party.toLongLong() &&
         DTPicker1->date() == day &&
         fmtx::money(std::abs(payable())) == fmtx::money(std::abs(s.value(QStringLiteral("tutar")).toDouble())) &&
         linesAsStored();
}

bool CorrectionFrame::linesAsStored() const {
  // The lines as sets of product, quantity and amounts with how often each occurs, compared both
  // ways: the order they were entered in is no change.
  const doc::LineTable& lines = policy().lines;
  const QString grouped =
      QStringLiteral("SELECT stokkodu, round(miktar * 1000), round(toplam * 100), round(kdvtutar * 100), "
                     "round(%1 * 100), count(*) FROM %2 WHERE %3 = ? GROUP BY 1, 2, 3, 4, 5");
  const QString working = grouped.arg(lines.gross, lines.table, lines.key);
  const QString stored = grouped.arg(lines.gross, stored_.lines, lines.key);
  const QString differing = QStringLiteral("SELECT count(*) FROM (%1 EXCEPT %2)");
  const qint64 n = documentNumber();
  return db::scalar(differing.arg(working, stored), {n, n}).toLongLong() == 0 &&
         db::scalar(differing.arg(stored, working), {n, n}).toLongLong() == 0;
}

void CorrectionFrame::writeFirst(const KeptTerms& kept) {
  KeptTerms k = kept;
  // The header alone was corrected: the entries that carry the invoice number take the new one.
  if (k.payment) k.invoiceNo = invoiceNumber();
  // Read before the stored document goes: a down payment taken anew is booked where the stored
  // one leaves a day's cash, so that no day's figures move (today when it is given back today).
  downPaymentDay_ = {};
  if (!k.payment && !k.instalmentDebt) downPaymentDay_ = storedTerms().keptDownPaymentDay();
  stored_.remove(documentNumber(), k);
}

double CorrectionFrame::storedDownPayment() const {
  try {
    return stored_.downPayment(documentNumber());
  } catch (const DbError&) {
    return 0;  // a refused read leaves the box at 0, as for a document without one
  }
}

QSqlRecord CorrectionFrame::storedPaper(Paper paper) const {
  try {
    return stored_.paper(documentNumber(), paper == Paper::Cheque);
  } catch (const DbError&) {
    return {};  // a refused read leaves the paper's boxes empty, as for a document without one
  }
}

StoredTerms CorrectionFrame::storedTerms() const {
  StoredTerms t;
  try {
    t = stored_.terms(documentNumber());
  } catch (const DbError&) {
    return {};  // a refused read leaves the dialog's own defaults
  }
  // A document moved to another day takes its terms along: due on as many days after it.
  const QDate now = DTPicker1->date();
  if (storedDay_.isValid() && now.isValid() && now != storedDay_) {
    t.movedDays = static_cast<int>(storedDay_.daysTo(now));
    for (QDate* d : {&t.due, &t.instalmentDay, &t.instalmentFirstDue})
      if (d->isValid()) *d = d->addDays(t.movedDays);
  }
  return t;
}

QDate CorrectionFrame::downPaymentDay() const {
  return downPaymentDay_.isValid() ? downPaymentDay_ : documentDate();
}

void CorrectionFrame::cancel() {
  if (paymentDialogOpen()) return;
  if (!session::require(this, QStringLiteral("faturaiptal"))) return;
  if (msg::show(this, QStringLiteral("Kayıt tamamiyle silinecektir! Eminmisiniz!"),
                QStringLiteral("Dikkat"), msg::Icon::None, msg::Buttons::YesNoCancel) != msg::Answer::Yes)
    return;
  if (handled()) return;
  const qint64 n = documentNumber();
  if (!db::transaction(this, [this, n] {
        stored_.remove(n, {});
        // Only this document's working rows: another correction may be open on the file.
        db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(policy().lines.table, policy().lines.key), {n});
      }))
    return;
  close();
}

QString CorrectionFrame::partyName(const QVariant& carino) {
  const QSqlRecord m =
      db::row(QStringLiteral("SELECT adı, soyadı FROM musteri WHERE müşterino = ?"), {carino});
  return m.isEmpty() ? QString() : picker::partyName(m);
}

void CorrectionFrame::showDiscount(double discount) {
  Text9->setText(fmtx::money(discount) == 0 ? QStringLiteral("0") : fmtx::plain(discount));
}

}  // namespace correction
