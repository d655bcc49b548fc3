/*
 * Runs a sale document on screen: widget texts are read into an Entry or a Closing, engine_ does
 * the work, and the labels, grid and hidden boxes are then filled again from the engine. A barcode
 * or a picked name loads a product, a quantity previews the line's amounts, and adding it leads to
 * showDocument(), which repaints lines, totals and profit. The policy decides which widgets exist,
 * so code shared by the variants tests optional pointers first. locked_ holds off editing while a
 * payment dialog is open, and selectedLine_ keeps the chosen line by id. Small flags stop the
 * window's own text changes from acting like typing.
 */
#include "SaleWindow.h"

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

#include "data/Database.h"
#include "data/Session.h"
#include "data/TableModel.h"
#include "platform/ActiveRegister.h"
#include "platform/Format.h"
#include "platform/Geometry.h"
#include "platform/WindowRegistry.h"

namespace sale {

namespace {
// The name box opens the product choice picker instead of its own drop-down list.
class NameBox : public QComboBox {
 public:
  // The callback must not be empty, because showPopup() calls it without a test and an empty
  // std::function throws. NoInsert keeps Enter from adding the typed search text to the combo's
  // own items.
  explicit NameBox(std::function<void()> onDropDown, QWidget* parent = nullptr)
      : QComboBox(parent), onDropDown_(std::move(onDropDown)) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
  }
  // The base class is not called, so the combo's own drop-down stays shut whether the arrow or the
  // keyboard asks for it.
  void showPopup() override { onDropDown_(); }

 private:
  std::function<void()> onDropDown_;
};

// A number as the original showed a field without a format: "2", "2,5".
QString plain(double v) { return QString::number(v, 'g', 15).replace('.', ','); }
// A null gives an empty text and not "0", so a missing value stays distinct from a real zero.
// Fifteen significant digits drop the binary tail: 0.1 + 0.2 shows as "0,3".
QString plain(const QVariant& v) { return v.isNull() ? QString() : plain(v.toDouble()); }

// A control carrying its name, so that tests and other windows find it.
template <class T, class... Args>
T* named(const QString& name, Args&&... args) {
  // The parent travels among the arguments and owns the new widget, so nothing here deletes it.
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
  // The height comes from the label's font, so the larger font has to be set before this line. A
  // font 16 pixels high gives a label of 22.
  l->setFixedSize(width, l->fontMetrics().height() + 6);
  return l;
}

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// The text tells the user that no change was written, so a caller that writes must have left
// nothing half done when it comes here.
void dbFailed(QWidget* parent, const DbError& e) {
  msg::critical(parent, QStringLiteral("Kayıt yapılamadı, hiçbir değişiklik yazılmadı.\n%1").arg(e.text),
                QStringLiteral("Hata"));
}
}  // namespace

// The order matters: wire() connects widgets that build() creates, and the engine opens after
// both, so that a failure can be reported over a finished window. The figures are read from the
// engine last.
SaleWindow::SaleWindow(const Policy& policy, QWidget* parent)
    : FormBase(policy.windowName, parent), engine_(policy) {
  setWindowTitle(policy.title);
  build();
  wire();
  resize(geo::twipsSize(policy.widthTwips, policy.heightTwips));
  move(0, 0);

  // The register holds one name, so the window opened last is the one the pickers answer until
  // another window names itself.
  ActiveRegister::aktifform = policy.windowName;
  DTPicker1->setDate(QDate::currentDate());
  try {
    engine_.open();
    // Reached when open() did not throw. After a failure the window still comes up, showing
    // whatever number and lines the engine holds.
    opened_ = true;
  } catch (const DbError& e) {
    dbFailed(this, e);
  }
  Label8->setText(QString::number(engine_.number()));
  // Text7 is a hidden copy of the document number and has to follow Label8 wherever that is set,
  // as resetEntryArea() does too.
  Text7->setText(Label8->text());
  if (Text23) Text23->setText(engine_.invoiceNumber());
  showLines();
  // The till starts ready for the first scan.
  Text1->setFocus();
}

SaleWindow::~SaleWindow() = default;

// ---- building ------------------------------------------------------------------------------

void SaleWindow::build() {
  auto* root = new QVBoxLayout(this);
  auto* header = new QGridLayout;
  root->addLayout(header);
  buildHeader(header);
  buildEntry(root);

  DataGrid5 = named<QTableView>(QStringLiteral("DataGrid5"), this);
  QVector<Column> cols{{QStringLiteral("barkod"), QStringLiteral("BARKOD"), {}},
                       {QStringLiteral("ürünisim"), QStringLiteral("ÜRÜN İSMİ"), {}},
                       {QStringLiteral("miktar"), QStringLiteral("MİKTAR"), QStringLiteral("0.####")},
                       {QStringLiteral("birim"), QStringLiteral("BİRİM"), {}},
                       {QStringLiteral("satışfiyat"), QStringLiteral("BİRİM FİYATI"), QStringLiteral("0.00## YTL")},
                       {QStringLiteral("kdv"), QStringLiteral("KDV"), QStringLiteral("% 0#")}};
  // The two discount columns go in before the amounts, so the positions of the later columns
  // depend on the policy. Look columns up by field name, not by a fixed index: toplam is column 6
  // without them and column 8 with them.
  if (policy().lineDiscounts)
    cols += {{QStringLiteral("iskonto1"), QStringLiteral("İSK1"), QStringLiteral("% 0.00")},
             {QStringLiteral("iskonto2"), QStringLiteral("İSK2"), QStringLiteral("% 0.00")}};
  cols += {{QStringLiteral("toplam"), QStringLiteral("ARA TOPLAM"), QStringLiteral("0.00 YTL")},
           {QStringLiteral("kdvtutar"), QStringLiteral("KDV TUTARI"), QStringLiteral("0.00 YTL")},
           {QStringLiteral("toplamsatış"), QStringLiteral("TOPLAM"), QStringLiteral("0.00 YTL")}};
  // The model gets a pointer to the engine's own lines. A change made by the engine reaches the
  // grid when showLines() calls reload().
  model_ = new TableModel(&engine_.lines(), cols, this);
  DataGrid5->setModel(model_);
  const QHash<QString, int> widths{{QStringLiteral("barkod"), 100},   {QStringLiteral("ürünisim"), 180},
                                   {QStringLiteral("miktar"), 55},    {QStringLiteral("birim"), 50},
                                   {QStringLiteral("satışfiyat"), 85}, {QStringLiteral("kdv"), 45},
                                   {QStringLiteral("iskonto1"), 55},  {QStringLiteral("iskonto2"), 55},
                                   {QStringLiteral("toplam"), 85},    {QStringLiteral("kdvtutar"), 80}};
  // Widths go by field name, so columns left out by the policy do not shift the others. A field
  // without an entry, such as toplamsatış, starts at 85, and as the last section it then
  // stretches.
  for (int c = 0; c < cols.size(); ++c)
    DataGrid5->horizontalHeader()->resizeSection(c, widths.value(cols[c].field, 85));
  DataGrid5->verticalHeader()->setDefaultSectionSize(24);
  DataGrid5->setSelectionBehavior(QAbstractItemView::SelectRows);
  DataGrid5->setSelectionMode(QAbstractItemView::SingleSelection);
  DataGrid5->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DataGrid5->horizontalHeader()->setStretchLastSection(true);
  // Each added line repaints the grid: one-line cells and a scroll bar that is always there keep
  // that to painting the rows, without laying out text or the window again.
  DataGrid5->setWordWrap(false);
  DataGrid5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  root->addWidget(DataGrid5, 1);

  buildTotals(root);
  buildButtons(root);
  buildHidden();

  Timer1 = named<QTimer>(QStringLiteral("Timer1"), this);
  // Both timers are only set up here. Timer1 starts with the totals and Timer2 with a product
  // lookup, and resetEntryArea() stops both.
  Timer1->setInterval(100);
  Timer2 = named<QTimer>(QStringLiteral("Timer2"), this);
  Timer2->setInterval(100);
}

