#include "Form4.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QDate>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>

#include "InstalmentTab.h"
#include "PaperTab.h"
#include "data/Database.h"
#include "data/Session.h"
#include "platform/ActiveRegister.h"
#include "platform/EditableGrid.h"
#include "platform/Format.h"
#include "platform/Geometry.h"
#include "platform/Msg.h"
#include "platform/PictureButton.h"
#include "platform/WindowRegistry.h"

using account::Ledger;
using account::View;

namespace {
template <class W>
W* named(W* w, const QString& name) {
  w->setObjectName(name);
  return w;
}
const QString kMoney = QStringLiteral("0.00");
}  // namespace

Form4::Form4(QWidget* parent) : FormBase(QStringLiteral("Form4"), parent) {
  setWindowTitle(QStringLiteral("Müşteri Kartları - Hesap Bilgileri"));
  setAttribute(Qt::WA_DeleteOnClose);

  auto* all = new QVBoxLayout(this);
  all->addWidget(buildCard());
  all->addWidget(buildAccount(), 1);

  // The keys act once wherever the focus is, the account grids included.
  onKey(Qt::Key_F2, [this] { yeni(); });
  onKey(Qt::Key_F3, [this] { düzenle(); });
  onKey(Qt::Key_F4, [this] { kaydet(); });
  onKey(Qt::Key_F7, [this] { sil(); });
  onKey(Qt::Key_F5, [this] { cariSeç(); });
  onKey(Qt::Key_F12, [this] { yazdır(); });
  onKey(Qt::Key_Escape, [this] { close(); });
  // Only the identity number moves on with Enter; the address takes new lines.
  setEnterMovesFocus(false);
  onEnter(Text10, [this] { nextField(Text10); });

  connect(Command2, &QAbstractButton::clicked, this, &Form4::yeni);
  connect(Command4, &QAbstractButton::clicked, this, &Form4::düzenle);
  connect(Command1, &QAbstractButton::clicked, this, &Form4::kaydet);
  connect(Command3, &QAbstractButton::clicked, this, &Form4::sil);
  connect(Command22, &QAbstractButton::clicked, this, &Form4::devirAç);
  connect(Command10, &QAbstractButton::clicked, this, &Form4::tahsilatAç);
  connect(Command8, &QAbstractButton::clicked, this, &Form4::yazdır);
  for (QPushButton* b : {Command6, Command23, Command25})
    connect(b, &QPushButton::clicked, this, &Form4::cariSeç);
  connect(Command24, &QPushButton::clicked, this, &Form4::bölgeSeç);
  for (QAbstractButton* b : {Command13, Command5, Command11, Command12})
    connect(b, &QAbstractButton::clicked, this, &Form4::refreshBalances);

  Timer2 = named(new QTimer(this), QStringLiteral("Timer2"));
  Timer2->setInterval(500);
  connect(Timer2, &QTimer::timeout, this, &Form4::blink);
  Timer3 = named(new QTimer(this), QStringLiteral("Timer3"));
  Timer3->setInterval(500);
  Timer3->setSingleShot(true);
  connect(Timer3, &QTimer::timeout, this, &Form4::printNow);
  Timer4 = named(new QTimer(this), QStringLiteral("Timer4"));
  Timer4->setInterval(100);
  Timer4->setSingleShot(true);
  connect(Timer4, &QTimer::timeout, this, &Form4::firstShown);

  // Opening: no party; the views of party 0 show nothing; the parameter row says 0.
  musteri();
  writeParameter(0);
  Timer4->start();
  Timer2->start();
  clearCard();
  setMode(Mode::Empty);
  SSTab1->setCurrentIndex(0);
}

Form4::~Form4() = default;

// ---- building ----

