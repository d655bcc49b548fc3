/*
 * Shows the shop's cash figures for one day or for a range of days, from a single row of `kasa`.
 * Static tables pair captions with field and label names; the constructor turns them into frames
 * of labels and records which label shows which field. A refresh stores the range in `tarihler`,
 * reads the row and fills the recorded labels, so a new figure needs only a table entry whose
 * field the row has. The range of the last successful refresh is kept apart from the date boxes,
 * and the report is opened for that range.
 */
#include "CashSummary.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

#include "data/Database.h"
#include "platform/DateBox.h"
#include "platform/Format.h"
#include "platform/Geometry.h"
#include "platform/WindowRegistry.h"

namespace {
// Grounds of the amount boxes (the program's BGR colour values).
enum class Ground { Green, Orange, Red, Maroon, Total };

// The constants hold blue, green and red from the high byte down: 0x0080FF is blue 00, green 80,
// red FF, which is orange, and 0x0000C0 is a red, not a blue. The switch covers the whole enum;
// the return after it serves only a value outside it.
QColor groundColour(Ground g) {
  switch (g) {
    case Ground::Green: return geo::vbColor(0x00C000);
    case Ground::Orange: return geo::vbColor(0x0080FF);
    case Ground::Red: return geo::vbColor(0x0000C0);
    case Ground::Maroon: return geo::vbColor(0x000080);
    case Ground::Total: return Qt::white;
  }
  return Qt::white;
}

// One line of a sales or stock entry frame. The boxes stand in the order of the headings in the
// frame builder: Toplam, İskonto, TUTAR, KAR.
struct Row {
  const char* caption;
  Ground ground;
  // field and label per column ("" where the frame has no such box); Form22's label where it
  // differs.
  struct Box {
    const char* field;
    const char* label;
    const char* rangeLabel;
  } boxes[4];
};

// The total must stay the last row, since the frame builder draws its rule above whichever row
// comes last. The field names are looked up in the `kasa` row as text: a misspelt one raises no
// error, its box just stays blank.
const Row kSales[] = {
    {"Peşin Satışlar", Ground::Green,
     {{"ptoplam", "Label12", nullptr}, {"piskonto", "Label29", nullptr}, {"ptutar", "Label18", nullptr}, {"pnetkar", "Label16", nullptr}}},
    {"Kredi Kartıyla Satışlar", Ground::Orange,
     {{"ktoplam", "Label21", nullptr}, {"kiskonto", "Label39", nullptr}, {"ktutar", "Label27", nullptr}, {"knetkar", "Label25", nullptr}}},
    {"Taksitli Satışlar", Ground::Green,
     {{"ttoplam", "Label41", nullptr}, {"tiskonto", "Label5", nullptr}, {"ttutar", "Label52", nullptr}, {"tnetkar", "Label43", nullptr}}},
    {"İade Edilenler", Ground::Orange,
     {{"itoplam", "Label33", nullptr}, {"iiskonto", "Label1", "Label13"}, {"itutar", "Label30", nullptr}, {"inetkar", "Label31", nullptr}}},
    {"Çek - Senetle Yapılan Satışlar", Ground::Green,
     {{"çtoplam", "Label65", nullptr}, {"çiskonto", "Label67", nullptr}, {"çtutar", "Label62", nullptr}, {"çnetkar", "Label63", nullptr}}},
    {"Açık Hesapla Satışlar", Ground::Orange,
     {{"atoplam", "Label23", nullptr}, {"aiskonto", "Label37", nullptr}, {"atutar", "Label32", nullptr}, {"anetkar", "Label24", nullptr}}},
    {"Toplam Satışlar", Ground::Total,
     {{"stoplam", "Label70", nullptr}, {"siskonto", "Label80", nullptr}, {"stutar", "Label79", nullptr}, {"snetkar", "Label72", nullptr}}},
};

// Stock entries have no profit, so their fourth box is empty with null names. The frame is built
// with three columns and never reaches it; asking for four would make a label without a name or a
// field.
const Row kEntries[] = {
    {"Stok Girişi Peşin", Ground::Red,
     {{"gptoplam", "Label89", nullptr}, {"gpiskonto", "Label85", nullptr}, {"gptutar", "Label86", nullptr}, {}}},
    {"Stok Griş Açık Hsp.", Ground::Red,
     {{"gatoplam", "Label22", nullptr}, {"gaiskonto", "Label28", nullptr}, {"gatutar", "Label26", nullptr}, {}}},
    {"Stok Girişi Çek - Senet", Ground::Red,
     {{"gçtoplam", "Label64", nullptr}, {"gçiskonto", "Label49", nullptr}, {"gçtutar", "Label50", nullptr}, {}}},
    {"Stok Giriş İade", Ground::Orange,
     {{"gitoplam", "Label75", nullptr}, {"giiskonto", "Label73", nullptr}, {"gitutar", "Label74", nullptr}, {}}},
    {"Toplam Stok Giriş", Ground::Total,
     {{"gttoplam", "Label95", nullptr}, {"gtiskonto", "Label83", nullptr}, {"gttutar", "Label87", nullptr}, {}}},
};

// The two money frames: their first row holds two pairs of caption and box. They count only
// money that moved, so that their rows make their "Toplam" and the two totals make NAKİT KASA:
// their return boxes show the returns paid in cash, not the return invoices an account took.
struct MoneyRow {
  const char* caption;
  const char* field;
  const char* label;
  const char* rangeLabel;
};
// The money builder reads exactly two entries from this array and from kPaymentsFirst, so neither
// may be shorter. `ptutar` also stands in the sales frame as Label18; both labels are filled at
// each refresh.
const MoneyRow kCollectionsFirst[] = {{"Al. İade", "ginakit", "Label96", nullptr},
                                      {"Peşin Satış", "ptutar", "Label88", nullptr}};
const MoneyRow kCollections[] = {{"Açık Hesaptan Tahsilat", "açıködeme", "Label45", nullptr},
                                 {"Taksit Tahsilat", "tödeme", "Label38", nullptr},
                                 {"Cari Çek Tahsilat", "çcirosuzödeme", "Label53", nullptr},
                                 {"Cari Senet Tahsilat", "senetödeme", "Label55", nullptr},
                                 {"Toplam", "tahsilatlar", "Label4", nullptr}};
// In Form22 the cash purchase box is named Label1, a name that Form21 gives to the discount on
// returns. That is why the discount box is called Label13 in Form22: two boxes with one name would
// hide each other in the lookup by name.
const MoneyRow kPaymentsFirst[] = {{"St. İade", "inakit", "Label90", nullptr},
                                   {"Peşin Alış", "gptutar", "Label76", "Label1"}};
const MoneyRow kPayments[] = {{"Açık Hesaptan Ödeme", "açıkfirmaödeme", "Label61", nullptr},
                              {"Kemdi Çekim Ödeme", "kçödeme", "Label58", nullptr},
                              {"Kendi Senedim Ödeme", "ksödeme", "Label56", nullptr},
                              {"Firma Masrafları", "masraf", "Label44", nullptr},
                              {"Toplam", "ödemeler", "Label47", nullptr}};


QFrame* rule(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  return line;
}

// The 59 boxes stand close together, as rows of one table, so that the four frames fit the
// window's height: little space between rows and around each frame.
QGridLayout* tableLayout(QGroupBox* box) {
  auto* g = new QGridLayout(box);
  g->setContentsMargins(6, 2, 6, 4);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(2);
  return g;
}
}  // namespace

