/*
 * Edits product cards in a window that is either browsing, with the boxes locked on the current
 * row, or holding an open card that lives only in the boxes until it is saved. The enabled state
 * of Command1 tells the two apart: kilitaç() opens a card and browse() closes it. yeni() and
 * değiştir() lead through kaydet() to write(), while ara() and reloadList() fill the grid, whose
 * currentMoved signal brings a row back to the boxes. The list is searched only after an open card
 * has been given up.
 */
#include "Form31.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "CardEntryFrame.h"
#include "CardRules.h"
#include "data/Database.h"
#include "data/Session.h"
#include "PickerGrid.h"
#include "platform/Format.h"
#include "platform/Msg.h"
#include "platform/PictureButton.h"

namespace {
template <class W>
W* named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}
}  // namespace

Form31::Form31(QWidget* parent) : FormBase(QStringLiteral("Form31"), parent) {
  setWindowTitle(QStringLiteral("Stok Kartı Ekle"));

  Frame1 = new CardEntryFrame(this);
  Text2 = Frame1->Text2, Text3 = Frame1->Text3, Text10 = Frame1->Text10, Text4 = Frame1->Text4;
  Text5 = Frame1->Text5, Text6 = Frame1->Text6;
  Combo1 = Frame1->Combo1, Combo2 = Frame1->Combo2, Combo3 = Frame1->Combo3;
  using G = PictureButton::Glyph;
  Command3 = PictureButton::tipped(QStringLiteral("Command3"), G::Plus, QStringLiteral("Yeni (F2)"), this);
  Command2 = PictureButton::tipped(QStringLiteral("Command2"), G::Trash, QStringLiteral("Sil (F7)"), this);
  Command5 = PictureButton::tipped(QStringLiteral("Command5"), G::Pencil, QStringLiteral("Değiştir (F3)"), this);
  Command1 = PictureButton::tipped(QStringLiteral("Command1"), G::Disk, QStringLiteral("Kaydet (F4)"), this);
  for (QAbstractButton* b : {Command3, Command2, Command5, Command1}) Frame1->buttonRow()->addWidget(b);
  setTabOrder(Text6, Command1);

  auto* codeFrame = named(new QGroupBox(QStringLiteral("STOK KODU"), this), "Frame2");
  Label10 = named(new QLabel(codeFrame), "Label10");
  Label10->setAlignment(Qt::AlignCenter);
  (new QVBoxLayout(codeFrame))->addWidget(Label10);

  auto* profitFrame = named(new QGroupBox(QStringLiteral("KAR ORANLARI"), this), "Frame3");
  Label11 = named(new QLabel(profitFrame), "Label11");
  Label12 = named(new QLabel(profitFrame), "Label12");
  auto* pg = new QGridLayout(profitFrame);
  pg->addWidget(new QLabel(QStringLiteral("KAR"), profitFrame), 0, 0);
  pg->addWidget(Label11, 0, 1);
  pg->addWidget(new QLabel(QStringLiteral("KDV HARİÇ"), profitFrame), 0, 2);
  pg->addWidget(new QLabel(QStringLiteral("KAR ORANI"), profitFrame), 1, 0);
  pg->addWidget(Label12, 1, 1);

  auto* searchFrame = named(new QGroupBox(QStringLiteral("ARAMA"), this), "Frame4");
  Option1 = named(new QRadioButton(QStringLiteral("Stok koduna göre"), searchFrame), "Option1");
  Option2 = named(new QRadioButton(QStringLiteral("Ürün ismine göre"), searchFrame), "Option2");
  Option3 = named(new QRadioButton(QStringLiteral("Barkod a göre"), searchFrame), "Option3");
  Text1 = named(new QLineEdit(searchFrame), "Text1");
  auto* sl = new QVBoxLayout(searchFrame);
  for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, Option3, Text1}) sl->addWidget(w);

  auto* listFrame = named(new QGroupBox(QStringLiteral("STOK KART LİSTESİ"), this), "Frame5");
  DataGrid1 = new PickerGrid(QStringLiteral("DataGrid1"), &Adodc1,
                             {{"stokkodu", QStringLiteral("STOK KODU"), {}},
                              {"barkod", QStringLiteral("BARKOD"), {}},
                              {"ürünisim", QStringLiteral("ÜRÜN İSİM"), {}},
                              {"birim", QStringLiteral("BİRİM"), {}},
                              {"kdv", QStringLiteral("KDV"), QStringLiteral("% 0")},
                              {"alışfiyat", QStringLiteral("ALIŞ FİYATI"), QStringLiteral("0.00##")},
                              {"satışfiyat", QStringLiteral("SATIŞ FİYATI"), QStringLiteral("0.00##")},
                              {"kar", QStringLiteral("KAR"), QStringLiteral("0.00")},
                              {"karoran", QStringLiteral("KAR ORANI"), QStringLiteral("% 0.00")}},
                             listFrame);
  Label15 = named(new QLabel(listFrame), "Label15");
  DataGrid1->setAlternatingRowColors(false);
  // The columns fit the window; the name takes what is left.
  DataGrid1->horizontalHeader()->setStretchLastSection(false);
  DataGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  DataGrid1->horizontalHeader()->setResizeContentsPrecision(0);  // the rows on screen decide
  // Set after the call for all sections, which would otherwise put this column back to the width
  // of its contents. Counting from 0, column 2 is `ürünisim`.
  DataGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  auto* countRow = new QHBoxLayout;
  countRow->addStretch();
  countRow->addWidget(new QLabel(QStringLiteral("Toplam Kart sayısı"), listFrame));
  countRow->addWidget(Label15);
  auto* ll = new QVBoxLayout(listFrame);
  ll->addWidget(DataGrid1);
  ll->addLayout(countRow);

  auto* right = new QVBoxLayout;
  right->addWidget(codeFrame);
  right->addWidget(profitFrame);
  right->addWidget(searchFrame);
  right->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(Frame1, 3);
  top->addLayout(right, 2);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addWidget(listFrame, 1);

  connect(Command3, &QAbstractButton::clicked, this, &Form31::yeni);
  connect(Command5, &QAbstractButton::clicked, this, &Form31::değiştir);
  connect(Command1, &QAbstractButton::clicked, this, &Form31::kaydet);
  connect(Command2, &QAbstractButton::clicked, this, &Form31::sil);
  onKey(Qt::Key_F2, [this] { yeni(); });
  onKey(Qt::Key_F3, [this] { değiştir(); });
  onKey(Qt::Key_F4, [this] { kaydet(); });
  onKey(Qt::Key_F7, [this] { sil(); });
  onKey(Qt::Key_Escape, [this] { close(); });

  // An editable combo box passes typing to its inner line edit, so Enter is bound there as well as
  // on the box.
  auto enter = [this](QWidget* box, std::function<void()> f) {
    onEnter(box, f);
    if (auto* c = qobject_cast<QComboBox*>(box); c && c->lineEdit()) onEnter(c->lineEdit(), f);
  };
  // For a new card the barcode is checked before the focus moves, and a false answer keeps it from
  // going on to Text3. A changed card is not checked, since its own barcode would be found as a
  // duplicate.
  enter(Text2, [this] {
    if (editing() && !changeMode_ && !barkodkontrol()) return;
    Text3->setFocus();
  });
  // The focus moves whatever the name check says; its result can be dropped here because kaydet()
  // runs the same check again before writing.
  enter(Text3, [this] {
    Combo1->setFocus();
    if (editing() && !changeMode_) ürünkontrol();
  });
  enter(Combo1, [this] { Combo2->setFocus(); });
  enter(Combo2, [this] { Text5->setFocus(); });
  enter(Text5, [this] { Text6->setFocus(); });
  enter(Text6, [this] {
    if (Command1->isEnabled()) Command1->setFocus();
  });
  enter(Text1, [this] { ara(); });
  // A scan while browsing searches the list by its barcode.
  setScanEntry({Text1, false, [this](const QString&) {
                  Option3->setChecked(true);
                  ara();
                }});
  connect(Text1, &QLineEdit::textChanged, this, [this] { ara(); });
  connect(DataGrid1, &PickerGrid::currentMoved, this, &Form31::rowChosen);
  // A click on the line already current moves nothing, yet it chooses that card all the same.
  DataGrid1->viewport()->installEventFilter(this);

  // Loading: the cards newest first, the first one shown, the boxes locked.
  Option3->setChecked(true);
  // The list is opened before browse(), which enables Change and Delete from its row count.
  Adodc1.openAll();
  browse();
  showList(0);
  readCount();
}