QWidget* Form4::buildCard() {
  auto* card = new QWidget(this);
  auto box = [&](const char* name) { return named(new QLineEdit(card), QString::fromLatin1(name)); };
  Text3 = box("Text3");
  Text4 = box("Text4");
  Text1 = box("Text1");
  Text7 = box("Text7");
  Text10 = box("Text10");
  Text8 = box("Text8");
  Text9 = box("Text9");
  Text15 = box("Text15");
  Text5 = named(new QPlainTextEdit(card), QStringLiteral("Text5"));
  Text5->setTabChangesFocus(true);
  Text5->setMaximumHeight(Text3->sizeHint().height() * 2 + 6);
  Label5 = named(new QLabel(card), QStringLiteral("Label5"));
  Label71 = named(new QLabel(card), QStringLiteral("Label71"));
  for (QLabel* l : {Label5, Label71}) {
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(90);
  }
  auto picker = [&](const char* name) {
    auto* b = named(new QPushButton(QStringLiteral("..."), card), QString::fromLatin1(name));
    b->setToolTip(QStringLiteral("Cari Kart Seçimi (F5)"));
    b->setFocusPolicy(Qt::NoFocus);
    b->setMaximumWidth(28);
    return b;
  };
  Command6 = picker("Command6");
  Command23 = picker("Command23");
  Command25 = picker("Command25");
  Command24 = named(new QPushButton(QStringLiteral("Ara"), card), QStringLiteral("Command24"));

  auto withButton = [&](QWidget* w, QWidget* b) {
    auto* h = new QHBoxLayout;
    h->setSpacing(2);
    h->addWidget(w, 1);
    h->addWidget(b);
    return h;
  };
  auto* g = new QGridLayout;
  auto cap = [&](const char* t) { return new QLabel(QString::fromUtf8(t), card); };
  g->addWidget(cap("Firma Adı / Adı"), 0, 0);
  g->addLayout(withButton(Text3, Command6), 0, 1);
  g->addWidget(cap("T.C Kim.No:"), 0, 2);
  g->addWidget(Text10, 0, 3);
  g->addWidget(cap("Vergi Dai."), 0, 4);
  g->addWidget(Text8, 0, 5);
  g->addWidget(cap("Cari No"), 0, 6);
  g->addLayout(withButton(Label5, Command25), 0, 7);
  g->addWidget(cap("Firma Ünv/Soyadı"), 1, 0);
  g->addLayout(withButton(Text4, Command23), 1, 1);
  g->addWidget(cap("Telefon:"), 1, 2);
  g->addWidget(Text1, 1, 3);
  g->addWidget(cap("Vergi No:"), 1, 4);
  g->addWidget(Text9, 1, 5);
  g->addWidget(cap("Bölge"), 1, 6);
  g->addLayout(withButton(Label71, Command24), 1, 7);
  g->addWidget(cap("Adres:"), 2, 0);
  g->addWidget(Text5, 2, 1);
  g->addWidget(cap("Gsm:"), 2, 2);
  g->addWidget(Text7, 2, 3);
  g->addWidget(cap("Öd. Günü"), 2, 4);
  g->addWidget(Text15, 2, 5);
  g->setColumnStretch(1, 3);
  g->setColumnStretch(3, 2);
  g->setColumnStretch(5, 2);
  g->setColumnStretch(7, 1);
  setTabOrder(Text3, Text4);
  setTabOrder(Text4, Text5);
  setTabOrder(Text5, Text10);
  setTabOrder(Text10, Text1);
  setTabOrder(Text1, Text7);
  setTabOrder(Text7, Text8);
  setTabOrder(Text8, Text9);
  setTabOrder(Text9, Text15);

  using G = PictureButton::Glyph;
  auto button = [&](const char* name, const char* tip, G glyph) {
    auto* b = new PictureButton(QString::fromLatin1(name), {}, QString(), glyph, card);
    b->setToolTip(QString::fromUtf8(tip));
    return b;
  };
  Command2 = button("Command2", "Yeni (F2)", G::Plus);
  Command3 = button("Command3", "Sil (F7)", G::Trash);
  Command4 = button("Command4", "Değiştir (F3)", G::Pencil);
  Command1 = button("Command1", "Kaydet (F4)", G::Disk);
  Command22 = button("Command22", "Devir", G::Return);
  Command10 = button("Command10", "Tahsilat / Ödeme", G::Cash);
  Command8 = button("Command8", "Yazdır (F12)", G::Document);
  auto* buttons = new QHBoxLayout;
  for (QAbstractButton* b : {Command2, Command3, Command4, Command1, Command22, Command10, Command8})
    buttons->addWidget(b);
  buttons->addStretch();

  auto* v = new QVBoxLayout(card);
  v->setContentsMargins(0, 0, 0, 0);
  v->addLayout(g);
  v->addLayout(buttons);
  return card;
}

QLabel* Form4::balanceLabel(const QString& field, const char* name) {
  return account::balanceLabel(this, balanceLabels_, field, name);
}

