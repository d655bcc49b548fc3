#pragma once
// What the two correction windows share: a stored document reopened on its working copy under
// its own number with its stored header in the boxes, a return refused as it opens, the
// settlement's first step that removes the stored rows, and F9 that removes them for good. Each
// window adds its own checks.
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include "documents/DocumentFrame.h"

namespace correction {

// The stored side of a correction window's document.
struct StoredDocument {
  QString lines;                     // stored line table the working copy is filled from
  bool (*isReturn)(qint64);          // a return may not be corrected here
  bool (*handledSince)(qint64);      // papers or instalments handled since it was settled
  QString handledText;               // the message that refuses them
  // Every stored row but what the settlement keeps, inside the caller's transaction.
  void (*remove)(qint64, const KeptTerms&);
  double (*downPayment)(qint64);     // what its settlement took as a down payment
  QSqlRecord (*paper)(qint64, bool cheque);  // the cheque or note its settlement took or gave
  StoredTerms (*terms)(qint64);      // the other terms it was settled on
  // The party its settlement took when its summary row names none (0 for none); null when the
  // summary row is the only place a party is read from.
  qint64 (*party)(qint64) = nullptr;
};

class CorrectionFrame : public doc::DocumentFrame {
  Q_OBJECT
 public:
  // The first step of the settlement: the stored document goes, to be written again.
  void writeFirst(const KeptTerms& kept) override;
  // A settlement dialog starts with the down payment the stored document took.
  double storedDownPayment() const override;
  // ... and with the cheque and the note it took or gave.
  QSqlRecord storedPaper(Paper paper) const override;
  // ... and with its due date, card terminal and instalment schedule, the dates moved by as many
  // days as the document's date has been moved since it was stored.
  StoredTerms storedTerms() const override;
  // A down payment taken anew is booked on the day the stored one leaves: today when the
  // settlement's first step gives it back today, else its own day while the date stands (so a
  // down payment once taken today stays on that day). Otherwise the document's date.
  QDate downPaymentDay() const override;

 protected:
  CorrectionFrame(const doc::Policy& policy, StoredDocument stored, QWidget* parent);

  // Opening: a return is refused with its message, otherwise the stored lines are copied into
  // the working copy and shown under the stored header (showStoredHeader). False when the window
  // does not open.
  bool reopen();
  // The refusal, with its message, of a document handled since.
  bool handled();
  // A document whose papers or instalments were handled since may still be corrected when its
  // payment stays as it was (the header alone changed): its settlement is then kept whole.
  bool mayFinish() override;
  bool keepsPayment() const override { return keepPayment_; }
  // Whether the document is still stored (its summary row or its lines stand).
  bool storedStill() const;
  // F9: the right, the question, the check, then the stored rows and the working copy go.
  void cancel() override;

 private:
  // The name on the card numbered `carino`; empty when no card has that number.
  static QString partyName(const QVariant& carino);
  // The stored header: the summary row (empty for none) and the party it names, else the one the
  // document's settlement took (`StoredDocument::party`), with the name its card gives it now
  // (empty when no card has that number).
  struct StoredHeader {
    QSqlRecord summary;
    QVariant party;
    QString partyName;
  };
  StoredHeader readStoredHeader() const;
  // The stored header in the boxes, each field as the summary row stored it, whatever the party:
  // the date, the kind, the party, the invoice number, the tax office and number, the discount.
  // The settlement writes the header again from these boxes, so a field left untouched comes back
  // as it was. Without a summary row the boxes stay as a new document's, but for the party.
  void showStoredHeader(const StoredHeader& h);
  // The stored discount in the discount box: "0", or the number as stored.
  void showDiscount(double discount);
  // Whether the settlement would be what it was: the same lines, kind, payable, party and date
  // as the stored document's.
  bool paymentAsStored() const;
  bool linesAsStored() const;

  StoredDocument stored_;
  QDate storedDay_;  // the stored document's date (null without a summary row)
  QDate downPaymentDay_;  // set by writeFirst from the stored down payment's day
  bool keepPayment_ = false;
};

}  // namespace correction