void SaleWindow::buildHeader(QGridLayout* g) {
  Label8 = valueLabel(this, QStringLiteral("Label8"), 110, 14);
  g->addWidget(caption(policy().numberCaption, this), 0, 0);
  g->addWidget(Label8, 0, 1);
  DTPicker1 = named<QDateEdit>(QStringLiteral("DTPicker1"), this);
  DTPicker1->setCalendarPopup(true);
  DTPicker1->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  g->addWidget(caption(QStringLiteral("Tarih"), this), 0, 2);
  g->addWidget(DTPicker1, 0, 3);
  Combo2 = named<QComboBox>(QStringLiteral("Combo2"), this);
  // The payment kind may be typed freely. A text that is neither the cash kind nor a dialog's kind
  // takes the last branch of finish().
  Combo2->setEditable(true);
  Combo2->setInsertPolicy(QComboBox::NoInsert);
  Combo2->addItems(policy().kinds);
  Combo2->setCurrentIndex(0);
  g->addWidget(caption(QStringLiteral("Ödeme Şekli"), this), 0, 4);
  g->addWidget(Combo2, 0, 5);
  // Without an account block the boxes and buttons below are not created. This is why the
  // accessors, wire() and resetEntryArea() test their pointers.
  if (!policy().accountBlock) return;

  const auto box = [this](const QString& name) { return named<QLineEdit>(name, this); };
  Text22 = box(QStringLiteral("Text22"));
  // The account number cannot be typed: customerChosen() fills it from the picked record, and
  // accountNumber() reads it back from this box.
  Text22->setReadOnly(true);
  Text24 = box(QStringLiteral("Text24"));
  Text25 = box(QStringLiteral("Text25"));
  Text26 = box(QStringLiteral("Text26"));
  Text23 = box(QStringLiteral("Text23"));
  Text23->setReadOnly(true);
  Command11 = named<QPushButton>(QStringLiteral("Command11"), QStringLiteral("..."), this);
  Command13 = named<QPushButton>(QStringLiteral("Command13"), QStringLiteral("Cari Seç (F5)"), this);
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
  g->addWidget(Command11, 2, 6);
}