// Both windows share this constructor. The span decides the object name, the title, whether there
// is a second date box, and which label names apply; the frames and their fields are the same.
CashSummary::CashSummary(Span span, QWidget* parent)
    : FormBase(span == Span::Day ? QStringLiteral("Form21") : QStringLiteral("Form22"), parent),
      span_(span) {
  const bool range = span == Span::Range;
  setWindowTitle(range ? QStringLiteral("Detaylı Kasa") : QStringLiteral("Günlük Kasa"));

  // Makes one bound box and enters it in the three lookups. bound_ takes each label, so a field
  // shown twice is refreshed in both places, while byField_ keeps only the first. Build order
  // therefore matters: `ktutar` is shown by the headline Label11 and later by Label27 in the sales
  // frame, and labelOf returns Label11.
  auto makeLabel = [this, range](const char* field, const char* name, const char* rangeName,
                                 Ground g, QWidget* parent) {
    auto* l = new QLabel(parent);
    // The range name counts only in Form22 and only where one is given: `iiskonto` is Label1 in
    // Form21 and Label13 in Form22, while a null range name leaves the common name in both.
    const QString labelName = QString::fromUtf8(range && rangeName ? rangeName : name);
    l->setObjectName(labelName);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    l->setMargin(2);
    geo::setBack(l, groundColour(g));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, g == Ground::Total ? Qt::black : Qt::white);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    const QString fieldName = QString::fromUtf8(field);
    if (!byField_.contains(fieldName)) byField_.insert(fieldName, l);
    byName_.insert(labelName, l);
    bound_.append({fieldName, l});
    return l;
  };

  // The top strip: dates and buttons, then the two headline boxes.
  const QDate today = QDate::currentDate();
  const auto [first, last] = monthOf(today);
  DTPicker1 = forms::dateBox(QStringLiteral("DTPicker1"), this, range ? first : today);
  Command3 = new QPushButton(QStringLiteral("Sorgula"), this);
  Command3->setObjectName(QStringLiteral("Command3"));
  Command1 = new QPushButton(QStringLiteral("Yazdır (F12)"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  auto* strip = new QHBoxLayout;
  if (range) {
    DTPicker2 = forms::dateBox(QStringLiteral("DTPicker2"), this, last);
    auto* dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("Baslangıç"), this), 0, 0);
    dates->addWidget(DTPicker1, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("Bitiş"), this), 1, 0);
    dates->addWidget(DTPicker2, 1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Command3);
    buttons->addWidget(Command1);
    strip->addLayout(buttons);
    strip->addLayout(dates);
  } else {
    auto* dateBox = new QGroupBox(this);
    auto* dl = new QGridLayout(dateBox);
    dl->addWidget(new QLabel(QStringLiteral("TARİH"), dateBox), 0, 0);
    DTPicker1->setParent(dateBox);
    dl->addWidget(DTPicker1, 0, 1);
    dl->addWidget(Command3, 1, 0);
    dl->addWidget(Command1, 1, 1);
    strip->addWidget(dateBox);
  }
  const std::tuple<const char*, const char*, const char*, Ground> headlines[] = {
      {"NAKİT KASA", "nakitkasa", "Label10", Ground::Green},
      {"KREDİ KARTI ÇEKİLEN", "ktutar", "Label11", Ground::Orange}};
  for (const auto& [caption, field, name, ground] : headlines) {
    auto* box = new QGroupBox(QString::fromUtf8(caption), this);
    auto* bl = new QVBoxLayout(box);
    QLabel* l = makeLabel(field, name, nullptr, ground, box);
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    l->setFont(f);
    // Replaces the right alignment that makeLabel gives, which suits columns of figures but not a
    // single large one.
    l->setAlignment(Qt::AlignCenter);
    bl->addWidget(l);
    strip->addWidget(box, 1);
  }

  // A frame of rows under the column captions; its last row, the total, below a rule.
  auto frame = [&](const char* title, const Row* rows, int n, int columns) {
    auto* box = new QGroupBox(QString::fromUtf8(title), this);
    auto* g = tableLayout(box);
    const char* heads[] = {"Toplam", "İskonto", "TUTAR", "KAR"};
    // Grid column 0 belongs to the row captions, so headings and boxes are shifted by one.
    for (int c = 0; c < columns; ++c) {
      auto* h = new QLabel(QString::fromUtf8(heads[c]), box);
      h->setAlignment(Qt::AlignCenter);
      g->addWidget(h, 0, c + 1);
    }
    int line = 1;
    for (int r = 0; r < n; ++r) {
      if (r == n - 1) g->addWidget(rule(box), line++, 0, 1, columns + 1);
      g->addWidget(new QLabel(QString::fromUtf8(rows[r].caption), box), line, 0);
      for (int c = 0; c < columns; ++c) {
        const Row::Box& b = rows[r].boxes[c];
        g->addWidget(makeLabel(b.field, b.label, b.rangeLabel, rows[r].ground, box), line, c + 1);
      }
      ++line;
    }
    return box;
  };
  auto money = [&](const char* title, const MoneyRow* first, const MoneyRow* rows, int n, Ground ground) {
    auto* box = new QGroupBox(QString::fromUtf8(title), this);
    auto* g = tableLayout(box);
    auto* head = new QLabel(QStringLiteral("TUTAR"), box);
    head->setAlignment(Qt::AlignCenter);
    g->addWidget(head, 0, 3);
    for (int i = 0; i < 2; ++i) {
      g->addWidget(new QLabel(QString::fromUtf8(first[i].caption), box), 1, i * 2);
      g->addWidget(makeLabel(first[i].field, first[i].label, first[i].rangeLabel, ground, box), 1,
                   i * 2 + 1);
    }
    int line = 2;
    for (int r = 0; r < n; ++r) {
      const bool total = r == n - 1;
      if (total) g->addWidget(rule(box), line++, 0, 1, 4);
      g->addWidget(new QLabel(QString::fromUtf8(rows[r].caption), box), line, 0, 1, 3);
      g->addWidget(makeLabel(rows[r].field, rows[r].label, rows[r].rangeLabel,
                             total ? Ground::Total : ground, box),
                   line, 3);
      ++line;
    }
    return box;
  };

  auto* body = new QFrame(this);
  auto* bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  bodyLayout->setSpacing(4);
  // Height to spare goes to the frames by their number of rows, so every row keeps one height.
  bodyLayout->addWidget(frame("Satışlar", kSales, std::size(kSales), 4), std::size(kSales) + 1);
  bodyLayout->addWidget(frame("Girişler", kEntries, std::size(kEntries), 3), std::size(kEntries) + 1);
  auto* moneyRow = new QHBoxLayout;
  moneyRow->addWidget(money("Firmat Tahsilatları", kCollectionsFirst, kCollections,
                            std::size(kCollections), Ground::Green));
  moneyRow->addWidget(money("Firma Ödemeleri", kPaymentsFirst, kPayments, std::size(kPayments),
                            Ground::Maroon));
  // Two lines are added here, for the heading and the row of pairs; the frames above add one for
  // their heading. The stretch is thus 8 for sales, 6 for entries and 7 for the money frames.
  bodyLayout->addLayout(moneyRow, std::size(kCollections) + 2);

  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(6, 6, 6, 6);
  whole->setSpacing(4);
  whole->addLayout(strip);
  whole->addWidget(body, 1);

  connect(Command3, &QPushButton::clicked, this, [this] { sorgula(); });
  connect(Command1, &QPushButton::clicked, this, [this] { yazdir(); });
  onKey(Qt::Key_F12, [this] { yazdir(); });
  onKey(Qt::Key_Escape, [this] { close(); });
  // The window has no typed box: it holds the keyboard itself, so that a scan or a habitual Enter
  // never changes the day it shows.
  setFocusPolicy(Qt::ClickFocus);
  setFocus();
  // Picking a day in the popup calendar would leave the keyboard in the date box. The zero timer
  // lets the click finish first and then brings the focus back to the window. The check on
  // calendarPopup is needed because a date box without a popup has no calendar widget to connect
  // to.
  for (QDateTimeEdit* date : findChildren<QDateTimeEdit*>())
    if (date->calendarPopup())
      connect(date->calendarWidget(), &QCalendarWidget::clicked, this,
              [this] { QTimer::singleShot(0, this, [this] { setFocus(); }); });

  // The first refresh comes last because it reads the date boxes and fills the labels made above.
  sorgula();
}

