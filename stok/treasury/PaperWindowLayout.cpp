// The paper register's controls: the card with its buttons, the customer block, the grid and
// the view options with Pay.
#include <QDateEdit>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "PaperWindow.h"
#include "data/TableModel.h"
#include "platform/DateBox.h"
#include "platform/EditableGrid.h"
#include "platform/Format.h"
#include "platform/PictureButton.h"

namespace {
const QString kAmount = QStringLiteral("Text3");
const QString kParty = QStringLiteral("Text4");

QAbstractButton* picture(const char* name, const char* tip, PictureButton::Glyph glyph, QWidget* parent) {
  auto* b = PictureButton::tipped(QString::fromLatin1(name), glyph, QString::fromUtf8(tip), parent);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

}  // namespace

// The card with its buttons under it, and beside both the customer block.
QLayout* PaperWindow::buildTop() {
  auto* top = new QHBoxLayout;
  auto* entry = new QVBoxLayout;
  entry->addWidget(buildCard());
  top->addLayout(entry, 3);
  if (reg_.policy().customerParty) top->addWidget(buildCustomerBlock(), 1);

  auto* buttons = new QHBoxLayout;
  using G = PictureButton::Glyph;
  Command1 = picture("Command1", "Yeni (F2)", G::Plus, this);
  Command4 = picture("Command4", "Sil (F7)", G::Trash, this);
  Command3 = picture("Command3", "Değiştir (F3)", G::Pencil, this);
  Command2 = picture("Command2", "Kaydet (F4)", G::Disk, this);
  for (QAbstractButton* b : {Command1, Command4, Command3, Command2}) buttons->addWidget(b);
  buttons->addStretch();
  entry->addLayout(buttons);
  entry->addStretch();
  return top;
}

// The paper grid. Each column is wide enough for its heading and for what it shows (a paper
// number of twelve characters, a day, an amount of seven figures, the longest state); the
// party and the remark share the width that is left, so that the whole row reads without
// scrolling sideways.
QWidget* PaperWindow::buildGrid() {
  const papers::PaperPolicy& p = reg_.policy();
  DataGrid1 = new EditableGrid(QStringLiteral("DataGrid1"), this);
  QVector<Column> columns;
  for (int i = 0; i < p.columns.size(); ++i) {
    Column c{p.columnFields[i], p.columns[i], {}};
    if (i >= papers::Amount && i <= papers::Payment) c.format = QStringLiteral("0.00"), c.align = Qt::AlignRight | Qt::AlignVCenter;
    if (c.field.contains(QStringLiteral("tarih"))) c.format = QStringLiteral("dd.MM.yyyy");
    columns << c;
  }
  model_ = new TableModel(&Adodc1, columns, this);
  DataGrid1->setSource(model_, {papers::Amount, papers::Carried, papers::Payment});
  DataGrid1->verticalHeader()->setDefaultSectionSize(DataGrid1->fontMetrics().height() + 6);

  QHeaderView* headings = DataGrid1->horizontalHeader();
  const QFontMetricsF cells(DataGrid1->font());
  // A cell keeps the style's text margin on either side and its grid line from the text.
  const int margins = 2 * (DataGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, DataGrid1) + 1) + 1;
  const auto widest = [&](int i) -> QString {
    if (i == 0) return QStringLiteral("WW-000000000");
    if (i >= papers::Amount && i <= papers::Payment) return fmt(QStringLiteral("0.00"), 9999999.99);
    if (columns[i].format == QStringLiteral("dd.MM.yyyy")) return QStringLiteral("28.08.2028");
    if (columns[i].field == QStringLiteral("ayrıntı")) return QStringLiteral("Kısmen Ödendi");
    return {};
  };
  headings->setStretchLastSection(false);
  for (int i = 0; i < columns.size(); ++i) {
    const QString text = widest(i);
    if (text.isEmpty()) {
      headings->setSectionResizeMode(i, QHeaderView::Stretch);
      continue;
    }
    headings->resizeSection(i, std::max(int(std::ceil(cells.horizontalAdvance(text))) + margins,
                                        headings->sectionSizeHint(i)));
  }
  return DataGrid1;
}

// The three view options, and Pay at the right.
QLayout* PaperWindow::buildBottom() {
  const papers::PaperPolicy& p = reg_.policy();
  auto* bottom = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    auto* o = new QRadioButton(p.viewCaptions[i], this);
    o->setObjectName(p.viewOptions[i]);
    options_ << o;
    bottom->addWidget(o);
    connect(o, &QRadioButton::clicked, this, [this] {
      dropEntry();
      musteri();
    });
  }
  options_[0]->setChecked(true);
  bottom->addStretch();
  Command5 = button(QStringLiteral("Command5"), p.payCaption, this);
  bottom->addWidget(Command5);
  Command26 = button(QStringLiteral("Command26"), QStringLiteral("Ödemeyi Geri Al"), this);
  bottom->addWidget(Command26);
  auto* selected = newBox(p.selectedBox, this);
  selected->setText(p.selectedBox);
  selected->hide();
  return bottom;
}

QLineEdit* PaperWindow::newBox(const QString& name, QWidget* parent) {
  auto* b = new QLineEdit(parent);
  b->setObjectName(name);
  boxes_.insert(name, b);
  return b;
}

