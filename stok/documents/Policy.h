#pragma once
// What differs between the windows that hold a document of lines: the cash sale, the sales
// invoice, the stock entry and the purchase invoice (and the return and correction windows that
// follow them). The line engine and the window frame read these values and never ask which
// window they serve.
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "Notices.h"

namespace doc {

// How a typed quantity, amount or line discount is stored.
enum class StoredSign {
  Absolute,  // the minus sign of a pasted value is dropped
  AsTyped,   // kept
  Negative,  // returns store minus the absolute value
};

// A price of the product card.
enum class CardPrice { Sale, Purchase };

enum class CostRule {
  LiveCostWhileInStock,  // `maliyet` while live stock is not 0, else the card's purchase price
  AlwaysCard,            // the card's purchase price
  None,                  // the purchase side: the line's purchase price is the price worked from
};

// Card prices written back from the price boxes. Only a box the user changed is written.
enum class CardWrite {
  Never,
  OnChange,        // by F3 only
  OnAddAndChange,  // by the add and by F3
};

enum class PayableRule {
  GrossLessDiscount,        // |gross| - |discount|
  DiscountLessGross,        // |discount| - |gross| (returns at the counter)
  SignedGrossLessDiscount,  // gross - |discount|, the gross with its sign (return invoices)
};

// How the amounts of the summary row are stored.
enum class SummarySign {
  AsShown,   // as the window shows them
  Absolute,  // without sign
  Negative,  // minus the absolute value, the discount included (the counter return)
};

// Closing a window that holds lines, answered No, when the user may not cancel them.
enum class CloseRefused {
  FinishInstead,  // the cash sale's: a notice, then the finish routine
  StayOpen,       // the rights message; the window and its lines stay
};

enum class AfterFinish { NextDocument, CloseWindow };

// The price boxes `Text27` (purchase) and `Text28` (sale) of the entry row.
enum class PriceBoxes {
  None,      // the cash sale shows the sale price in a label
  Shown,     // read-only boxes
  Editable,  // typed prices: the user may overtype them
  SaleEditable,  // the purchase price is shown read-only, the sale price may be overtyped
};

// One row that the cash kind writes into `acikhesap` when the document finishes.
struct LedgerRow {
  QString amountField;      // "tutarı" (a debit or credit) or "ödeme" (a payment)
  QStringList dateFields;   // the document date goes into each ("tarih", "vadetarihi")
  QString detail, note;     // `ayrıntı`, `aciklama`
  int sign = 1;             // of the payable total as the window shows it
};

// F12: the buffer `yazsatışayrıntı` is written, then the print window shows after a delay.
struct Printing {
  QString window;        // "Form54"
  int delayMs = 500;
  QString kind;          // the buffer's `ayrıntı`; empty = the document's kind
  bool invoiceForm = false;  // amounts without sign, with the account data and the words
  bool keepSign = false;     // an invoice form whose amounts keep their sign (purchase returns)
  QString timer = QStringLiteral("Timer3");  // the window's one-shot print timer
  // The buffer's `başlık`: the page heading when one report prints two kinds of document
  // (a stock entry and a purchase invoice); empty = the report's own heading.
  QString heading = QString();
  // The buffer's `satırtablosu`: the report lists the lines of this table, a correction's
  // working copy; empty = the document's stored lines. A fixed name, matched by the report.
  QString lineTable = QString();
};

// Captions of the profit button while the profit is shown / hidden.
struct ProfitCaptions {
  QString shown = QStringLiteral("KARI GİZLE");
  QString hidden = QStringLiteral("SATIŞ KARI");
};

// Where the lines of the open document live and what their fields are called.
struct LineTable {
  QString table = QStringLiteral("satış");
  QString key = QStringLiteral("satışkodu");    // document number
  QString gross = QStringLiteral("toplamsatış");
  QString date = QStringLiteral("satıştarihi");
};

// The saved query that totals one document, read by the document's own number.
struct TotalsView {
  QString view = QStringLiteral("tutar");
  QString key = QStringLiteral("satışkodu");
  QString gross = QStringLiteral("Toplatoplamsatış");
};

// The summary row written when the document is finished.
struct SummaryTable {
  QString table = QStringLiteral("satışayrıntı");
  QString key = QStringLiteral("satışkodu");
};

// The one-row counter that numbers the documents: stepped on opening and after each finish.
struct Counter {
  QString table = QStringLiteral("satışno");
  QString field = QStringLiteral("satışkodu");
  // False: the row names the one document the window holds (a correction's `düzeltno`); it is
  // read, never stepped, and the invoice counter is only read as well.
  bool stepped = true;
};

// Labels of the buttons.
struct Faces {
  QString add = QStringLiteral("Ekle (F2)");
  QString change = QStringLiteral("Değiştir (F3)");
  QString remove = QStringLiteral("Sil (F7)");
  QString finish = QStringLiteral("Öde (F4)");
  QString cancel = QStringLiteral("İptal (F9)");
  QString print = QStringLiteral("Yazdır (F12)");
  QString customer = QStringLiteral("Cari Seç (F5)");
};

struct Formats {
  QString net, vat, gross;  // labels of the line being entered
};

// The popup of earlier prices of the product for the party (`eskifiyatlar`, `eskialisfiyatlar`),
// shown while the pointer rests on the product name.
struct PriceHistory {
  QString grid;     // name of the popup's grid ("DataGrid1")
  QString caption;  // "EN SON SATILAN FİYATLAR"
  QString view;     // the saved query read
  QString number;   // its document-number field: the open document's own lines are left out
  QString date;     // its date field
  QString dateCaption;
  QString price;    // its unit-price field
  int left = 0, top = 0, width = 0, height = 0;  // twips
  // A move over the line grid hides the popup and lets the name show it again (else a press on
  // the grid hides it, and only the bare entry frame re-arms it).
  bool gridMoveRearms = false;
};

// The three totals under the grid: one under another, or in one row from left to right (net,
// VAT, total), as they are or white on dark red.
enum class TotalsPlace { Column, Row, DarkRedRow };

struct Policy {
  QString windowName;       // "Form3": also written into the active-window register
  QString title;            // window caption
  QString numberCaption;    // caption beside the document number
  QString closeTitle;       // title of the closing question
  msg::Icon closeIcon = msg::Icon::Question;  // and its icon
  int widthTwips = 0, heightTwips = 0;
  QString printButton = QStringLiteral("Command7");  // the button F12 stands for
  QString listCloseButton = QStringLiteral("Command9");  // the "X" beside the name list
  // Down arrow in the name box with nothing listed says so (else it does nothing).
  bool emptyListNotice = false;
  bool priceButton = false;  // "Fiyat Göster" opens the product choice picker
  Faces faces;

