#include "ReturnPolicies.h"

#include "purchasing/PurchasePolicies.h"

namespace returns {

using namespace doc;

const Policy& counterReturn() {
  static const Policy p = [] {
    Policy p;
    p.windowName = QStringLiteral("Form14");
    p.title = QStringLiteral("İade Girişi");
    p.numberCaption = QStringLiteral("Satış No");
    p.closeTitle = QStringLiteral("İade Satış Uyarı");
    p.closeIcon = msg::Icon::None;
    p.widthTwips = 13665;
    p.heightTwips = 9945;
    p.printButton = QStringLiteral("Command7");
    p.listCloseButton = QStringLiteral("Command10");
    p.emptyListNotice = true;
    p.sign = StoredSign::Negative;
    p.chosenBy = CardPrice::Sale;
    p.cost = CostRule::AlwaysCard;
    p.formats = {QStringLiteral("#0.00 YTL"), QStringLiteral("#0.00 YTL"),
                 QStringLiteral("#0.00 YTL")};
    // Whoever may open the window may change, delete and cancel its lines.
    p.payable = PayableRule::DiscountLessGross;
    p.profitSign = -1;
    p.profitCaptions = {QStringLiteral("ZARAR GİZLE"), QStringLiteral("İADE ZARARI")};
    // No kind box: a counter return is always paid back in cash, and its lines keep the
    // marker they were written with.
    p.fixedKind = QStringLiteral("Peşin İade");
    p.cashKind = p.fixedKind;
    p.openLineKind = QStringLiteral("Peşin İade");
    p.changedLineKind = QStringLiteral("iade");
    p.stampAtFinish = false;
    p.summarySign = SummarySign::Negative;
    p.printing = {QStringLiteral("Form54"), 500, QStringLiteral("İade"), false};
    p.quantityCentred = true;
    p.totalsPlace = TotalsPlace::Row;
    return p;
  }();
  return p;
}

const Policy& salesReturnInvoice() {
  static const Policy p = [] {
    Policy p;
    p.windowName = QStringLiteral("Form19");
    p.title = QStringLiteral("İade Faturası(Cari İade)/Satış iade faturası");
    p.numberCaption = QStringLiteral("Satış No:");
    p.closeTitle = QStringLiteral("Peşin Satış Uyarı");
    p.closeIcon = msg::Icon::None;
    p.widthTwips = 13650;
    p.heightTwips = 10425;
    p.printButton = QStringLiteral("Command10");
    p.sign = StoredSign::Negative;
    p.chosenBy = CardPrice::Purchase;
    p.workedFrom = CardPrice::Sale;
    // The sale price box is the return line's price; the purchase price box is only shown. The
    // amounts are worked from the price the line stores, to the four decimals of a card price,
    // so that a return credits what the sales invoice charged.
    p.priceBoxes = PriceBoxes::SaleEditable;
    p.priceBoxFormat = QStringLiteral("0.00##");
    p.priceDecimals = 4;
    p.cardWrite = CardWrite::OnAddAndChange;
    p.lineDiscounts = true;
    p.selectionLoadsDiscounts = true;
    p.cost = CostRule::LiveCostWhileInStock;
    p.accountBlock = true;
    p.invoiceTyped = true;
    p.invoiceAtLoad = QStringLiteral("?");
    p.invoiceRequired = true;
    p.quantityAfterNoProduct = QStringLiteral("0");
    p.emptyQuantityClearsAmounts = false;
    p.formats = {QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00 YTL")};
    p.gridPriceFormat = QStringLiteral("0.00 YTL");
    p.changeRight = QStringLiteral("faturasil");
    p.deleteRight = QStringLiteral("faturasil");
    p.cancelRight = QStringLiteral("faturaiptal");
    p.payable = PayableRule::SignedGrossLessDiscount;
    p.profitSign = -1;
    // Only "İade" settles; any other typed kind is refused and leaves the return open
    // (the sale payment dialogs book sales, not returns).
    p.kinds = {QStringLiteral("İade")};
    p.cashKind = QStringLiteral("İade");
    p.cashLedger = {{QStringLiteral("tutarı"),
                     {QStringLiteral("tarih"), QStringLiteral("vadetarihi")},
                     QStringLiteral("İade"),
                     QStringLiteral("Satış İade"),
                     1}};
    p.summarySign = SummarySign::AsShown;
    p.printing = {QStringLiteral("Form103"), 500, QString(), true};
    p.totalsPlace = TotalsPlace::Row;
    return p;
  }();
  return p;
}

const Policy& purchaseReturnInvoice() {
  static const Policy p = [] {
    // The purchase invoice with negative lines, settled by one ledger row.
    Policy p = purchase::purchaseInvoice();
    p.windowName = QStringLiteral("Form15");
    p.title = QStringLiteral("İade Faturası (Stok İade) (Alış Faturası iade)");
    p.widthTwips = 13635;
    p.heightTwips = 10290;
    p.history.reset();
    p.sign = StoredSign::Negative;
    p.discountSign = StoredSign::AsTyped;
    // Both prices are the card's, shown only: F3 has nothing to write back.
    p.priceBoxes = PriceBoxes::Shown;
    p.cardWrite = CardWrite::Never;
    p.costHidden = false;  // the price the goods go back at: no customer stands at this window
    p.gridPriceFormat = QStringLiteral("0.00 YTL");
    p.gridDiscountFormat = QStringLiteral("% 0.00");
    p.vatLabelFormat = QStringLiteral("KDV % 0#");
    // The invoice number comes from the counter when the window opens; after a finish the
    // user types the next one or sets it in "Fatura No".
    p.invoiceTyped = true;
    p.invoiceAtLoad.clear();
    p.invoiceCounter = true;
    p.invoiceCounterAfterFinish = false;
    p.invoiceRequired = true;
    p.accountClearedAfterFinish = true;
    p.changeRight = QStringLiteral("faturasil");
    p.deleteRight = QStringLiteral("faturasil");
    p.cancelRight = QStringLiteral("faturaiptal");
    p.closeRefused = CloseRefused::StayOpen;
    // The discount adds to what the supplier owes: -100 with 10 off is -110.
    p.payable = PayableRule::SignedGrossLessDiscount;
    p.profitWarning = true;
    p.profitSign = -1;
    p.amountInWords = true;
    // "İade" alone settles. The purchase debt dialogs book the opposite of a return, so "Açık
    // Hsp." and "Çek - Senet" are as unknown as any other text: F4 refuses them.
    p.kinds = {QStringLiteral("İade")};
    p.kindPrompt.clear();
    p.cashKind = QStringLiteral("İade");
    p.dialogs.clear();
    p.plainKinds.clear();
    p.kindsNeedingCustomer.clear();
    // The supplier owes the shop the returned amount: the payable with its sign turned.
    p.cashLedger = {{QStringLiteral("tutarı"),
                     {QStringLiteral("tarih"), QStringLiteral("vadetarihi")},
                     QStringLiteral("İade"),
                     QStringLiteral("Alış iade"),
                     -1}};
    p.ledgerNumber = QStringLiteral("girisno");
    p.summarySign = SummarySign::AsShown;
    p.printing = {QStringLiteral("Form102"), 500, QString(), true, true, QStringLiteral("Timer4")};
    return p;
  }();
  return p;
}

}  // namespace returns
