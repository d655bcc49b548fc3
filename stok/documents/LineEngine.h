#pragma once
// The line engine: the open document of a document window (sale or purchase side, as its policy
// says), its product lookup, line amounts, lines, totals, discount and profit, and the closing
// writes. No widgets: a window binds its controls to it and shows the notices it returns.
#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

#include "LineMath.h"
#include "Notices.h"
#include "Policy.h"
#include "Unfinished.h"
#include "data/Queries.h"
#include "data/RecordSet.h"
#include "platform/Format.h"

namespace doc {

// A product card as the entry row uses it; empty card fields stay Null.
struct Card {
  qint64 stokkodu = 0;
  QString barkod, name, birim;
  QVariant kdv, alis, satis;
  static Card from(const QSqlRecord& r);
};

// The account block of an invoice-like document (`Text22` .. `Text26`).
struct Account {
  QString number, invoiceNo, name, taxOffice, taxNo;
};

// What the entry row and the header hold when a line is added or changed.
struct Entry {
  QString barcode;   // `Text1`
  QString quantity;  // `Text3`
  QString discount1 = QStringLiteral("0"), discount2 = QStringLiteral("0");  // `Text20`, `Text21`
  // The price boxes `Text27` and `Text28`, only when the user typed in them since the product
  // was loaded: an untouched box stands for the card's own price, whatever it shows.
  std::optional<QString> purchasePrice, salePrice;
  // The stored line the entry row was loaded from (its `id`), 0 for none: where the policy keeps
  // a line's prices, its untyped prices are the line's, not the card's.
  qint64 line = 0;
  QString kind;      // `Combo2`
  QDate date;        // `DTPicker1`
  Account account;
};

// What the closing writes take from the window besides the engine's own figures.
struct Closing {
  QString kind;
  QDate date;
  Account account;
  QString chargeKind;        // `Text18`
  qint64 posno = 0;          // `Text19`
  qint64 saleCustomer = 0;   // cash sale: customer chosen in its payment dialog (0 = none)
};

class LineEngine {
 public:
  explicit LineEngine(const Policy& policy);
  const Policy& policy() const { return policy_; }

  // ---- the open document
  // Takes the next document number (and invoice number) in one transaction; throws DbError.
  void open();
  qint64 number() const { return number_; }
  QString invoiceNumber() const { return invoiceNo_; }
  // The numbers of this window's documents left half-done (by a program that stopped, or a
  // window that went without finishing), oldest first; those `shown` by open windows are held.
  QList<qint64> leftOver(const QList<ShownNumber>& shown) const;
  // Opens on left-over document `number` instead of taking a new one: its lines, and the
  // invoice number they carry. Throws DbError.
  void resume(qint64 number);
  // Gives left-over document `number` back: its lines go, and with them their stock and cost,
  // in one transaction. Throws DbError.
  static void giveBack(const Policy& policy, qint64 number);
  // The window goes: a number left without lines is no longer noted as taken.
  void leave();
  // Re-reads the invoice counter (after the invoice-number dialog saved it).
  void rereadInvoiceNumber();

  // ---- product
  // Loads the card (by its code, or the first card that carries the barcode) and reads its live
  // stock; false when there is no such card.
  bool load(qint64 stokkodu);
  bool loadBarcode(const QString& barkod);
  void unload();
  const std::optional<Card>& product() const { return product_; }
  // The policy's test of a chosen product (its sale or purchase price is filled in; a typed
  // price box counts instead of the card's price).
  bool productChosen() const;
  bool productChosen(const Entry& e) const;
  // Reads the live stock of the loaded product again.
  void refreshLiveStock();
  std::optional<double> liveStock() const { return liveStock_; }
  // The price the amounts are worked out from: the typed one, else the card's (or the card's as
  // the price box shows it).
  std::optional<double> price() const;
  std::optional<double> price(const Entry& e) const;

  // ---- line amounts of the entry row (product chosen, quantity not empty)
  struct Worked {
    Notice notice = Notice::None;  // BadNumber when a text does not read as a number
    Amounts amounts;
  };
  Worked work(const Entry& e) const;

  // ---- lines of the open document (`Adodc3`)
  RecordSet& lines() { return lines_; }
  const RecordSet& lines() const { return lines_; }
  int lineCount() const { return lines_.recordCount(); }
  void refreshLines();
  // Row of the line in the snapshot, or -1.
  int rowOf(qint64 id) const;

  // Whatever changes a stored line (F3, a value typed into a cell, another product put on it,
  // the line worked out again) needs the policy's change right first, the one F3 asks: NoRight
  // when the logged-in user lacks it. A line just added to the open document is no exception.
  Notice mayChange() const;

