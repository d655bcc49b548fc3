/*
 * Builds the two read-only settings records that make a shared document window act as a cash sale
 * or as a sales invoice. Each function fills its record on the first call and then returns a
 * reference to the same object, so callers may keep that reference and no start-up order is
 * needed. The printing code takes the `printing` part of either record to fill the buffer row and
 * to choose the window it opens afterwards.
 */
#include "SalePolicies.h"

namespace sale {

using namespace doc;

// Policy resolves to doc::Policy through the using directive; a Policy declared in namespace sale
// and visible here would hide it.
const Policy& cashSale() {
  // The lambda fills a local p that hides the static one, which lets the finished record be const;
  // initialisation of the static runs once, even with several threads.
  static const Policy p = [] {
    Policy p;
    p.windowName = QStringLiteral("Form3");
    p.title = QStringLiteral("Peşin Satış");
    p.numberCaption = QStringLiteral("Stş. No");
    p.closeTitle = QStringLiteral("Peşin Satış Uyarı");
    // Twips are 1/1440 inch, so at 96 dpi 15 make a pixel: 13680 x 10245 is 912 x 683 pixels.
    p.widthTwips = 13680;
    p.heightTwips = 10245;
    p.printButton = QStringLiteral("Command7");
    p.priceButton = true;
    p.sign = StoredSign::Absolute;
    p.chosenBy = CardPrice::Sale;
    p.priceDecimals = -1;
    p.lineDiscounts = false;
    p.accountBlock = false;
    p.quantityAfterNoProduct = QString();
    p.emptyQuantityClearsAmounts = true;
    p.formats = {QStringLiteral("#0.00 YTL"), QStringLiteral("#0.00 YTL"),
                 QStringLiteral("#0.00 YTL")};
    p.changeRight = QStringLiteral("satisdegis");
    p.deleteRight = QStringLiteral("satissil");
    p.cancelRight = QStringLiteral("satisiptal");
    p.kinds = {QStringLiteral("Peşin"), QStringLiteral("Kredi Kartı"), QStringLiteral("Açık Hsp."),
               QStringLiteral("Taksitli"), QStringLiteral("Çek - Senet")};
    p.cashKind = QStringLiteral("Peşin");
    // Keys must match the texts in kinds letter for letter; each kind except cashKind has an entry
    // here.
    p.dialogs = {{QStringLiteral("Kredi Kartı"), QStringLiteral("Form64")},
                 {QStringLiteral("Açık Hsp."), QStringLiteral("Form61")},
                 {QStringLiteral("Taksitli"), QStringLiteral("Form63")},
                 {QStringLiteral("Çek - Senet"), QStringLiteral("Form70")}};
    // Written with a plain s, so it does not compare equal to cashKind.
    p.openLineKind = QStringLiteral("Pesin");
    p.summarySign = SummarySign::AsShown;
    p.amountInWords = false;
    // 500 is the wait in milliseconds before Form54 opens, counted from the end of a successful
    // buffer write.
    p.printing = {QStringLiteral("Form54"), 500, QString(), false};
    return p;
  }();
  return p;
}

const Policy& salesInvoice() {
  static const Policy p = [] {
    Policy p;
    p.windowName = QStringLiteral("Form12");
    p.title = QStringLiteral("Satış Faturası (Cari satış)");
    p.numberCaption = QStringLiteral("Satış No:");
    p.closeTitle = QStringLiteral("Satış Uyarı");
    p.widthTwips = 13650;
    p.heightTwips = 10425;
    p.printButton = QStringLiteral("Command10");
    p.priceButton = false;
    p.invoiceCounter = true;
    p.sign = StoredSign::AsTyped;
    p.chosenBy = CardPrice::Purchase;
    p.priceDecimals = 4;
    p.priceBoxes = PriceBoxes::Shown;
    p.lineDiscounts = true;
    p.accountBlock = true;
    p.quantityAfterNoProduct = QStringLiteral("0");
    p.emptyQuantityClearsAmounts = false;
    p.formats = {QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00 YTL")};
    p.changeRight = QStringLiteral("faturasil");
    p.deleteRight = QStringLiteral("faturasil");
    p.cancelRight = QStringLiteral("faturaiptal");
    // The order differs from the cash sale: the open account leads here, while cashKind is still
    // "Peşin".
    p.kinds = {QStringLiteral("Açık Hsp."), QStringLiteral("Peşin"), QStringLiteral("Kredi Kartı"),
               QStringLiteral("Taksitli"), QStringLiteral("Çek - Senet")};
    p.cashKind = QStringLiteral("Peşin");
    p.dialogs = {{QStringLiteral("Kredi Kartı"), QStringLiteral("Form64")},
                 {QStringLiteral("Açık Hsp."), QStringLiteral("Form71")},
                 {QStringLiteral("Taksitli"), QStringLiteral("Form72")},
                 {QStringLiteral("Çek - Senet"), QStringLiteral("Form73")}};
    // Two ledger rows: the sale has its amount in `tutarı` and fills two date columns, the
    // collection has its amount in `ödeme` and fills one.
    p.cashLedger = {{QStringLiteral("tutarı"),
                     {QStringLiteral("tarih"), QStringLiteral("vadetarihi")},
                     QStringLiteral("Satış"),
                     QStringLiteral("Stok Çıkış"),
                     1},
                    {QStringLiteral("ödeme"),
                     {QStringLiteral("ödemetarihi")},
                     QStringLiteral("Tahsilat"),
                     QStringLiteral("Peşin Satış"),
                     1}};
    p.openLineKind = QString();
    p.summarySign = SummarySign::Absolute;
    p.amountInWords = true;
    p.history = PriceHistory{QStringLiteral("DataGrid1"),
                             QStringLiteral("EN SON SATILAN FİYATLAR"),
                             QStringLiteral("eskifiyatlar"),
                             QStringLiteral("satışkodu"),
                             QStringLiteral("satıştarihi"),
                             QStringLiteral("SATIŞ TARİHİ"),
                             QStringLiteral("satışfiyat"),
                             3000, 2520, 8385, 1935, false};
    p.invoiceRequired = true;
    // Form114 follows after 200 ms; a second print request within that time restarts the wait.
    p.printing = {QStringLiteral("Form114"), 200, QString(), true};
    return p;
  }();
  return p;
}

}  // namespace sale
