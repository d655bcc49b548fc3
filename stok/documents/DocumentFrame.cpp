#include "DocumentFrame.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "catalogue/NameSearch.h"
#include "data/Database.h"
#include "data/Session.h"
#include "data/TableModel.h"
#include "platform/ActiveRegister.h"
#include "platform/DateBox.h"
#include "platform/Format.h"
#include "platform/Geometry.h"
#include "platform/WindowRegistry.h"

namespace doc {

namespace {
// A number as the original showed a field without a format: "2", "2,5".
using fmtx::plain;
QString plain(const QVariant& v) { return v.isNull() ? QString() : plain(v.toDouble()); }

// A control carrying its name, so that tests and other windows find it.
template <class T, class... Args>
T* named(const QString& name, Args&&... args) {
  auto* w = new T(std::forward<Args>(args)...);
  w->setObjectName(name);
  return w;
}

// A label whose text changes with every scan. Its size is fixed, so that a new text repaints the
// label alone instead of laying out and repainting the whole window. `points` 0 = normal type.
QLabel* valueLabel(QWidget* parent, const QString& name, int width, int points = 0) {
  auto* l = named<QLabel>(name, parent);
  if (points > 0) {
    QFont f = l->font();
    f.setPointSize(points);
    f.setBold(true);
    l->setFont(f);
  }
  l->setAutoFillBackground(true);  // opaque: the window behind it is not painted again
  l->setFixedSize(width, l->fontMetrics().height() + 6);
  return l;
}

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

void dbFailed(QWidget* parent, const DbError& e) {
  msg::critical(parent, db::kNotSaved + QLatin1Char('\n') + e.text, QStringLiteral("Hata"));
}
}  // namespace

DocumentFrame::DocumentFrame(const Policy& policy, QWidget* parent)
    : FormBase(policy.windowName, parent), engine_(policy) {
  setWindowTitle(policy.title);
  build();
  wire();

  ActiveRegister::aktifform = policy.windowName;
  DTPicker1->setDate(QDate::currentDate());
  try {
    engine_.open();
    opened_ = true;
  } catch (const DbError& e) {
    dbFailed(this, e);
  }
  Label8->setText(QString::number(engine_.number()));
  Text7->setText(Label8->text());
  if (Text23)
    Text23->setText(policy.invoiceTyped && !policy.invoiceCounter ? policy.invoiceAtLoad
                                                                   : engine_.invoiceNumber());
  showLines();
  // The till starts ready for the first scan.
  Text1->setFocus();
}

DocumentFrame::~DocumentFrame() = default;

// ---- building ------------------------------------------------------------------------------

void DocumentFrame::build() {
  auto* root = new QVBoxLayout(this);
  auto* header = new QGridLayout;
  root->addLayout(header);
  buildHeader(header);
  buildEntry(root);

  DataGrid5 = new EditableGrid(QStringLiteral("DataGrid5"), this);
  // Typing into a cell, or a click on the selected cell, edits it; a double click is the button
  // of a button column and edits the other cells.
  DataGrid5->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked |
                             QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  DataGrid5->verticalHeader()->setDefaultSectionSize(24);
  DataGrid5->horizontalHeader()->setStretchLastSection(true);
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
  // With the two discount columns the line total still shows whole at the right edge.
  const QHash<QString, int> widths{{QStringLiteral("barkod"), 95},    {QStringLiteral("ürünisim"), 150},
                                   {QStringLiteral("miktar"), 55},    {QStringLiteral("birim"), 50},
                                   {price, 85},                       {QStringLiteral("kdv"), 45},
                                   {QStringLiteral("iskonto1"), 55},  {QStringLiteral("iskonto2"), 55},
                                   {QStringLiteral("toplam"), 85},    {QStringLiteral("kdvtutar"), 80}};
  for (int c = 0; c < cols.size(); ++c)
    DataGrid5->horizontalHeader()->resizeSection(c, widths.value(cols[c].field, 85));
  root->addWidget(DataGrid5, 1);

  buildTotals(root);
  buildButtons(root);
  buildHidden();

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

  Label29 = valueLabel(Frame4, QStringLiteral("Label29"), 330, 11);
  Label29->setMouseTracking(true);
  Label16 = valueLabel(Frame4, QStringLiteral("Label16"), 70);
  Label6 = valueLabel(Frame4, QStringLiteral("Label6"), 60);
  Label11 = valueLabel(Frame4, QStringLiteral("Label11"), 130, 20);
  Label3 = valueLabel(Frame4, QStringLiteral("Label3"), 100, 20);
  // The loaded product: its name, the sale price where no price box shows it, the VAT rate and
  // the unit, each after its caption.
  auto* product = new QHBoxLayout;
  product->addWidget(caption(QStringLiteral("Ürün İsmi"), Frame4));
  product->addWidget(Label29);
  if (policy().priceBoxes == PriceBoxes::None) {
    Label14 = valueLabel(Frame4, QStringLiteral("Label14"), 110);
    product->addWidget(caption(QStringLiteral("Birim Fiyat"), Frame4));
    product->addWidget(Label14);
  }
  product->addWidget(Label16);
  product->addWidget(caption(QStringLiteral("Birim"), Frame4));
  product->addWidget(Label6);
  product->addStretch();
  g->addLayout(product, 1, 0, 1, 7);
  // The barcode box and the name box share the width the captions leave.
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  g->addWidget(caption(QStringLiteral("CANLI STOK"), Frame4), 2, 5);
  g->addWidget(Label11, 3, 5);
  g->addWidget(Label3, 3, 6);

  const auto box = [](const QString& name, QWidget* parent) { return named<QLineEdit>(name, parent); };
  Text3 = box(QStringLiteral("Text3"), Frame4);
  keys::number(Text3, fmtx::NumberKind::Quantity);
  auto* row = new QHBoxLayout;
  row->addWidget(caption(QStringLiteral("Miktar"), Frame4));
  row->addWidget(Text3);
  if (policy().priceBoxes != PriceBoxes::None) {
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
    row->addWidget(caption(QStringLiteral("Alış Fiyatı"), Frame4));
    row->addWidget(Text27);
    row->addWidget(caption(QStringLiteral("Satış Fiyatı"), Frame4));
    row->addWidget(Text28);
  }
  if (policy().lineDiscounts) {
    Text20 = box(QStringLiteral("Text20"), Frame4);
    Text21 = box(QStringLiteral("Text21"), Frame4);
    for (QLineEdit* d : {Text20, Text21}) {
      d->setText(QStringLiteral("0"));
      keys::number(d, fmtx::NumberKind::Discount);
    }
    row->addWidget(caption(QStringLiteral("İsk1 %"), Frame4));
    row->addWidget(Text20);
    row->addWidget(caption(QStringLiteral("İsk2 %"), Frame4));
    row->addWidget(Text21);
  }
  g->addLayout(row, 2, 0, 1, 5);

  Label23 = valueLabel(Frame4, QStringLiteral("Label23"), 110);
  Label22 = valueLabel(Frame4, QStringLiteral("Label22"), 110);
  Label19 = valueLabel(Frame4, QStringLiteral("Label19"), 140, 12);
  auto* amounts = new QHBoxLayout;
  amounts->addWidget(caption(QStringLiteral("Ara Toplam"), Frame4));
  amounts->addWidget(Label23);
  amounts->addWidget(caption(QStringLiteral("KDV"), Frame4));
  amounts->addWidget(Label22);
  amounts->addWidget(caption(QStringLiteral("TOPLAM"), Frame4));
  amounts->addWidget(Label19);
  g->addLayout(amounts, 3, 0, 1, 5);
}

void DocumentFrame::buildTotals(QVBoxLayout* v) {
  auto* g = new QGridLayout;
  v->addLayout(g);
  Label15 = valueLabel(this, QStringLiteral("Label15"), 130);
  Label24 = valueLabel(this, QStringLiteral("Label24"), 130);
  Label28 = valueLabel(this, QStringLiteral("Label28"), 130);
  g->addWidget(caption(QStringLiteral("Ara Toplam"), this), 0, 0);
  g->addWidget(Label15, 0, 1);
  g->addWidget(caption(QStringLiteral("KDV Toplam"), this), 1, 0);
  g->addWidget(Label24, 1, 1);
  g->addWidget(caption(QStringLiteral("Genel Toplam"), this), 2, 0);
  g->addWidget(Label28, 2, 1);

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

void DocumentFrame::wire() {
  onKey(Qt::Key_Escape, [this] { close(); });
  onKey(Qt::Key_F2, [this] { addLine(); });
  onKey(Qt::Key_F3, [this] { changeLine(); });
  onKey(Qt::Key_F4, [this] { finish(); });
  onKey(Qt::Key_F7, [this] { deleteLine(); });
  onKey(Qt::Key_F9, [this] { cancel(); });
  onKey(Qt::Key_F12, [this] { print(); });
  if (policy().accountBlock) onKey(Qt::Key_F5, [this] { openCustomerPicker(); });

  connect(Command1, &QPushButton::clicked, this, [this] { addLine(); });
  connect(Command2, &QPushButton::clicked, this, [this] { changeLine(); });
  connect(Command3, &QPushButton::clicked, this, [this] { finish(); });
  connect(Command4, &QPushButton::clicked, this, [this] { deleteLine(); });
  connect(Command5, &QPushButton::clicked, this, [this] { cancel(); });
  if (Command6) connect(Command6, &QPushButton::clicked, this, [this] { toggleProfit(); });
  connect(printButton_, &QPushButton::clicked, this, [this] { print(); });
  if (policy().priceButton)
    connect(Command10, &QPushButton::clicked, this, [this] { openProductPicker(); });
  if (Command13) connect(Command13, &QPushButton::clicked, this, [this] { openCustomerPicker(); });
  if (Command11) connect(Command11, &QPushButton::clicked, this, [this] { openInvoiceNumberDialog(); });

  onEnter(Text1, [this] { barcodeEnter(); });
  search_->attach(this);
  connect(search_, &catalogue::NameSearch::searched, this, [this] { nameSearched(); });
  connect(search_, &catalogue::NameSearch::picked, this, [this] {
    if (search_->hasChoice()) urunbul(search_->chosenKey().toLongLong());
  });

  onEnter(Text3, [this] { addLine(); });
  connect(Text3, &QLineEdit::textChanged, this,
          [this](const QString& t) { quantityChanged(t, quietQuantity_); });
  if (policy().lineDiscounts) {
    for (QLineEdit* d : {Text20, Text21}) {
      onEnter(d, [this] { addLine(); });
      connect(d, &QLineEdit::textChanged, this, [this, d] { lineDiscountChanged(d); });
    }
  }
  if (Text27) {
    const auto moveTo = [](QLineEdit* to) {
      to->setFocus();
      to->selectAll();
    };
    onEnter(Text27, [=, this] { moveTo(Text28); });
    onEnter(Text28, [=, this] { moveTo(Text3); });
    for (QLineEdit* b : {Text27, Text28})
      connect(b, &QLineEdit::textEdited, this, [this, b] { priceEdited(b); });
  }
  if (Text23 && policy().invoiceTyped)
    onEnter(Text23, [this] {
      Text1->setFocus();
      Text1->selectAll();
    });

  connect(Text9, &QLineEdit::textChanged, this, [this](const QString& t) { discountChanged(t); });
  connect(DataGrid5, &EditableGrid::rowSelected, this, [this](int row) { lineSelected(row); });
  connect(DataGrid5, &EditableGrid::cellEdited, this,
          [this](int row, int column, const QString& text) { cellEdited(row, column, text); });
  connect(DataGrid5, &EditableGrid::cellButton, this, [this](const QModelIndex& i) { cellButton(i); });
  connect(Timer1, &QTimer::timeout, this, [this] { blink1(); });
  connect(Timer2, &QTimer::timeout, this, [this] { blink2(); });
}

bool DocumentFrame::previewKey(QKeyEvent* e) {
  QWidget* focus = focusWidget();
  if (e->key() == Qt::Key_Down && (focus == Combo1 || focus == Combo1->lineEdit())) {
    if (List1->count() > 0) search_->intoList();
    else if (policy().emptyListNotice) notify(Notice::PickProduct);  // either answer leaves everything as it was
    return true;
  }
  if (focus == Text23 && policy().invoiceTyped && e->key() == Qt::Key_Right) {
    Text1->setFocus();
    Text1->selectAll();
    return true;
  }
  // The invoice's entry row: Left and Right move along the boxes.
  if (Text27 && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)) {
    const bool left = e->key() == Qt::Key_Left;
    QLineEdit* to = nullptr;
    if (focus == Text3) to = left ? Text28 : Text20;
    else if (focus == Text20) to = left ? Text3 : Text21;
    else if (focus == Text21) to = left ? Text20 : nullptr;
    else if (focus == Text27) to = left ? nullptr : Text28;
    else if (focus == Text28) to = left ? Text27 : Text3;
    else return false;
    if (to) {
      to->setFocus();
      to->selectAll();
    }
    return true;
  }
  return false;
}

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
  const auto shown = [](const QVariant& v, const QString& format) {
    return v.isNull() ? QString() : fmt(format, v.toDouble());
  };
  Text15->setText(QString::number(c.stokkodu));
  Text4->setText(plain(policy().workedFrom == CardPrice::Sale ? c.satis : c.alis));
  Text5->setText(plain(c.kdv));
  Label29->setText(c.name);
  if (Label14) Label14->setText(shown(c.satis, QStringLiteral("#0.00## YTL")));
  Label16->setText(shown(c.kdv, policy().vatLabelFormat));
  Label6->setText(c.birim);
  Label3->setText(c.birim);
  // A newly shown card: its own prices hold until the user types another.
  purchaseTyped_ = saleTyped_ = false;
  if (Text27) {
    Text27->setText(shown(c.alis, policy().priceBoxFormat));
    Text28->setText(shown(c.satis, policy().priceBoxFormat));
  }
  miktar();
}