void SaleWindow::buildEntry(QVBoxLayout* v) {
  Frame4 = named<QFrame>(QStringLiteral("Frame4"), this);
  Frame4->setFrameShape(QFrame::StyledPanel);
  auto* g = new QGridLayout(Frame4);
  v->addWidget(Frame4);

  Text1 = named<QLineEdit>(QStringLiteral("Text1"), Frame4);
  Text1->setToolTip(QStringLiteral("Barkoda Göre Arama Yapar"));
  Combo1 = new NameBox([this] { openProductPicker(); }, Frame4);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Check1 = named<QCheckBox>(QStringLiteral("Check1"), QStringLiteral("Miktar Otomatik  (1)"), Frame4);
  // While ticked, a found barcode is added at once with quantity 1. Unticked, the cursor waits in
  // the quantity box.
  Check1->setChecked(true);
  g->addWidget(caption(QStringLiteral("Barkod"), Frame4), 0, 0);
  g->addWidget(Text1, 0, 1);
  g->addWidget(caption(QStringLiteral("Ürün İsmi"), Frame4), 0, 2);
  g->addWidget(Combo1, 0, 3, 1, 3);
  g->addWidget(Check1, 0, 6);

  Label29 = valueLabel(Frame4, QStringLiteral("Label29"), 330, 11);
  Label29->setMouseTracking(true);
  Label16 = valueLabel(Frame4, QStringLiteral("Label16"), 70);
  Label6 = valueLabel(Frame4, QStringLiteral("Label6"), 60);
  Label11 = valueLabel(Frame4, QStringLiteral("Label11"), 130, 20);
  Label3 = valueLabel(Frame4, QStringLiteral("Label3"), 100, 20);
  g->addWidget(Label29, 1, 0, 1, 3);
  // The column counter closes the gap when Label14 is left out: with it Label16 and Label6 take
  // columns 4 and 5, without it 3 and 4.
  int col = 3;
  if (policy().priceDecimals < 0) {
    Label14 = valueLabel(Frame4, QStringLiteral("Label14"), 110);
    g->addWidget(Label14, 1, col++);
  }
  g->addWidget(Label16, 1, col++);
  g->addWidget(Label6, 1, col++);
  g->addWidget(caption(QStringLiteral("CANLI STOK"), Frame4), 2, 5);
  g->addWidget(Label11, 3, 5);
  g->addWidget(Label3, 3, 6);

  const auto box = [](const QString& name, QWidget* parent) { return named<QLineEdit>(name, parent); };
  Text3 = box(QStringLiteral("Text3"), Frame4);
  keys::number(Text3, fmtx::NumberKind::Quantity);
  auto* row = new QHBoxLayout;
  row->addWidget(caption(QStringLiteral("Miktar"), Frame4));
  row->addWidget(Text3);
  // The other half of the choice made for Label14: a policy with price decimals of 0 or more gets
  // the purchase and sale price boxes, a negative one gets the price label. Other code takes a set
  // Text27 to mean that Text28 exists as well.
  if (policy().priceDecimals >= 0) {
    Text27 = box(QStringLiteral("Text27"), Frame4);
    Text27->setReadOnly(true);
    // The cost stays on the screen but cannot be read by a customer standing at the counter.
    QPalette p = Text27->palette();
    p.setColor(QPalette::Text, QColor(0xF8, 0xF8, 0xF8));
    p.setColor(QPalette::Base, Qt::white);
    Text27->setPalette(p);
    Text28 = box(QStringLiteral("Text28"), Frame4);
    Text28->setReadOnly(true);
    row->addWidget(caption(QStringLiteral("Alış Fiyatı"), Frame4));
    row->addWidget(Text27);
    row->addWidget(caption(QStringLiteral("Satış Fiyatı"), Frame4));
    row->addWidget(Text28);
  }
  if (policy().lineDiscounts) {
    Text20 = box(QStringLiteral("Text20"), Frame4);
    Text21 = box(QStringLiteral("Text21"), Frame4);
    for (QLineEdit* d : {Text20, Text21}) {
      // The zero goes in before wire() connects textChanged, so no amounts are worked out while
      // the window is still being built.
      d->setText(QStringLiteral("0"));
      keys::number(d, fmtx::NumberKind::Percent);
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

  // The list of names found floats over the lines below the name box.
  List1 = named<QListWidget>(QStringLiteral("List1"), this);
  // The list and its X button are children of the window and belong to no layout, so they can
  // reach beyond Frame4. showNameList() has to place them by hand.
  List1->hide();
  Command9 = named<QPushButton>(QStringLiteral("Command9"), QStringLiteral("X"), this);
  Command9->setFixedSize(24, 24);
  Command9->hide();
}

void SaleWindow::buildTotals(QVBoxLayout* v) {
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

  // Starts at "0" before any handler is connected. An emptied box is set back to "0" when totals
  // are shown with lines present.
  Text9 = named<QLineEdit>(QStringLiteral("Text9"), QStringLiteral("0"), this);
  keys::number(Text9, fmtx::NumberKind::Amount);
  g->addWidget(caption(QStringLiteral("İskonto"), this), 0, 2);
  g->addWidget(Text9, 0, 3);

  Frame5 = named<QFrame>(QStringLiteral("Frame5"), this);
  Frame5->setFrameShape(QFrame::StyledPanel);
  auto* f5 = new QVBoxLayout(Frame5);
  f5->addWidget(caption(QStringLiteral("İSKONTOSUZ KAR YTL"), Frame5));
  Label25 = valueLabel(Frame5, QStringLiteral("Label25"), 130);
  f5->addWidget(Label25);
  // Hidden at first, which matches the button text below. toggleProfit() changes the two together.
  Frame5->hide();
  Command6 = named<QPushButton>(QStringLiteral("Command6"), QStringLiteral("SATIŞ KARI"), this);
  g->addWidget(Command6, 1, 2);
  g->addWidget(Frame5, 1, 3, 2, 1);

  Label9 = valueLabel(this, QStringLiteral("Label9"), 260, 24);
  g->addWidget(caption(QStringLiteral("TUTAR"), this), 0, 4);
  g->addWidget(Label9, 0, 5, 3, 1);

  // Label37 exists under the same condition as the hidden boxes Text29 and Text30, and
  // showPayable() relies on that when it tests the label alone.
  if (policy().amountInWords) {
    Label37 = valueLabel(this, QStringLiteral("Label37"), 760);
    g->addWidget(Label37, 3, 0, 1, 6);
  }
}

void SaleWindow::buildButtons(QVBoxLayout* v) {
  auto* row = new QHBoxLayout;
  v->addLayout(row);
  const auto button = [&](const QString& name, const QString& text) {
    auto* b = named<QPushButton>(name, text, this);
    // A click leaves the focus where it was, so after a button the next scan or digit still lands
    // in the entry box.
    b->setFocusPolicy(Qt::NoFocus);
    row->addWidget(b);
    return b;
  };
  Command1 = button(QStringLiteral("Command1"), QStringLiteral("Ekle (F2)"));
  Command2 = button(QStringLiteral("Command2"), QStringLiteral("Değiştir (F3)"));
  Command4 = button(QStringLiteral("Command4"), QStringLiteral("Sil (F7)"));
  Command3 = button(QStringLiteral("Command3"), QStringLiteral("Öde (F4)"));
  Command5 = button(QStringLiteral("Command5"), QStringLiteral("İptal (F9)"));
  // The print button takes its object name from the policy, and the member of that name, Command10
  // or Command7, is pointed at it. wire() uses printButton_ and so need not know which one it was.
  printButton_ = button(policy().printButton, QStringLiteral("Yazdır (F12)"));
  (policy().printButton == QStringLiteral("Command10") ? Command10 : Command7) = printButton_;
  // A policy with a price button needs its print button under another name, since this line takes
  // over the Command10 pointer.
  if (policy().priceButton) Command10 = button(QStringLiteral("Command10"), QStringLiteral("Fiyat Göster"));
}

// These boxes are not shown but keep figures as text under fixed names. Some are only written
// here, while others are read back: Text17 for a line's quantity, Text18 and Text19 for the card
// charge.
void SaleWindow::buildHidden() {
  const auto hidden = [this](const QString& name) {
    auto* b = named<QLineEdit>(name, this);
    b->hide();
    return b;
  };
  // Each pair holds the address of a member pointer and the object name, so one loop both creates
  // the box and fills the member.
  const std::pair<QLineEdit**, const char*> boxes[] = {
      {&Text2, "Text2"},   {&Text4, "Text4"},   {&Text5, "Text5"},   {&Text6, "Text6"},
      {&Text7, "Text7"},   {&Text8, "Text8"},   {&Text10, "Text10"}, {&Text11, "Text11"},
      {&Text12, "Text12"}, {&Text13, "Text13"}, {&Text14, "Text14"}, {&Text15, "Text15"},
      {&Text16, "Text16"}, {&Text17, "Text17"}, {&Text18, "Text18"}, {&Text19, "Text19"}};
  for (const auto& [box, name] : boxes) *box = hidden(QString::fromLatin1(name));
  Text12->setText(QStringLiteral("0"));
  // Text20 exists in either case: as the first discount box where lines have discounts, otherwise
  // as a hidden box in which setSaleCustomer() puts the customer number.
  if (!policy().lineDiscounts) Text20 = hidden(QStringLiteral("Text20"));
  if (policy().amountInWords) {
    Text29 = hidden(QStringLiteral("Text29"));
    Text30 = hidden(QStringLiteral("Text30"));
  }
}

// A function key and its button call the same method, so checks on locks and rights belong in that
// method and not in the connection. Must run after build(), since it uses the widgets without
// creating any.
void SaleWindow::wire() {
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
  connect(Command6, &QPushButton::clicked, this, [this] { toggleProfit(); });
  connect(Command9, &QPushButton::clicked, this, [this] { hideNameList(); });
  connect(printButton_, &QPushButton::clicked, this, [this] { print(); });
  // Without a price button Command10 may be the print button or unset, so it is connected here
  // only under the policy's flag.
  if (policy().priceButton)
    connect(Command10, &QPushButton::clicked, this, [this] { openProductPicker(); });
  if (Command13) connect(Command13, &QPushButton::clicked, this, [this] { openCustomerPicker(); });
  if (Command11) connect(Command11, &QPushButton::clicked, this, [this] { openInvoiceNumberDialog(); });

  onEnter(Text1, [this] { barcodeEnter(); });
  // The key reaches the combo or its line edit, whichever holds the focus; the first one runs it.
  onEnter(Combo1, [this] { nameEnter(); });
  onEnter(Combo1->lineEdit(), [this] { nameEnter(); });
  onEnter(List1, [this] { chooseFromList(); });
  connect(List1, &QListWidget::itemDoubleClicked, this, [this] { chooseFromList(); });
  connect(Combo1, &QComboBox::editTextChanged, this, [this](const QString& t) { nameChanged(t); });

  // Enter in the quantity adds a new line even when a grid line is loaded into the entry area.
  // Changing that line takes F3 or its button.
  onEnter(Text3, [this] { addLine(); });
  // quietQuantity_ is read when the signal fires, not when it is connected, so setQuantity() can
  // set it around a single change.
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
  }

  connect(Text9, &QLineEdit::textChanged, this, [this](const QString& t) { discountChanged(t); });
  // The selection model comes into being with setModel() in build(). Giving the grid another model
  // later would replace it and lose this connection.
  connect(DataGrid5->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { lineSelected(current.row()); });
  // A double click on a line opens the product search, whose choice replaces the line's product.
  connect(DataGrid5, &QTableView::doubleClicked, this, [this] { openProductSearch(); });
  connect(Timer1, &QTimer::timeout, this, [this] { blink1(); });
  connect(Timer2, &QTimer::timeout, this, [this] { blink2(); });
}

// Returns true for a key that has been dealt with here and false for one left to normal handling.
bool SaleWindow::previewKey(QKeyEvent* e) {
  QWidget* focus = focusWidget();
  // Down moves from the name box into the list of names found. It is taken even when the list is
  // empty, in which case nothing moves.
  if (e->key() == Qt::Key_Down && (focus == Combo1 || focus == Combo1->lineEdit())) {
    if (List1->count() > 0) {
      showNameList();
      List1->setCurrentRow(0);
      List1->setFocus();
    }
    return true;
  }
  // The invoice's entry row: Left and Right move along the boxes.
  if (Text27 && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)) {
    // The chain from left to right is Text27, Text28, Text3, Text20, Text21. From Text3, for
    // example, Left goes to the sale price and Right to the first discount.
    const bool left = e->key() == Qt::Key_Left;
    QLineEdit* to = nullptr;
    if (focus == Text3) to = left ? Text28 : Text20;
    else if (focus == Text20) to = left ? Text3 : Text21;
    else if (focus == Text21) to = left ? Text20 : nullptr;
    else if (focus == Text27) to = left ? nullptr : Text28;
    else if (focus == Text28) to = left ? Text27 : Text3;
    else return false;
    // At either end of the chain there is no target. The key is still taken, so the arrows do not
    // move the caret inside these boxes.
    if (to) {
      to->setFocus();
      to->selectAll();
    }
    return true;
  }
  return false;
}

