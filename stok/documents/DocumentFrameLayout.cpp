// The document frame's controls: header, entry row, grid, totals, buttons and hidden boxes.
#include "DocumentFrame.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "FrameParts.h"
#include "catalogue/NameSearch.h"
#include "data/TableModel.h"
#include "platform/DateBox.h"
#include "platform/Format.h"
#include "platform/Geometry.h"

namespace doc {

using namespace frame;

// ---- building ------------------------------------------------------------------------------

namespace {
// The widest text a line grid's column is to show whole: a shop's 13-digit barcode, the
// longest unit, a quantity of four figures with a decimal, a price of five figures and a line's
// amounts of six (a few units of a dear product); each with the sign where the window's lines
// carry one (the returns).
QString widest(const Column& c, bool withSign) {
  const double sign = withSign ? -1 : 1;
  if (c.field == QStringLiteral("barkod")) return QStringLiteral("8690001000012");
  if (c.field == QStringLiteral("ürünisim")) return {};
  if (c.field == QStringLiteral("birim")) return QStringLiteral("Metre");
  if (c.field == QStringLiteral("miktar")) return fmt(c.format, sign * 9999.5);
  if (c.field == QStringLiteral("kdv")) return fmt(c.format, 18);
  if (c.field.startsWith(QStringLiteral("iskonto"))) return fmt(c.format, 100);
  const bool lineAmount = c.field.startsWith(QStringLiteral("toplam")) || c.field == QStringLiteral("kdvtutar");
  if (lineAmount) return fmt(c.format, sign * 999999.99);
  return fmt(c.format, sign * 99999.99);
}
}  // namespace

void DocumentFrame::build() {
  auto* root = new QVBoxLayout(this);
  auto* header = new QGridLayout;
  root->addLayout(header);
  buildHeader(header);
  buildEntry(root);

  DataGrid5 = new EditableGrid(QStringLiteral("DataGrid5"), this);
  // A double click is the button of a button column and opens the other cells, as F2 does.
  DataGrid5->verticalHeader()->setDefaultSectionSize(24);
  // Each added line repaints the grid: one-line cells and a scroll bar that is always there keep
  // that to painting the rows, without laying out text or the window again.
  DataGrid5->setWordWrap(false);
  DataGrid5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  const QString price = Policy::field(policy().workedFrom);
  QVector<Column> cols{{QStringLiteral("barkod"), QStringLiteral("BARKOD"), {}},
                       {QStringLiteral("ürünisim"), QStringLiteral("ÜRÜN İSMİ"), {}},
                       {QStringLiteral("miktar"), QStringLiteral("MİKTAR"), QStringLiteral("0.####")},
                       {QStringLiteral("birim"), QStringLiteral("BİRİM"), {}},
                       {price, QStringLiteral("BİRİM FİYATI"), policy().gridPriceFormat},
                       {QStringLiteral("kdv"), QStringLiteral("KDV"), QStringLiteral("% 0#")}};
  if (policy().lineDiscounts)
    cols += {{QStringLiteral("iskonto1"), QStringLiteral("İSK1"), policy().gridDiscountFormat},
             {QStringLiteral("iskonto2"), QStringLiteral("İSK2"), policy().gridDiscountFormat}};
  cols += {{QStringLiteral("toplam"), QStringLiteral("ARA TOPLAM"), QStringLiteral("0.00 YTL")},
           {QStringLiteral("kdvtutar"), QStringLiteral("KDV TUTARI"), QStringLiteral("0.00 YTL")},
           {policy().lines.gross, QStringLiteral("TOPLAM"), QStringLiteral("0.00 YTL")}};
  // The figures a line is worked out from are typed in place; the engine checks each value and
  // writes it with the line worked out again. A return's quantity is typed without its sign.
  QSet<int> editable;
  const QStringList fields = engine_.editableFields();
  for (int c = 0; c < cols.size(); ++c)
    if (fields.contains(cols[c].field)) editable.insert(c);
  for (Column& c : cols)
    c.editUnsigned = c.field == QStringLiteral("miktar") && policy().sign == StoredSign::Negative;
  model_ = new TableModel(&engine_.lines(), cols, this);
  DataGrid5->setEditsFromSource(true);
  DataGrid5->setSource(model_, editable);
  // The first two columns carry the button that opens the product pickers.
  DataGrid5->setButtonColumns({0, 1});
  // Each column reads whole what it shows (`widest`) and its heading, also in the bold type it
  // takes while its line is highlighted; the product name takes the width that is left.
  QHeaderView* headings = DataGrid5->horizontalHeader();
  const QFontMetricsF cells(DataGrid5->font());
  // A cell keeps the style's text margin on either side and its grid line from the text.
  const int margins = 2 * (DataGrid5->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, DataGrid5) + 1) + 1;
  for (int c = 0; c < cols.size(); ++c) {
    const int text =
        int(std::ceil(cells.horizontalAdvance(widest(cols[c], policy().sign == StoredSign::Negative)))) + margins;
    headings->resizeSection(c, std::max(text, headings->sectionSizeHint(c)));
  }
  headings->setStretchLastSection(false);
  headings->setSectionResizeMode(1, QHeaderView::Stretch);
  root->addWidget(DataGrid5, 1);