QWidget* Form4::summaryTab() {
  auto* tab = new QWidget;
  auto* g = new QGridLayout;
  const char* heads[] = {"Borç", "Ödeme", "Bakiye", ""};
  for (int c = 0; c < 4; ++c)
    g->addWidget(new QLabel(QString::fromUtf8(heads[c]), tab), 0, c + 1, Qt::AlignCenter);
  struct Row {
    const char* caption;
    const char *debt, *paid, *balance, *state;
    const char *debtName, *paidName, *balanceName;
  };
  const Row rows[] = {
      {"Açık Hsp./Peşin", "acikborc", "aciködeme", "bakiyeaçık", "duruma", nullptr, nullptr, nullptr},
      {"Taksit Bilgisi", "tborç", "tödeme", "bakiyet", "durumt", nullptr, nullptr, "Label25"},
      {"Çek Bilgisi", "cborç", "cödeme", "bakiyec", "durumc", nullptr, nullptr, nullptr},
      {"Senet Bilgisi", "sborç", "södeme", "bakiyes", "durums", nullptr, nullptr, nullptr},
      {"Toplam Bakiye", "toplamborç", "toplamödeme", "bakiye", "durum", "Label50", "Label46", "Label31"},
  };
  int r = 1;
  for (const Row& row : rows) {
    g->addWidget(new QLabel(QString::fromUtf8(row.caption), tab), r, 0);
    QLabel* debt = balanceLabel(QString::fromUtf8(row.debt), row.debtName);
    QLabel* paid = balanceLabel(QString::fromUtf8(row.paid), row.paidName);
    QLabel* balance = balanceLabel(QString::fromUtf8(row.balance), row.balanceName);
    QLabel* state = balanceLabel(QString::fromUtf8(row.state));
    state->setAlignment(Qt::AlignCenter);
    g->addWidget(debt, r, 1);
    g->addWidget(paid, r, 2);
    g->addWidget(balance, r, 3);
    g->addWidget(state, r, 4);
    if (row.balanceName && QLatin1String(row.balanceName) == QLatin1String("Label25")) Label25 = balance;
    if (row.debtName) Label50 = debt, Label46 = paid, Label31 = balance;
    ++r;
  }
  auto* frame = new QGroupBox(tab);
  frame->setLayout(g);

  using G = PictureButton::Glyph;
  auto list = [&](const char* name, const char* caption, const char* window) {
    auto* b = new PictureButton(QString::fromLatin1(name), {}, QString::fromUtf8(caption), G::List, tab);
    const QString w = QString::fromLatin1(window);
    // The window reads the party from `musterino`, which another window may have written since:
    // the card's own party goes there first, as the print does.
    connect(b, &QAbstractButton::clicked, this, [this, w] {
      if (writeParameter(std::llabs(account::partyNumber(Label5->text())))) windows::show(w);
    });
    return b;
  };
  Command16 = list("Command16", "Satış Faturaları", "Form5");
  Command17 = list("Command17", "Satılan ürünler", "Form77");
  Command18 = list("Command18", "Alış Faturaları", "Form76");
  Command19 = list("Command19", "Alınan Ürünler", "Form104");
  Command20 = list("Command20", "Bütün Satışlar", "Form105");
  Command21 = list("Command21", "Bütün Alışlar", "Form106");
  auto* lists = new QGridLayout;
  QAbstractButton* const order[] = {Command16, Command17, Command18, Command19, Command20, Command21};
  for (int i = 0; i < 6; ++i) lists->addWidget(order[i], i % 2, i / 2);
  lists->setColumnStretch(3, 1);
  auto* v = new QVBoxLayout(tab);
  v->addWidget(frame);
  v->addLayout(lists);
  v->addStretch();
  return tab;
}

