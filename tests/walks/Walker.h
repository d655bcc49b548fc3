#pragma once
// A seeded walk through the real windows: each step is one thing a user does (open a window from
// the menu, scan, type into a box or a cell and then a key, a button or the close box, pick in a
// picker, Delete, switch windows), or a short chain of them that users take (a scanner burst into
// whatever has the keyboard, a second window on the same paper, a picker chain over a settlement
// dialog, part payments then Delete, a sale's correction, the day's cash summary), chosen by a
// std::mt19937 from what the windows show. Message boxes are answered by the same generator. The
// walk writes each step, numbered, into its log so that a failure can be read and replayed
// exactly from the seed and the step count. Besides the data rules, a step checks what the user
// sees: no document date moves unless the user aimed at it, the keyboard comes back to the window
// that opened a closing one, and the cash summary's rows add up to its cash.
#include <QDate>
#include <QHash>
#include <QSet>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "documents/Unfinished.h"

class MDIForm1;
class EditableGrid;
class QAbstractButton;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTableView;

namespace menu {
struct SubButton;
}
namespace doc {
class DocumentFrame;
}

namespace walk {

// A widget the user can reach: shown and enabled.
inline bool usable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }
// The MDI frame of a work window; null for a separate window.
inline QMdiSubWindow* subWindowOf(QWidget* w) {
  return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
}
// A click (or a double click) into a grid's cell, as the mouse gives it.
void clickCell(QTableView* grid, const QModelIndex& index, bool twice = false);
// A key as the log names it ("Enter", "F11").
QString keyText(int key);
// The window a widget stands in: its top-level window, or the form inside an MDI frame.
QWidget* formOf(QWidget* w);

class Walker {
 public:
  Walker(MDIForm1* main, unsigned seed);
  ~Walker();
  Walker(const Walker&) = delete;
  Walker& operator=(const Walker&) = delete;

  // Takes one step and lets the program settle (events, deferred deletes, a print's timer).
  void step();
  // The last step of a walk: every window closed, as when the program ends.
  void closeEverything();
  // Deletes every window left open, before the next walk.
  void removeEverything();
  const QStringList& log() const { return log_; }
  // What the last step did wrong that no data rule shows (empty when nothing).
  QString fault() const { return fault_; }
  // The numbers the open document windows show, for the rule on unfinished documents.
  QList<doc::ShownNumber> shownNumbers() const;
  // The walk's log as printed on failure: seed, then every step numbered.
  QString report() const;
  // The day's cash summary opened (or asked again) and its figures read off the screen: the
  // last look at a walk.
  void checkCashSummary();
  // The walk's user has neither the change nor the delete rights: cells, F3 and F7 come more
  // often, and no stored or open line may change by them.
  void setRightless(bool on) { rightless_ = on; }
  // Brings the program to a moment worth cutting it off at: a document with lines open, a
  // settlement dialog open over one, or a stored sale's correction open with a line scanned.
  // Returns what stands open (empty when nothing came up).
  QString cutMoment();
  QString oneCutMoment();