  buildTotals(root);
  buildButtons(root);
  buildHidden();
  // No button or check box of the document keeps the focus after a click (the profit button looked
  // at, the customer or invoice number button, the automatic quantity): the till's next scan goes on
  // into the box that had it, where the scanner's Enter would otherwise press the button again
  // unseen, or be lost on the check box.
  for (QAbstractButton* b : findChildren<QAbstractButton*>()) b->setFocusPolicy(Qt::NoFocus);

  Timer1 = named<QTimer>(QStringLiteral("Timer1"), this);
  Timer1->setInterval(100);
  Timer2 = named<QTimer>(QStringLiteral("Timer2"), this);
  Timer2->setInterval(100);

  if (policy().history)
    history_ = new PricePopup(*policy().history, this, Label29, Frame4, DataGrid5,
                              {[this]() -> qint64 {
                                 const auto& p = engine_.product();
                                 return p ? p->stokkodu : 0;
                               },
                               [this]() -> std::optional<qint64> {
                                 if (!Text22 || Text22->text().trimmed().isEmpty()) return std::nullopt;
                                 return accountNumber();
                               },
                               [this] { return engine_.number(); }});
}

void DocumentFrame::buildHeader(QGridLayout* g) {
  Label8 = valueLabel(this, QStringLiteral("Label8"), 110, 14);
  g->addWidget(caption(policy().numberCaption, this), 0, 0);
  g->addWidget(Label8, 0, 1);
  DTPicker1 = forms::dateBox(QStringLiteral("DTPicker1"), this);
  g->addWidget(caption(QStringLiteral("Tarih"), this), 0, 2);
  g->addWidget(DTPicker1, 0, 3);
  Combo2 = named<QComboBox>(QStringLiteral("Combo2"), this);
  Combo2->setEditable(true);
  Combo2->setInsertPolicy(QComboBox::NoInsert);
  Combo2->addItems(policy().kinds);
  Combo2->setCurrentIndex(0);
  if (!policy().kindPrompt.isEmpty()) Combo2->setEditText(policy().kindPrompt);
  if (policy().fixedKind.isEmpty()) {
    g->addWidget(caption(QStringLiteral("Ödeme Şekli"), this), 0, 4);
    g->addWidget(Combo2, 0, 5);
  } else {
    // The document always finishes with its one kind: there is nothing to choose.
    Combo2->hide();
  }
  if (!policy().accountBlock) return;

  const auto box = [this](const QString& name) { return named<QLineEdit>(name, this); };
  Text22 = box(QStringLiteral("Text22"));
  Text22->setReadOnly(true);
  Text24 = box(QStringLiteral("Text24"));
  Text25 = box(QStringLiteral("Text25"));
  Text26 = box(QStringLiteral("Text26"));
  Text23 = box(QStringLiteral("Text23"));
  Text23->setReadOnly(!policy().invoiceTyped);
  if (policy().invoiceCounter)
    Command11 = named<QPushButton>(QStringLiteral("Command11"), QStringLiteral("..."), this);
  Command13 = named<QPushButton>(QStringLiteral("Command13"), policy().faces.customer, this);
  g->addWidget(caption(QStringLiteral("Cari No"), this), 1, 0);
  g->addWidget(Text22, 1, 1);
  g->addWidget(caption(QStringLiteral("Firma Adı / Ünvanı"), this), 1, 2);
  g->addWidget(Text24, 1, 3, 1, 3);
  g->addWidget(Command13, 1, 6);
  g->addWidget(caption(QStringLiteral("Vergi Dairesi"), this), 2, 0);
  g->addWidget(Text25, 2, 1);
  g->addWidget(caption(QStringLiteral("Vergi No"), this), 2, 2);
  g->addWidget(Text26, 2, 3);
  g->addWidget(caption(QStringLiteral("Fatura No:"), this), 2, 4);
  g->addWidget(Text23, 2, 5);
  if (Command11) g->addWidget(Command11, 2, 6);
}