void DocumentFrame::clearProduct() {
  engine_.unload();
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
  const RecordSet& ls = engine_.lines();
  selectedLine_ = ls.value(row, QStringLiteral("id")).toLongLong();
  Text17->setText(plain(shownValue(ls.value(row, QStringLiteral("miktar")))));
  Text14->setText(ls.value(row, QStringLiteral("stokkodu")).toString());
  // Load the line into the entry area: its product card, its quantity and their amounts.
  setName(ls.value(row, QStringLiteral("ürünisim")).toString());
  hideNameList();
  loadProduct(std::llabs(ls.value(row, QStringLiteral("stokkodu")).toLongLong()));
  setQuantity(Text17->text(), true);
  if (policy().selectionLoadsDiscounts) {
    const QSignalBlocker quiet1(Text20), quiet2(Text21);
    Text20->setText(plain(shownValue(ls.value(row, QStringLiteral("iskonto1")))));
    Text21->setText(plain(shownValue(ls.value(row, QStringLiteral("iskonto2")))));
    for (QLineEdit* d : {Text20, Text21})
      if (d->text().isEmpty()) d->setText(QStringLiteral("0"));
  }
  if (engine_.productChosen(entry())) hesapla();
}

void DocumentFrame::cellEdited(int row, int column, const QString& text) {
  if (row < 0 || row >= engine_.lineCount()) return;
  // The value reaches its own line; the selected line stays the one loaded into the entry area
  // (a cell left by a click on another line has that line loaded already), so F3 never rewrites
  // one line with another's product and quantity.
  const qint64 id = engine_.lines().value(row, QStringLiteral("id")).toLongLong();
  Notice n = Notice::None;
  try {
    n = engine_.edit(id, model_->columns()[column].field, text);
  } catch (const DbError& e) {
    dbFailed(this, e);
    showAgain();
    return;
  }
  if (n != Notice::None) return notify(n);  // the cell shows its stored value again
  showDocument();
  // The selected line changed under the entry area: load it again, so that F3 writes what the
  // line now holds rather than what it held before the edit.
  if (id == selectedLine_) lineSelected(engine_.rowOf(id));
}

