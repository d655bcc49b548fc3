/*
 * Builds the boxes of a product card, fills them from a stored row and hands them back as a
 * card::Entry for the rules to check. Both ways of showing a row end in showValues(), which also
 * remembers the unrounded prices. Editing a price box drops its remembered price, so entry() tells
 * a kept price from a typed one. refuse() takes a failed check back to its box, and setLocked()
 * switches between browsing and writing, moving the form's scan entry along with it.
 */
#include "CardEntryFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "data/RecordSet.h"
#include "platform/FormBase.h"
#include "platform/Format.h"
#include "platform/Msg.h"

namespace {
template <class W>
W* named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

QComboBox* listBox(QWidget* parent, const char* name, const QStringList& items) {
  auto* c = named(new QComboBox(parent), name);
  c->setEditable(true);
  // Without NoInsert, pressing Enter on a typed unit would add it to the list as a new item.
  c->setInsertPolicy(QComboBox::NoInsert);
  c->addItems(items);
  return c;
}

std::optional<double> number(const QVariant& v) {
  bool ok = false;
  const double d = v.toDouble(&ok);
  // A Null field can still convert to 0 with ok set, so the Null test keeps a missing price from
  // passing as a stored price of 0.
  return !v.isNull() && ok ? std::optional<double>(d) : std::nullopt;
}

// A price with two decimals, or with every decimal it has beyond them.
QString wholePrice(double d) {
  // 12.5 equals itself rounded to two decimals and gets the fixed format; 10.904 rounds to 10.90,
  // differs, and is written out by plain() instead.
  return fmtx::roundHalfAway(d, 2) == d ? fmt(QStringLiteral("#0.00"), d) : fmtx::plain(d);
}

QString text(const QVariant& v, const QString& format = {}) {
  if (v.isNull()) return {};
  bool ok = false;
  const double d = v.toDouble(&ok);
  // The format applies only to a value that reads as a number; other content is shown as stored.
  return !format.isEmpty() && ok ? fmt(format, d) : v.toString();
}
}  // namespace

CardEntryFrame::CardEntryFrame(QWidget* parent) : QGroupBox(QStringLiteral("KAYIT GİRİŞ"), parent) {
  setObjectName(QStringLiteral("Frame1"));
  Text2 = named(new QLineEdit(this), "Text2");
  Text3 = named(new QLineEdit(this), "Text3");
  Text10 = named(new QLineEdit(this), "Text10");
  Combo1 = listBox(this, "Combo1", {QStringLiteral("Adet"), QStringLiteral("Kğ"), QStringLiteral("Metre")});
  Combo3 = listBox(this, "Combo3", {QStringLiteral("Koli"), QStringLiteral("Bidon")});
  Combo2 = listBox(this, "Combo2", {card::kKdvIncluded, QStringLiteral("08"), QStringLiteral("18")});
  Text4 = named(new QLineEdit(this), "Text4");
  Text4->hide();
  Text5 = named(new QLineEdit(this), "Text5");
  Text6 = named(new QLineEdit(this), "Text6");
  Text10->setMaximumWidth(60);

  keys::digitsOnly(Combo2->lineEdit());
  keys::number(Text10, fmtx::NumberKind::Quantity);
  keys::number(Text5, fmtx::NumberKind::Price);
  keys::number(Text6, fmtx::NumberKind::Price);

  auto* grid = new QGridLayout(this);
  auto label = [this](const QString& t) { return new QLabel(t, this); };
  grid->addWidget(label(QStringLiteral("Barkod")), 0, 0);
  grid->addWidget(Text2, 0, 1, 1, 2);
  grid->addWidget(label(QStringLiteral("Ürün İsim")), 1, 0);
  grid->addWidget(Text3, 1, 1, 1, 2);
  auto* units = new QHBoxLayout;
  units->addWidget(Text10);
  units->addWidget(Combo1);
  units->addWidget(label(QStringLiteral("= 1 ")));
  units->addWidget(Combo3);
  units->addStretch();
  grid->addWidget(label(QStringLiteral("Birimler")), 2, 0);
  grid->addLayout(units, 2, 1, 1, 2);
  grid->addWidget(label(QStringLiteral("Örnek: 10 Adet 1 Koli")), 3, 1, 1, 2);
  grid->addWidget(label(QStringLiteral("K.D.V %")), 4, 0);
  grid->addWidget(Combo2, 4, 1);
  grid->addWidget(label(QStringLiteral("Alış Fiyatı")), 5, 0);
  grid->addWidget(Text5, 5, 1);
  grid->addWidget(label(QStringLiteral("KDV HARİÇ")), 5, 2);
  grid->addWidget(label(QStringLiteral("Satış Fiyatı")), 6, 0);
  grid->addWidget(Text6, 6, 1);
  grid->addWidget(label(QStringLiteral("KDV HARİÇ")), 6, 2);
  buttons_ = new QHBoxLayout;
  grid->addLayout(buttons_, 7, 0, 1, 3);
  grid_ = grid;

  // textEdited fires for the user's edits but not for setText(), so showKeptPrices() can rewrite a
  // price box without dropping the price it has just stored.
  connect(Text5, &QLineEdit::textEdited, this, [this] { storedAlis_.reset(); });
  connect(Text6, &QLineEdit::textEdited, this, [this] { storedSatis_.reset(); });

  setTabOrder(Text2, Text3);
  setTabOrder(Text3, Text10);
  setTabOrder(Text10, Combo1);
  setTabOrder(Combo1, Combo3);
  setTabOrder(Combo3, Combo2);
  setTabOrder(Combo2, Text5);
  setTabOrder(Text5, Text6);
  // Open for typing until the window locks it.
  setLocked(false);
}