 private:
  // What a step may do; each returns false when the windows offer nothing for it.
  bool openFromMenu();
  bool switchWindow();
  bool scan();
  bool typeIntoBox();
  bool typeIntoCell();
  bool pressKey();
  bool clickButton();
  bool chooseInCombo();
  bool pickInPicker();
  bool deleteRow();
  bool workDocument();  // the entry row, the kind and F4, a line, the customer
  bool workAccount();   // the customer card: a party, a tab and view, Delete, a cell
  bool doubleClickLine();  // a list's line: a sale's detail, a correction, a choice
  bool closeBox();
  bool chooseTab();
  // Chains users take (WalkerChains.cpp).
  bool scannerBurst();     // a barcode and Enter into whatever has the keyboard
  bool secondWindow();     // a paper held in one window, changed in another, then acted on
  bool pickerOverLines(const QString& form);  // a document's product picker while it takes a line
  bool dialogChain();      // a settlement dialog's picker, a card or region from it, then F11
  bool partPayments();     // part payments on the card's instalments or a register, then Delete
  bool correctSale();      // a stored sale opened for correction
  bool cashSummary();      // the day's cash summary
  // Steps into every window and move (WalkerReach.cpp, WalkerWatch.cpp, WalkerCorrections.cpp).
  bool openAnyWindow();      // any registered window, from the menu, a main button, the card or its document
  bool clickThenScan();      // a click on a button, cell, list row, combo item or calendar day, then a scan or Enter
  bool escapeQuestion();     // an action that asks, every question it raises answered by Esc
  bool typeDate();           // a day typed into a date box as people type it, then perhaps stored
  bool correctUnchanged();   // a stored document corrected, confirmed as it stands or with one quantity changed
  bool sellWithTerms();      // a sale or purchase whose dialog takes typed dates and chosen terms
  bool deletePaper();        // Delete on any paper of a register or the card's paper tabs
  bool listForOneCustomer(); // a customer list open on one customer while a document works for another
  bool deleteWhileHeld();    // a card or party deleted while a window or dialog holds it
  bool partyGoneUnderDocument();  // the party a document holds deleted, then the document finished
  // F7 on the customer card, every question Yes.
  void deleteOnCard(QWidget* card);
  // A settlement dialog confirmed: the instalment count typed where it has one, then F11.
  void countThenF11(QWidget* dialog);
  bool rightlessTries();     // a cell, F3 or F7 on a line (the walk without the rights)
  // A person's keys and a scanner's, told apart (WalkerHands.cpp).
  bool nameThenQuantity();   // a product chosen from the name list, then a quantity typed
  bool f3ThenScan();         // a line clicked, a quantity typed, F3, then a scan
  bool loneComma();          // ",5" and Enter twice in the quantity
  bool quantityLikeBarcode();  // a quantity typed that is also a card's barcode
  bool scanIntoState();      // a scan into an open calendar or combo list, a card's box, the invoice number, a question
  // Editors, registers and lists worked by a person (WalkerEditors.cpp).
  bool changeCard();         // a card changed in the stock cards: Enter through its boxes, new prices, a typed VAT
  bool registerF2();         // F2 in a register with a cell clicked, then a number and Enter
  bool payIntoCell();        // a payment typed into a clicked ÖDEME cell
  bool pickerWhileAnotherLoads();  // a product picker left open while another document takes a line
  bool deleteListedThenOpen();     // a listed sale deleted in its correction and opened again from the list
  bool moveCardUnderList();  // the card moved to another customer while its sales or purchases list is open
  bool correctWithDateMoved();  // a stored sale on terms corrected with its date moved
  bool pastPurchaseCorrected();  // a purchase dated in the past, then its correction confirmed unchanged
  bool expenseAfterTypedDate();  // an expense saved after its date was typed whole
  bool takeBackPayment();    // a payment typed by mistake into a register, then taken back
  // A document window of `forms`: the one in front, or one opened from the menu (a purchase with
  // its supplier chosen); null when none came up.
  doc::DocumentFrame* workingDocument(const QStringList& forms);
  // The quantity of each product on a document's lines.
  QHash<qint64, double> quantities(doc::DocumentFrame* d) const;
  // Only `product` moved on the document's lines since `before`, and by one of `allowed`.
  void checkQuantities(doc::DocumentFrame* d, const QHash<qint64, double>& before, qint64 product,
                       const QList<double>& allowed, const QString& what);
  // F4 on a document with every question answered Yes, and each settlement dialog it opens
  // confirmed (its count typed where it has one, then F11).
  void finishDocument(doc::DocumentFrame* d);
  // One of the window's combo boxes that lists something, chosen by the walk; null when none.
  QComboBox* anyCombo(QWidget* w);
  // One of a grid's shown columns, chosen by the walk; -1 when none.
  int anyShownColumn(QTableView* grid);
  // A product scanned into a document of `forms`, then `typed` into its quantity box and Enter
  // `enters` times: only that product moves, by one of `allowed`.
  void scanThenQuantity(const QStringList& forms, const QString& typed, int enters, const QList<double>& allowed);
  // A day typed whole into a date box by a person, then Enter.
  void typeDay(QDateEdit* box, const QDate& day);
  // Corrects stored document `number` (a sale or a purchase) and judges it as correctUnchanged does.
  void correctStored(bool sale, qint64 number, const QString& kind, bool oneQuantity);

