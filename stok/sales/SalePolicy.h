#pragma once
// What differs between the windows that hold a sale-side document (cash sale, sales invoice and,
// later, the counter return, the sales-return invoice and the sale correction). The line engine
// reads these values and never asks which window it serves.
#include <QHash>
#include <QString>
#include <QStringList>

namespace sale {

// How the typed quantity and the line amounts are stored.
enum class StoredSign {
  Absolute,  // the cash sale drops a pasted minus sign
  AsTyped,   // the invoice keeps it
  Negative,  // returns store minus the absolute value
};

// Which card price marks a product as chosen (an empty one counts as "not chosen").
enum class ChosenBy { SalePrice, PurchasePrice };

enum class CostRule {
  LiveCostWhileInStock,  // `maliyet` while live stock is not 0, else the card's purchase price
  AlwaysCard,            // the card's purchase price
};

enum class PayableRule {
  GrossLessDiscount,  // |gross| - |discount|
  DiscountLessGross,  // |discount| - |gross| (returns at the counter)
};

enum class AfterFinish { NextDocument, CloseWindow };

struct Formats {
  QString net, vat, gross;  // labels of the line being entered
};

struct Policy {
  QString windowName;       // "Form3": also written into the active-window register
  QString title;            // window caption
  QString numberCaption;    // caption beside the document number
  QString closeTitle;       // title of the closing question
  int widthTwips = 0, heightTwips = 0;
  QString printButton = QStringLiteral("Command7");  // the button F12 stands for
  bool priceButton = false;  // "Fiyat Göster" opens the product choice picker

  // Where the lines live and how the open document is totalled.
  QString lineTable = QStringLiteral("satış");
  QString totalsView = QStringLiteral("tutar");
  QString profitView = QStringLiteral("karım");
  QString counterTable = QStringLiteral("satışno");
  QString counterField = QStringLiteral("satışkodu");
  bool invoiceCounter = false;  // also `faturano`.`faturano`: on opening and after each finish

  StoredSign sign = StoredSign::Absolute;
  ChosenBy chosenBy = ChosenBy::SalePrice;
  // Decimals of the price the amounts are worked out from: -1 = the card's price itself,
  // 4 = the price as the invoice's price box shows it ("0.00##").
  int priceDecimals = -1;
  bool lineDiscounts = false;   // two cascaded percentage discounts per line
  CostRule cost = CostRule::LiveCostWhileInStock;
  bool accountBlock = false;    // customer and invoice number on the document; checked on add
  // The refusal "no product" resets the quantity box to this text ("" or "0").
  QString quantityAfterNoProduct;
  // Whether an emptied quantity box empties the amount labels.
  bool emptyQuantityClearsAmounts = true;
  Formats formats;

  // Rights (empty = no test).
  QString changeRight, deleteRight, cancelRight;

  PayableRule payable = PayableRule::GrossLessDiscount;
  // The profit warning fires when the discount exceeds profitSign x (profit of the lines).
  int profitSign = 1;

  QStringList kinds;                 // payment kinds, the first one shown at start
  QString cashKind;                  // the kind that finishes at once
  QHash<QString, QString> dialogs;   // other kinds -> payment dialog window
  bool cashWritesLedger = false;     // the cash invoice's "Satış" and "Tahsilat" rows
  // `ayrıntı` of a line while the document is open; empty = the text of the kind box.
  QString openLineKind;
  QString cardKind = QStringLiteral("Kredi Kartı");  // summary row gets posno/cekimtürü
  bool absoluteSummary = false;      // summary amounts stored as absolute values
  bool amountInWords = false;
  AfterFinish after = AfterFinish::NextDocument;
};

const Policy& cashSale();
const Policy& salesInvoice();

}  // namespace sale
