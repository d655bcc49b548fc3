#include "Form99.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "catalogue/PickerGrid.h"
#include "catalogue/PickerRouting.h"
#include "data/Database.h"
#include "data/Parties.h"
#include "data/TableModel.h"
#include "platform/ActiveRegister.h"
#include "platform/Format.h"
#include "platform/Msg.h"
#include "platform/PictureButton.h"
#include "platform/WindowRegistry.h"

namespace {
const QString kNothingToEndorse = QStringLiteral("Ciro edilecek çek yok!");
const QString kNoSupplier = QStringLiteral("Cari Seçimi Yapmadınız!");
const QString kDone = QStringLiteral("Çekler Başarıyla Ciro Edildi");

QLabel* caption(const char* name, const char* text, QWidget* parent) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(QString::fromUtf8(name));
  return l;
}

QPushButton* button(const char* name, const char* text, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(QString::fromUtf8(name));
  return b;
}

QTableView* grid(const char* name, TableModel* model, QWidget* parent) {
  auto* g = new QTableView(parent);
  g->setObjectName(QString::fromUtf8(name));
  g->setModel(model);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}

// Every column at least as wide as its caption, so that no heading is cut.
void fitCaptions(QTableView* g, int narrowest) {
  QHeaderView* h = g->horizontalHeader();
  for (int i = 0; i < h->count(); ++i) h->resizeSection(i, std::max(narrowest, h->sectionSizeHint(i)));
}

// The average as the label shows it: the plain number, nothing for an empty basket.
QString averageCaption(const basket::EndorsementBasket::Totals& t) {
  return t.empty || !t.averageDays ? QString() : basket::averageText(t.averageDays);
}

const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
}  // namespace

QWidget* Form99::create() {
  if (QWidget* payment = windows::find(QStringLiteral("Form69"))) {
    msg::info(payment, basket::kForm99Refused, basket::kOneWindowTitle);
    return nullptr;
  }
  return new Form99;
}