QWidget* Form4::buildAccount() {
  auto* frame = named(new QGroupBox(QStringLiteral("Hesap Bilgileri"), this), QStringLiteral("Frame2"));
  SSTab1 = named(new QTabWidget(frame), QStringLiteral("SSTab1"));
  // The ten options are one exclusive group across the tabs.
  optionGroup_ = new QButtonGroup(this);
  optionGroup_->setExclusive(true);
  options.resize(account::views().size());
  SSTab1->addTab(summaryTab(), QStringLiteral("Genel Bilgiler"));
  tabs_[int(Ledger::OpenAccount)] = new account::LedgerTab(Ledger::OpenAccount, *this, this, optionGroup_);
  instalments_ = new account::InstalmentTab(*this, this, optionGroup_);
  auto* cheques = new account::PaperTab(Ledger::Cheques, *this, this, optionGroup_);
  auto* notes = new account::PaperTab(Ledger::Notes, *this, this, optionGroup_);
  tabs_[int(Ledger::Instalments)] = instalments_;
  tabs_[int(Ledger::Cheques)] = cheques;
  tabs_[int(Ledger::Notes)] = notes;
  for (account::LedgerTab* t : tabs_) {
    for (const auto& [view, option] : t->options()) options[static_cast<int>(view)] = option;
    balanceLabels_ += t->balanceLabels();
  }
  SSTab1->addTab(tab(Ledger::OpenAccount), style()->standardIcon(QStyle::SP_FileIcon),
                 QStringLiteral("Açık Hsp. / Peşin "));
  SSTab1->addTab(instalments_, QStringLiteral(" Taksit Bilgileri"));
  SSTab1->addTab(cheques, QStringLiteral("Çek Bilgileri"));
  SSTab1->addTab(notes, QStringLiteral("Senet Bilgileri"));
  DataGrid5 = tab(Ledger::OpenAccount)->grid();
  DataGrid1 = instalments_->grid();
  DataGrid4 = cheques->grid();
  DataGrid6 = notes->grid();
  Command13 = tab(Ledger::OpenAccount)->refreshButton();
  Command5 = instalments_->refreshButton();
  Command11 = cheques->refreshButton();
  Command12 = notes->refreshButton();
  Command14 = cheques->collectButton();
  Command15 = notes->collectButton();
  Text6 = cheques->chosenBox();
  Text16 = notes->chosenBox();
  Label70 = tab(Ledger::OpenAccount)->balance();
  Label15 = instalments_->balance();
  Label35 = cheques->balance();
  Label36 = notes->balance();
  Option12 = options[int(View::OpenAccount)];
  Option1 = options[int(View::OpenInstalments)];
  Option2 = options[int(View::AllInstalments)];
  Option4 = options[int(View::PaidInstalments)];
  Option8 = options[int(View::OpenCheques)];
  Option7 = options[int(View::AllCheques)];
  Option6 = options[int(View::PaidCheques)];
  Option9 = options[int(View::OpenNotes)];
  Option10 = options[int(View::AllNotes)];
  Option5 = options[int(View::PaidNotes)];
  Option1->setChecked(true);
  connect(optionGroup_, &QButtonGroup::idClicked, this,
          [this](int id) { selectView(static_cast<View>(id)); });
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
    if (const auto v = account::firstOfTab(tab)) selectView(*v);
  });
  blinking_ = {Label15, Label50, Label46, Label31, Label35, Label36, Label70};
  (new QVBoxLayout(frame))->addWidget(SSTab1);
  return frame;
}

// A click on the party number refreshes the account, not the card.
bool Form4::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label5 && event->type() == QEvent::MouseButtonRelease) {
    musteri();
    return true;
  }
  return FormBase::eventFilter(watched, event);
}

// ---- the account block ----

bool Form4::guarded(const std::function<void()>& body) { return db::transaction(this, body); }

void Form4::rebuild(View v) { tab(account::info(v).ledger)->show(v, account::partyNumber(Label5->text())); }

void Form4::emptyLedger(Ledger l) { tab(l)->clear(); }

void Form4::musteri() {
  // A debt is typed on the grid's last line, only for a party that is shown.
  DataGrid1->setNewLine(!Label5->text().isEmpty(), {1});
  if (Label5->text().isEmpty()) {
    for (Ledger l : {Ledger::Instalments, Ledger::Cheques, Ledger::Notes}) emptyLedger(l);
  } else {
    rebuild(view_);
  }
  refreshBalances();
}

void Form4::selectView(View v) {
  view_ = v;
  QRadioButton* o = options[static_cast<int>(v)];
  if (!o->isChecked()) o->setChecked(true);
  musteri();
}

void Form4::refreshBalances() {
  const qint64 party = account::partyNumber(Label5->text());
  guarded([&] {
    Adodc8.open(QStringLiteral("SELECT * FROM musteribakiye WHERE musterino = ?"), {party});
  });
  const bool none = Adodc8.eof();
  for (const auto& [field, label] : balanceLabels_) {
    const QVariant v = none ? QVariant() : Adodc8.value(field);
    if (field.startsWith(QLatin1String("durum")))
      label->setText(v.toString());
    else
      label->setText(fmt(kMoney, v.toDouble()));
  }
}

void Form4::blink() {
  const QColor c = geo::blinkColor(QTime::currentTime().second());
  for (QLabel* l : blinking_) geo::setBack(l, c);
}