void DocumentFrame::cellButton(const QModelIndex& index) {
  // On lines the button replaces the product of the current line; on an empty grid it chooses
  // a product for the entry area.
  if (engine_.lineCount() == 0) return openProductPicker();
  // The line the button stands on; the header's button works on the selected line, or, with
  // none selected (after scans, after a delete), on the first, where the lines stand then.
  int row = index.isValid() ? index.row() : engine_.rowOf(selectedLine_);
  if (row < 0 || row >= engine_.lineCount()) row = 0;
  if (engine_.lines().value(row, QStringLiteral("id")).toLongLong() != selectedLine_) {
    loadingLine_ = true;
    DataGrid5->selectRow(row);
    loadingLine_ = false;
    lineSelected(row);
  }
  openProductSearch();
}

void DocumentFrame::priceEdited(QLineEdit* box) {
  (box == Text27 ? purchaseTyped_ : saleTyped_) = true;
  // The amounts follow the price they will be stored with.
  if (engine_.productChosen(entry()) && !Text3->text().isEmpty()) hesapla();
}

// ---- line being entered --------------------------------------------------------------------

void DocumentFrame::setQuantity(const QString& text, bool quiet) {
  const bool was = quietQuantity_;
  quietQuantity_ = quiet;
  Text3->setText(text);
  quietQuantity_ = was;
}