void Form31::kilitle() { Frame1->setLocked(true); }

// Unlocks the boxes and, by enabling Save, makes editing() true. kilitle() is not its full
// reverse: it locks the boxes but leaves Save alone, so closing a card takes browse().
void Form31::kilitaç() {
  Frame1->setLocked(false);
  Command1->setEnabled(true);
}

bool Form31::editing() const { return Command1->isEnabled(); }

void Form31::browse() {
  Command1->setEnabled(false);
  Command3->setEnabled(true);
  const bool cards = Adodc1.count() > 0;
  Command5->setEnabled(cards);
  Command2->setEnabled(cards);
  kilitle();
  changeMode_ = false;
}

void Form31::yeni() {
  // The button state is tested because F2 arrives here even while Command3 is disabled; without
  // the test it would wipe the card being typed.
  if (!Command3->isEnabled() || !session::require(this, QStringLiteral("stokdegis"))) return;
  // The new card lives in the boxes only until it is saved.
  Frame1->clear();
  for (QLabel* l : {Label10, Label11, Label12}) l->clear();
  kilitaç();
  Command3->setEnabled(false);
  Command2->setEnabled(false);
  Command5->setEnabled(false);
  Text2->setFocus();
  changeMode_ = false;
  Combo1->setCurrentIndex(0);
  Combo2->setCurrentIndex(0);
}

