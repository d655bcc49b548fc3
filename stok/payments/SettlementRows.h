#pragma once
// The rows a sale's settlement writes: open-account movements (`acikhesap`), the customer's
// cheque (`musteriçeki`) and promissory note (`musterisenedi`). No widgets: the dialogs gather
// the figures, these functions turn them into rows and append them inside the dialog's
// transaction.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace settlement {

using Row = QVariantMap;

// The figures of the document being settled, read when the user confirms.
struct Sale {
  qint64 number = 0;                 // satisno
  QDate date;                        // the sale date
  double total = 0;                  // what the debit row books
  qint64 customer = 0;               // musterino
  std::optional<QString> invoiceNo;  // faturano, invoice windows only
};

// A sale on open account: the debit row ("Satış"/"Stok Çıkış", due date `due`) and, when the
// down payment is not 0, the down-payment row ("Tahsilat"/"Peşinat"). Both carry the invoice
// number when the sale has one.
QList<Row> openAccountRows(const Sale& s, double down, const QDate& due);

// One paper (cheque or note) taken with the sale.
struct Paper {
  double amount = 0;  // 0: no paper
  QString number;     // çekno / senetno
  QDate date, due;
  // cheques only
  QString bank, city, branch, account, endorser;
};

struct PaperRows {
  QList<Row> notes;    // musterisenedi
  QList<Row> cheques;  // musteriçeki
  QList<Row> ledger;   // acikhesap
};

// A sale settled with a down payment, a cheque and a note; what they leave stays on open
// account. The note-received row carries the invoice number when the sale has one.
PaperRows chequeNoteRows(const Sale& s, double down, const Paper& cheque, const Paper& note,
                         const QString& debtor);

// Appends the rows to `table` (inside the caller's transaction; throws DbError).
void append(const QString& table, const QList<Row>& rows);
void append(const PaperRows& rows);

// Checks of typed amounts; each returns the message to show, or nothing when the value is fine.
// `what` names the box in the message ("Peşinat", "Cari Çeki"...).
QString notAnAmount(const QString& what);
std::optional<QString> downPaymentError(double down, double total);
std::optional<QString> paperAmountError(const QString& what, double amount);

// The value of an amount box: an empty box counts as 0; nothing when the text is not an amount
// within the amount range.
std::optional<double> boxAmount(const QString& text);

}  // namespace settlement