// The card: its boxes in rows of three, each after its caption, so that a party's name and a
// bank's name read whole.
QWidget* PaperWindow::buildCard() {
  constexpr int kPairsPerRow = 3;
  const papers::PaperPolicy& p = reg_.policy();
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame2"));
  auto* g = new QGridLayout(frame);
  int row = 0, col = 0;
  const auto place = [&](const QString& caption, QWidget* w) {
    g->addWidget(new QLabel(caption, frame), row, col * 2);
    g->addWidget(w, row, col * 2 + 1);
    if (++col == kPairsPerRow) col = 0, ++row;
  };
  for (const papers::CardBox& c : p.card) {
    QLineEdit* b = newBox(c.control, frame);
    if (c.control == kParty) {
      auto* w = new QWidget(frame);
      auto* h = new QHBoxLayout(w);
      h->setContentsMargins(0, 0, 0, 0);
      h->addWidget(b);
      if (!p.customerParty) {
        Command6 = picture("Command6", "Cari Seç (F5)", PictureButton::Glyph::Person, w);
        h->addWidget(Command6);
      }
      place(c.caption, w);
    } else {
      place(c.caption, b);
    }
    if (c.control == kAmount) {
      keys::number(b, fmtx::NumberKind::Amount);
      // The amount box's key filter drops Enter: the focus stays in it, so that digits and Enter
      // typed or scanned next never turn the paper's date into another day.
      onEnter(b, [] {});
    }
  }
  DTPicker1 = forms::dateBox(QStringLiteral("DTPicker1"), frame, QDate::currentDate());
  DTPicker2 = forms::dateBox(QStringLiteral("DTPicker2"), frame, QDate::currentDate());
  place(QStringLiteral("Tarih"), DTPicker1);
  place(QStringLiteral("Vade Tarihi"), DTPicker2);
  // The state and the origin remark are only shown.
  place(p.stateCaption, newBox(QStringLiteral("Text8"), frame));
  box(QStringLiteral("Text8"))->setReadOnly(true);
  if (!p.remarkCaption.isEmpty()) {
    place(p.remarkCaption, newBox(QStringLiteral("Text15"), frame));
    box(QStringLiteral("Text15"))->setReadOnly(true);
  }
  if (!p.customerParty) newBox(p.pickerBox, frame)->hide();  // the party's number
  return frame;
}

QWidget* PaperWindow::buildCustomerBlock() {
  const papers::PaperPolicy& p = reg_.policy();
  auto* block = new QWidget(this);
  auto* v = new QVBoxLayout(block);
  auto* info = new QGroupBox(p.customerFrame, block);
  auto* g = new QGridLayout(info);
  Label12 = new QLabel(info);
  Label12->setObjectName(QStringLiteral("Label12"));
  Label5 = new QLabel(info);
  Label5->setObjectName(QStringLiteral("Label5"));
  Label5->hide();
  Text12 = newBox(QStringLiteral("Text12"), info);
  Text13 = newBox(QStringLiteral("Text13"), info);
  Text12->setReadOnly(true);
  Text13->setReadOnly(true);
  Command25 = picture("Command25", "Cari Seç (F5)", PictureButton::Glyph::Person, info);
  Command6 = picture("Command6", "Cari Seç", PictureButton::Glyph::List, info);
  auto* pickers = new QHBoxLayout;
  pickers->addWidget(Command25);
  pickers->addWidget(Command6);
  g->addWidget(new QLabel(QStringLiteral("Müşteri No:"), info), 0, 0);
  g->addWidget(Label12, 0, 1);
  g->addLayout(pickers, 3, 0, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Adı:"), info), 1, 0);
  g->addWidget(Text12, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Soyadı:"), info), 2, 0);
  g->addWidget(Text13, 2, 1);
  v->addWidget(info);

  auto* search = new QGroupBox(QStringLiteral("MÜŞTERİ ARAMA"), block);
  auto* s = new QGridLayout(search);
  QLineEdit* surname = newBox(QStringLiteral("Text9"), search);
  QLineEdit* first = newBox(QStringLiteral("Text11"), search);
  Command10 = button(QStringLiteral("Command10"), QStringLiteral("X"), search);
  List1 = new QListWidget(search);
  List1->setObjectName(QStringLiteral("List1"));
  s->addWidget(new QLabel(QStringLiteral("Soyadı"), search), 0, 0);
  s->addWidget(surname, 0, 1);
  s->addWidget(Command10, 0, 2);
  s->addWidget(new QLabel(QStringLiteral("Adı"), search), 1, 0);
  s->addWidget(first, 1, 1);
  s->addWidget(List1, 2, 0, 1, 3);
  // The found names take a few lines, not the paper grid's room: the grid below keeps its rows
  // in view while the list is shown.
  List1->setFixedHeight(List1->fontMetrics().height() * 5 + 2 * List1->frameWidth() + 10);
  Command10->setFixedWidth(Command10->sizeHint().height());
  List1->hide();
  Command10->hide();
  v->addWidget(search);
  QLineEdit* picked = newBox(p.pickerBox, block);
  picked->hide();

  for (QLineEdit* b : {surname, first}) {
    connect(b, &QLineEdit::textChanged, this, [this] { mustarama(); });
  }
  connect(List1, &QListWidget::itemDoubleClicked, this, [this] { getir(); });
  onEnter(List1, [this] { getir(); });
  connect(Command10, &QPushButton::clicked, this, [this] {
    List1->hide();
    Command10->hide();
  });
  return block;
}