  // A scanner reads `code`: its keys stamped a few ms apart, then Enter, where the keyboard is
  // (or into `to`). Never answers a question: one up is answered as the walk's generator says.
  void scanner(const QString& code, QWidget* to = nullptr);
  // A person types `text` where the keyboard is, as QTest keys (stamped 0).
  void person(const QString& text);
  // Keys a person types into `box`: a card's barcode or name box may change by them.
  void notePersonTyping(QWidget* box, const QString& text);
  // A scan into a card editor's barcode box while it holds the keyboard goes there by rule.
  void noteScanInto(QWidget* box);
  void personKey(int key);
  // The walk's new steps and rules are held back until the program keeps them; DENVO_WALK_NEW=1
  // takes them all, DENVO_WALK_NEW=name,name some.
  static bool heldBack(const char* kind);
  static QSet<QString> storedInvoiceNumbers();
  // The rules of a person's keys and a scanner's, after every step (WalkerRules.cpp).
  QHash<qint64, QString> cards() const;
  void checkCards(const QHash<qint64, QString>& before);
  void checkInvoiceNumbers();
  void checkOrphans();
  // The numbers open document windows show, by line table, for the rule on lines without
  // their summary row.
  QHash<QString, QSet<qint64>> openNumbers() const;
  bool personTypedCard_ = false;   // a person's keys reached a card's barcode or name box in this step
  QSet<QString> everScanned_;      // every code the scanner read in this walk
  QSet<QString> personTyped_;      // every text a person typed in this walk
  // The invoice numbers the file held when this walker began, or before the scanner read them.
  QSet<QString> invoiceNumbersBefore_;
  bool scanUnderBoxes_ = false;    // this step's questions get a scan while they are up
  bool answering_ = false;
  QSet<qint64> deletedSales_;      // sales deleted through their correction
  void checkDeletedSales();
  QStringList boxTexts_;           // the texts of the boxes shown so far         // a box is being answered (a box it raises is answered plainly)
  // Delete on line `row` of a register's or the card's paper list, every question Yes: a paper
  // with a history (paid, endorsed, part-paid, a rest) stays.
  void deleteWatched(QWidget* w, EditableGrid* g, int row);

  // A scanner's burst (digits, then Enter) typed where the keyboard is, key by key, watched:
  // what it did that the user did not aim it at becomes the step's fault.
  // `datesAimed`: the date boxes the user put the keyboard into may take the keys.
  void watchedBurst(const QString& code, QWidget* fallback, bool enter = true, bool datesAimed = true);
  struct Watch;
  // `at`: the widget the keys go to first (a combo holding the keyboard may take them).
  std::unique_ptr<Watch> startWatch(const QString& code, bool datesAimed, QWidget* at);
  void endWatch(Watch& w, const QString& what);
  // The lines of every open document and every stored one, by document, as the rights rule
  // compares them.
  QHash<QString, QStringList> lineEntries() const;
  void checkRights(const QHash<QString, QStringList>& before);
  // The lists opened from the card for one customer, with that customer.
  QHash<QWidget*, qint64> listCustomers_;
  void followCardLists(QWidget* card);  // a card's list buttons renew their list's customer
  QSet<QWidget*> listsRead_;  // the lists that read their rows in this step
  void checkListCustomers();
  // Opens a window of the card (a list, Tahsilat, Devir) by its button for the party it shows.
  QPointer<QWidget> openFromCard(const char* button, const QString& window);
  QStringList scanned_;     // the barcodes scanned in this step
  std::set<QWidget*> tabbedTo_;  // buttons the keyboard reached by Tab (Enter may press them)
  bool rightless_ = false;
  bool escapeAll_ = false;  // every question is answered by Esc
  bool yesToAll_ = false;   // every question is answered Yes (a chain that confirms)
  QString afterEscape_;     // the data as it stood when a question was answered by Esc
  QString escapedQuestion_;
  // The ledgers, documents and cards in full, as a hash.
  QString everything() const;

  // After typed text: Enter, Esc, a function key, a button, another line, the close box...
  void followUp(QWidget* typedInto, QTableView* grid);
  // Types `text` into a cell (clicked first), then a follow-up (Enter when `enter`).
  void typeCell(EditableGrid* grid, int row, int column, const QString& text, bool enter);
  // A barcode of the walk's shop (the products sold at a cost, not the one below it).
  QString knownBarcode();
  // Scans `code` into the document's barcode box, then Enter.
  void scanInto(doc::DocumentFrame* doc, const QString& code, bool logged = true);
  // A column of a grid by its heading; -1 when none.
  static int columnOf(const QTableView* grid, const QString& heading);

