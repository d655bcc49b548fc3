#include "SaleCorrectionPolicy.h"

#include "sales/SalePolicies.h"

namespace correction {

using namespace doc;

const Policy& saleCorrection() {
  static const Policy p = [] {
    // The invoice's line rules, account block, rights, kinds and words.
    Policy p = sale::salesInvoice();
    p.windowName = QStringLiteral("Form118");
    p.title = QStringLiteral("Satış Düzenleme");
    p.widthTwips = 13680;
    p.heightTwips = 10590;
    p.lines.table = QStringLiteral("satışdüzelt");
    p.totals.view = QStringLiteral("tutarsatışdüzelt");
    p.profitView = QStringLiteral("karımdüzelt");
    // The number is the corrected sale's; no counter moves.
    p.counter = {QStringLiteral("düzeltno"), QStringLiteral("satisno"), false};
    p.cardWrite = CardWrite::Never;
    // A stored line keeps the price it was sold at and its cost; a new line takes today's.
    p.keepsLinePrices = true;
    // `Text23` is never typed here: it holds the sale's own number, or the one set through the
    // invoice-number dialog. A receipt keeps having none, and a product is still added to it.
    p.invoiceRequired = false;
    // A selected line comes back into the entry row whole, its two discounts included, so that
    // F3 rewrites it as it stood.
    p.selectionLoadsDiscounts = true;
    // A lone comma is kept: a digit typed after it makes 0,5.
    p.loneCommaKept = true;
    // A move over the line grid hides the earlier prices and lets the name show them again.
    p.history->gridMoveRearms = true;
    p.kindsNeedingCustomer = {QStringLiteral("Açık Hsp."), QStringLiteral("Taksitli"),
                              QStringLiteral("Çek - Senet")};
    p.ledgerNeedsCustomer = false;
    p.copyBackTo = QStringLiteral("satış");
    p.closeAsks = false;  // nothing stored changes before F4
    p.after = AfterFinish::CloseWindow;
    // F12: the invoice print lists the working copy as it stands, not the stored lines.
    p.printing.lineTable = QStringLiteral("satışdüzelt");
    p.totalsPlace = TotalsPlace::DarkRedRow;
    return p;
  }();
  return p;
}

}  // namespace correction
