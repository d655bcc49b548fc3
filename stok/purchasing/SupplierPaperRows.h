#pragma once
// The rows a supplier payment with papers writes: the purchase debt and the payments on the
// supplier's open account (`acikhesap`), the shop's own cheque (`çek`) and note (`senet`).
// No widgets: `Form69` gathers the figures, these functions make the rows and append them inside
// its transaction.
#include <QList>
#include <QString>

#include "payments/SettlementRows.h"

namespace supplierpay {

using settlement::Row;

// The purchase being paid, read from its window at the save.
struct Purchase {
  qint64 number = 0;  // girisno
  QDate date;         // the purchase date
  double total = 0;   // the payable, with its sign
  qint64 supplier = 0;
  QString invoiceNo;
};

// What the customer cheques passed on come to.
struct Endorsed {
  double amount = 0;
  QString averageDays;  // as "Ort Vade." shows it
};

struct Rows {
  std::optional<Row> cheque;  // çek
  std::optional<Row> note;    // senet
  QList<Row> ledger;          // acikhesap, in order
};

// The debt ("Alış"/"Stok giriş", minus the total, on the purchase date), then each payment that
// is not 0, negated: the down payment ("Ödeme"/"Peşinat"), the own cheque ("Çek Verildi"), the
// endorsed cheques ("Çek Verildi", "Ciro - Ort. Vade=<days> ", due on the own cheque's due date)
// and the own note ("Senet Verildi", on the note's date). Every ledger row carries the purchase
// number, the supplier and the invoice number.
Rows paymentRows(const Purchase& p, double down, const settlement::Paper& cheque,
                 const settlement::Paper& note, const Endorsed& endorsed, const QString& payee);

// Appends the rows; the own cheque's and the own note's entries name their paper
// (`ceksenetno`), so that the registers change and delete a paper with its entry.
void append(const Rows& rows);

}  // namespace supplierpay