// ---- product entry -------------------------------------------------------------------------

void SaleWindow::barcodeEnter() {
  // The key still arrives while a payment dialog is open, so the lock is tested here as in the
  // other editing methods.
  if (locked_) return;
  if (Text1->text().isEmpty()) {
    sale::show(this, Notice::EmptyBarcode);
    Text1->setFocus();
    return;
  }
  Timer2->start();
  // A lookup that throws leaves this false and ends in the same notice as a barcode that was not
  // found.
  bool found = false;
  try {
    // The card that carries the barcode is the one sold, also when another card has its name.
    found = engine_.loadBarcode(Text1->text());
  } catch (const DbError&) {
  }
  if (!found) {
    sale::show(this, Notice::UnknownBarcode);
    Text1->clear();
    Text1->setFocus();
    return;
  }
  showProduct();
  // Has to come before the quantity is set, because it empties Text3.
  productLoaded();
  if (Check1->isChecked()) {
    // Setting the text runs quantityChanged(), which previews the amounts for one unit. addLine()
    // then reads the same "1" back through entry().
    Text3->setText(QStringLiteral("1"));
    addLine();
  }
}

void SaleWindow::setName(const QString& name) {
  // setEditText() emits editTextChanged at once. Without the flag nameChanged() would take the
  // text for a new search, unload the product and open the list.
  settingName_ = true;
  Combo1->setEditText(name);
  settingName_ = false;
}

void SaleWindow::nameChanged(const QString& text) {
  if (settingName_ || locked_) return;
  // A new search leaves no product chosen until one is picked from the list.
  if (engine_.product()) clearProduct();
  // If the search throws, the hits stay empty and the old list is still cleared, so no name from
  // an earlier search can be picked.
  QVector<NameHit> hits;
  try {
    hits = engine_.namesStartingWith(text);
  } catch (const DbError&) {
  }
  List1->clear();
  for (const NameHit& h : hits) {
    auto* item = new QListWidgetItem(h.name, List1);
    // The stock code travels with the item, so two cards with the same name still lead to the
    // right one.
    item->setData(Qt::UserRole, h.stokkodu);
  }
  showNameList();
  // The focus goes back to the line edit so that typing can go on while the list is open.
  Combo1->lineEdit()->setFocus();
}

void SaleWindow::showNameList() {
  // The position is worked out at each showing, since no layout moves the list. With the combo's
  // lower left corner at 100, 80 and a width of 250, the X button goes to 326, 56, just above the
  // list's right end.
  const QPoint p = Combo1->mapTo(this, QPoint(0, Combo1->height()));
  List1->setGeometry(p.x(), p.y(), std::max(Combo1->width(), 250), 220);
  Command9->move(p.x() + List1->width() - Command9->width(), p.y() - Command9->height());
  List1->raise();
  Command9->raise();
  List1->show();
  Command9->show();
  // A row the user has already moved to is kept. The first row is chosen only when none is
  // current.
  if (List1->count() > 0 && !List1->currentItem()) List1->setCurrentRow(0);
}

void SaleWindow::hideNameList() {
  List1->hide();
  Command9->hide();
}

void SaleWindow::nameEnter() {
  if (Combo1->currentText().isEmpty()) {
    sale::show(this, Notice::EmptyName);
    return;
  }
  // The list holds the hits of the last typed text, so an empty one means there is nothing to
  // choose and Enter does nothing.
  if (List1->count() == 0) return;
  showNameList();
  // With the first row chosen and the list focused, a second Enter takes that name through
  // chooseFromList().
  List1->setCurrentRow(0);
  List1->setFocus();
}

