// The customer card's building: the card's boxes, the account tabs, the summary with its balances
// and list buttons.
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
#include "platform/EditableGrid.h"
#include "platform/Format.h"
#include "platform/Geometry.h"
#include "platform/Msg.h"
#include "platform/PictureButton.h"
#include "platform/WindowRegistry.h"

using account::Ledger;
using account::View;


// Creates the card's widgets, places them in a grid of three rows with the buttons below, and
// leaves the pointers in the members. No signal is connected here; the constructor does that
// afterwards, so a widget added here that must react needs its connection there.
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
  // Tab leaves the address instead of being typed into it; otherwise the tab chain below would
  // stop at this box.
  Text5->setTabChangesFocus(true);
  // Twice the height of a one-line box plus 6 pixels: with a hint of 24 the limit is 54.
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
    // A click on the picker leaves the focus in the box being typed in, and Tab passes over the
    // button.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMaximumWidth(28);
    return b;
  };
  Command6 = picker("Command6");
  Command23 = picker("Command23");
  Command25 = picker("Command25");
  Command24 = named(new QPushButton(QStringLiteral("Ara"), card), QStringLiteral("Command24"));

  // The field takes the spare width and the button keeps its own, so the pair fills one grid cell
  // like a single box.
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
  // The captions get no share of the spare width. The field columns take it in the proportion
  // 3:2:2:1, so the names and the address grow most and the party number and region least.
  g->setColumnStretch(1, 3);
  g->setColumnStretch(3, 2);
  g->setColumnStretch(5, 2);
  g->setColumnStretch(7, 1);
  // Tab runs down each column of fields before moving right: names and address, then identity
  // number and phones, then tax office, tax number and payment day. Each call places the second
  // box after the first, so a new box has to be linked on both sides.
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
    // The button carries no caption, so the tooltip is the only text that names its action and,
    // where there is one, its key.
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
  // Passing `balanceLabels_` along ties the label to its field: `refreshBalances()` walks that
  // list, and a label made outside it would not be filled.
  return account::balanceLabel(this, balanceLabels_, field, name);
}