void DocumentFrame::quantityChanged(const QString& text, bool quiet) {
  if (text == QStringLiteral(",")) {
    notify(Notice::LoneComma);
    if (!policy().loneCommaKept) setQuantity(QString(), false);
    return;
  }
  if (!engine_.productChosen(entry())) {
    // Shown once: the reset below is itself a change and must not repeat it.
    if (!quiet) notify(Notice::NoProduct);
    setQuantity(policy().quantityAfterNoProduct, true);
    Text1->setFocus();
    return;
  }
  if (text.isEmpty()) {
    if (policy().emptyQuantityClearsAmounts) clearAmountLabels();
    return;
  }
  hesapla();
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
  // An unreadable line discount is the discount box's to answer (when the line is added).
  if (w.notice == Notice::BadDiscount) return clearAmountLabels();
  if (w.notice != Notice::None) {
    notify(w.notice);
    setQuantity(QString(), true);
    if (policy().emptyQuantityClearsAmounts) clearAmountLabels();
    if (w.notice == Notice::BadNumber && policy().badNumberRefocus) Text3->setFocus();
    return;
  }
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
  e.kind = kind();
  e.date = DTPicker1->date();
  if (policy().accountBlock)
    e.account = {Text22->text(), Text23->text(), Text24->text(), Text25->text(), Text26->text()};
  return e;
}

