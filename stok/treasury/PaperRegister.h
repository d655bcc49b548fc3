#pragma once
// The register of cheques and notes, free of widgets: customer cheques, customer notes, own
// cheques and own notes are one register read through a `PaperPolicy`. A paper entered here
// carries one open-account entry that names it in `ceksenetno`; changing the paper rewrites the
// entry and deleting it takes the entry along. Each operation is one transaction.
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

#include "PartPayment.h"

class RecordSet;

namespace papers {

// A card box: its control, caption and field.
struct CardBox {
  QString control;
  QString caption;
  QString field;
};

struct PaperPolicy {
  QString window;          // Form9, Form10, Form7, Form8
  QString title;           // the window's caption
  int widthTwips = 0, heightTwips = 0;
  Family family;           // table, party field, paid text, remainder copies
  QString noun;            // "Çek" / "Senet"
  QString entryText;       // "Çek Alındı" ...
  QString entryRemark;     // "Çek Girişi" / "Senet Girişi"
  int entrySign = 1;       // +1 received from the customer, -1 given to a party
  bool customerParty = true;  // the party is the current customer (search and picker)
  QString pickerBox;       // where the picker writes the party's number (Text16, Text2, Text9)
  QString customerFrame;   // caption of the current customer's frame (customer registers)
  QString stateCaption;    // caption of the state box `Text8`
  QString remarkCaption;   // caption of the origin remark box `Text15` ("" when not shown)
  QString selectedBox;     // the selected-row box (Text14 / Text1)
  QString newWithoutParty; // New refused while no customer is current ("" when New needs none)
  bool saveNeedsCustomer = false;  // Save checks the customer too (its own message below)
  QString saveWithoutCustomer;
  QString requiredParty;   // Save needs the hidden party box ("" when not)
  bool warnBeforeEdit = false;
  QVector<CardBox> card;   // the boxes bound to the paper, the amount box `Text3` among them
  QStringList columns;     // grid captions, fields in `columnFields`
  QStringList columnFields;
  QStringList viewOptions; // option controls: open, all, settled
  QStringList viewCaptions;
  QString payCaption;
  QString payNoRows;       // "Kayıtlı çek yok!"
  QString paySelect;       // "Ödeme Yapılacak Çeki seçiniz!"
};
PaperPolicy customerChequeRegister();
PaperPolicy customerNoteRegister();
PaperPolicy ownChequeRegister();
PaperPolicy ownNoteRegister();

inline const QString kRequiredText = QStringLiteral("Tutar veya alacaklı kısmını seçiniz!");
// An Edit begun or saved on a paper that meanwhile left the view (paid, endorsed or deleted
// elsewhere).
inline const QString kChangedMeanwhile = QStringLiteral("Bu kayıt bu arada değişti; liste yenilendi.");
inline const QString kEditWarning =
    QStringLiteral("Senet kayıtlarındaki değişiklikler cari kartlarında tutarsızlığa sebep olabilir");

enum class View { Open, All, Settled };

// What Save writes: the card's fields (texts as typed; `tutarı` as a number), the dates and the
// party (null for none).
struct PaperCard {
  QVariantMap fields;
  QDate date, due;
  QVariant party;
};

class PaperRegister {
 public:
  explicit PaperRegister(PaperPolicy p) : p_(std::move(p)) {}
  const PaperPolicy& policy() const { return p_; }

  // Opens `rs` on the papers of the view; customer registers list one party's papers (none
  // while `party` is null).
  void list(RecordSet& rs, View v, const QVariant& party) const;
  // The customer search: at most 10 cards whose surname and first name begin with the texts.
  QVector<QSqlRecord> searchCustomers(const QString& surname, const QString& firstName) const;
  QSqlRecord customer(qint64 number) const;

  // The amount box's lock: closed on a paper with a state or a carried amount.
  static bool amountLocked(const QSqlRecord& paper);

  // Each write below runs in the caller's transaction (db::transaction) and throws DbError.
  // Save of a new paper with its entry; the new id.
  qint64 add(const PaperCard& c, const QDate& today) const;
  // Save of a change: writes what differs between `c` and `shown` (the card as the change
  // began) over the paper as stored now, and rewrites its entry, when it has one, if its amount,
  // due date or party moved. A paper paid, part paid, endorsed or carried meanwhile keeps its
  // stored amount: the refusal to show then, or nothing. A paper deleted meanwhile is not written
  // again: kChangedMeanwhile. Throws DbError.
  std::optional<QString> change(qint64 id, const PaperCard& c, const PaperCard& shown,
                                const QDate& today) const;
  // The entry first, then the paper: nothing. A paper with a history (a state: paid, part
  // paid, endorsed; a payment; or a remainder a part payment left) is refused before anything
  // is written (kPastText). Throws DbError.
  std::optional<QString> remove(qint64 id) const;
  // The refusal `remove` would meet, read before the user is asked anything.
  std::optional<QString> removal(qint64 id) const;
  // Taking back a payment booked by mistake (papers::takeBack): the plan, read before the
  // question, and the step itself in the caller's transaction. Throws DbError.
  TakeBack takeBackPlan(qint64 id) const { return papers::takeBackPlan(p_.family, id); }
  std::optional<QString> takeBack(qint64 id, long long kurus, const QDate& today) const {
    return papers::takeBack(p_.family, id, kurus, today);
  }
  // A face amount typed into the grid: the refusal to show, or nothing when the paper and its
  // entry now carry `amount`. Throws DbError.
  std::optional<QString> changeAmount(qint64 id, double amount, const QDate& today) const;
  // A payment typed into the grid (one transaction). Throws DbError.
  GridPayment payInGrid(qint64 id, const std::optional<double>& payment, const QVariant& party,
                        const QDate& today) const;
  // Pay on the current row: a row with a state or no amount is refused before the selection
  // check. Throws DbError.
  Pay pay(int rows, qint64 id, const QString& selected, const QDate& today) const;
  std::pair<QString, QString> payMessage(Pay p) const;

  // The id of the paper's entry, or 0.
  qint64 entryOf(qint64 id) const;

 private:
  // The remainder rows of a part-paid paper, link by link along the chain.
  QVector<qint64> remaindersOf(const QSqlRecord& paper) const;
  // Of a change, what the remainder rows copied from the paper when it was part paid.
  QVariantMap carriedToRemainders(const QVariantMap& changed) const;
  void writeEntry(qint64 entry, qint64 id, const PaperCard& c, const QDate& today) const;
  PaperPolicy p_;
};

}  // namespace papers