void CardEntryFrame::compact() {
  // The button row has to leave the grid first, because Qt refuses to add a layout that still has
  // a parent. It returns in a new fourth column, spanning rows 4 to 6.
  grid_->removeItem(buttons_);
  grid_->addLayout(buttons_, 4, 3, 3, 1);
  grid_->setVerticalSpacing(2);
  grid_->setContentsMargins(6, 4, 6, 4);
}

void CardEntryFrame::showRow(const RecordSet& rs) {
  if (rs.eof()) {
    clear();
    return;
  }
  showValues([&rs](const QString& field) { return rs.value(field); });
}

void CardEntryFrame::showRecord(const QSqlRecord& r) {
  if (r.isEmpty()) {
    clear();
    return;
  }
  showValues([&r](const QString& field) { return r.value(field); });
}

// Takes a lookup by field name, so a RecordSet row and a QSqlRecord share one mapping from columns
// to boxes. A price of 10.904 appears here with two decimals while storedAlis_ or storedSatis_
// keeps 10.904, and that kept figure is what the checks and the profit later use.
void CardEntryFrame::showValues(const std::function<QVariant(const QString&)>& value) {
  Text2->setText(text(value(QStringLiteral("barkod"))));
  Text3->setText(text(value(QStringLiteral("ürünisim"))));
  Text10->setText(text(value(QStringLiteral("katsayı")), QStringLiteral("0.####")));
  Combo1->setEditText(text(value(QStringLiteral("birim"))));
  Combo3->setEditText(text(value(QStringLiteral("birim2"))));
  // Text4 takes the rate as it is stored, while the VAT box shows a Null or zero rate as "Kdv
  // Dahil".
  const QVariant kdv = value(QStringLiteral("kdv"));
  Text4->setText(text(kdv));
  // The VAT box follows the stored rate whenever another card is shown or a card is saved.
  Combo2->setEditText(card::kdvText(kdv));
  const QVariant alis = value(QStringLiteral("alışfiyat"));
  const QVariant satis = value(QStringLiteral("satışfiyat"));
  Text5->setText(text(alis, QStringLiteral("#0.00")));
  Text6->setText(text(satis, QStringLiteral("#0.00")));
  storedAlis_ = number(alis);
  storedSatis_ = number(satis);
}

void CardEntryFrame::showKeptPrices(std::optional<double> alis, std::optional<double> satis) {
  // An empty storedAlis_ means that the box was edited or the card has no purchase price, so its
  // text stays as it is. When no newer price is passed in, the one already remembered is shown.
  // The sale price below follows the same rule.
  if (storedAlis_) {
    if (alis) storedAlis_ = alis;
    Text5->setText(wholePrice(*storedAlis_));
  }
  if (storedSatis_) {
    if (satis) storedSatis_ = satis;
    Text6->setText(wholePrice(*storedSatis_));
  }
}

void CardEntryFrame::clear() {
  for (QLineEdit* e : {Text2, Text3, Text10, Text4, Text5, Text6}) e->clear();
  for (QComboBox* c : {Combo1, Combo3, Combo2}) {
    // Index -1 drops the list choice, but text typed by hand may belong to no item, so the edit
    // line is emptied separately.
    c->setCurrentIndex(-1);
    c->setEditText(QString());
  }
  storedAlis_.reset();
  storedSatis_.reset();
}

card::Entry CardEntryFrame::entry() const {
  // The values follow the member order of card::Entry. The first eight are all strings, so two
  // swapped ones would still compile and end up in the wrong columns.
  return {Text2->text(),         Text3->text(),         Text10->text(),
          Combo1->currentText(), Combo3->currentText(), Combo2->currentText(),
          Text5->text(),         Text6->text(),         storedAlis_,
          storedSatis_};
}

void CardEntryFrame::refuse(const card::Failure& failure) {
  // The message stands over the enclosing form when there is one, otherwise over the top-level
  // window.
  QWidget* over = FormBase::of(this);
  msg::critical(over ? over : window(), failure.text, card::kCheckTitle);
  QWidget* box = [&]() -> QWidget* {
    switch (failure.box) {
      case card::Box::Barcode: return Text2;
      case card::Box::Unit: return Combo1;
      case card::Box::Kdv: return Combo2;
      case card::Box::Alis: return Text5;
      case card::Box::Satis: return Text6;
      case card::Box::Units: return Text10;
    }
    return Text2;
  }();
  box->setFocus(Qt::OtherFocusReason);
  // A combo box keeps its selection in its inner line edit. The plain cast below holds because the
  // switch returns only combo boxes and line edits; a box of another type added there needs its
  // own branch.
  if (auto* c = qobject_cast<QComboBox*>(box)) c->lineEdit()->selectAll();
  else static_cast<QLineEdit*>(box)->selectAll();
}

void CardEntryFrame::setLocked(bool locked) {
  // A card being written takes a scan in its barcode box only, while the box holds the keyboard;
  // the window's own entry (a search) serves again once the card is locked.
  if (FormBase* form = FormBase::of(this)) {
    const bool entryHere = form->scanEntry().box == Text2;
    // The test on entryHere makes repeated calls harmless. A second unlock without it would save
    // Text2 as the browsing entry, and locking could then no longer give the window its own entry
    // back.
    if (!locked && !entryHere) {
      browsingEntry_ = form->scanEntry();
      form->setScanEntry({Text2, true});
    } else if (locked && entryHere) {
      form->setScanEntry(browsingEntry_);
    }
  }
  // Read-only line edits still let the user select and copy text; a combo box has no such mode, so
  // it is disabled instead.
  for (QLineEdit* e : {Text2, Text3, Text4, Text5, Text6, Text10}) e->setReadOnly(locked);
  for (QComboBox* c : {Combo1, Combo2, Combo3}) c->setEnabled(!locked);
}
