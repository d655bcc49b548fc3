// The document frame's entry row: scanning and naming a product, loading a line, the line
// being entered and its amounts.
#include "DocumentFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>

#include "FrameParts.h"
#include "catalogue/NameSearch.h"
#include "data/Database.h"
#include "data/TableModel.h"
#include "platform/Format.h"

namespace doc {

using namespace frame;

namespace {
// A price or rate as its box or label shows it; empty where the card has none.
QString shown(const QVariant& v, const QString& format) {
  return v.isNull() ? QString() : fmt(format, v.toDouble());
}
}  // namespace

// ---- product entry -------------------------------------------------------------------------

void DocumentFrame::barcodeEnter() {
  if (locked_) return;
  if (Text1->text().isEmpty()) {
    notify(Notice::EmptyBarcode);
    Text1->setFocus();
    return;
  }
  Timer2->start();
  bool found = false;
  try {
    // The card that carries the barcode is the one sold, also when another card has its name.
    found = engine_.loadBarcode(Text1->text());
  } catch (const DbError& e) {
    // A refused lookup is told by its cause, never as an unknown barcode.
    dbFailed(this, e);
    Text1->clear();
    Text1->setFocus();
    return;
  }
  if (!found) {
    notify(Notice::UnknownBarcode);
    // The product shown before is not the one read: a quantity typed next must not go to it.
    if (engine_.product()) clearProduct();
    Text1->clear();
    Text1->setFocus();
    return;
  }
  showProduct();
  productLoaded();
  if (Check1->isChecked()) {
    Text3->setText(QStringLiteral("1"));
    addLine();
  }
}

void DocumentFrame::setName(const QString& name) { search_->setText(name); }

void DocumentFrame::nameSearched() {
  // A new search leaves no product chosen until one is picked from the list.
  if (engine_.product()) clearProduct();
  Combo1->lineEdit()->setFocus();
}

void DocumentFrame::hideNameList() { search_->hideList(); }

void DocumentFrame::loadProduct(qint64 stokkodu) {
  bool found = false;
  try {
    found = engine_.load(stokkodu);
  } catch (const DbError& e) {
    dbFailed(this, e);
  }
  if (!found) {
    clearProduct();
    return;
  }
  Timer2->start();
  showProduct();
}

void DocumentFrame::urunbul(qint64 stokkodu) {
  loadProduct(stokkodu);
  productLoaded();
}

void DocumentFrame::productLoaded() {
  if (const auto& p = engine_.product()) {
    setName(p->name);
    if (!p->barkod.isEmpty()) Text1->setText(p->barkod);
  }
  Text3->clear();
  Text3->setFocus();
  hideNameList();
}

void DocumentFrame::showProduct() {
  const Card& c = *engine_.product();
  // A card shown by itself is no stored line; lineSelected marks its line after loading it.
  forgetLine();
  Text15->setText(QString::number(c.stokkodu));
  Text5->setText(plain(c.kdv));
  Label29->setText(c.name);
  Label16->setText(shown(c.kdv, policy().vatLabelFormat));
  Label6->setText(c.birim);
  Label3->setText(c.birim);
  // A newly shown card: its own prices hold until the user types another.
  purchaseTyped_ = saleTyped_ = false;
  showPrices(c.alis, c.satis);
  miktar();
}

void DocumentFrame::showPrices(const QVariant& alis, const QVariant& satis) {
  Text4->setText(plain(policy().workedFrom == CardPrice::Sale ? satis : alis));
  if (Label14) Label14->setText(shown(satis, QStringLiteral("#0.00## YTL")));
  if (Text27) {
    Text27->setText(shown(alis, policy().priceBoxFormat));
    Text28->setText(shown(satis, policy().priceBoxFormat));
  }
}

void DocumentFrame::clearProduct() {
  engine_.unload();
  forgetLine();
  purchaseTyped_ = saleTyped_ = false;
  for (QLineEdit* b : {Text15, Text4, Text5, Text27, Text28})
    if (b) b->clear();
  for (QLabel* l : {Label29, Label14, Label16, Label6, Label3, Label11})
    if (l) l->clear();
}

void DocumentFrame::miktar() {
  if (!engine_.product()) return;
  try {
    engine_.refreshLiveStock();
  } catch (const DbError&) {
    return;
  }
  if (const auto s = engine_.liveStock()) Label11->setText(plain(*s));
}

void DocumentFrame::lineSelected(int row) {
  if (loadingLine_ || row < 0 || row >= engine_.lineCount()) return;
  // The grid stands on the row being loaded: the card shown on the way changes no selection.
  const QScopedValueRollback loading(loadingLine_, true);
  const RecordSet& ls = engine_.lines();
  selectedLine_ = ls.value(row, QStringLiteral("id")).toLongLong();
  Text17->setText(plain(shownValue(ls.value(row, QStringLiteral("miktar")))));
  Text14->setText(ls.value(row, QStringLiteral("stokkodu")).toString());
  // Load the line into the entry area: its product card, its quantity and their amounts.
  setName(ls.value(row, QStringLiteral("ürünisim")).toString());
  hideNameList();
  loadProduct(std::llabs(ls.value(row, QStringLiteral("stokkodu")).toLongLong()));
  entryRow_.loadedFrom(selectedLine_);
  // A line that keeps its prices shows them, and its amounts are worked out from them.
  if (policy().keepsLinePrices) {
    showPrices(ls.value(row, QStringLiteral("alışfiyat")), ls.value(row, QStringLiteral("satışfiyat")));
    // ... and the VAT rate it was stored at.
    const QVariant kdv = ls.value(row, QStringLiteral("kdv"));
    Text5->setText(plain(kdv));
    Label16->setText(shown(kdv, policy().vatLabelFormat));
  }
  setQuantity(Text17->text());
  if (policy().selectionLoadsDiscounts) {
    const QSignalBlocker quiet1(Text20), quiet2(Text21);
    Text20->setText(plain(shownValue(ls.value(row, QStringLiteral("iskonto1")))));
    Text21->setText(plain(shownValue(ls.value(row, QStringLiteral("iskonto2")))));
    for (QLineEdit* d : {Text20, Text21})
      if (d->text().isEmpty()) d->setText(QStringLiteral("0"));
  }
  if (engine_.productChosen(entry())) hesapla();
}

bool DocumentFrame::cellEdited(int row, int column, const QString& text) {
  if (row < 0 || row >= engine_.lineCount()) return true;
  // The value reaches its own line; the entry area keeps the line it was loaded from (a cell
  // left by a click on another line has that line loaded already).
  const qint64 id = engine_.lines().value(row, QStringLiteral("id")).toLongLong();
  Notice n = Notice::None;
  try {
    n = engine_.edit(id, model_->columns()[column].field, text);
  } catch (const DbError& e) {
    dbFailed(this, e);
    showAgain();
    return false;
  }
  if (n != Notice::None) {
    // A typed cell changes the line as F3 does and needs F3's right: refused, or read as no
    // number, the cell shows its stored value again.
    notify(n);
    return false;
  }
  showDocument();
  lineChanged(id);
  return true;
}

void DocumentFrame::lineChanged(qint64 id) {
  if (entryRow_.shows(id)) lineSelected(engine_.rowOf(id));
}

void DocumentFrame::cellButton(const QModelIndex& index) {
  // On lines the button replaces the product of the current line; on an empty grid it chooses
  // a product for the entry area.
  if (engine_.lineCount() == 0) return openProductPicker();
  // Putting another product on a line changes it: F3's right first.
  if (!mayChangeLine()) return;
  // The line the button stands on; the header's button works on the highlighted line, or, with
  // none highlighted (after scans, after a delete), on the first, where the lines stand then.
  int row = index.isValid() ? index.row() : engine_.rowOf(entryRow_.target());
  if (row < 0 || row >= engine_.lineCount()) row = 0;
  // The line the picker will change is the one the entry area shows.
  if (!entryRow_.shows(engine_.lines().value(row, QStringLiteral("id")).toLongLong())) {
    lineSelected(row);
    markEntryLine();
  }
  openProductSearch();
}

void DocumentFrame::priceEdited(QLineEdit* box) {
  (box == Text27 ? purchaseTyped_ : saleTyped_) = true;
  // A price still being typed (",", ",7") waits for a readable one: the quantity stays, and no
  // amounts show for a price the line cannot take.
  if (!box->text().trimmed().isEmpty() && !keys::numberIn(box)) return clearAmountLabels();
  // The amounts follow the price they will be stored with.
  if (engine_.productChosen(entry()) && !Text3->text().isEmpty()) hesapla();
}

// ---- line being entered --------------------------------------------------------------------

void DocumentFrame::setQuantity(const QString& text) { Text3->setText(text); }

void DocumentFrame::quantityChanged(const QString& text) {
  // A comma on its own waits for the digits that follow it (",5" is half a unit); it is refused
  // only if Enter finds it alone (loneComma).
  if (text == QStringLiteral(",")) return clearAmountLabels();
  // With no product chosen the box waits: the refusal is said when the line is added, since the
  // digits typed may be a scan on its way to being taken as one.
  if (!engine_.productChosen(entry())) return;
  if (text.isEmpty()) {
    if (policy().emptyQuantityClearsAmounts) clearAmountLabels();
    return;
  }
  hesapla();
}

bool DocumentFrame::loneComma() {
  if (Text3->text() != QStringLiteral(",")) return false;
  notify(Notice::LoneComma);
  if (!policy().loneCommaKept) setQuantity(QString());
  Text3->setFocus();
  return true;
}

void DocumentFrame::quantityRefused(Notice n) {
  if (n == Notice::NoProduct) {
    setQuantity(policy().quantityAfterNoProduct);
    Text1->setFocus();
  } else if (n == Notice::BadNumber) {
    setQuantity(QString());
    if (policy().emptyQuantityClearsAmounts) clearAmountLabels();
    if (policy().badNumberRefocus) Text3->setFocus();
  }
}

void DocumentFrame::lineDiscountChanged(QLineEdit* box) {
  if (policy().discountNeedsQuantity && Text3->text().isEmpty()) {
    notify(Notice::QuantityFirst);
    Text3->setFocus();
    Text3->selectAll();
    return;
  }
  if (box->text().isEmpty()) {
    box->setText(QStringLiteral("0"));  // runs this again for "0"
    box->selectAll();
    return;
  }
  // A discount still being typed (",") or above 100 % waits for a readable one, as the document
  // discount does: the quantity stays, and no amounts show for a discount the line cannot take.
  if (!keys::numberIn(box)) return clearAmountLabels();
  if (engine_.productChosen(entry()) && !Text3->text().isEmpty()) hesapla();
}

void DocumentFrame::focusBadDiscount() {
  for (QLineEdit* d : {Text20, Text21})
    if (d && !d->text().trimmed().isEmpty() && !keys::numberIn(d)) {
      d->setFocus();
      d->selectAll();
      return;
    }
}

void DocumentFrame::hesapla() {
  if (Text3->text().isEmpty()) return;
  const LineEngine::Worked w = engine_.work(entry());
  // A text that does not read (or a line too large) shows no amounts; it is said when the line is
  // added, never at a key in the middle of a scan. An unreadable line discount is the discount
  // box's to answer then.
  if (w.notice != Notice::None) return clearAmountLabels();
  showAmounts(w.amounts);
}

void DocumentFrame::showAmounts(const Amounts& a) {
  const Formats& f = policy().formats;
  Label23->setText(fmt(f.net, a.net));
  Label22->setText(fmt(f.vat, a.vat));
  Label19->setText(fmt(f.gross, a.gross));
  Text8->setText(fmt(QStringLiteral("#0.00"), a.net));
  Text2->setText(fmt(QStringLiteral("#0.00"), a.vat));
  Text6->setText(fmt(QStringLiteral("#0.00"), a.gross));
}

void DocumentFrame::clearAmountLabels() {
  Label23->clear();
  Label22->clear();
  Label19->clear();
}

Entry DocumentFrame::entry() const {
  Entry e;
  e.barcode = Text1->text();
  e.quantity = Text3->text();
  if (policy().lineDiscounts) {
    e.discount1 = Text20->text();
    e.discount2 = Text21->text();
  }
  if (purchaseTyped_) e.purchasePrice = Text27->text();
  if (saleTyped_) e.salePrice = Text28->text();
  e.line = entryRow_.target();
  e.kind = kind();
  e.date = DTPicker1->date();
  if (policy().accountBlock)
    e.account = {Text22->text(), Text23->text(), Text24->text(), Text25->text(), Text26->text()};
  return e;
}

}  // namespace doc