void Form4::firstShown() {
  if (Label5->text().isEmpty()) return;
  writeParameter(account::partyNumber(Label5->text()));
  refreshBalances();
}

// ---- CustomerAccount ----

QString Form4::partyText() const { return Label5->text(); }

double Form4::instalmentBalance() const {
  return parseAmount(Label25->text()).value_or(0);
}

void Form4::showOpenInstalments() {
  SSTab1->setCurrentIndex(2);  // turns its first option on
  if (view_ != View::OpenInstalments) selectView(View::OpenInstalments);
}

void Form4::refreshOpenAccount() {
  // Re-read with the statement it already has: it shows the new row when it is the view in use.
  if (!tab(Ledger::OpenAccount)->records().sql().isEmpty()) tab(Ledger::OpenAccount)->reread();
  refreshBalances();
}

QVariant Form4::currentInstalmentSale() const { return instalments_->currentSale(); }

int Form4::instalmentRows() const { return instalments_->records().recordCount(); }

bool Form4::tahsilat(double payment) {
  std::optional<View> shown;
  if (account::info(view_).ledger == Ledger::Instalments) shown = view_;
  return instalments_->collect(payment, shown);
}

void Form4::cellEdited(Ledger l, int row, int column, const QString& text) { tab(l)->edit(row, column, text); }

void Form4::fonksiyon() {
  msg::show(this, QStringLiteral("Fazla Tahsilat Yaptınız!"), QStringLiteral("Kritik Uyarı"),
            msg::Icon::Critical);
}

// ---- the card ----

void Form4::setMode(Mode m) {
  mode_ = m;
  const bool editing = m == Mode::New || m == Mode::Edit;
  Command2->setEnabled(!editing);
  Command3->setEnabled(m == Mode::View);
  Command4->setEnabled(m == Mode::View);
  Command1->setEnabled(editing);
  if (editing)
    kilitaç();
  else
    kilitle();
}

void Form4::kilitle() {
  for (QLineEdit* t : {Text1, Text3, Text4, Text7, Text8, Text9, Text10, Text15}) t->setReadOnly(true);
  Text5->setReadOnly(true);
}

void Form4::kilitaç() {
  for (QLineEdit* t : {Text1, Text3, Text4, Text7, Text8, Text9, Text10, Text15}) t->setReadOnly(false);
  Text5->setReadOnly(false);
}

customercard::Entry Form4::typed() const {
  customercard::Entry e;
  e.adi = Text3->text();
  e.soyadi = Text4->text();
  e.adres = Text5->toPlainText();
  e.tlf = Text1->text();
  e.gsm = Text7->text();
  e.tcno = Text10->text();
  e.vergidairesi = Text8->text();
  e.vergino = Text9->text();
  e.odemegunu = Text15->text();
  e.bolge = Label71->text();
  return e;
}

void Form4::showCard() {
  const customercard::Entry e = customercard::entryOf(Adodc1.eof() ? QSqlRecord() : Adodc1.record(0));
  Text3->setText(e.adi);
  Text4->setText(e.soyadi);
  Text5->setPlainText(e.adres);
  Text1->setText(e.tlf);
  Text7->setText(e.gsm);
  Text10->setText(e.tcno);
  Text8->setText(e.vergidairesi);
  Text9->setText(e.vergino);
  Text15->setText(e.odemegunu);
  Label71->setText(e.bolge);
}

void Form4::clearCard() {
  guarded([&] {
    Adodc1.open(QStringLiteral("SELECT * FROM musteri WHERE müşterino = ?"), {0});
  });
  showCard();
}

bool Form4::writeParameter(qint64 n) {
  return guarded([&] { db::setParameter(QStringLiteral("musterino"), {{"musterino", n}}); });
}

void Form4::customerChosen(const QSqlRecord& musteri) {
  setParty(musteri.value(QStringLiteral("müşterino")).toString());
}

void Form4::regionChosen(const QString& bolgeadi) { Label71->setText(bolgeadi); }

void Form4::setParty(const QString& number) {
  if (number.isEmpty()) return;
  // A card being added or changed is given up: the chosen party is shown read-only.
  Adodc1.cancelUpdate();
  Label5->setText(number);
  musteri();
  setMode(Mode::View);
  const qint64 n = account::partyNumber(number);
  writeParameter(n);
  guarded([&] {
    Adodc1.open(QStringLiteral("SELECT * FROM musteri WHERE müşterino = ?"), {n});
  });
  showCard();
}