Form99::Form99(QWidget* parent)
    : FormBase(QStringLiteral("Form99"), parent), Adodc3(QStringLiteral("çekciro")) {
  setWindowTitle(QStringLiteral("Çek Cirolama"));

  auto* frame1 = new QGroupBox(this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  Text22 = new QLineEdit(frame1);
  Text22->setObjectName(QStringLiteral("Text22"));
  Text22->setReadOnly(true);
  Text24 = new QLineEdit(frame1);
  Text24->setObjectName(QStringLiteral("Text24"));
  auto* picker = new PictureButton(QStringLiteral("Command13"), {}, QString(), PictureButton::Glyph::Person, frame1);
  picker->setToolTip(QStringLiteral("Cari Seç"));
  picker->setFocusPolicy(Qt::NoFocus);
  Command13 = picker;
  auto* f1 = new QGridLayout(frame1);
  f1->addWidget(caption("Label35", "Cari No", frame1), 0, 0);
  f1->addWidget(Text22, 0, 1);
  f1->addWidget(caption("Label36", "Firma Adı / Ünvanı", frame1), 1, 0);
  f1->addWidget(Text24, 1, 1);
  f1->addWidget(Command13, 0, 2, 2, 1);
  f1->setColumnStretch(1, 1);

  const QString day = QStringLiteral("dd.MM.yyyy");
  basketRows_ = new TableModel(&Adodc3,
                               {{QStringLiteral("çekno"), QStringLiteral("ÇEK NO"), {}},
                                {QStringLiteral("tutarı"), QStringLiteral("TUTARI"), QStringLiteral("0.00"), kRight},
                                {QStringLiteral("vadegün"), QStringLiteral("VADE GÜN"), {}, kRight}},
                               this);

  auto* frame2 = new QGroupBox(QStringLiteral("CARİ ÇEKLERİ"), this);
  frame2->setObjectName(QStringLiteral("Frame2"));
  DataGrid1 = new PickerGrid(QStringLiteral("DataGrid1"), &Adodc1,
                             {{QStringLiteral("çekno"), QStringLiteral("ÇEK NO"), {}},
                              {QStringLiteral("adı"), QStringLiteral("FİRMA ADI / ADI"), {}},
                              {QStringLiteral("soyadı"), QStringLiteral("FİRM. ÜNV. / SOYAD"), {}},
                              {QStringLiteral("tarih"), QStringLiteral("KAYIT TARİHİ"), day},
                              // What the cheque is passed on for: a remainder row shows what it carries.
                              {QStringLiteral("açıktutar"), QStringLiteral("ÇEK TUTARI"), QStringLiteral("0.00"), kRight},
                              {QStringLiteral("vadetarihi"), QStringLiteral("VADE TARİHİ"), day}},
                             frame2);
  fitCaptions(DataGrid1, 72);
  Command3 = button("Command3", "Ciro Listesine ekle", frame2);
  auto* f2 = new QVBoxLayout(frame2);
  f2->addWidget(DataGrid1, 1);
  f2->addWidget(Command3, 0, Qt::AlignRight);

  auto* frame3 = new QGroupBox(QStringLiteral("CİRO EDİLECEK ÇEKLER"), this);
  frame3->setObjectName(QStringLiteral("Frame3"));
  DataGrid2 = grid("DataGrid2", basketRows_, frame3);
  fitCaptions(DataGrid2, 64);
  DataGrid2->horizontalHeader()->resizeSection(1, 90);  // room for a six-figure amount
  Command4 = button("Command4", "Sil", frame3);
  Label24 = caption("Label24", "0", frame3);
  Label2 = caption("Label2", "0", frame3);
  for (QLabel* l : {Label24, Label2}) {
    l->setAlignment(kRight);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(90);
  }
  auto* totals = new QGridLayout;
  totals->addWidget(caption("Label23", "Toplam", frame3), 0, 0);
  totals->addWidget(Label24, 0, 1);
  totals->addWidget(caption("Label1", "Ort. Vade", frame3), 1, 0);
  totals->addWidget(Label2, 1, 1);
  totals->addWidget(Command4, 0, 2, 2, 1);
  auto* f3 = new QVBoxLayout(frame3);
  f3->addWidget(DataGrid2, 1);
  f3->addLayout(totals);

  Command1 = button("Command1", "KAYDET", this);
  QFont bold = Command1->font();
  bold.setBold(true);
  Command1->setFont(bold);

  auto* lists = new QHBoxLayout;
  lists->addWidget(frame2, 5);
  lists->addWidget(frame3, 2);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(Command1);
  auto* whole = new QVBoxLayout(this);
  whole->addWidget(frame1);
  whole->addLayout(lists, 1);
  whole->addLayout(bottom);

  // Buttons only: the window has no keys, and a click in either list adds or removes nothing.
  connect(Command13, &QAbstractButton::clicked, this, [this] { cariSeç(); });
  connect(Command3, &QPushButton::clicked, this, [this] { ciro(); });
  connect(Command4, &QPushButton::clicked, this, [this] { sil(); });
  connect(Command1, &QPushButton::clicked, this, [this] { kaydet(); });

  // Rows left in the basket by a window that never closed belong to no one.
  cirosil();
  Adodc1.open(listQuery());  // a refused statement leaves the list empty: nothing can be added
  DataGrid1->reload();
  readBasket(0);
}

PickerQuery Form99::listQuery() {
  // `müşteriçekleri` holds the cheques without a state, the remainder of a part payment among
  // them, and the list shows them as it returns them. Only the fields shown and taken.
  PickerQuery q;
  q.select = QStringLiteral("SELECT id, çekno, adı, soyadı, tarih, açıktutar, vadetarihi FROM müşteriçekleri");
  q.order = QStringLiteral("vadetarihi");
  q.key = QStringLiteral("id");
  return q;
}

void Form99::customerChosen(const QSqlRecord& m) {
  for (const auto& [control, text] : picker::customerControls(objectName(), m))
    if (auto* b = findChild<QLineEdit*>(control)) b->setText(text);
}

void Form99::cariSeç() {
  ActiveRegister::aktifform = objectName();
  windows::show(QStringLiteral("Form67"));
}

qint64 Form99::currentCheque() const {
  const int row = DataGrid1->currentIndex().row();
  if (row < 0 || row >= Adodc1.count()) return 0;
  return Adodc1.value(row, QStringLiteral("id")).toLongLong();
}

void Form99::ciro() {
  const qint64 id = currentCheque();
  using Add = basket::EndorsementBasket::Add;
  Add added = Add::NoCheque;
  if (!db::transaction(this, [&] { added = basket_.add(id); })) return;
  // Where the cheque stands in the basket; the first row when the basket cannot be read (the
  // application tells the user why).
  const auto at = [this, id] {
    try {
      return basket_.indexOf(id);
    } catch (const DbError&) {
      return 0;
    }
  };
  switch (added) {
    case Add::Added:
      readBasket(at());
      cirotoplam();
      return;
    case Add::AlreadyIn:
      // The basket shows the cheque it already holds; its totals stay as they were.
      readBasket(at());
      msg::info(this, basket::kAlreadyIn, basket::kAlreadyInTitle);
      return;
    case Add::NotOffered:
      msg::info(this, basket::kNotOffered, basket::kNotOfferedTitle);
      return;
    case Add::NoCheque:
      return;  // an empty list: nothing to take
  }
}

void Form99::sil() {
  if (Adodc3.recordCount() > 0) {
    int row = DataGrid2->currentIndex().row();
    if (row < 0 || row >= Adodc3.recordCount()) row = 0;
    const qint64 id = Adodc3.value(row, QStringLiteral("çekid")).toLongLong();
    if (!db::transaction(this, [&] { basket_.remove(id); })) return;
    readBasket(row);
  }
  cirotoplam();
}

void Form99::cirosil() {
  db::transaction(this, [&] { basket_.empty(); });
}

void Form99::cirotoplam() {
  basket::EndorsementBasket::Totals t;
  try {
    t = basket_.totals();
  } catch (const DbError&) {
    return;  // the labels keep what they showed
  }
  setTotal(t.empty ? QString() : basket::totalText(t.amount));
  Label2->setText(averageCaption(t));
}

void Form99::setTotal(const QString& text) {
  Label24->setText(text.isEmpty() ? fmt(QStringLiteral("0.00"), 0) : text);
}

void Form99::readBasket(int currentRow) {
  try {
    Adodc3.open(basket::EndorsementBasket::rowsSql());
  } catch (const DbError&) {
    // The list shows what was read.
  }
  basketRows_->reload();
  const int n = Adodc3.recordCount();
  if (n > 0) DataGrid2->setCurrentIndex(basketRows_->index(std::clamp(currentRow, 0, n - 1), 0));
}

void Form99::cekciroet() {
  // No purchase: the cheques are passed on today, to the supplier named in the window.
  basket_.endorse(Text24->text(), std::nullopt, QDate::currentDate());
}

void Form99::kaydet() {
  const qint64 supplier = std::llabs(Text22->text().trimmed().toLongLong());
  enum { Saved, Nothing, NoSupplier, SupplierGone } outcome = Saved;
  // The basket is read, the payment row written and the cheques marked in one go: the success
  // message follows only when all of it landed.
  const bool ok = db::transaction(this, [&] {
    const basket::EndorsementBasket::Totals t = basket_.totals();
    const double total = fmtx::money(t.amount);
    if (t.empty || total == 0) {
      outcome = Nothing;
      return;
    }
    if (supplier == 0) {
      outcome = NoSupplier;
      return;
    }
    // The supplier's card may have been deleted since the picker named it.
    if (!parties::hasCard(supplier)) {
      outcome = SupplierGone;
      return;
    }
    const QString today = db::isoDate(QDate::currentDate());
    db::insert(QStringLiteral("acikhesap"),
               {{QStringLiteral("ödeme"), -total},
                {QStringLiteral("ayrıntı"), QStringLiteral("Çek Verildi")},
                {QStringLiteral("aciklama"), QStringLiteral("Ciro - Ort. Vade=") + averageCaption(t) + QLatin1Char(' ')},
                {QStringLiteral("vadetarihi"), today},
                {QStringLiteral("ödemetarihi"), today},
                {QStringLiteral("musterino"), supplier}});
    cekciroet();
  });
  if (!ok) return;
  switch (outcome) {
    case Nothing:
      msg::info(this, kNothingToEndorse, QStringLiteral("Kayıt yok"));
      return;
    case NoSupplier:
      msg::info(this, kNoSupplier, QStringLiteral("Hata"));
      return;
    case SupplierGone:
      msg::critical(this, parties::kCardGone, QStringLiteral("Uyarı"));
      return;
    case Saved:
      msg::info(this, kDone, QStringLiteral("Bilgi"));
      close();
      return;
  }
}

void Form99::closeEvent(QCloseEvent* e) {
  cirosil();
  FormBase::closeEvent(e);
}