// ---- lines -------------------------------------------------------------------------------

void DocumentFrame::addLine() {
  if (locked_) return;
  Notice n = Notice::None;
  try {
    n = engine_.add(entry());
  } catch (const DbError& e) {
    dbFailed(this, e);
    return;
  }
  if (n != Notice::None) {
    notify(n);
    if (n == Notice::NoCustomer) openCustomerPicker();
    if (n == Notice::NoQuantity) Text3->setFocus();
    if (n == Notice::BadDiscount) focusBadDiscount();
    return;
  }
  Text1->clear();
  Text1->setFocus();
  showDocument();
}

void DocumentFrame::changeLine() {
  if (locked_) return;
  if (!policy().changeRight.isEmpty() && !session::require(this, policy().changeRight)) return;
  if (engine_.lineCount() == 0) return notify(Notice::NothingToChange);
  if (engine_.rowOf(selectedLine_) < 0) return notify(Notice::SelectLine);
  if (Text9->text().isEmpty()) Text9->setText(QStringLiteral("0"));
  Notice n = Notice::None;
  try {
    n = engine_.change(selectedLine_, entry());
  } catch (const DbError& e) {
    dbFailed(this, e);
    return;
  }
  if (n != Notice::None) {
    notify(n);
    if (n == Notice::NoQuantity) Text3->setFocus();
    if (n == Notice::BadDiscount) focusBadDiscount();
    return;
  }
  showDocument();
  notify(Notice::Changed);
}

void DocumentFrame::deleteLine() {
  if (locked_) return;
  if (!policy().deleteRight.isEmpty() && !session::require(this, policy().deleteRight)) return;
  Notice n = Notice::None;
  try {
    n = engine_.remove(selectedLine_);
  } catch (const DbError& e) {
    dbFailed(this, e);
    return;
  }
  if (n != Notice::None) return notify(n);
  selectedLine_ = 0;
  showDocument();
}

void DocumentFrame::güncel() {
  if (engine_.rowOf(selectedLine_) < 0) return;
  Notice n = Notice::None;
  try {
    n = engine_.recompute(selectedLine_);
  } catch (const DbError& e) {
    dbFailed(this, e);
    return;
  }
  if (n != Notice::None) return notify(n);
  showDocument();
}

bool DocumentFrame::lineProductChosen(const QSqlRecord& stokkart) {
  if (locked_ || engine_.rowOf(selectedLine_) < 0) return false;
  engine_.replaceProduct(selectedLine_, stokkart);  // throws DbError, the line unchanged
  showDocument();
  return true;
}

void DocumentFrame::showLines() {
  model_->reload();
  // Laid out now rather than by the view's deferred timer, so the lines are painted once.
  DataGrid5->doItemsLayout();
  const int row = engine_.rowOf(selectedLine_);
  if (row < 0) return;
  loadingLine_ = true;
  DataGrid5->selectRow(row);
  loadingLine_ = false;
}

// ---- totals, discount, profit -------------------------------------------------------------

void DocumentFrame::showDocument() {
  showLines();
  if (const auto s = engine_.liveStock()) Label11->setText(plain(*s));
  showTotals();
  showProfit();
}

void DocumentFrame::showTotals() {
  const queries::Totals& t = engine_.totals();
  Label9->setText(fmt(QStringLiteral("#0.00 YTL"), t.gross));
  Label28->setText(Label9->text());
  Text13->setText(fmt(QStringLiteral("#0.00"), t.gross));
  Label24->setText(fmt(QStringLiteral("#0.00 YTL"), t.vat));
  Text11->setText(fmt(QStringLiteral("#0.00"), t.vat));
  Label15->setText(fmt(QStringLiteral("#0.00 YTL"), t.net));
  Text10->setText(fmt(QStringLiteral("#0.00"), t.net));
  Timer1->start();
  if (engine_.lineCount() > 0) iskontohesapla();
}

