#include "CorrectionFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlRecord>

#include "StoredSale.h"
#include "catalogue/PickerRouting.h"
#include "data/Session.h"
#include "platform/Format.h"
#include "platform/Msg.h"

namespace correction {

CorrectionFrame::CorrectionFrame(const doc::Policy& policy, StoredDocument stored, QWidget* parent)
    : DocumentFrame(policy, parent), stored_(std::move(stored)) {}

bool CorrectionFrame::reopen() {
  if (!opened()) return false;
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
  return true;
}

CorrectionFrame::StoredHeader CorrectionFrame::readStoredHeader() const {
  const qint64 n = documentNumber();
  StoredHeader h;
  h.summary = db::row(QStringLiteral("SELECT ayrıntı, iskonto, carino, vergidaire, vergino, faturano, satistarihi "
                                     "FROM %1 WHERE %2 = ? ORDER BY id LIMIT 1")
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

void CorrectionFrame::writeFirst(const KeptTerms& kept) { stored_.remove(documentNumber(), kept); }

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
  try {
    return stored_.terms(documentNumber());
  } catch (const DbError&) {
    return {};  // a refused read leaves the dialog's own defaults
  }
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