QWidget* Form4::summaryTab() {
  auto* tab = new QWidget;
  auto* g = new QGridLayout;
  const char* heads[] = {"Borç", "Ödeme", "Bakiye", ""};
  // The headings start at column 1 because column 0 holds the row captions; the fourth is blank
  // and stands over the state texts.
  for (int c = 0; c < 4; ++c)
    g->addWidget(new QLabel(QString::fromUtf8(heads[c]), tab), 0, c + 1, Qt::AlignCenter);
  // The four field strings are looked up in the `musteribakiye` row as they stand, so they must
  // match its column names. The state field must also keep its "durum" prefix: `refreshBalances()`
  // shows "durumt" as text but formats "bakiyet" as an amount. A null name means the label gets no
  // member of its own.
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
    // `instalmentBalance()` reads its figure from this label, so the instalment row has to keep
    // this name.
    if (row.balanceName && QLatin1String(row.balanceName) == QLatin1String("Label25")) Label25 = balance;
    // Only the totals row names its debt label, so this test picks out that row and sets its three
    // members together.
    if (row.debtName) Label50 = debt, Label46 = paid, Label31 = balance;
    ++r;
  }
  auto* frame = new QGroupBox(tab);
  frame->setLayout(g);

  using G = PictureButton::Glyph;
  auto list = [&](const char* name, const char* caption, const char* window) {
    auto* b = new PictureButton(QString::fromLatin1(name), {}, QString::fromUtf8(caption), G::List, tab);
    // The connection below outlives this call, so it captures its own copy of the window's name
    // and not a reference to the local.
    const QString w = QString::fromLatin1(window);
    // The window reads the party from `musterino`, which another window may have written since:
    // the card's own party goes there first, as the print does.
    connect(b, &QAbstractButton::clicked, this, [this, w] {
      // If the party cannot be written the list is not opened, as it would read whatever number
      // was there before.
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
  // Fills the grid column by column, two buttons each: indexes 0 and 1 give rows 0 and 1 of column
  // 0, index 2 gives row 0 of column 1. Invoices thus stand above the products of the same
  // direction. The empty fourth column takes the spare width.
  for (int i = 0; i < 6; ++i) lists->addWidget(order[i], i % 2, i / 2);
  lists->setColumnStretch(3, 1);
  auto* v = new QVBoxLayout(tab);
  v->addWidget(frame);
  v->addLayout(lists);
  v->addStretch();
  return tab;
}

// Builds the tabs first, then copies their options, labels, grids and buttons into the window's
// members, and connects the signals last.
QWidget* Form4::buildAccount() {
  auto* frame = named(new QGroupBox(QStringLiteral("Hesap Bilgileri"), this), QStringLiteral("Frame2"));
  SSTab1 = named(new QTabWidget(frame), QStringLiteral("SSTab1"));
  // The ten options are one exclusive group across the tabs.
  optionGroup_ = new QButtonGroup(this);
  optionGroup_->setExclusive(true);
  // Sized before the tabs exist because the loop below fills it by view number, not by appending.
  // Every view needs an option from one of the tabs, since `selectView()` uses its entry without a
  // null check.
  options.resize(account::views().size());
  SSTab1->addTab(summaryTab(), QStringLiteral("Genel Bilgiler"));
  // The tabs receive the card while it is still being built; `tabs_`, `options` and the balance
  // list are complete only after the loop below.
  tabs_[int(Ledger::OpenAccount)] = new account::LedgerTab(Ledger::OpenAccount, *this, this, optionGroup_);
  instalments_ = new account::InstalmentTab(*this, this, optionGroup_);
  auto* cheques = new account::PaperTab(Ledger::Cheques, *this, this, optionGroup_);
  auto* notes = new account::PaperTab(Ledger::Notes, *this, this, optionGroup_);
  tabs_[int(Ledger::Instalments)] = instalments_;
  tabs_[int(Ledger::Cheques)] = cheques;
  tabs_[int(Ledger::Notes)] = notes;
  // Gathers what the tabs own into the card's lists, so that one view number finds its option and
  // one balance read fills the labels of all tabs.
  for (account::LedgerTab* t : tabs_) {
    for (const auto& [view, option] : t->options()) options[static_cast<int>(view)] = option;
    balanceLabels_ += t->balanceLabels();
  }
  // The order of these calls fixes the tab indexes: summary 0, open account 1, instalments 2,
  // cheques 3, notes 4. `showOpenInstalments()` relies on the 2, and `firstOfTab()` is given the
  // same index, so a tab moved or inserted here changes both.
  SSTab1->addTab(tab(Ledger::OpenAccount), style()->standardIcon(QStyle::SP_FileIcon),
                 QStringLiteral("Açık Hsp. / Peşin "));
  SSTab1->addTab(instalments_, QStringLiteral(" Taksit Bilgileri"));
  SSTab1->addTab(cheques, QStringLiteral("Çek Bilgileri"));
  SSTab1->addTab(notes, QStringLiteral("Senet Bilgileri"));
  // From here on the members are second pointers to widgets that the tabs made; replacing one here
  // would not change what the tab itself uses.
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
  // Matches the initial value of `view_`. Checking it from code raises no click signal, so no list
  // is read while the window is being built.
  Option1->setChecked(true);
  // The id is used directly as the view, so each option must be in the group under its view's
  // number.
  connect(optionGroup_, &QButtonGroup::idClicked, this,
          [this](int id) { selectView(static_cast<View>(id)); });
  // Connected after the tabs are added, because a tab widget reports a change of index when it
  // gets its first tab. A tab for which `firstOfTab()` gives nothing leaves the current view as it
  // is.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
    if (const auto v = account::firstOfTab(tab)) selectView(*v);
  });
  // The balance of each of the four ledger tabs and the three totals of the summary; `blink()`
  // gives them one common colour.
  blinking_ = {Label15, Label50, Label46, Label31, Label35, Label36, Label70};
  (new QVBoxLayout(frame))->addWidget(SSTab1);
  return frame;
}

// A click on the party number refreshes the account, not the card.
bool Form4::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label5 && event->type() == QEvent::MouseButtonRelease) {
    // The card's boxes are not reloaded, so text typed but not yet saved survives the click.
    musteri();
    return true;
  }
  return FormBase::eventFilter(watched, event);
}