void DocumentFrame::buildEntry(QVBoxLayout* v) {
  Frame4 = named<QFrame>(QStringLiteral("Frame4"), this);
  Frame4->setFrameShape(QFrame::StyledPanel);
  auto* g = new QGridLayout(Frame4);
  v->addWidget(Frame4);

  Text1 = named<QLineEdit>(QStringLiteral("Text1"), Frame4);
  Text1->setToolTip(QStringLiteral("Barkoda Göre Arama Yapar"));
  // The shared name search; its list floats over the lines below the name box. A search only
  // offers names: the product is loaded when one is picked, and the box's drop-down opens the
  // product choice picker.
  catalogue::NameSearchRules rules;
  rules.closeButton = policy().listCloseButton;
  rules.typingChooses = false;
  rules.dropDown = [this] { openProductPicker(); };
  rules.emptyEnter = [this] { notify(Notice::EmptyName); };
  search_ = new catalogue::NameSearch(
      this, {QStringLiteral("stokkart"), QStringLiteral("stokkodu"), QStringLiteral("ürünisim"), {}, {}, {}},
      std::move(rules));
  Combo1 = search_->Combo1;
  List1 = search_->List1;
  Command9 = search_->Command10;
  Check1 = named<QCheckBox>(QStringLiteral("Check1"), QStringLiteral("Miktar Otomatik  (1)"), Frame4);
  Check1->setChecked(true);
  g->addWidget(caption(QStringLiteral("Barkod"), Frame4), 0, 0);
  g->addWidget(Text1, 0, 1);
  g->addWidget(caption(QStringLiteral("Ürün Ara"), Frame4), 0, 2);
  g->addWidget(Combo1, 0, 3, 1, 3);
  g->addWidget(Check1, 0, 6);

  // The entry row's controls; where they stand depends on whether the window has price boxes.
  const bool priced = policy().priceBoxes != PriceBoxes::None;
  Label29 = valueLabel(Frame4, QStringLiteral("Label29"), priced ? 165 : 330, 11);
  Label29->setMouseTracking(true);
  Label16 = valueLabel(Frame4, QStringLiteral("Label16"), 70);
  Label6 = valueLabel(Frame4, QStringLiteral("Label6"), priced ? 45 : 60);
  Label11 = valueLabel(Frame4, QStringLiteral("Label11"), 130, 20);
  Label3 = valueLabel(Frame4, QStringLiteral("Label3"), 100, 20);
  Label23 = valueLabel(Frame4, QStringLiteral("Label23"), priced ? 80 : 110);
  Label22 = valueLabel(Frame4, QStringLiteral("Label22"), priced ? 80 : 110);
  Label19 = valueLabel(Frame4, QStringLiteral("Label19"), priced ? 110 : 140, 12);
  // The line's amounts read whole as far as the grid's columns hold them.
  const Formats& shown = policy().formats;
  for (const auto& [l, format] : {std::pair{Label23, shown.net}, {Label22, shown.vat}, {Label19, shown.gross}})
    holdWhole(l, fmt(format, -99999.99));

  const auto box = [](const QString& name, QWidget* parent) { return named<QLineEdit>(name, parent); };
  Text3 = box(QStringLiteral("Text3"), Frame4);
  keys::number(Text3, fmtx::NumberKind::Quantity);
  if (policy().quantityCentred) Text3->setAlignment(Qt::AlignCenter);
  if (priced) {
    Text27 = box(QStringLiteral("Text27"), Frame4);
    Text28 = box(QStringLiteral("Text28"), Frame4);
    if (policy().priceBoxes != PriceBoxes::Editable) {
      Text27->setReadOnly(true);
      Text28->setReadOnly(policy().priceBoxes == PriceBoxes::Shown);
      if (!Text28->isReadOnly()) keys::amountOnly(Text28);
      // The cost stays on the screen but cannot be read by a customer standing at the counter.
      if (policy().costHidden) {
        QPalette p = Text27->palette();
        p.setColor(QPalette::Text, QColor(0xF8, 0xF8, 0xF8));
        p.setColor(QPalette::Base, Qt::white);
        Text27->setPalette(p);
      }
    } else {
      keys::number(Text27, fmtx::NumberKind::Price);
      keys::number(Text28, fmtx::NumberKind::Price);
    }
  }
  if (policy().lineDiscounts) {
    Text20 = box(QStringLiteral("Text20"), Frame4);
    Text21 = box(QStringLiteral("Text21"), Frame4);
    for (QLineEdit* d : {Text20, Text21}) {
      d->setText(QStringLiteral("0"));
      keys::number(d, fmtx::NumberKind::Discount);
    }
  }
  // The barcode box and the name box share the width the captions leave.
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  if (priced) return layOutLine(g);

  // The loaded product: its name, the sale price where no price box shows it, the VAT rate and
  // the unit, each after its caption.
  auto* product = new QHBoxLayout;
  product->addWidget(caption(QStringLiteral("Ürün İsmi"), Frame4));
  product->addWidget(Label29);
  Label14 = valueLabel(Frame4, QStringLiteral("Label14"), 110);
  product->addWidget(caption(QStringLiteral("Birim Fiyat"), Frame4));
  product->addWidget(Label14);
  product->addWidget(Label16);
  product->addWidget(caption(QStringLiteral("Birim"), Frame4));
  product->addWidget(Label6);
  product->addStretch();
  g->addLayout(product, 1, 0, 1, 7);
  g->addWidget(caption(QStringLiteral("CANLI STOK"), Frame4), 2, 5);
  g->addWidget(Label11, 3, 5);
  g->addWidget(Label3, 3, 6);

  auto* row = new QHBoxLayout;
  row->addWidget(caption(QStringLiteral("Miktar"), Frame4));
  row->addWidget(Text3);
  if (policy().lineDiscounts) {
    row->addWidget(caption(QStringLiteral("İsk1 %"), Frame4));
    row->addWidget(Text20);
    row->addWidget(caption(QStringLiteral("İsk2 %"), Frame4));
    row->addWidget(Text21);
  }
  g->addLayout(row, 2, 0, 1, 5);

  auto* amounts = new QHBoxLayout;
  amounts->addWidget(caption(QStringLiteral("Ara Toplam"), Frame4));
  amounts->addWidget(Label23);
  amounts->addWidget(caption(QStringLiteral("KDV"), Frame4));
  amounts->addWidget(Label22);
  amounts->addWidget(caption(QStringLiteral("TOPLAM"), Frame4));
  amounts->addWidget(Label19);
  g->addLayout(amounts, 3, 0, 1, 5);
}