// The last day comes from the length of the month, so leap years are covered: 10 February 2024
// gives 1 and 29 February.
std::pair<QDate, QDate> CashSummary::monthOf(const QDate& day) {
  return {QDate(day.year(), day.month(), 1), QDate(day.year(), day.month(), day.daysInMonth())};
}

void CashSummary::sorgula() {
  const QDate from = DTPicker1->date();
  // The day window has no second date box, DTPicker2 is null there, so its one date serves as both
  // ends of the range.
  const QDate to = span_ == Span::Range ? DTPicker2->date() : from;
  QSqlRecord row;
  // The range and the summary it gives are one step: a summary the database refuses shows its
  // cause, and the range and the figures on screen stay as they were.
  if (!db::transaction(this, [&] {
        // The range must be written before the select, because `kasa` gives its figures for the
        // range in `tarihler`. The other way round, the boxes would show the previous range.
        db::setParameter(QStringLiteral("tarihler"),
                         {{QStringLiteral("bastarihi"), db::isoDate(from)},
                          {QStringLiteral("sontarihi"), db::isoDate(to)}});
        row = db::row(QStringLiteral("SELECT * FROM kasa"));
      }))
    return;
  // Set only after the transaction has succeeded, so that these dates always belong to the figures
  // on screen, even when the date boxes have since been moved.
  from_ = from;
  to_ = to;
  for (const auto& [field, label] : bound_) {
    // A null value, or a field the row does not have, empties the box; a zero is still formatted
    // as a number. Text from an earlier range is overwritten in both cases.
    const QVariant v = row.value(field);
    label->setText(v.isNull() ? QString() : fmt(QStringLiteral("0.00"), v.toDouble()));
  }
}

// Opens the report for the range of the last refresh, not for dates picked since without pressing
// Sorgula. If no refresh has succeeded yet, from_ is invalid: nothing is written, and the report
// opens with whatever range is stored. If writing the range fails, no report is shown.
void CashSummary::yazdir() {
  // The report reads `tarihler`; another window may have written it since this one's last
  // refresh, so the range shown here goes back first.
  if (from_.isValid() &&
      !db::transaction(this, [&] {
        db::setParameter(QStringLiteral("tarihler"),
                         {{QStringLiteral("bastarihi"), db::isoDate(from_)},
                          {QStringLiteral("sontarihi"), db::isoDate(to_)}});
      }))
    return;
  windows::show(QStringLiteral("Form60"));
}