void DocumentFrame::iskontohesapla() {
  if (Text9->text().isEmpty()) Text9->setText(QStringLiteral("0"));  // runs the profit check
  showPayable();
}

void DocumentFrame::discountChanged(const QString& text) {
  bool readable = true;
  const bool warn = engine_.discountChanged(text, &readable);
  if (readable && engine_.lineCount() > 0) showPayable();
  if (warn) notify(Notice::ProfitWarning);
}

void DocumentFrame::showPayable() {
  const double p = engine_.payable();
  Text12->setText(fmt(QStringLiteral("0.00"), p));
  Label9->setText(fmt(QStringLiteral("#0.00 YTL"), p));
  if (Label37) {
    const qint64 cents = std::llround(std::fabs(p) * 100);
    Text29->setText(QString::number(cents % 100));
    Text30->setText(QString::number(cents / 100));
    Label37->setText(amountInWords(p));
  }
}

void DocumentFrame::showProfit() {
  if (!Label25) return;
  Text16->setText(fmt(QStringLiteral("0.00"), engine_.profitBeforeDiscount()));
  Label25->setText(fmt(QStringLiteral("0.00 YTL"), engine_.profitBeforeDiscount()));
}

void DocumentFrame::toggleProfit() {
  if (!Frame5) return;
  Frame5->setVisible(Frame5->isHidden());
  Command6->setText(Frame5->isHidden() ? policy().profitCaptions.hidden : policy().profitCaptions.shown);
  try {
    engine_.refreshProfit();
  } catch (const DbError&) {
  }
  showProfit();
}

void DocumentFrame::blink1() { geo::setBack(Label9, geo::blinkColor(QTime::currentTime().second())); }

void DocumentFrame::blink2() {
  const QColor c = geo::blinkColor(QTime::currentTime().second(), true);
  geo::setBack(Label11, c);
  geo::setBack(Label3, c);
}

// ---- finishing, cancelling, closing -------------------------------------------------------

bool DocumentFrame::discountReadable() {
  if (Text9->text().trimmed().isEmpty() || keys::numberIn(Text9)) return true;
  notify(Notice::BadDiscount);
  Text9->setFocus();
  return false;
}

void DocumentFrame::finish() {
  if (locked_) return;
  try {
    engine_.refreshLines();
  } catch (const DbError&) {
  }
  if (engine_.lineCount() == 0) return notify(Notice::EmptySale);
  // The summary row takes an empty discount as "0": set here first, its change handling (the
  // payable total and the profit warning) runs before anything is written.
  if (Text9->text().isEmpty()) Text9->setText(QStringLiteral("0"));
  if (!discountReadable() || !mayFinish()) return;
  const QString kind = this->kind();
  if (!policy().unchosenKind.isEmpty() && kind == policy().unchosenKind) return notify(Notice::NoKind);
  if (kind == policy().cashKind) {
    finishNow(kind);
  } else if (policy().plainKinds.contains(kind)) {
    finishNow(kind, false);
  } else if (const auto it = policy().dialogs.constFind(kind); it != policy().dialogs.cend()) {
    if (policy().kindsNeedingCustomer.contains(kind) && accountNumber() == 0) {
      msg::info(this, QStringLiteral("Cari Seçimi Yapmalısınız!"), QStringLiteral("Uyarı"));
      return;
    }
    // The dialog stamps, books and closes the document in one transaction when it confirms.
    payment::open(this, *it);
  } else if (policy().unknownKindStamps) {
    // Any other text: the lines take it and the document stays open.
    try {
      engine_.stamp(closing(kind));
      engine_.refreshLines();
    } catch (const DbError& e) {
      dbFailed(this, e);
    }
    showLines();
  }
}

bool DocumentFrame::finishNow(const QString& kind, bool ledger) {
  if (ledger && !policy().cashLedger.empty() && policy().ledgerNeedsCustomer && accountNumber() == 0) {
    notify(Notice::NoCustomer);
    return false;
  }
  const Closing c = closing(kind);
  const bool ok = db::transaction(this, [&] {
    writeFirst();
    if (ledger) engine_.writeCashLedger(c);
    engine_.writeClosing(c);
  });
  if (!ok) {
    try {
      engine_.reread();
    } catch (const DbError&) {
    }
    showDocument();
    return false;
  }
  afterClosing();
  return true;
}