void DocumentFrame::layOutLine(QGridLayout* g) {
  // The live stock beside the product search, its unit after it.
  auto* stock = new QHBoxLayout;
  stock->addStretch();
  stock->addWidget(caption(QStringLiteral("CANLI STOK"), Frame4));
  stock->addWidget(Label11);
  stock->addWidget(Label3);
  g->addLayout(stock, 1, 0, 1, 7);
  // One row, left to right, each control under its caption; the VAT rate label stands over
  // the line's VAT.
  auto* line = new QGridLayout;
  int column = 0;
  const auto add = [&](QWidget* head, QWidget* control) {
    line->addWidget(head, 0, column);
    line->addWidget(control, 1, column++);
  };
  add(caption(QStringLiteral("Ürün İsmi"), Frame4), Label29);
  add(caption(QStringLiteral("Alış Fiyatı"), Frame4), Text27);
  add(caption(QStringLiteral("Satış Fiyatı"), Frame4), Text28);
  add(caption(QStringLiteral("Miktar"), Frame4), Text3);
  add(caption(QStringLiteral("Birim"), Frame4), Label6);
  if (policy().lineDiscounts) {
    add(caption(QStringLiteral("İsk1 %"), Frame4), Text20);
    add(caption(QStringLiteral("İsk2 %"), Frame4), Text21);
  }
  add(caption(QStringLiteral("Ara Toplam"), Frame4), Label23);
  add(Label16, Label22);
  add(caption(QStringLiteral("TOPLAM"), Frame4), Label19);
  for (QLineEdit* b : {Text27, Text28, Text3, Text20, Text21})
    if (b) b->setMaximumWidth(b == Text20 || b == Text21 ? 45 : 65);
  // A price reads whole as far as the grid's columns hold it.
  for (QLineEdit* b : {Text27, Text28})
    b->setFixedWidth(std::max(65, b->fontMetrics().horizontalAdvance(fmt(QStringLiteral("0.00"), 99999.99)) + 14));
  g->addLayout(line, 2, 0, 2, 7);
}