  LineTable lines;
  TotalsView totals;
  QString profitView = QStringLiteral("karım");  // empty: the document shows no profit
  SummaryTable summary;
  Counter counter;
  bool invoiceCounter = false;  // also `faturano`.`faturano`: on opening and after each finish
  // False: only opening takes an invoice number; a finished document leaves it to the user.
  bool invoiceCounterAfterFinish = true;

  StoredSign sign = StoredSign::Absolute;          // quantity and amounts
  StoredSign discountSign = StoredSign::AsTyped;   // line discounts
  CardPrice chosenBy = CardPrice::Sale;    // the card price whose presence marks a product chosen
  CardPrice workedFrom = CardPrice::Sale;  // the price the line amounts are worked out from
  // Decimals of that price: -1 = the card's price itself, 4 = as a "0.00##" box shows it.
  int priceDecimals = -1;
  PriceBoxes priceBoxes = PriceBoxes::None;
  QString priceBoxFormat = QStringLiteral("0.00##");
  // A read-only purchase price box is written near-white on white (no customer reads the cost).
  bool costHidden = true;
  CardWrite cardWrite = CardWrite::Never;
  // A line loaded into the entry row keeps the prices stored on it (its cost included) when it is
  // changed or its amounts are shown, unless the user types a price since: a correction's lines
  // carry what was paid then, not today's card price. It keeps its VAT rate and its day as well.
  bool keepsLinePrices = false;
  bool lineDiscounts = false;   // two cascaded percentage discounts per line
  bool selectionLoadsDiscounts = false;  // selecting a line also loads its two discounts
  bool discountNeedsQuantity = false;    // a discount typed before the quantity is refused
  CostRule cost = CostRule::LiveCostWhileInStock;

  // The account block (`Text22` .. `Text26`): the party chosen in the customer picker.
  bool accountBlock = false;
  bool invoiceTyped = false;        // `Text23` is typed (else it shows the invoice counter)
  QString invoiceAtLoad;            // what a typed `Text23` holds when the window opens
  bool invoiceRequired = false;     // an empty `Text23` stops the add
  // Finishing empties the account block and the invoice number for the next document.
  bool accountClearedAfterFinish = false;