void DocumentFrame::temizle() {
  if (!discountReadable()) return;
  const QString kind = this->kind();
  if (db::transaction(this, [&] { writeClosing(kind); })) afterClosing();
}

Closing DocumentFrame::closing(const QString& kind) const {
  Closing c;
  c.kind = kind;
  c.date = DTPicker1->date();
  c.account = entry().account;
  c.chargeKind = Text18->text();
  c.posno = fmtx::parseWhole(Text19->text()).value_or(0);
  c.saleCustomer = policy().accountBlock ? 0 : saleCustomer_;
  return c;
}

void DocumentFrame::writeClosing(const QString& kind) { engine_.writeClosing(closing(kind)); }

void DocumentFrame::afterClosing() {
  engine_.afterClosing();
  saleCustomer_ = 0;
  if (policy().accountClearedAfterFinish)
    for (QLineEdit* b : {Text22, Text23, Text24, Text25, Text26})
      if (b) b->clear();
  resetEntryArea();
  if (policy().after == AfterFinish::CloseWindow) close();
}

void DocumentFrame::resetEntryArea() {
  {
    // The product goes with the document: an emptied box here is no entry to check.
    const QSignalBlocker quiet(Text3);
    Text3->clear();
  }
  if (Label25) Label25->clear();
  Timer1->stop();
  Timer2->stop();
  Text1->clear();
  setName(QString());
  DTPicker1->setDate(QDate::currentDate());
  clearProduct();
  clearAmountLabels();
  Label8->setText(QString::number(engine_.number()));
  Text7->setText(Label8->text());
  if (Text23 && !policy().invoiceTyped) Text23->setText(engine_.invoiceNumber());
  selectedLine_ = 0;
  showLines();
  showTotals();
  Timer1->stop();
  Text1->setFocus();
  hideNameList();
  Text9->setText(QStringLiteral("0"));
}

void DocumentFrame::cancel() {
  if (locked_) return;
  if (!policy().cancelRight.isEmpty() && !session::require(this, policy().cancelRight)) return;
  cancelDocument();
}

void DocumentFrame::showAgain() {
  try {
    engine_.reread();
  } catch (const DbError&) {
  }
  showDocument();
}

void DocumentFrame::cancelDocument() {
  try {
    engine_.cancel();
  } catch (const DbError& e) {
    dbFailed(this, e);
    return;
  }
  resetEntryArea();
}

void DocumentFrame::closeEvent(QCloseEvent* e) {
  if (locked_) {
    e->ignore();
    return;
  }
  try {
    engine_.refreshLines();
  } catch (const DbError&) {
  }
  if (engine_.lineCount() == 0 || !policy().closeAsks) {
    e->accept();
    return;
  }
  e->ignore();
  if (msg::askYesNo(this, QStringLiteral("Değişiklikleri Kaydetmek İstermisiniz!"), policy().closeTitle,
                    policy().closeIcon)) {
    finish();
    return;
  }
  if (!policy().cancelRight.isEmpty() && !session::granted(policy().cancelRight)) {
    if (policy().closeRefused == CloseRefused::StayOpen) {
      // The lines count as stock: they stay, and so does the window that can still finish them.
      session::require(this, policy().cancelRight);
      return;
    }
    notify(Notice::NoCancelRight);
    finish();
    return;
  }
  cancelDocument();
  if (engine_.lineCount() == 0) e->accept();
}

// ---- what other windows reach -------------------------------------------------------------

QDate DocumentFrame::documentDate() const { return DTPicker1->date(); }

QString DocumentFrame::kind() const {
  return policy().fixedKind.isEmpty() ? Combo2->currentText() : policy().fixedKind;
}

QVariant DocumentFrame::shownValue(const QVariant& stored) const {
  // Negative lines read back into the entry boxes without sign: the boxes take no minus.
  if (policy().sign != StoredSign::Negative || stored.isNull()) return stored;
  bool ok = false;
  const double v = stored.toDouble(&ok);
  return ok ? QVariant(std::fabs(v)) : stored;
}

qint64 DocumentFrame::accountNumber() const {
  return Text22 ? std::llabs(fmtx::parseWhole(Text22->text()).value_or(0)) : 0;
}
QString DocumentFrame::invoiceNumber() const { return Text23 ? Text23->text() : QString(); }
QString DocumentFrame::accountName() const { return Text24 ? Text24->text() : QString(); }
QString DocumentFrame::taxOffice() const { return Text25 ? Text25->text() : QString(); }
QString DocumentFrame::taxNumber() const { return Text26 ? Text26->text() : QString(); }

