#pragma once
// The rows a supplier payment with papers writes: the purchase debt and the payments on the
// supplier's open account (`acikhesap`), the shop's own cheque (`çek`) and note (`senet`).
// No widgets: `Form69` gathers the figures, these functions make the rows and append them inside
// its transaction.
#include <QList>
#include <QMap>
#include <QString>

#include "documents/DocumentWindow.h"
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
  // The entry's note and due date as a purchase settled again stored them, kept while its basket
  // and its due date stand; empty and null: written from the average and the own cheque's due date.
  QString note = {};
  QDate due = {};
};

struct Rows {
  std::optional<Row> cheque;  // çek
  std::optional<Row> note;    // senet
  QList<Row> ledger;          // acikhesap, in order
};

// The debt ("Alış"/"Stok giriş", minus the total, on the purchase date), then each payment that
// is not 0, negated: the down payment ("Ödeme"/"Peşinat"), the own cheque ("Çek Verildi"), the
// endorsed cheques ("Çek Verildi", "Ciro - Ort. Vade=<days> ", due on the own cheque's due date,
// or as stored)
// and the own note ("Senet Verildi", on the note's date). Every ledger row carries the purchase
// number, the supplier and the invoice number.
Rows paymentRows(const Purchase& p, double down, const settlement::Paper& cheque,
                 const settlement::Paper& note, const Endorsed& endorsed, const QString& payee);

// What a purchase settled again keeps of the endorsement it stored: the entry's note while the
// basket holds the same cheques, its due date while the due date box shows the date it was first
// given, and each cheque's payee note while the supplier is the same one.
struct KeptEndorsement {
  QString note;
  QDate due;
  QMap<qint64, QString> payees;
};
KeptEndorsement keptEndorsement(const StoredTerms& stored, QList<qint64> basket, bool dueAsShown, qint64 supplier);

// Appends the rows; the own cheque's and the own note's entries name their paper
// (`ceksenetno`), so that the registers change and delete a paper with its entry.
void append(const Rows& rows);

}  // namespace supplierpay