void DocumentFrame::buildTotals(QVBoxLayout* v) {
  auto* g = new QGridLayout;
  v->addLayout(g);
  Label15 = valueLabel(this, QStringLiteral("Label15"), 130);
  Label24 = valueLabel(this, QStringLiteral("Label24"), 130);
  Label28 = valueLabel(this, QStringLiteral("Label28"), 130);
  if (policy().totalsPlace != TotalsPlace::Column) {
    // Net, VAT and total from left to right, each after its caption.
    auto* row = new QHBoxLayout;
    for (const auto& [text, label] : {std::pair{QStringLiteral("Ara Toplam"), Label15},
                                      std::pair{QStringLiteral("KDV Toplam"), Label24},
                                      std::pair{QStringLiteral("Genel Toplam"), Label28}}) {
      if (policy().totalsPlace == TotalsPlace::DarkRedRow) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(p);
        geo::setBack(label, geo::vbColor(128));
      }
      row->addWidget(caption(text, this));
      row->addWidget(label);
    }
    row->addStretch();
    v->insertLayout(v->indexOf(g), row);
  } else {
    g->addWidget(caption(QStringLiteral("Ara Toplam"), this), 0, 0);
    g->addWidget(Label15, 0, 1);
    g->addWidget(caption(QStringLiteral("KDV Toplam"), this), 1, 0);
    g->addWidget(Label24, 1, 1);
    g->addWidget(caption(QStringLiteral("Genel Toplam"), this), 2, 0);
    g->addWidget(Label28, 2, 1);
  }

  Text9 = named<QLineEdit>(QStringLiteral("Text9"), QStringLiteral("0"), this);
  keys::number(Text9, fmtx::NumberKind::Amount);
  g->addWidget(caption(QStringLiteral("İskonto"), this), 0, 2);
  g->addWidget(Text9, 0, 3);

  if (policy().profitDisplay) {
    Frame5 = named<QFrame>(QStringLiteral("Frame5"), this);
    Frame5->setFrameShape(QFrame::StyledPanel);
    auto* f5 = new QVBoxLayout(Frame5);
    f5->addWidget(caption(QStringLiteral("İSKONTOSUZ KAR YTL"), Frame5));
    Label25 = valueLabel(Frame5, QStringLiteral("Label25"), 130);
    f5->addWidget(Label25);
    Frame5->hide();
    Command6 = named<QPushButton>(QStringLiteral("Command6"), QStringLiteral("SATIŞ KARI"), this);
    g->addWidget(Command6, 1, 2);
    g->addWidget(Frame5, 1, 3, 2, 1);
  }

  Label9 = valueLabel(this, QStringLiteral("Label9"), 260, 24);
  // The payable reads whole up to the largest amount the program keeps, with a return's sign.
  holdWhole(Label9, fmt(QStringLiteral("#0.00 YTL"), -fmtx::kMaxAmount));
  g->addWidget(caption(QStringLiteral("TUTAR"), this), 0, 4);
  g->addWidget(Label9, 0, 5, 3, 1);

  if (policy().amountInWords) {
    Label37 = valueLabel(this, QStringLiteral("Label37"), 760);
    g->addWidget(Label37, 3, 0, 1, 6);
  }
}