// Opens the current card from a fresh read, not from the listed row. A failed read leaves the
// window browsing; a card that is gone reloads the list at the same row instead of opening.
void Form31::değiştir() {
  if (!Command5->isEnabled() || !session::require(this, QStringLiteral("stokdegis"))) return;
  // Kept apart from the current row: write() updates by this code, so the save still reaches the
  // card that was opened.
  changing_ = Adodc1.value(QStringLiteral("stokkodu")).toLongLong();
  // The card as stored now: another window may have changed it since it was listed.
  QSqlRecord now;
  if (!db::transaction(this, [&] { now = card::cardRow(changing_); })) return;
  if (now.isEmpty()) {
    reloadList(Adodc1.current());
    return;
  }
  showCard(now);
  // The prices a save keeps are shown as stored, every decimal included.
  Frame1->showKeptPrices();
  changeMode_ = true;
  kilitaç();
  Command2->setEnabled(false);
  Command3->setEnabled(false);
  Command5->setEnabled(false);
  Text2->setFocus();
}

// Checks the typed values first, then asks about duplicates for a new card, then writes. A step
// that fails returns before the reload, so the list is read again only after a finished write.
void Form31::kaydet() {
  if (!Command1->isEnabled()) return;
  if (auto failure = card::check(Frame1->entry())) {
    Frame1->refuse(*failure);
    return;
  }
  if (!changeMode_ && (!barkodkontrol() || !ürünkontrol())) return;
  const bool added = !changeMode_;
  if (!write()) return;  // reported; the card stays open as it was
  // A new card is the newest one; a changed card keeps its place in the list.
  const int row = added ? 0 : Adodc1.current();
  browse();
  reloadList(row);
  readCount();
  // After every save the window begins a new card.
  yeni();
}

// Inserts or updates the open card in one transaction. True needs both a transaction that went
// through and no refusal: on a refusal the lambda returns without writing and without an error, so
// the transaction alone cannot tell it from a save.
bool Form31::write() {
  card::Entry entry = Frame1->entry();
  std::optional<card::Failure> failure;
  const bool written = db::transaction(this, [&] {
    if (changeMode_) {
      // A price left as shown stays as stored now; the checks run again against it.
      card::keepStoredPrices(entry, changing_);
      // Assigned and tested in one step. The failure outlives the lambda, so the message comes
      // only after the transaction has ended.
      if ((failure = card::check(entry))) return;
      db::update(QStringLiteral("stokkart"), card::fields(entry), QStringLiteral("stokkodu"),
                 changing_);
    } else {
      db::insert(QStringLiteral("stokkart"), card::fields(entry));
    }
  });
  if (failure) {
    // The prices read again are the ones refused: the boxes show them.
    Frame1->showKeptPrices(entry.alisKept, entry.satisKept);
    Frame1->refuse(*failure);
  }
  return written && !failure;
}