void SaleWindow::chooseFromList() {
  QListWidgetItem* item = List1->currentItem();
  if (!item || locked_) return;
  // The quiet setName() matters here: an ordinary text change would refill List1 and delete the
  // item whose stock code is read two lines below.
  setName(item->text());
  hideNameList();
  urunbul(item->data(Qt::UserRole).toLongLong());
}

// A failed read and an unknown code both end with no product loaded, so an earlier product cannot
// be sold by mistake. Nothing is returned, and callers look at the engine's product afterwards.
void SaleWindow::loadProduct(qint64 stokkodu) {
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

// Loads a product as a fresh entry. lineSelected() calls loadProduct() alone because it fills in
// the quantity itself.
void SaleWindow::urunbul(qint64 stokkodu) {
  loadProduct(stokkodu);
  productLoaded();
}

void SaleWindow::productLoaded() {
  if (const auto& p = engine_.product()) {
    setName(p->name);
    // A card without a barcode leaves Text1 as it is; otherwise the card's own barcode replaces
    // what was there.
    if (!p->barkod.isEmpty()) Text1->setText(p->barkod);
  }
  // With a product loaded, the empty text reaches quantityChanged() and no amounts are worked out
  // for it.
  Text3->clear();
  Text3->setFocus();
  hideNameList();
}

void SaleWindow::showProduct() {
  // Needs a loaded product, as the optional is read without a test. Both callers come here only
  // after a successful load.
  const Card& c = *engine_.product();
  // A null field gives a blank and not a formatted zero, so a missing price does not look like a
  // free product.
  const auto shown = [](const QVariant& v, const QString& format) {
    return v.isNull() ? QString() : fmt(format, v.toDouble());
  };
  Text15->setText(QString::number(c.stokkodu));
  Text4->setText(plain(c.satis));
  Text5->setText(plain(c.kdv));
  Label29->setText(c.name);
  if (Label14) Label14->setText(shown(c.satis, QStringLiteral("#0.00## YTL")));
  Label16->setText(shown(c.kdv, QStringLiteral("KDV % 0#")));
  Label6->setText(c.birim);
  Label3->setText(c.birim);
  if (Text27) {
    Text27->setText(shown(c.alis, QStringLiteral("0.00##")));
    Text28->setText(shown(c.satis, QStringLiteral("0.00##")));
  }
  // Comes last because it asks for the live stock of the product just loaded.
  miktar();
}

// Leaves the name, barcode and quantity boxes alone, which lets nameChanged() call it while the
// user is typing. The null tests cover widgets this policy did not create.
void SaleWindow::clearProduct() {
  engine_.unload();
  for (QLineEdit* b : {Text15, Text4, Text5, Text27, Text28})
    if (b) b->clear();
  for (QLabel* l : {Label29, Label14, Label16, Label6, Label3, Label11})
    if (l) l->clear();
}

void SaleWindow::miktar() {
  if (!engine_.product()) return;
  try {
    // If the stock cannot be read, the label keeps its last figure and entry goes on. The stock
    // shown here does not hold up a sale.
    engine_.refreshLiveStock();
  } catch (const DbError&) {
    return;
  }
  if (const auto s = engine_.liveStock()) Label11->setText(plain(*s));
}

void SaleWindow::lineSelected(int row) {
  // loadingLine_ is set while showLines() restores the selection. A row of -1 means that the grid
  // has no current row.
  if (loadingLine_ || row < 0 || row >= engine_.lineCount()) return;
  const RecordSet& ls = engine_.lines();
  // The id is kept and not the row number, so the choice still holds after the lines are reloaded
  // or a line above is removed.
  selectedLine_ = ls.value(row, QStringLiteral("id")).toLongLong();
  Text17->setText(plain(ls.value(row, QStringLiteral("miktar"))));
  Text14->setText(ls.value(row, QStringLiteral("stokkodu")).toString());
  // Load the line into the entry area: its product card, its quantity and their amounts.
  setName(ls.value(row, QStringLiteral("ürünisim")).toString());
  hideNameList();
  // The line's stock code may carry a minus sign, so the card is looked up by its magnitude: -15
  // loads card 15.
  loadProduct(std::llabs(ls.value(row, QStringLiteral("stokkodu")).toLongLong()));
  // Quiet, so a line whose card did not load does not also bring up the notice about a missing
  // product.
  setQuantity(Text17->text(), true);
  // Worked out again because textChanged stays silent when the text is the same. Moving from one
  // line of 2 to another line of 2 would otherwise keep the first line's amounts.
  if (engine_.productChosen()) hesapla();
}

// ---- line being entered --------------------------------------------------------------------

void SaleWindow::setQuantity(const QString& text, bool quiet) {
  // The handler runs inside setText(), so the flag covers just this change. The earlier value is
  // restored, not simply false, because quantityChanged() can call this again from within a quiet
  // change.
  const bool was = quietQuantity_;
  quietQuantity_ = quiet;
  Text3->setText(text);
  quietQuantity_ = was;
}

void SaleWindow::quantityChanged(const QString& text, bool quiet) {
  if (text == QStringLiteral(",")) {
    sale::show(this, Notice::LoneComma);
    // The reset runs this method again with an empty text, which then passes through the product
    // check below.
    setQuantity(QString(), false);
    return;
  }
  if (!engine_.productChosen()) {
    // Shown once: the reset below is itself a change and must not repeat it.
    if (!quiet) sale::show(this, Notice::NoProduct);
    // This ends by itself: the change runs the method once more, that run sets the same text, and
    // Qt emits no signal for an unchanged text.
    setQuantity(policy().quantityAfterNoProduct, true);
    Text1->setFocus();
    return;
  }
  if (text.isEmpty()) {
    // The policy decides whether an emptied box also blanks the amounts or leaves the last ones
    // standing.
    if (policy().emptyQuantityClearsAmounts) clearAmountLabels();
    return;
  }
  hesapla();
}

void SaleWindow::lineDiscountChanged(QLineEdit* box) {
  if (box->text().isEmpty()) {
    box->setText(QStringLiteral("0"));  // runs this again for "0"
    // With the zero selected, the next digit typed replaces it, so 5 gives "5" and not "05".
    box->selectAll();
    return;
  }
  if (engine_.productChosen() && !Text3->text().isEmpty()) hesapla();
}

// Previews the line from what is in the boxes. Nothing is added to the document here; that is left
// to addLine() and changeLine().
void SaleWindow::hesapla() {
  if (Text3->text().isEmpty()) return;
  const SaleEngine::Worked w = engine_.work(entry());
  if (w.notice != Notice::None) {
    sale::show(this, w.notice);
    // Quiet, so that emptying the box after one notice does not bring up another.
    setQuantity(QString(), true);
    if (policy().emptyQuantityClearsAmounts) clearAmountLabels();
    return;
  }
  showAmounts(w.amounts);
}

// The same three amounts are written twice: to the labels in the policy's formats, and to the
// hidden boxes as plain two-decimal numbers without a currency.
void SaleWindow::showAmounts(const Amounts& a) {
  const Formats& f = policy().formats;
  Label23->setText(fmt(f.net, a.net));
  Label22->setText(fmt(f.vat, a.vat));
  Label19->setText(fmt(f.gross, a.gross));
  Text8->setText(fmt(QStringLiteral("#0.00"), a.net));
  Text2->setText(fmt(QStringLiteral("#0.00"), a.vat));
  Text6->setText(fmt(QStringLiteral("#0.00"), a.gross));
}

void SaleWindow::clearAmountLabels() {
  Label23->clear();
  Label22->clear();
  Label19->clear();
}

// Collects the boxes as text and leaves reading the numbers to the engine. Adding, changing and
// previewing all use it, so they work from the same input.
Entry SaleWindow::entry() const {
  Entry e;
  e.barcode = Text1->text();
  e.quantity = Text3->text();
  // Without line discounts Text20 may hold a sale customer's number, which must not be passed on
  // as a percentage.
  if (policy().lineDiscounts) {
    e.discount1 = Text20->text();
    e.discount2 = Text21->text();
  }
  e.kind = Combo2->currentText();
  e.date = DTPicker1->date();
  if (policy().accountBlock)
    e.account = {Text22->text(), Text23->text(), Text24->text(), Text25->text(), Text26->text()};
  return e;
}

// ---- lines -------------------------------------------------------------------------------

void SaleWindow::addLine() {
  if (locked_) return;
  Notice n = Notice::None;
  try {
    n = engine_.add(entry());
  } catch (const DbError& e) {
    dbFailed(this, e);
    // The entry boxes keep their contents, so the user can try the same line again.
    return;
  }
  if (n != Notice::None) {
    sale::show(this, n);
    // A missing customer opens the picker at once. The line is not added afterwards by itself, so
    // the user has to repeat the entry.
    if (n == Notice::NoCustomer) openCustomerPicker();
    if (n == Notice::NoQuantity) Text3->setFocus();
    return;
  }
  // Only the barcode is emptied here. The quantity stays until the next product is loaded.
  Text1->clear();
  Text1->setFocus();
  showDocument();
}

void SaleWindow::changeLine() {
  if (locked_) return;
  // An empty right means that the policy asks for none. The right is checked before the line, so a
  // user without it learns nothing about the document's state.
  if (!policy().changeRight.isEmpty() && !session::require(this, policy().changeRight)) return;
  if (engine_.lineCount() == 0) return sale::show(this, Notice::NothingToChange);
  // The id may belong to no line, either because none was chosen or because the line has since
  // gone.
  if (engine_.rowOf(selectedLine_) < 0) return sale::show(this, Notice::SelectLine);
  if (Text9->text().isEmpty()) Text9->setText(QStringLiteral("0"));
  Notice n = Notice::None;
  try {
    n = engine_.change(selectedLine_, entry());
  } catch (const DbError& e) {
    dbFailed(this, e);
    return;
  }
  if (n != Notice::None) {
    sale::show(this, n);
    if (n == Notice::NoQuantity) Text3->setFocus();
    return;
  }
  showDocument();
  // Shown after the repaint, so the new figures already stand behind the message.
  sale::show(this, Notice::Changed);
}

void SaleWindow::deleteLine() {
  if (locked_) return;
  if (!policy().deleteRight.isEmpty() && !session::require(this, policy().deleteRight)) return;
  Notice n = Notice::None;
  try {
    n = engine_.remove(selectedLine_);
  } catch (const DbError& e) {
    dbFailed(this, e);
    return;
  }
  if (n != Notice::None) return sale::show(this, n);
  // The removed id must not stay selected. With 0, showLines() finds no row and selects none.
  selectedLine_ = 0;
  showDocument();
}

// Works the selected line out again through the engine. With no line selected it does nothing and
// shows no message.
void SaleWindow::güncel() {
  if (engine_.rowOf(selectedLine_) < 0) return;
  try {
    engine_.recompute(selectedLine_);
  } catch (const DbError& e) {
    dbFailed(this, e);
    return;
  }
  showDocument();
}

bool SaleWindow::lineProductChosen(const QSqlRecord& stokkart) {
  // False tells the caller that the choice was not used. A DbError is not caught here, unlike in
  // the methods around it, so the caller has to handle it.
  if (locked_ || engine_.rowOf(selectedLine_) < 0) return false;
  engine_.replaceProduct(selectedLine_, stokkart);  // throws DbError, the line unchanged
  showDocument();
  return true;
}

void SaleWindow::showLines() {
  model_->reload();
  // Laid out now rather than by the view's deferred timer, so the lines are painted once.
  DataGrid5->doItemsLayout();
  const int row = engine_.rowOf(selectedLine_);
  if (row < 0) return;
  // selectRow() emits currentRowChanged. Without the flag lineSelected() would load the old line
  // over the entry area and put its name and quantity in the boxes just as the next product is
  // due.
  loadingLine_ = true;
  DataGrid5->selectRow(row);
  loadingLine_ = false;
}

// ---- totals, discount, profit -------------------------------------------------------------

void SaleWindow::showDocument() {
  // The full repaint after a change to the document. It shows what the engine holds, so the engine
  // has to be updated first.
  showLines();
  if (const auto s = engine_.liveStock()) Label11->setText(plain(*s));
  showTotals();
  showProfit();
}

void SaleWindow::showTotals() {
  const queries::Totals& t = engine_.totals();
  // Label9 gets the gross total first and is overwritten by showPayable() when there are lines.
  // Label28 is copied before that and keeps the gross: with a gross of 118 and 100 payable, they
  // end at 118 and 100.
  Label9->setText(fmt(QStringLiteral("#0.00 YTL"), t.gross));
  Label28->setText(Label9->text());
  Text13->setText(fmt(QStringLiteral("#0.00"), t.gross));
  Label24->setText(fmt(QStringLiteral("#0.00 YTL"), t.vat));
  Text11->setText(fmt(QStringLiteral("#0.00"), t.vat));
  Label15->setText(fmt(QStringLiteral("#0.00 YTL"), t.net));
  Text10->setText(fmt(QStringLiteral("#0.00"), t.net));
  Timer1->start();
  // An empty document has nothing to discount, so its total stays as written above.
  if (engine_.lineCount() > 0) iskontohesapla();
}

void SaleWindow::iskontohesapla() {
  if (Text9->text().isEmpty()) Text9->setText(QStringLiteral("0"));  // runs the profit check
  showPayable();
}

void SaleWindow::discountChanged(const QString& text) {
  bool readable = true;
  const bool warn = engine_.discountChanged(text, &readable);
  // A text that cannot be read as a number leaves the last payable amount in place, and finish()
  // turns such a text down later. The warning follows the new amount, so the user sees it while
  // reading the notice.
  if (readable && engine_.lineCount() > 0) showPayable();
  if (warn) sale::show(this, Notice::ProfitWarning);
}

void SaleWindow::showPayable() {
  const double p = engine_.payable();
  Text12->setText(fmt(QStringLiteral("0.00"), p));
  Label9->setText(fmt(QStringLiteral("#0.00 YTL"), p));
  if (Label37) {
    // Rounded and not cut off, since 0.29 * 100 is slightly below 29 in binary. 12.34 becomes
    // 1234, which gives "34" and "12"; 5.05 gives "5" without a leading zero. fabs() keeps both
    // parts free of a minus sign.
    const qint64 cents = std::llround(std::fabs(p) * 100);
    Text29->setText(QString::number(cents % 100));
    Text30->setText(QString::number(cents / 100));
    Label37->setText(amountInWords(p));
  }
}

void SaleWindow::showProfit() {
  Text16->setText(fmt(QStringLiteral("0.00"), engine_.profitBeforeDiscount()));
  Label25->setText(fmt(QStringLiteral("0.00 YTL"), engine_.profitBeforeDiscount()));
}

void SaleWindow::toggleProfit() {
  // isHidden() tells the frame's own state, whereas isVisible() is also false when the window
  // around it is not on screen. The button text below is chosen after the switch.
  Frame5->setVisible(Frame5->isHidden());
  Command6->setText(Frame5->isHidden() ? QStringLiteral("SATIŞ KARI") : QStringLiteral("KARI GİZLE"));
  try {
    // If the profit cannot be read again, the last known figure is shown.
    engine_.refreshProfit();
  } catch (const DbError&) {
  }
  showProfit();
}

// The colour follows the clock's seconds and not a count of ticks. The timer's 100 ms only sets
// how soon a new second is noticed.
void SaleWindow::blink1() { geo::setBack(Label9, geo::blinkColor(QTime::currentTime().second())); }

void SaleWindow::blink2() {
  // Taken once for both labels, so the stock and its unit cannot fall into different colours when
  // the second changes between them.
  const QColor c = geo::blinkColor(QTime::currentTime().second(), true);
  geo::setBack(Label11, c);
  geo::setBack(Label3, c);
}

// ---- finishing, cancelling, closing -------------------------------------------------------

bool SaleWindow::discountReadable() {
  // A blank box passes, as it stands for no discount. Any other text has to be a number before a
  // document can be finished.
  if (Text9->text().trimmed().isEmpty() || keys::numberIn(Text9)) return true;
  sale::show(this, Notice::BadDiscount);
  Text9->setFocus();
  return false;
}

void SaleWindow::finish() {
  if (locked_) return;
  try {
    // The lines are read again before the check for an empty sale. If that fails, the lines
    // already held are used.
    engine_.refreshLines();
  } catch (const DbError&) {
  }
  if (engine_.lineCount() == 0) return sale::show(this, Notice::EmptySale);
  if (!discountReadable()) return;
  const QString kind = Combo2->currentText();
  if (kind == policy().cashKind) {
    finishNow(kind);
  } else if (const auto it = policy().dialogs.constFind(kind); it != policy().dialogs.cend()) {
    // The dialog stamps, books and closes the document in one transaction when it confirms.
    payment::open(this, *it);
  } else {
    // Any other text: the lines take it and the document stays open.
    try {
      // Stamping gives the lines this kind without closing anything, so the entry area and the
      // document number stay as they are.
      engine_.stamp(closing(kind));
      engine_.refreshLines();
    } catch (const DbError& e) {
      dbFailed(this, e);
    }
    showLines();
  }
}

bool SaleWindow::finishNow(const QString& kind) {
  // When the cash sale also writes to the ledger, it needs an account to write to, and 0 stands
  // for none.
  if (policy().cashWritesLedger && accountNumber() == 0) {
    sale::show(this, Notice::NoCustomer);
    return false;
  }
  // Collected before the transaction starts, so the ledger entry and the closing are written from
  // the same values.
  const Closing c = closing(kind);
  const bool ok = db::transaction(this, [&] {
    if (policy().cashWritesLedger) engine_.writeCashLedger(c);
    engine_.writeClosing(c);
  });
  if (!ok) {
    try {
      // After a failed transaction the engine may hold changes that the database does not, so it
      // is read again before the repaint.
      engine_.reread();
    } catch (const DbError&) {
    }
    showDocument();
    return false;
  }
  // Reached only once the transaction has succeeded. Clearing the window earlier would lose a
  // document that was not saved.
  afterClosing();
  return true;
}

// Closes the document with the kind shown but without the cash ledger entry that finishNow() may
// add. When the transaction fails, the window is left unchanged.
void SaleWindow::temizle() {
  if (!discountReadable()) return;
  const QString kind = Combo2->currentText();
  if (db::transaction(this, [&] { writeClosing(kind); })) afterClosing();
}

Closing SaleWindow::closing(const QString& kind) const {
  Closing c;
  c.kind = kind;
  c.date = DTPicker1->date();
  c.account = entry().account;
  c.chargeKind = Text18->text();
  // Text that is empty or not a whole number counts as 0, meaning no POS was set.
  c.posno = fmtx::parseWhole(Text19->text()).value_or(0);
  // A window with an account block names its customer through the account, so the separate sale
  // customer stays 0 there.
  c.saleCustomer = policy().accountBlock ? 0 : saleCustomer_;
  return c;
}

// Opens no transaction of its own. The caller wraps it in one, as temizle() does, so that it can
// be booked together with other writes.
void SaleWindow::writeClosing(const QString& kind) { engine_.writeClosing(closing(kind)); }

void SaleWindow::afterClosing() {
  // The engine moves on first, because resetEntryArea() shows the number and lines it then holds.
  engine_.afterClosing();
  saleCustomer_ = 0;
  resetEntryArea();
  if (policy().after == AfterFinish::CloseWindow) close();
}

void SaleWindow::resetEntryArea() {
  {
    // The product goes with the document: an emptied box here is no entry to check.
    const QSignalBlocker quiet(Text3);
    Text3->clear();
  }
  Label25->clear();
  Timer1->stop();
  Timer2->stop();
  Text1->clear();
  setName(QString());
  DTPicker1->setDate(QDate::currentDate());
  clearProduct();
  clearAmountLabels();
  Label8->setText(QString::number(engine_.number()));
  Text7->setText(Label8->text());
  if (Text23) Text23->setText(engine_.invoiceNumber());
  // Cleared before showLines(), which would otherwise look for a line of the finished document.
  selectedLine_ = 0;
  showLines();
  showTotals();
  // Stopped a second time because showTotals() has just started it again.
  Timer1->stop();
  Text1->setFocus();
  hideNameList();
  // Comes after the engine's lines are shown as reset; with no lines discountChanged() leaves the
  // payable amount alone.
  Text9->setText(QStringLiteral("0"));
}

void SaleWindow::cancel() {
  if (locked_) return;
  if (!policy().cancelRight.isEmpty() && !session::require(this, policy().cancelRight)) return;
  cancelDocument();
}

// Asks for no right itself. cancel() and closeEvent() each check it first, in their own way.
void SaleWindow::cancelDocument() {
  try {
    engine_.cancel();
  } catch (const DbError& e) {
    dbFailed(this, e);
    // The screen is left as it was, so a document that could not be cancelled stays visible.
    return;
  }
  resetEntryArea();
}

void SaleWindow::closeEvent(QCloseEvent* e) {
  if (locked_) {
    // An open payment dialog still works on this document, so the window must not go away beneath
    // it.
    e->ignore();
    return;
  }
  try {
    engine_.refreshLines();
  } catch (const DbError&) {
  }
  if (engine_.lineCount() == 0) {
    e->accept();
    return;
  }
  // Refused at the outset, since finishing may open a dialog or stop at a notice. It is accepted
  // below only when cancelling has left no lines.
  e->ignore();
  if (msg::askYesNo(this, QStringLiteral("Değişiklikleri Kaydetmek İstermisiniz!"), policy().closeTitle)) {
    finish();
    return;
  }
  // A user without the cancel right cannot drop the lines by closing the window; the sale goes on
  // to be finished instead.
  if (!policy().cancelRight.isEmpty() && !session::granted(policy().cancelRight)) {
    sale::show(this, Notice::NoCancelRight);
    finish();
    return;
  }
  cancelDocument();
  // A cancel that failed leaves the lines in place, and the window stays open with them.
  if (engine_.lineCount() == 0) e->accept();
}

// ---- what other windows reach -------------------------------------------------------------

QDate SaleWindow::documentDate() const { return DTPicker1->date(); }

// 0 means no account, whether the block is absent, the box is empty or its text is not a whole
// number. The sign is dropped, so "-12" gives 12.
qint64 SaleWindow::accountNumber() const {
  return Text22 ? std::llabs(fmtx::parseWhole(Text22->text()).value_or(0)) : 0;
}
// This and the next three give an empty text in a window without an account block, so callers need
// not know the variant.
QString SaleWindow::invoiceNumber() const { return Text23 ? Text23->text() : QString(); }
QString SaleWindow::accountName() const { return Text24 ? Text24->text() : QString(); }
QString SaleWindow::taxOffice() const { return Text25 ? Text25->text() : QString(); }
QString SaleWindow::taxNumber() const { return Text26 ? Text26->text() : QString(); }

void SaleWindow::refreshInvoiceNumber() {
  if (!Text23) return;
  try {
    engine_.rereadInvoiceNumber();
  } catch (const DbError&) {
    // The number shown before stays when the new one cannot be read.
    return;
  }
  Text23->setText(engine_.invoiceNumber());
}

// The two boxes carry the card payment's result until closing() and summary() read it back.
void SaleWindow::setCardReturn(const QString& chargeKind, qint64 posno) {
  Text18->setText(chargeKind);
  Text19->setText(QString::number(posno));
}

void SaleWindow::setSaleCustomer(qint64 musterino) {
  if (policy().accountBlock) return;
  Text20->setText(QString::number(musterino));
  // This member is what closing() uses. It lasts until afterClosing() sets it back to 0, so it
  // does not pass to the next sale.
  saleCustomer_ = musterino;
}

// Gathers the document as it stands for other windows. It reads both the engine and the boxes, so
// it has to be taken before resetEntryArea() clears them.
DocumentSummary SaleWindow::summary() const {
  DocumentSummary s;
  s.number = engine_.number();
  s.date = DTPicker1->date();
  s.kind = Combo2->currentText();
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

// Disabling the buttons does not stop their function keys, which is why the methods also test
// locked_. The null test covers the two buttons of the account block.
void SaleWindow::setPaymentButtonsEnabled(bool on) {
  for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5, Command11, Command13})
    if (b) b->setEnabled(on);
  Text9->setReadOnly(!on);
}

