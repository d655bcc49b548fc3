#pragma once
// What a document window (cash sale, sales invoice, and later the return, purchase and
// correction windows) offers the windows that serve it: payment dialogs, the invoice-number
// dialog, the print choice. Found through windows::findAs<DocumentWindow>(name) or handed
// over by the window that opens the dialog.
#include <QDate>
#include <QMap>
#include <QSqlRecord>
#include <QString>
#include <QtGlobal>
#include <functional>

class QWidget;

// The figures of a document as its window shows them: what the summary row (`satışayrıntı`)
// and the print buffer (`yazsatışayrıntı`) are written from.
struct DocumentSummary {
  qint64 number = 0;            // satışkodu
  QDate date;                   // satistarihi
  QString kind;                 // ayrıntı: payment kind
  double net = 0;               // toplam
  double vat = 0;               // kdvtoplam
  double grossBeforeDiscount = 0;  // iskontosuztutar
  double discount = 0;          // iskonto
  double payable = 0;           // tutar
  double profitBeforeDiscount = 0;  // iskontosuzkar
  qint64 posno = 0;             // card sales only
  QString chargeKind;           // cekimtürü, card sales only
  QString invoiceNo;            // faturano (invoice windows)
  qint64 carino = 0;            // party (invoice windows)
  QString taxOffice, taxNo;     // vergidaire, vergino
  QString inWords;              // yalniz: "Yalnız ..." (invoice windows)
};

// The terms a stored document was settled on besides its down payment and papers, which the
// dialog of a correction starts with, so that confirming it unchanged changes nothing stored.
struct StoredTerms {
  QDate due;              // the open-account debit's due date (null: none stored)
  qint64 posno = 0;       // a card sale: the terminal account ...
  QString chargeKind;     // ... and the charge kind ("tekçekim"/"taksitliçekim")
  // The instalment debt of a sale settled "Taksitli" (count 0: none): its customer, the amount
  // split, the down payment and the count, the day of the debt and the first due date of its
  // schedule (null when no instalment took a share of it).
  qint64 instalmentCustomer = 0;
  double instalmentDebt = 0, instalmentDown = 0;
  int instalmentCount = 0;
  QDate instalmentDay, instalmentFirstDue;
  // The days the document's date has been moved by since it was stored: the due dates and the
  // schedule above come moved by as many days, so a stored term stands only while the date does.
  int movedDays = 0;
  // Its instalment debt's down payment is given back on the day of the correction rather than
  // taken off its own day: a down payment taken anew is booked on that day too.
  bool downPaymentGivenBack = false;
  // The day its open-account down payment was taken (a sale's "Tahsilat"/"Peşinat"); null
  // without one.
  QDate downPaymentDay;
  // The day a down payment the settlement takes anew is booked on so that no day's cash moves:
  // today when the stored one is given back today, else the stored one's own day while the
  // document's date stands; null: the settlement's own day.
  QDate keptDownPaymentDay() const {
    if (downPaymentGivenBack) return QDate::currentDate();
    return movedDays == 0 ? downPaymentDay : QDate();
  }
  // A purchase: the supplier its settlement booked, and the customer cheques it passed on to him:
  // their entry's note ("Ciro - Ort. Vade=...") and due date, and each cheque's payee note by the
  // cheque's key.
  qint64 party = 0;
  QString endorsedNote;
  QDate endorsedDue;
  QMap<qint64, QString> endorsedPayees;
};

// What a correction's settlement keeps of the stored document instead of removing it and
// writing it anew.
struct KeptTerms {
  bool instalmentDebt = false;  // the instalment debt, its schedule and its shares
  // Every payment part (ledger entries, papers, endorsements, instalments): the header alone was
  // corrected. The entries that carried an invoice number take `invoiceNo`.
  bool payment = false;
  QString invoiceNo = {};
};

class DocumentWindow {
 public:
  virtual ~DocumentWindow() = default;
  virtual QWidget* documentWidget() = 0;

  // `Text12`: the payable total as the window shows it (signed as shown).
  virtual double payable() const = 0;
  // `Label8`: the document number.
  virtual qint64 documentNumber() const = 0;
  // `DTPicker1`: the document date.
  virtual QDate documentDate() const = 0;

  // Account block (`Text22` number, `Text23` invoice number, `Text24` name, `Text25` tax office,
  // `Text26` tax number); the cash sale has none (0 / empty).
  virtual qint64 accountNumber() const { return 0; }
  virtual QString invoiceNumber() const { return {}; }
  virtual QString accountName() const { return {}; }
  virtual QString taxOffice() const { return {}; }
  virtual QString taxNumber() const { return {}; }
  // Re-reads the invoice counter after the invoice-number dialog saved (`Adodc8`).
  virtual void refreshInvoiceNumber() {}

  // `Text18` / `Text19`: the card dialog's charge kind ("tekçekim"/"taksitliçekim") and account.
  virtual void setCardReturn(const QString& chargeKind, qint64 posno) = 0;
  // `Text20` on the cash sale: the customer chosen in a payment dialog, stamped on the lines
  // when the dialog confirms.
  virtual void setSaleCustomer(qint64 musterino) { (void)musterino; }
  // The stored purchase this window corrects (0 for every other window): the customer cheques
  // its settlement endorsed may be endorsed again by the new one.
  virtual qint64 reopenedPurchase() const { return 0; }
  // The down payment the stored document took when it was last settled (a correction, whose
  // settlement removes it and books what its dialog takes anew); 0 for every other window.
  virtual double storedDownPayment() const { return 0; }
  // The cheque or note the stored document was settled with, which a correction's settlement
  // removes as well: the customer's (`musteriçeki`, `musterisenedi`) for a sale, the shop's own
  // (`çek`, `senet`) for a purchase; empty for none.
  enum class Paper { Cheque, Note };
  virtual QSqlRecord storedPaper(Paper) const { return {}; }
  // The other terms it was settled on (a correction); none for every other window.
  virtual StoredTerms storedTerms() const { return {}; }
  // The day a down payment taken now is booked on: the document's date, or the day a correction
  // gives the stored one back when it gives it back rather than removing it.
  virtual QDate downPaymentDay() const { return documentDate(); }

  // The document's figures as shown now.
  virtual DocumentSummary summary() const = 0;

  // The closing step (`temizle`), in two halves so that a payment dialog can put its own rows
  // and the closing writes into one transaction:
  //   writeClosing(kind): stamps the payment kind (and account data) on every line, writes the
  //     summary row and advances the counter(s). Runs inside the caller's transaction and throws
  //     DbError on failure.
  //   afterClosing(): after the commit, clears the window for the next document (or closes it).
  //   writeFirst(kept): the first step of that transaction, before the dialog's rows: a
  //     correction removes the stored document it writes again under the same number, but for
  //     what the dialog keeps. Nothing for others.
  virtual void writeFirst(const KeptTerms& kept) { (void)kept; }
  virtual void writeClosing(const QString& kind) = 0;
  virtual void afterClosing() = 0;

  // While a payment dialog is open the document takes no new lines and cannot be finished,
  // cancelled or closed.
  virtual void setPaymentDialogOpen(bool open) = 0;
};

// The sale windows open their payment dialogs through this hook, which the payment folder
// fills at start-up ("Form61", "Form63", "Form64", ... with the window that opens them).
namespace payment {
using Opener = std::function<bool(DocumentWindow* doc, const QString& dialogName)>;
void setOpener(Opener opener);
// False when no dialog of that name exists (yet); the document then stays open.
bool open(DocumentWindow* doc, const QString& dialogName);
}  // namespace payment