bool Form31::barkodkontrol() {
  return duplicateCheck(Text2->text(), card::barcodeExists,
                        QStringLiteral("Bu barkoda sahip stok kartı bulunmaktadır.Kartı görmek "
                                       "istermisiniz!"),
                        Option3);
}

bool Form31::ürünkontrol() {
  return duplicateCheck(Text3->text(), card::nameExists,
                        QStringLiteral("Bu ürün ismine sahip stok kartı bulunmaktadır.Kartı görmek "
                                       "istermisiniz!"),
                        Option2);
}

// Blank text passes without a lookup, so cards without a barcode never clash with each other. A
// failed lookup stops the save, because a duplicate could not be ruled out.
bool Form31::duplicateCheck(const QString& value, bool (*exists)(const QString&),
                            const QString& question, QRadioButton* option) {
  if (value.trimmed().isEmpty()) return true;
  bool found = false;
  if (!db::transaction(this, [&] { found = exists(value); })) return false;
  if (!found) return true;
  switch (msg::show(this, question, QStringLiteral("Bilgi"), msg::Icon::None, msg::Buttons::YesNo)) {
    case msg::Answer::No: return true;  // the save goes on
    case msg::Answer::Yes: showFound(option, value); return false;
    default: return false;  // Esc: the card stays open as typed, nothing is written
  }
}

void Form31::showFound(QRadioButton* option, const QString& text) {
  // This has to come first, since ara() returns at once while a card is open.
  giveUp();
  option->setChecked(true);
  {
    // With the signal blocked, setText() starts no search of its own, and the one below runs
    // exactly once even when the box already held this text.
    const QSignalBlocker quiet(Text1);
    Text1->setText(text);
  }
  ara();
}

void Form31::giveUp() {
  // Every caller searches next, which re-reads the list and shows its first card; the card
  // being added or changed was only ever in the boxes.
  browse();
}

void Form31::sil() {
  if (!Command2->isEnabled() || !session::require(this, QStringLiteral("stoksil"))) return;
  if (!Adodc1.hasCurrent()) return;
  // The refusal check gets the code without its sign, while the DELETE below uses the value as
  // stored: a card stored as -12 is checked as 12 and deleted as -12.
  const qint64 code = std::llabs(Adodc1.value(QStringLiteral("stokkodu")).toLongLong());
  std::optional<QString> refusal;
  if (!db::transaction(this, [&] { refusal = card::deleteRefusal(code); })) return;
  changeMode_ = false;
  if (refusal) {
    msg::critical(this, *refusal, card::kRefusalTitle);
    return;
  }
  if (msg::show(this, QStringLiteral("Stok kartı kalıcı olarak silinecektir eminmisiniz?"),
                QStringLiteral("Kayıt Silme"), msg::Icon::None,
                msg::Buttons::YesNoCancel) != msg::Answer::Yes)
    return;
  // Taken before the delete so that the list reopens at the same place. With 10 cards, deleting
  // row 4 shows the card that was row 5; deleting row 9 leaves 9 rows, and showList() falls back
  // to row 8.
  const int row = Adodc1.current();
  const qint64 stored = Adodc1.value(QStringLiteral("stokkodu")).toLongLong();
  if (!db::transaction(this, [&] {
        db::exec(QStringLiteral("DELETE FROM stokkart WHERE stokkodu = ?"), {stored});
      }))
    return;
  browse();
  reloadList(row);
  readCount();
}

card::SearchField Form31::searchField() const {
  if (Option1->isChecked()) return card::SearchField::Code;
  if (Option2->isChecked()) return card::SearchField::Name;
  return card::SearchField::Barcode;
}

void Form31::ara() {
  // The guard gives up an open card before any search; a search never drops one silently.
  if (editing()) return;
  Adodc1.search(searchField(), Text1->text());
  // Called after the search, because Change and Delete depend on the number of rows it found.
  browse();
  showList(0);
}