void SaleWindow::setPaymentDialogOpen(bool open) {
  // Set before anything else, and on closing released before the repaint, so the user can edit
  // again even if reading the lines fails.
  locked_ = open;
  setPaymentButtonsEnabled(!open);
  if (open) return;
  // A dialog that failed or was left may have been mid-way: show the lines as they are.
  try {
    engine_.reread();
  } catch (const DbError&) {
  }
  showDocument();
}

void SaleWindow::productChosen(int stokkodu) {
  if (locked_) return;
  hideNameList();
  loadProduct(stokkodu);
  // The name is set only when the load worked. Text1 is left alone here, unlike in
  // productLoaded().
  if (const auto& p = engine_.product()) setName(p->name);
  Timer2->start();
  Text3->setFocus();
  Text3->clear();
}

void SaleWindow::customerChosen(const QSqlRecord& m) {
  // Without an account block the boxes filled below do not exist, so this test also guards their
  // pointers.
  if (locked_ || !policy().accountBlock) return;
  Text22->setText(m.value(QStringLiteral("müşterino")).toString());
  Text24->setText(m.value(QStringLiteral("adı")).toString() + QLatin1Char(' ') +
                  m.value(QStringLiteral("soyadı")).toString());
  Text25->setText(m.value(QStringLiteral("vergidairesi")).toString());
  Text26->setText(m.value(QStringLiteral("vergino")).toString());
  Text23->setFocus();
}

void SaleWindow::openCustomerPicker() {
  if (locked_ || !policy().accountBlock) return;
  // The picker answers the window named last; this window names itself as it asks.
  ActiveRegister::aktifform = policy().windowName;
  windows::show(QStringLiteral("Form67"));
}

void SaleWindow::openProductPicker() {
  if (locked_) return;
  ActiveRegister::aktifform = policy().windowName;
  windows::show(QStringLiteral("Form117"));
}

void SaleWindow::openProductSearch() {
  // Needs a selected line, because lineProductChosen() puts the chosen product into that line and
  // does not add a new one.
  if (locked_ || engine_.rowOf(selectedLine_) < 0) return;
  ActiveRegister::aktifform = policy().windowName;
  windows::show(QStringLiteral("Form116"));
}

}  // namespace sale