void Form4::yeni() {
  if (!Command2->isEnabled()) return;
  for (QLineEdit* t : {Text1, Text3, Text4, Text7, Text8, Text9, Text10}) t->clear();
  Text5->clear();
  Label71->clear();
  setMode(Mode::New);
  Text15->setText(QStringLiteral("15"));
  musteri();
  Text3->setFocus();
}

void Form4::düzenle() {
  if (!Command4->isEnabled()) return;
  if (!session::require(this, QStringLiteral("musteridegis"))) return;
  setMode(Mode::Edit);
  Text3->setFocus();
}

void Form4::kaydet() {
  if (!Command1->isEnabled()) return;
  const customercard::Entry e = typed();
  if (const auto r = customercard::firstRefusal(e)) {
    msg::show(this, r->text, r->title, r->icon);
    if (r->focus == QLatin1String("Text15")) Text15->setFocus();
    return;
  }
  if (customercard::taxDataMissing(e) &&
      msg::show(this, customercard::kTaxQuestion, QStringLiteral("Uyarı"), msg::Icon::None,
                msg::Buttons::YesNo) != msg::Answer::Yes)
    return;
  const bool adding = mode_ == Mode::New;
  qint64 party = account::partyNumber(Label5->text());
  if (!guarded([&] {
        if (adding)
          party = customercard::add(e);
        else
          customercard::change(party, e);
      }))
    return;
  Adodc1.cancelUpdate();
  setMode(Mode::View);
  if (adding) {
    setParty(QString::number(party));
  } else {
    guarded([&] { Adodc1.refresh(); });
    showCard();
  }
}

void Form4::sil() {
  if (!Command3->isEnabled()) return;
  if (!session::require(this, QStringLiteral("musterisil"))) return;
  const qint64 party = account::partyNumber(Label5->text());
  // Every part of the account must be settled: a card deleted while the party still owes on
  // open account or in cheques would take the debt out of every list that reads the cards.
  bool owes = false;
  if (!guarded([&] { owes = account::owesAnything(party); })) return;
  if (owes) {
    msg::critical(this, QStringLiteral("Müşterinin Borcu Bitmeden Müşteri Kaydını Silemezsiniz!"),
                  QStringLiteral("Önemli Uyarı"));
    return;
  }
  if (!msg::askYesNo(this, QStringLiteral("Bu müşteri kaydı tamamiyle silinecek eminmisiniz?"),
                     QStringLiteral("Uyarı")))
    return;
  if (!guarded([&] {
        customercard::remove(party);
        db::setParameter(QStringLiteral("musterino"), {{"musterino", 0}});
      }))
    return;
  msg::info(this, QStringLiteral("Müşteri Kaydı Silindi!"), QStringLiteral("Bilgi"));
  // The window is empty again, so that no dialog books a row for the deleted party.
  Label5->clear();
  clearCard();
  setMode(Mode::Empty);
  emptyLedger(Ledger::OpenAccount);
  musteri();
}

void Form4::cariSeç() {
  ActiveRegister::aktifform = QStringLiteral("Form4");
  windows::show(QStringLiteral("Form67"));
}

void Form4::bölgeSeç() {
  ActiveRegister::aktifform1 = QStringLiteral("Form4");
  windows::show(QStringLiteral("Form111"));
}

void Form4::tahsilatAç() {
  if (!session::require(this, QStringLiteral("musteridegis"))) return;
  if (Label5->text().isEmpty()) {
    msg::critical(this, QStringLiteral("Tahsilat Yapılacak Cariyi Seçiniz!"), QStringLiteral("Hata"));
    return;
  }
  windows::show(QStringLiteral("Form62"));
}

void Form4::devirAç() {
  if (Label5->text().isEmpty()) {
    msg::info(this, QStringLiteral("Cari Kaydını Tamamlayınız veya Cari Kartı Seçiniz"),
              QStringLiteral("Hata"));
    return;
  }
  windows::show(QStringLiteral("Form110"));
}

void Form4::yazdır() {
  if (Label5->text().isEmpty()) {
    msg::info(this, QStringLiteral("Müşteri Şeçimi yapınız!"), QStringLiteral("Bilgi"));
    return;
  }
  if (!writeParameter(std::llabs(account::partyNumber(Label5->text())))) return;
  Timer3->start();
}

void Form4::printNow() {
  Timer3->stop();
  windows::show(account::info(view_).printWindow);
}