void Form31::searchGuard() {
  guardPending_ = false;
  // The card may have been saved or given up between the focus event and this call.
  if (!editing()) return;
  const auto a = msg::show(
      this,
      QStringLiteral("Yeni kayıt eklerken veya değiştirirken arama yapamazsınız! Kayıt ekleme veya "
                     "değiştirmeyi iptal etmek istiyormusunuz!"),
      QStringLiteral("Arama Hata"), msg::Icon::None, msg::Buttons::YesNo);
  if (a != msg::Answer::Yes) {
    Text2->setFocus();
    return;
  }
  giveUp();
  ara();
}

void Form31::reloadList(int row) {
  Adodc1.refresh();
  showList(row);
}

void Form31::showList(int row) {
  // Pages up to `row` are read first; otherwise the count would cover only what was read so far
  // and the clamp would pull the row back.
  Adodc1.fetchTo(row);
  // The inner max keeps the upper bound from falling to -1 on an empty list, which std::clamp does
  // not allow; the row is then 0 with no card behind it.
  Adodc1.setCurrent(std::clamp(row, 0, std::max(0, Adodc1.count() - 1)));
  DataGrid1->reload();  // shows the current card (none when the list is empty)
}

void Form31::rowChosen() {
  // Another card chosen while one is open leaves the open one, as Esc would: its text never
  // stays in the boxes to be saved over the card chosen.
  if (editing()) giveUp();
  showCurrent();
  if (!Adodc1.hasCurrent()) return;
  Command5->setEnabled(true);
  Command2->setEnabled(true);
}

void Form31::showCurrent() { showCard(Adodc1.currentRecord()); }

void Form31::showCard(const QSqlRecord& r) {
  Frame1->showRecord(r);
  if (r.isEmpty()) {
    for (QLabel* l : {Label10, Label11, Label12}) l->clear();
    return;
  }
  Label10->setText(r.value(QStringLiteral("stokkodu")).toString());
  // A null profit or rate stays blank, which keeps it apart from a stored zero.
  const QVariant kar = r.value(QStringLiteral("kar"));
  const QVariant oran = r.value(QStringLiteral("karoran"));
  Label11->setText(kar.isNull() ? QString() : fmt(QStringLiteral("#0.00 YTL"), kar.toDouble()));
  Label12->setText(oran.isNull() ? QString() : fmt(QStringLiteral("% #0.00"), oran.toDouble()));
}

// Counted in the database, not from Adodc1, which holds only the pages read so far. If the count
// fails, the label keeps its last figure.
void Form31::readCount() {
  qint64 n = 0;
  if (db::transaction(this, [&] { n = card::cardCount(); })) Label15->setText(QString::number(n));
}

bool Form31::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label10 && event->type() == QEvent::MouseButtonPress) {
    msg::show(this, QStringLiteral("Stok kodu Otamatik değer üretmektedir!"),
              QStringLiteral("Uyarı!"), msg::Icon::None, msg::Buttons::Ok);
    return true;
  }
  // DataGrid1 is null until the constructor has built it, and events can reach a filter before
  // that. A press on another row is left to the grid, whose currentMoved calls rowChosen(); only a
  // press on the current row has to be caught here.
  if (DataGrid1 && watched == DataGrid1->viewport() && event->type() == QEvent::MouseButtonPress &&
      editing()) {
    const auto* press = static_cast<QMouseEvent*>(event);
    if (DataGrid1->indexAt(press->position().toPoint()).row() == Adodc1.current()) rowChosen();
  }
  if (watched == Text1 && event->type() == QEvent::FocusIn && editing() && !guardPending_) {
    // Entering the search box by click or Tab while a card is open asks first (after the
    // focus has settled, so the question's own focus changes do not ask again).
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus set by code or returned when the window is activated carries another reason and passes
    // without a question.
    if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
        reason == Qt::BacktabFocusReason) {
      guardPending_ = true;
      QTimer::singleShot(0, this, &Form31::searchGuard);
    }
  }
  return FormBase::eventFilter(watched, event);
}
