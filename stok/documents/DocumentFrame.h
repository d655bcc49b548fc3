#pragma once
// The window of a document of lines: the controls of the line engine under their names, bound
// to a LineEngine, with the keys, timers, cancel and close rules. The cash sale, the sales
// invoice, the stock entry and the purchase invoice are this window with their own policy; what
// only some of them have is switched on by the policy's values. The class is written in one
// file per concern: DocumentFrame.cpp (opening, keys), DocumentFrameLayout, DocumentFrameEntry
// (the entry row), DocumentFrameLines (line actions), DocumentFrameTotals, DocumentFrameClosing
// and DocumentFrameReach (what other windows reach).
#include <QPointer>
#include <functional>

#include "DocumentWindow.h"
#include "EntryRow.h"
#include "LineEngine.h"
#include "PricePopup.h"
#include "platform/EditableGrid.h"
#include "platform/FormBase.h"
#include "platform/Targets.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QTimer;
class QVBoxLayout;
class TableModel;

namespace catalogue {
class NameSearch;
}

namespace doc {

class DocumentFrame : public FormBase,
                   public DocumentWindow,
                   public ProductTarget,
                   public CustomerTarget,
                   public LineProductTarget {
  Q_OBJECT
 public:
  explicit DocumentFrame(const Policy& policy, QWidget* parent = nullptr);
  ~DocumentFrame() override;

  // False when the document numbers could not be taken (the window should not be shown).
  bool opened() const { return opened_; }
  LineEngine& engine() { return engine_; }
  const Policy& policy() const { return engine_.policy(); }

  // ---- public operations other windows call
  void güncel();   // works the entry row's line out again
  void miktar();   // live stock of the loaded product into "CANLI STOK"
  void temizle();  // closes the document with the kind shown, in one transaction
  // Puts `day` into the date box as the window's own (opening, the next document): while the
  // box still shows it, the next line or F4 moves it to the day the clock shows then, so a
  // window left open overnight books the morning on the new day. A day the user typed or
  // picked stays.
  void startDay(const QDate& day);

  // ---- DocumentWindow
  QWidget* documentWidget() override { return this; }
  double payable() const override { return engine_.payable(); }
  qint64 documentNumber() const override { return engine_.number(); }
  QDate documentDate() const override;
  // The payment kind the document finishes with: the kind box, or the policy's one kind.
  QString kind() const;
  qint64 accountNumber() const override;
  QString invoiceNumber() const override;
  QString accountName() const override;
  QString taxOffice() const override;
  QString taxNumber() const override;
  void refreshInvoiceNumber() override;
  void setCardReturn(const QString& chargeKind, qint64 posno) override;
  void setSaleCustomer(qint64 musterino) override;
  DocumentSummary summary() const override;
  void writeClosing(const QString& kind) override;
  void afterClosing() override;
  void setPaymentDialogOpen(bool open) override;
  bool paymentDialogOpen() const { return locked_; }

  // ---- answers of the pickers
  void productChosen(int stokkodu) override;
  void customerChosen(const QSqlRecord& musteri) override;
  LineAnswer lineProductChosen(const QSqlRecord& stokkart) override;

  // The line the grid has selected (its `id`), 0 for none.
  qint64 selectedLine() const { return selectedLine_; }
  // The stored line the entry row was loaded from, the one F3 and F7 act on.
  const EntryRow& entryRow() const { return entryRow_; }
  // The popup of earlier prices (policies with a price history), else null.
  PricePopup* priceHistory() const { return history_; }

  // ---- controls (named as the window's own)
  QLineEdit *Text1 = nullptr, *Text3 = nullptr, *Text9 = nullptr;
  QComboBox *Combo1 = nullptr, *Combo2 = nullptr;
  QListWidget* List1 = nullptr;
  QPushButton* Command9 = nullptr;
  QCheckBox* Check1 = nullptr;
  QLabel *Label29 = nullptr, *Label14 = nullptr, *Label16 = nullptr, *Label6 = nullptr,
         *Label3 = nullptr, *Label11 = nullptr;
  QLabel *Label23 = nullptr, *Label22 = nullptr, *Label19 = nullptr;
  QLabel *Label15 = nullptr, *Label24 = nullptr, *Label28 = nullptr, *Label9 = nullptr,
         *Label25 = nullptr, *Label8 = nullptr, *Label37 = nullptr;
  QFrame *Frame4 = nullptr, *Frame5 = nullptr;
  QDateEdit* DTPicker1 = nullptr;
  EditableGrid* DataGrid5 = nullptr;
  // hidden boxes
  QLineEdit *Text2 = nullptr, *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr,
            *Text7 = nullptr, *Text8 = nullptr, *Text10 = nullptr, *Text11 = nullptr,
            *Text12 = nullptr, *Text13 = nullptr, *Text14 = nullptr, *Text15 = nullptr,
            *Text16 = nullptr, *Text17 = nullptr, *Text18 = nullptr, *Text19 = nullptr,
            *Text29 = nullptr, *Text30 = nullptr;
  // cash sale: customer number of the sale; invoice: the first line discount
  QLineEdit* Text20 = nullptr;
  // invoice only
  QLineEdit *Text21 = nullptr, *Text22 = nullptr, *Text23 = nullptr, *Text24 = nullptr,
            *Text25 = nullptr, *Text26 = nullptr, *Text27 = nullptr, *Text28 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
              *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr,
              *Command10 = nullptr, *Command11 = nullptr, *Command13 = nullptr;
  QTimer *Timer1 = nullptr, *Timer2 = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool previewKey(QKeyEvent* e) override;
  // F12: each window prints its own way.
  virtual void print() = 0;
  // The invoice number dialog ("...").
  virtual void openInvoiceNumberDialog() {}

  // Actions of the buttons and keys.
  void addLine();
  void changeLine();
  // The right a change of a line needs (F3, a typed cell, a product put on a line): true when
  // the user has it, else false after "Yetkili Değilsiniz!".
  bool mayChangeLine();
  void deleteLine();
  // How a finish ended: the document still open (refused and told why, or only stamped with a kind
  // that closes nothing), closed, or served by the payment dialog it opened.
  enum class Finished { Open, Closed, InDialog };
  // `tellSaved`: once the document is closed, say that it was saved (a close without the cancel
  // right finishes the document instead).
  Finished finish(bool tellSaved = false);
  virtual void cancel();
  // Checked by F4 before anything is written or a dialog opens (after the line, discount and
  // kind checks).
  virtual bool mayFinish() { return true; }
  // After mayFinish: the document is closed at once with its stored settlement kept whole (a
  // correction of its header alone), without a payment dialog.
  virtual bool keepsPayment() const { return false; }
  // A window whose document cannot be held says so as it opens; the registry then shows none.
  void refuseOpening() { opened_ = false; }
  // Reads the lines, totals and profit again and shows them.
  void showAgain();
  void openCustomerPicker();
  void openProductPicker();
  void openProductSearch();
  Entry entry() const;
  void setPaymentButtonsEnabled(bool on);
  // Shows a notice as this window words it.
  void notify(Notice n);
  // A stored document's own day: it never follows the clock.
  void showStoredDay(const QDate& day);

 private:
  void build();
  void buildHeader(QGridLayout* g);
  void buildEntry(QVBoxLayout* v);
  // The entry row of a window with price boxes: one row, each control under its caption.
  void layOutLine(QGridLayout* g);
  void buildTotals(QVBoxLayout* v);
  void buildButtons(QVBoxLayout* v);
  void buildHidden();
  void wire();

  // product entry
  void barcodeEnter();
  void nameSearched();
  void hideNameList();
  void loadProduct(qint64 stokkodu);
  void urunbul(qint64 stokkodu);
  void productLoaded();
  void showProduct();
  // The prices of the product being entered: the card's, or those of the line loaded.
  void showPrices(const QVariant& alis, const QVariant& satis);
  void clearProduct();
  // The loaded product's card was deleted meanwhile: the entry row lets it go.
  void productGone();
  void setName(const QString& name);
  void lineSelected(int row);
  // Line `id` was changed elsewhere (a cell, its product replaced): the entry row showing it
  // loads it again, so that F3 writes what the line now holds.
  void lineChanged(qint64 id);
  QVariant shownValue(const QVariant& stored) const;
  // A value typed into a cell of a line: the engine's rule, then the line and totals again.
  // A value typed into a line's cell, through the engine's rule; false when refused (told why).
  bool cellEdited(int row, int column, const QString& text);
  void cellButton(const QModelIndex& index);
  void priceEdited(QLineEdit* box);

  // line being entered
  void quantityChanged(const QString& text);
  void lineDiscountChanged(QLineEdit* box);
  void hesapla();
  // Puts the focus into the line discount box that does not read.
  void focusBadDiscount();
  void showAmounts(const Amounts& a);
  void clearAmountLabels();
  void setQuantity(const QString& text);
  // The quantity box's checks, said when the line is added or changed (never at a key, where the
  // digits of a scan may still be on their way): `n` is the refusal the engine gave.
  void quantityRefused(Notice n);
  // A comma alone in the quantity box when the line is added or changed: refused with its notice
  // (the correction windows keep it for the digits to follow). True when refused.
  bool loneComma();

  // totals
  // The lines again; the grid highlights the line the entry row holds, in the column current before.
  void showLines();
  // The entry row holds no stored line, and the grid highlights none: what is highlighted is
  // always the line F3 and F7 act on.
  void forgetLine();
  // Makes the grid's current row the entry row's line (in `column`, else the current one), or none.
  void markEntryLine(int column = -1);
  void showTotals();
  void iskontohesapla();
  void discountChanged(const QString& text);
  void showPayable();
  void showProfit();
  void toggleProfit();
  void showDocument();

  // left-over documents
  // Offers back, one question each asked over `askOver`, this window's documents left half-done;
  // true when one was resumed (the engine then holds it). Throws DbError.
  bool offerLeftOver(QWidget* askOver);
  // A resumed document's day, and the account block of a resumed invoice, as its lines carry them.
  void showLeftOver();

  // closing
  Finished finishSteps();
  // Closes the document at once; `ledger`: with the cash kind's ledger rows; `kept`: what a
  // correction keeps of the stored document.
  bool finishNow(const QString& kind, bool ledger = true, const KeptTerms& kept = {});
  Closing closing(const QString& kind) const;
  void resetEntryArea();
  // The entry row's boxes take no typing while a payment dialog serves the document.
  void holdEntryRow(bool on);
  void cancelDocument();
  bool discountReadable();
  // The discount box reads and its size is within the document's total; else says so.
  bool discountAccepted();
  // The kind box names one of the document's kinds; else says so.
  bool kindKnown();
  // F12: the document is printed only with a discount it can take.
  void printDocument();
  void blink1();
  void blink2();

  LineEngine engine_;
  TableModel* model_ = nullptr;
  PricePopup* history_ = nullptr;
  catalogue::NameSearch* search_ = nullptr;
  // The price boxes hold a price the user typed (since the product was loaded).
  bool purchaseTyped_ = false, saleTyped_ = false;
  QPushButton* printButton_ = nullptr;  // Command7 or Command10, by the policy
  bool opened_ = false;
  bool locked_ = false;
  QList<QPointer<QLineEdit>> heldBoxes_;  // the boxes holdEntryRow made read-only
  bool loadingLine_ = false;
  qint64 selectedLine_ = 0;
  EntryRow entryRow_;
  qint64 saleCustomer_ = 0;  // set by a payment dialog for this document only
  // The finish running (or the payment dialog it opened) was asked for by a close without the
  // cancel right: the closing tells the user the document was saved.
  bool tellSavedOnClosing_ = false;
  // The day startDay put into the date box while it still stands there (else invalid).
  QDate daySet_;
  bool settingDay_ = false;
  // Moves the window's own day to today's (startDay).
  void followToday();
};

// The numbers the open document windows of this program show, with their line tables.
QList<ShownNumber> shownNumbers();

// The registry's factory of a document window: a window that could not take its number is not
// shown.
template <class W>
QWidget* openDocument() {
  auto* w = new W;
  if (w->opened()) return w;
  delete w;
  return nullptr;
}

}  // namespace doc
