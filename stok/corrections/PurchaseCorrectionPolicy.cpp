#include "PurchaseCorrectionPolicy.h"

#include "purchasing/PurchasePolicies.h"

namespace correction {

using namespace doc;

const Policy& purchaseCorrection() {
  static const Policy p = [] {
    // The purchase invoice's line rules, account block, rights, kinds and their settlement.
    Policy p = purchase::purchaseInvoice();
    p.windowName = QStringLiteral("Form113");
    p.title = QStringLiteral("Alış Düzenleme");
    p.widthTwips = 13620;
    p.heightTwips = 10185;
    p.lines.table = QStringLiteral("stokgirişdüzelt");
    p.totals.view = QStringLiteral("tutargirişdüzelt");
    // The number is the corrected purchase's; no counter moves.
    p.counter = {QStringLiteral("düzeltno"), QStringLiteral("alisno"), false};
    // Nothing typed, nothing written back to the card: a new line takes the card's prices, a
    // stored line keeps what it was bought at.
    p.priceBoxes = PriceBoxes::Shown;
    p.keepsLinePrices = true;
    // The purchase prices are this window's business: shown as any price is.
    p.costHidden = false;
    p.totalsPlace = TotalsPlace::DarkRedRow;
    p.priceBoxFormat = QStringLiteral("0.00");
    p.gridPriceFormat = QStringLiteral("0.00 YTL");
    p.gridDiscountFormat = QStringLiteral("% 0.00");
    p.cardWrite = CardWrite::Never;
    p.vatLabelFormat = QStringLiteral("KDV % 0#");
    // A lone comma is kept: a digit typed after it makes 0,5.
    p.loneCommaKept = true;
    // No profit is shown here, so no discount is warned about.
    p.profitWarning = false;
    p.kindsNeedingCustomer = p.kinds;
    p.copyBackTo = QStringLiteral("stokgiriş");
    // F12: the header as the window shows it, amounts without sign, then the invoice print,
    // which lists the working copy as it stands, not the stored lines.
    p.printing.lineTable = QStringLiteral("stokgirişdüzelt");
    p.closeAsks = false;  // nothing stored changes before F4
    p.after = AfterFinish::CloseWindow;
    return p;
  }();
  return p;
}

}  // namespace correction