void DocumentFrame::buildButtons(QVBoxLayout* v) {
  auto* row = new QHBoxLayout;
  v->addLayout(row);
  const auto button = [&](const QString& name, const QString& text) {
    auto* b = named<QPushButton>(name, text, this);
    b->setFocusPolicy(Qt::NoFocus);
    row->addWidget(b);
    return b;
  };
  const Faces& f = policy().faces;
  Command1 = button(QStringLiteral("Command1"), f.add);
  Command2 = button(QStringLiteral("Command2"), f.change);
  Command4 = button(QStringLiteral("Command4"), f.remove);
  Command3 = button(QStringLiteral("Command3"), f.finish);
  Command5 = button(QStringLiteral("Command5"), f.cancel);
  printButton_ = button(policy().printButton, f.print);
  (policy().printButton == QStringLiteral("Command10") ? Command10 : Command7) = printButton_;
  if (policy().priceButton) Command10 = button(QStringLiteral("Command10"), QStringLiteral("Fiyat Göster"));
}

void DocumentFrame::buildHidden() {
  const auto hidden = [this](const QString& name) {
    auto* b = named<QLineEdit>(name, this);
    b->hide();
    return b;
  };
  const std::pair<QLineEdit**, const char*> boxes[] = {
      {&Text2, "Text2"},   {&Text4, "Text4"},   {&Text5, "Text5"},   {&Text6, "Text6"},
      {&Text7, "Text7"},   {&Text8, "Text8"},   {&Text10, "Text10"}, {&Text11, "Text11"},
      {&Text12, "Text12"}, {&Text13, "Text13"}, {&Text14, "Text14"}, {&Text15, "Text15"},
      {&Text16, "Text16"}, {&Text17, "Text17"}, {&Text18, "Text18"}, {&Text19, "Text19"}};
  for (const auto& [box, name] : boxes) *box = hidden(QString::fromLatin1(name));
  Text12->setText(QStringLiteral("0"));
  if (!policy().lineDiscounts) Text20 = hidden(QStringLiteral("Text20"));
  if (policy().amountInWords) {
    Text29 = hidden(QStringLiteral("Text29"));
    Text30 = hidden(QStringLiteral("Text30"));
  }
}

}  // namespace doc