void DocumentFrame::refreshInvoiceNumber() {
  if (!Text23) return;
  try {
    engine_.rereadInvoiceNumber();
  } catch (const DbError&) {
    return;
  }
  Text23->setText(engine_.invoiceNumber());
}

void DocumentFrame::setCardReturn(const QString& chargeKind, qint64 posno) {
  Text18->setText(chargeKind);
  Text19->setText(QString::number(posno));
}

void DocumentFrame::setSaleCustomer(qint64 musterino) {
  if (policy().accountBlock) return;
  Text20->setText(QString::number(musterino));
  saleCustomer_ = musterino;
}

DocumentSummary DocumentFrame::summary() const {
  DocumentSummary s;
  s.number = engine_.number();
  s.date = DTPicker1->date();
  s.kind = kind();
  const queries::Totals& t = engine_.totals();
  s.net = fmtx::money(t.net);
  s.vat = fmtx::money(t.vat);
  s.grossBeforeDiscount = fmtx::money(t.gross);
  s.discount = engine_.discount();
  s.payable = engine_.payable();
  s.profitBeforeDiscount = fmtx::money(engine_.profitBeforeDiscount());
  s.posno = fmtx::parseWhole(Text19->text()).value_or(0);
  s.chargeKind = Text18->text();
  s.invoiceNo = invoiceNumber();
  s.carino = accountNumber();
  s.taxOffice = taxOffice();
  s.taxNo = taxNumber();
  if (Label37) s.inWords = Label37->text();
  return s;
}

void DocumentFrame::notify(Notice n) {
  // A refusal while the document is held says nothing: its dialog is what the user answers.
  if (n != Notice::None && n != Notice::Held) doc::show(this, policy().message(n));
}

void DocumentFrame::setPaymentButtonsEnabled(bool on) {
  for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5, Command11, Command13})
    if (b) b->setEnabled(on);
  Text9->setReadOnly(!on);
}

void DocumentFrame::setPaymentDialogOpen(bool open) {
  locked_ = open;
  // The lines stay as the dialog reads them, whatever window is on top: the engine refuses every
  // line change, the grid opens no cell, and the entry row takes no typing.
  engine_.hold(open);
  DataGrid5->setHeld(open);
  holdEntryRow(open);
  search_->setHeld(open);
  setPaymentButtonsEnabled(!open);
  if (open) return;
  // A dialog that failed or was left may have been mid-way: show the lines as they are.
  try {
    engine_.reread();
  } catch (const DbError&) {
  }
  showDocument();
}

void DocumentFrame::holdEntryRow(bool on) {
  if (!on) {
    for (QLineEdit* b : std::as_const(heldBoxes_))
      if (b) b->setReadOnly(false);
    heldBoxes_.clear();
    return;
  }
  for (QLineEdit* b : {Text1, Text3, Text20, Text21, Text27, Text28})
    if (b && !b->isReadOnly() && !b->isHidden()) {
      b->setReadOnly(true);
      heldBoxes_ << b;
    }
}

void DocumentFrame::productChosen(int stokkodu) {
  if (locked_) return;
  hideNameList();
  loadProduct(stokkodu);
  if (const auto& p = engine_.product()) setName(p->name);
  Timer2->start();
  Text3->setFocus();
  Text3->clear();
}

void DocumentFrame::customerChosen(const QSqlRecord& m) {
  if (locked_ || !policy().accountBlock) return;
  Text22->setText(m.value(QStringLiteral("müşterino")).toString());
  Text24->setText(m.value(QStringLiteral("adı")).toString() + QLatin1Char(' ') +
                  m.value(QStringLiteral("soyadı")).toString());
  Text25->setText(m.value(QStringLiteral("vergidairesi")).toString());
  Text26->setText(m.value(QStringLiteral("vergino")).toString());
  Text23->setFocus();
}

void DocumentFrame::openCustomerPicker() {
  if (locked_ || !policy().accountBlock) return;
  // The picker answers the window named last; this window names itself as it asks.
  ActiveRegister::aktifform = policy().windowName;
  windows::show(QStringLiteral("Form67"));
}

void DocumentFrame::openProductPicker() {
  if (locked_) return;
  ActiveRegister::aktifform = policy().windowName;
  windows::show(QStringLiteral("Form117"));
}

void DocumentFrame::openProductSearch() {
  if (locked_ || engine_.rowOf(selectedLine_) < 0) return;
  ActiveRegister::aktifform = policy().windowName;
  windows::show(QStringLiteral("Form116"));
}

}  // namespace doc
