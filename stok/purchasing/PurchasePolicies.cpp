#include "PurchasePolicies.h"

namespace purchase {

using namespace doc;

// What the purchase windows share: goods taken in from a supplier, priced line by line at
// typed purchase prices with two cascaded discounts.
Policy purchaseSide() {
  Policy p;
  p.numberCaption = QStringLiteral("Giriş No:");
  p.closeTitle = QStringLiteral("Peşin Satış Uyarı");
  p.closeIcon = msg::Icon::None;
  p.widthTwips = 13650;
  p.heightTwips = 9960;
  p.printButton = QStringLiteral("Command7");
  p.faces.change = QStringLiteral("Değiştir(F3)");
  p.faces.finish = QStringLiteral("Kaydet (F4)");
  p.faces.customer = QStringLiteral("Ara (F5)");

  p.lines = {QStringLiteral("stokgiriş"), QStringLiteral("alışkodu"), QStringLiteral("toplamalış"),
             QStringLiteral("alıştarihi")};
  p.totals = {QStringLiteral("tutargiris"), QStringLiteral("alışkodu"),
              QStringLiteral("Toplatoplamalış")};
  p.profitView.clear();
  p.summary = {QStringLiteral("stokgirişayrıntı"), QStringLiteral("girişkodu")};
  p.counter = {QStringLiteral("girisno"), QStringLiteral("alışkodu")};

  p.sign = StoredSign::Absolute;
  p.chosenBy = CardPrice::Purchase;
  p.workedFrom = CardPrice::Purchase;
  p.priceDecimals = -1;
  p.priceBoxes = PriceBoxes::Editable;
  p.lineDiscounts = true;
  p.selectionLoadsDiscounts = true;
  p.discountNeedsQuantity = true;
  p.cost = CostRule::None;
  p.accountBlock = true;
  p.invoiceTyped = true;
  p.quantityAfterNoProduct = QString();
  p.emptyQuantityClearsAmounts = true;
  p.formats = {QStringLiteral("#0.00 YTL"), QStringLiteral("#0.00 YTL"),
               QStringLiteral("#0.00 YTL")};
  p.vatLabelFormat = QStringLiteral("% 0#");
  p.gridDiscountFormat = QStringLiteral("0.00");
  p.closeRefused = CloseRefused::StayOpen;
  p.profitDisplay = false;

  p.kinds = {QStringLiteral("Peşin"), QStringLiteral("Açık Hsp."), QStringLiteral("Çek - Senet"),
             QStringLiteral("Depodaki Eski Stok")};
  p.kindPrompt = QStringLiteral("Seçiniz");
  p.icons = {{Notice::EmptySale, msg::Icon::Information}};
  p.cardKind.clear();
  p.openLineKind.clear();
  // Cash pays the supplier at once: the debt and its payment, both for the payable total, so
  // the supplier's balance does not move.
  p.cashKind = QStringLiteral("Peşin");
  p.ledgerNumber = QStringLiteral("girisno");
  p.cashLedger = {{QStringLiteral("tutarı"),
                   {QStringLiteral("tarih"), QStringLiteral("vadetarihi")},
                   QStringLiteral("Alış"),
                   QStringLiteral("Stok Giriş"),
                   -1},
                  {QStringLiteral("ödeme"),
                   {QStringLiteral("ödemetarihi")},
                   QStringLiteral("Ödeme"),
                   QStringLiteral("Peşin Alış"),
                   -1}};
  // Goods already in the store settle nothing: the summary row is written at once.
  p.plainKinds = {QStringLiteral("Depodaki Eski Stok")};
  p.dialogs = {{QStringLiteral("Açık Hsp."), QStringLiteral("Form68")},
               {QStringLiteral("Çek - Senet"), QStringLiteral("Form69")}};
  // The summary row keeps its figures without sign (a discount above the gross included).
  p.summarySign = SummarySign::Absolute;
  // The next entry starts with an empty account block and no invoice number.
  p.accountClearedAfterFinish = true;
  // F12: the header without sign, then the purchase print after the print timer.
  p.printing = {QStringLiteral("Form100"), 500, QString(), true, false, QStringLiteral("Timer4")};
  return p;
}

const Policy& stockEntry() {
  static const Policy p = [] {
    Policy p = purchaseSide();
    p.windowName = QStringLiteral("Form2");
    p.title = QStringLiteral("Stok Girişleri");
    p.priceBoxFormat = QStringLiteral("0.00");
    p.gridPriceFormat = QStringLiteral("0.00 YTL");
    p.discountSign = StoredSign::Absolute;
    p.cardWrite = CardWrite::OnAddAndChange;
    p.invoiceRequired = false;
    p.badNumberRefocus = true;
    p.texts = {{Notice::NoCustomer, QStringLiteral("Cari Kartı Seçiniz!")},
               {Notice::BadNumber, QStringLiteral("Hatalı Miktar Girişi!")}};
    p.changeRight = QStringLiteral("stokdegis");
    p.deleteRight = QStringLiteral("stoksil");
    p.cancelRight = QStringLiteral("stoksil");
    p.profitWarning = false;
    // Printed on the purchase form, headed so that it is not taken for a supplier's invoice.
    p.printing.heading = QStringLiteral("STOK GİRİŞ FİŞİ");
    return p;
  }();
  return p;
}

const Policy& purchaseInvoice() {
  static const Policy p = [] {
    Policy p = purchaseSide();
    p.windowName = QStringLiteral("Form11");
    p.title = QStringLiteral("Alış Faturası (Firmaya Alınan Ürünler)");
    p.priceBoxFormat = QStringLiteral("0.00##");
    p.gridPriceFormat = QStringLiteral("0.00## YTL");
    p.discountSign = StoredSign::AsTyped;
    p.cardWrite = CardWrite::OnChange;
    p.invoiceAtLoad = QStringLiteral("?");
    p.invoiceRequired = true;
    p.badNumberRefocus = false;
    p.changeRight = QStringLiteral("faturasil");
    p.deleteRight = QStringLiteral("faturasil");
    p.cancelRight = QStringLiteral("faturaiptal");
    p.profitWarning = true;
    p.history = PriceHistory{QStringLiteral("DataGrid2"),
                             QStringLiteral("EN SON ALINAN FİYATLAR"),
                             QStringLiteral("eskialisfiyatlar"),
                             QStringLiteral("alışkodu"),
                             QStringLiteral("alıştarihi"),
                             QStringLiteral("ALIŞ TARİHİ"),
                             QStringLiteral("alışfiyat"),
                             3000, 2040, 8385, 1815, true};
    return p;
  }();
  return p;
}

}  // namespace purchase