  // The refusal "no product" resets the quantity box to this text ("" or "0").
  QString quantityAfterNoProduct;
  // Whether an emptied quantity box empties the amount labels.
  bool emptyQuantityClearsAmounts = true;
  // Whether a quantity that does not read as a number puts the focus back into the box.
  bool badNumberRefocus = false;
  // Whether a lone comma in the quantity box stays there after its notice (the start of 0,5).
  bool loneCommaKept = false;
  Formats formats;
  QString vatLabelFormat = QStringLiteral("KDV % 0#");
  QString gridPriceFormat = QStringLiteral("0.00## YTL");
  QString gridDiscountFormat = QStringLiteral("% 0.00");
  // Texts that differ from the notices' usual ones.
  std::map<Notice, QString> texts;
  // Icons that differ from the notices' usual ones.
  std::map<Notice, msg::Icon> icons;

  // Rights (empty = no test).
  QString changeRight, deleteRight, cancelRight;
  CloseRefused closeRefused = CloseRefused::FinishInstead;

  PayableRule payable = PayableRule::GrossLessDiscount;
  bool profitDisplay = true;  // "SATIŞ KARI" shows the profit before the discount
  ProfitCaptions profitCaptions;
  bool profitWarning = true;
  // The profit warning fires when the discount exceeds profitSign x (profit of the lines).
  int profitSign = 1;

  // The payment kinds: F4 refuses any other text of the kind box before anything is written.
  QStringList kinds;
  QString kindPrompt;                // shown in the kind box at load when it is none of the kinds
  QString cashKind;                  // the kind that finishes at once
  // A document without a kind box finishes with this kind (its `Combo2` is not shown).
  QString fixedKind;
  QHash<QString, QString> dialogs;   // other kinds -> payment dialog window
  // The `acikhesap` rows of the cash kind (the invoice's "Satış" and "Tahsilat"); none = no
  // ledger row. A document that writes them needs its customer.
  std::vector<LedgerRow> cashLedger;
  // The `acikhesap` field those rows carry the document number in.
  QString ledgerNumber = QStringLiteral("satisno");
  // Kinds that finish at once like the cash kind but write no ledger row (goods already in the
  // store on the purchase side).
  QStringList plainKinds;
  // `ayrıntı` of a line while the document is open; empty = the text of the kind box.
  QString openLineKind;
  // `ayrıntı` of a line written by F3; empty = as an added line.
  QString changedLineKind;
  // Whether finishing writes the kind (and the account data) on every line.
  bool stampAtFinish = true;
  // Kinds that need the document's customer before their dialog opens.
  QStringList kindsNeedingCustomer;
  // Whether the cash kind's ledger rows need a customer (else they are left out without one).
  bool ledgerNeedsCustomer = true;
  // The stored table the finished lines are copied back into, with the document's number
  // (a correction's working copy); empty = the lines are stored where they are.
  QString copyBackTo;
  // Whether closing the window with lines asks to save them.
  bool closeAsks = true;
  QString cardKind = QStringLiteral("Kredi Kartı");  // summary row gets posno/cekimtürü
  // The amounts of the summary row. Its profit before the discount (`iskontosuzkar`) keeps its
  // own sign whatever this says: a sale below cost stores its loss and a return of such goods
  // gives it back, so that the cash summary's net profit goes the way the money went.
  SummarySign summarySign = SummarySign::AsShown;
  bool amountInWords = false;
  // The quantity box shows its text centred (else from the left).
  bool quantityCentred = false;
  // Where the three totals stand under the grid.
  TotalsPlace totalsPlace = TotalsPlace::Column;
  std::optional<PriceHistory> history;
  Printing printing;
  AfterFinish after = AfterFinish::NextDocument;

  // The card field of a price, and the line field that stores it.
  static QString field(CardPrice p) {
    return p == CardPrice::Sale ? QStringLiteral("satışfiyat") : QStringLiteral("alışfiyat");
  }
  // A notice as this window words it.
  Message message(Notice n) const {
    Message m = doc::message(n);
    if (const auto it = texts.find(n); it != texts.end()) m.text = it->second;
    if (const auto it = icons.find(n); it != icons.end()) m.icon = it->second;
    return m;
  }
};

}  // namespace doc