  // A window opened through the menu, as the user opens it; null when it did not come up.
  QWidget* openNamed(const QString& window);
  void closePopups();  // what a real click outside an open popup does first
  QWidget* openThroughMenu(const menu::SubButton& sub);
  // Brings an open window to the front as a click into it does.
  void bringToFront(QWidget* w);
  // Clicks a button, or a line of a grid, and remembers where the user put the keyboard.
  void click(QAbstractButton* b);
  void clickLine(QTableView* grid, int row, int column = 0);
  void doubleClick(QTableView* grid, int row);
  // A window opened by a button of another (a picker from a dialog, a card from a picker);
  // null when it did not come up.
  QPointer<QWidget> openFrom(QWidget* from, const char* button, const QString& window);
  // The party of the card or the basket through its picker: when none is shown, else now and
  // then. False when the window went meanwhile.
  bool chooseParty(QPointer<QWidget>& w, int percent);
  // The card's ledger tab whose caption holds `caption` (any tab when empty), then perhaps one
  // of its views.
  bool cardTab(QWidget* card, const QString& caption, int viewPercent);
  // The user puts the keyboard into `w` (a click into a box).
  void aim(QWidget* w);
  // A key where the keyboard is, as a user presses it without looking.
  void keyWhereTheKeyboardIs(QWidget* fallback, int key);

  // The window the user works in (a window-modal dialog when one is open), and the windows
  // open now, in a fixed order.
  QWidget* front();
  std::vector<QWidget*> openWindows() const;
  void noteNewWindows(const std::vector<QWidget*>& before);
  void settle(bool waitForTimers);
  void closePrintWindows();

  // The usable widgets of a kind in the window `in`.
  template <class T>
  std::vector<T*> visible(QWidget* in) const {
    std::vector<T*> out;
    if (!in) return out;
    for (T* w : in->findChildren<T*>())
      if (usable(w) && w->window() == in->window()) out.push_back(w);
    return out;
  }
  std::vector<QLineEdit*> editableBoxes(QWidget* in) const;
  // One of the window's lists that shows lines, chosen by the walk; null when none does.
  QTableView* listWithLines(QWidget* w);
  std::vector<QAbstractButton*> buttons(QWidget* in) const;

  int below(int n);  // 0 .. n-1
  bool chance(int percent);
  QString randomText();
  QString numberText();  // a number as people type it
  QString name(QWidget* w) const;
  void note(const QString& what);

  MDIForm1* main_;
  std::mt19937 rng_;
  unsigned seed_;
  QPointer<QWidget> current_;
  QStringList log_;
  // The ledgers and documents in brief: row counts, last keys and money sums.
  QString fingerprint() const;

  // Screen rules of a step: the documents' dates before it, then what moved.
  struct DocumentDate {
    QPointer<QWidget> window;
    QDate date;
    qint64 number = 0;
  };
  std::vector<DocumentDate> documentDates() const;
  void checkDates(const std::vector<DocumentDate>& before);
  // A choice in a picker changes no document line but the one the entry row holds.
  struct DocumentLines {
    QPointer<QWidget> window;
    qint64 number = 0;
    qint64 entry = 0;                    // the line the entry row holds, 0 for none
    QHash<qint64, QString> products;     // each line's product
  };
  std::vector<DocumentLines> documentLines() const;
  void checkPickedLines(const std::vector<DocumentLines>& before);
  // Where the walker last put the keyboard itself, in each window.
  QHash<QWidget*, QPointer<QWidget>> aimed_;
  // The date boxes the user aimed at in this step: the keyboard put there now, or left there
  // the last time the user worked in that window.
  std::vector<QPointer<QWidget>> aimedDates_;
  void aimAt(QWidget* w);
  void rememberAimedDates();
  // The step pressed Tab, or an Enter in a box: where the keyboard lands then, the window's own
  // walk put it (a save button after the last box is given Enter on purpose).
  bool tabbed_ = false;

  int stepNo_ = 0;
  int boxes_ = 0;  // message boxes answered so far
  QString fault_;
  bool waited_ = false;  // a print's delay was waited out in this step
};

}  // namespace walk
