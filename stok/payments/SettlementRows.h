#pragma once
// The rows a settlement writes: open-account movements (`acikhesap`) of a sale or a purchase,
// the customer's cheque (`musteriçeki`) and promissory note (`musterisenedi`). No widgets: the dialogs gather
// the figures, these functions turn them into rows and append them inside the dialog's
// transaction.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace settlement {

using Row = QVariantMap;

// The figures of the document being settled (a sale or a purchase), read when the user confirms.
struct Sale {
  qint64 number = 0;                 // satisno (girisno for a purchase)
  QDate date;                        // the sale date
  double total = 0;                  // what the debit row books
  qint64 customer = 0;               // musterino: the customer or the supplier
  std::optional<QString> invoiceNo;  // faturano, invoice windows only
  QDate paid = {};                   // the day of the down payment; null: the sale date
};

// Which side of the trade a document settles, and how its open-account rows read. A sale is
// owed to the shop (positive amounts); a purchase is owed by it, so its amounts are negated.
struct Side {
  QString link;                    // the ledger field that carries the document number
  int sign = 1;                    // applied to the total and the down payment
  QString debitDetail, debitNote;  // `ayrıntı` and `aciklama` of the debit row
  QString downDetail, downNote;    // ... of the down-payment row
  // Whether the down-payment row carries the invoice number as the debit row does.
  bool downPaymentInvoice = true;
};
// "Satış"/"Stok Çıkış", "Tahsilat"/"Peşinat", by `satisno`.
const Side& saleSide();
// "Alış"/"Stok giriş", "Ödeme"/"Peşinat" without invoice number, by `girisno`, negated.
const Side& purchaseSide();

// A document on open account: the debit row (the total, dated on the document's date, due on
// `due`) and, when the down payment is not 0, the down-payment row (dated on `s.paid`). The debit
// row carries the invoice number when the document has one; the down-payment row too where the
// side says so. `s.number` goes into the side's link field.
QList<Row> openAccountRows(const Sale& s, double down, const QDate& due,
                           const Side& side = saleSide());

// One paper (cheque or note) taken with the sale.
struct Paper {
  double amount = 0;  // 0: no paper
  QString number;     // çekno / senetno
  QDate date, due;
  // cheques only
  QString bank, city, branch, account, endorser;
  // The debtor the paper names when it is not the settlement's one (changed in the register
  // since it was taken); empty for the settlement's.
  QString debtor = {};
  // Fields of the paper's ledger entry as stored, which a paper offered again unchanged keeps
  // (the register rewrites the entry's date and note when it changes the paper); empty: as new.
  QVariantMap entry = {};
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

// The fields of a paper's stored ledger entry that a paper offered again unchanged keeps
// (`ödemetarihi`, `aciklama`): the entry of kind `kind` ("Çek Alındı", "Senet Verildi"...) naming
// paper `paperId` under the document `number` of the side's link field; empty for none.
QVariantMap storedEntry(const QString& link, qint64 number, const QString& kind, const QVariant& paperId);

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