  // Each runs its checks in order and returns the first refusal, or None after writing
  // (lines, live stock, totals and profit are then fresh). Database errors throw DbError.
  Notice add(const Entry& e);
  Notice change(qint64 id, const Entry& e);
  Notice remove(qint64 id);
  // A value typed into a cell of a stored line (`field` is one of editableFields()): read by the
  // field's number rule, then the line is worked out again with it, and the value and the line's
  // amounts are written together, or nothing is. Returns the refusal (the rule's own notice).
  Notice edit(qint64 id, const QString& field, const QString& text);
  // The fields of a stored line that take a typed value: quantity, the price the amounts are
  // worked from, VAT rate and, with line discounts, the two discounts.
  QStringList editableFields() const;
  // `güncel`: works a stored line out again from its own fields and saves it.
  Notice recompute(qint64 id);
  // Puts another card on a stored line and works it out again, in one transaction; returns the
  // refusal (the right, a held document, a card deleted since `listed` was read) with nothing
  // written. The card is read again: the line takes it as it is stored now.
  Notice replaceProduct(qint64 id, const QSqlRecord& listed);
  // Deletes every line of the open document; the number stays.
  void cancel();
  // While a payment dialog serves the document its lines are fixed: every operation above that
  // changes a line refuses with Notice::Held and writes nothing.
  void hold(bool on) { held_ = on; }
  bool held() const { return held_; }

  // ---- totals, discount, profit
  void refreshTotals();
  const queries::Totals& totals() const { return totals_; }
  void refreshProfit();
  double profitBeforeDiscount() const { return profitBefore_; }
  std::optional<double> profitSum() const;  // none when a line lacks a figure
  // The discount box changed: with lines, the payable total follows it (an empty box counts as
  // 0); returns whether the profit warning is due. `readable` is false for text like ",,".
  bool discountChanged(const QString& text, bool* readable = nullptr);
  double discount() const { return discount_; }
  // Whether the discount's size is no more than the document's total: a larger one would turn
  // the payable round and book the customer or supplier the other way.
  bool discountFits() const;
  double payable() const { return payable_; }

  // Reads lines, live stock, totals and profit again.
  void reread();

  // ---- closing
  // Writes the payment kind (and the account data of an invoice, or the customer of a cash
  // sale) on every line of the open document.
  void stamp(const Closing& c);
  // Stamps the lines, writes the summary row (when there are lines) and takes the next
  // number(s); inside the caller's transaction, throws DbError. The window keeps showing the
  // old number until afterClosing().
  void writeClosing(const Closing& c);
  // The cash kind's rows of `acikhesap` (the policy's; none for most documents).
  void writeCashLedger(const Closing& c);
  // Fills the working copy (the policy's line table) with the document's lines stored in `from`,
  // after clearing its rows of this document only; inside the caller's transaction.
  void copyIn(const QString& from);
  // After the commit: the numbers taken by writeClosing become the open ones.
  void afterClosing();

 private:
  inline static const QString kInvoiceCounter = QStringLiteral("faturano");
  // A customer number as the account box holds it; Null when it holds none.
  static QVariant partyNumber(const QString& text);
  // Runs a statement prepared once per engine: the same few statements run on every scan.
  QSqlQuery& run(const QString& sql, const QVariantList& params) const;
  bool use(const QSqlRecord& card);
  // Works stored line `id` out again from its own fields, `typed` put into `field` first, and
  // writes it with one statement, inside the caller's transaction. The amounts stay unrounded.
  // A line or total out of range is refused with nothing written.
  Notice rewrite(qint64 id, const QString& field = {}, std::optional<double> typed = {});
  // The checks and writes that adding and changing share; `id` names the line changed.
  Notice store(const Entry& e, std::optional<qint64> id);
  QVariantMap lineFields(const Entry& e, const Amounts& a, bool changed = false) const;
  double unitCost(const Card& c) const;
  // Whether the document total stays in the amount range with a line of `gross` in place of
  // one of `replaced`.
  bool totalFits(double gross, double replaced = 0) const;
  QVariant cardPrice(CardPrice which, const Entry& e) const;
  // The price field `which` of the stored line the entry row holds, when the policy keeps a
  // line's prices; none otherwise.
  std::optional<QVariant> keptPrice(CardPrice which, const Entry& e) const;
  // The VAT rate the entry's line is worked out at: where the policy keeps a line's prices, the
  // rate stored on the line, else the card's.
  QVariant rate(const Entry& e) const;
  // The day the entry's line is stored on: where the policy keeps a line's prices, the day stored
  // on the line (a cell edit and the lines left untouched keep theirs too), else the document's.
  QVariant lineDate(const Entry& e) const;
  // The text typed into a price box, none where the card's price stands (an untouched box, or
  // an emptied sale price box).
  static std::optional<QString> typedPrice(CardPrice which, const Entry& e);
  // Writes the prices the user typed into the card (when the policy says so at this step).
  void writeCardPrices(const Entry& e);
  QString linesWhere() const;
  // Copies the document's lines into the stored table the policy names.
  void copyBack();
  qint64 countLines() const;

  // The number rule of a typed line field, none for a field that takes no typing.
  std::optional<fmtx::NumberKind> fieldKind(const QString& field) const;

  const Policy& policy_;
  bool held_ = false;
  qint64 number_ = 0;
  QString invoiceNo_;
  std::optional<qint64> nextNumber_;
  std::optional<QString> nextInvoiceNo_;
  std::optional<Card> product_;
  std::optional<double> liveStock_;
  RecordSet lines_;
  queries::Totals totals_;
  double profitBefore_ = 0;
  double discount_ = 0;
  double payable_ = 0;
  mutable QHash<QString, QSqlQuery> statements_;
};

}  // namespace doc
