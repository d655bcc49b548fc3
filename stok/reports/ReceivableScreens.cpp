/*
 * Sets up the receivables, cheque-and-note, invoice and party-document screens and adds the
 * behaviour that their configuration cannot express. Each screen function fills a ScreenConfig in
 * which an option ties a list query to a totals query and, where there is one, a print window; the
 * ReportScreen base receives it in its constructor. The subclasses then step in through hooks such
 * as opening(), previewKey() and extraWrites(). Choices made outside the queries travel through
 * stored parameters: `bölge` for the region, `musterino` and `ayrıntı` for a party's documents.
 * The registered factories build a window completely before starting it.
 */
#include "ReceivableScreens.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <cstdlib>

#include "accounts/AccountViews.h"
#include "accounts/CustomerAccount.h"
#include "data/Database.h"
#include "platform/ActiveRegister.h"
#include "platform/PictureButton.h"
#include "platform/WindowRegistry.h"

namespace reports {
namespace {

const QString kYtl = QStringLiteral("0.00 YTL");

// `grid` is the index into the screen's `grids`, so it has to follow their order: on the papers
// screen 0 is the cheque grid and 1 the note grid. The texts go through fromUtf8 because query
// names such as "kendiçeklerim" hold Turkish letters and must arrive unchanged.
Option option(const char* name, const char* caption, const char* list, const char* totals, const char* window,
              bool dates, int grid = 0) {
  Option o{QString::fromUtf8(name),
           QString::fromUtf8(caption),
           Query{QString::fromUtf8(list), QString::fromUtf8(totals), grid, 0, QString::fromUtf8(window)},
           true,
           {}};
  o.dates = dates;
  return o;
}

// Amount columns are left-aligned like the text columns; a column without a `format` argument gets
// an empty one.
Column col(const char* field, const char* caption, const QString& format = {}) {
  return {QString::fromUtf8(field), QString::fromUtf8(caption), format, Qt::AlignLeft | Qt::AlignVCenter};
}

// Starting is a separate step after construction. Inside the base constructor a virtual call would
// not reach the overrides of Form28 or PartyDocuments, and the widgets their constructors create
// would not exist yet.
QWidget* started(ReportScreen* s) {
  s->start();
  return s;
}

// Common configuration of the sales and purchases lists of one party. The two differ in window
// name, in the list and totals queries, and in `number`, the field that holds the document's own
// number. What is set here therefore changes both windows.
ScreenConfig partyScreen(const QString& name, const QString& list, const QString& totals,
                         const QString& number) {
  ScreenConfig c = screenConfig(name, QStringLiteral("Satış Raporu"), QStringLiteral("Frame1"), {});
  c.queryButton = QStringLiteral("Command1");
  // These lists name no print window: the button name is cleared, and the single option below has
  // an empty window name to match.
  c.printButton.clear();
  c.reportDates = false;
  c.showOptions = false;
  // One option is still needed, because the queries hang on an option. It has no caption and the
  // options are not shown, as there is nothing to choose between.
  c.options = {Option{QStringLiteral("Option1"), QString(), Query{list, totals, 0, 0, QString()}, false, {}}};
  c.options[0].dates = false;
  c.firstOption = QStringLiteral("Option1");
  c.resultFrame = QStringLiteral("Frame2");
  // The grid keeps the sale captions; its first column is the document's own number.
  c.grids = {{QStringLiteral("DataGrid1"),
              {Column{number, QStringLiteral("SATIŞ NO"), QString(), Qt::AlignLeft | Qt::AlignVCenter},
               col("toplam", "TOPLAM TUTAR", kYtl), col("kdvtoplam", "KDV TOPLAM", kYtl),
               col("iskonto", "İSKONTO", kYtl), col("tutar", "TUTAR", kYtl),
               col("iskontosuzkar", "İSKONTOSUZ KAR", kYtl), col("satistarihi", "SATIŞ TARİHİ"),
               col("ayrıntı", "AYRINTI")},
              true}};
  c.panels = {
      {QString(),
       {{QStringLiteral("TOPLAM"), QStringLiteral("ttoplam"), kYtl, QStringLiteral("Label16"), QString()},
        {QStringLiteral("KDV"), QStringLiteral("tkdvtoplam"), kYtl, QStringLiteral("Label14"), QString()},
        {QStringLiteral("İSKONTO"), QStringLiteral("tiskonto"), kYtl, QStringLiteral("Label12"), QString()},
        {QStringLiteral("NET KAR"), QStringLiteral("netkar"), kYtl, QStringLiteral("Label8"), QString()},
        {QStringLiteral("TOPLAM TUTAR"), QStringLiteral("ttutar"), kYtl, QStringLiteral("Label9"),
         QString()}}}};
  return c;
}

}  // namespace

// Takes the length from daysInMonth(), so leap years come out right: 10 February 2024 gives 1 and
// 29 February. An invalid date gives two invalid dates.
std::pair<QDate, QDate> monthOf(const QDate& d) {
  const QDate first(d.year(), d.month(), 1);
  return {first, QDate(d.year(), d.month(), first.daysInMonth())};
}

// Nine options made of three groups (all parties, creditors, debtors) in three variants
// (everything, overdue, date range). Several captions are identical, so the place of an option on
// the screen is what tells the variants apart; keep the list order when adding or moving one.
ScreenConfig receivablesScreen() {
  ScreenConfig c = screenConfig(QStringLiteral("Form28"), QStringLiteral("Alacak Raporları"),
                                QStringLiteral("Frame1"), QStringLiteral("Alacak Raporları"));
  c.queryButton = QStringLiteral("Command1");
  c.printButton = QStringLiteral("Command4");
  c.printCaption = QStringLiteral("Yazdır (F12)");
  c.datesFrame = QStringLiteral("Frame4");
  // Listed by column so that each row holds a main option and its two variants.
  c.options = {
      option("Option1", "Bütün cari tahsilatlar/ödemeler", "alacakhepsi", "toplaalacakhepsi", "Form44",
             false),
      option("Option3", "Vadesi Geçen tahsilatlar/ödemeler ", "alacakvade", "toplaalacakvade", "Form45",
             false),
      option("Option2", "Tarih aralığında cari tahsilat / ödeme", "alacaktarihler", "toplaalacaktarihler",
             "Form46", true),
      option("Option4", "Alacaklı Raporları", "alacakalacaklı", "toplaalacakalacaklı", "Form82", false),
      option("Option7", "Alacaklı Raporları", "alacakvadealacaklı", "toplaalacakalacaklıvade", "Form84",
             false),
      option("Option8", "Alacaklı Raporları", "alacaktarihleralacak", "toplaalacaktarihleralacak", "Form86",
             true),
      option("Option5", "Borçlu Raporları", "alacakborçlu", "toplaalacakborç", "Form83", false),
      option("Option6", "Borçlu Raporları", "alacakvadeborçlu", "toplaalacakborçvade", "Form85", false),
      option("Option9", "Borçlu Raporları", "alacaktarihlerborçlu", "toplaalacaktarihlerborç", "Form87",
             true),
  };
  // The party lists carry their total on every row (`bakiyem`): one pass over the ledgers.
  for (Option& o : c.options) o.query.totalsInList = true;
  // Goes with the order of the list above: three to a column puts Option3, Option7 and Option6,
  // the overdue variants, in the second row. Another number would mix the variants within a row.
  c.optionsPerColumn = 3;
  c.firstOption = QStringLiteral("Option1");
  c.today = true;
  c.resultFrame = QStringLiteral("Frame2");
  c.grids = {{QStringLiteral("DataGrid1"),
              {col("adı", "Firma Adı/Adı"), col("soyadı", "Firma Ünv./ Soyadı"), col("adres", "Adres"),
               col("bakiyeaçık", "Açık Hsp.", QStringLiteral("0.00")), col("duruma", "Durum"),
               col("bakiyet", "Taksit Bakiye", QStringLiteral("0.00")), col("durumt", "Durum"),
               col("bakiyec", "Çek Bakiye", QStringLiteral("0.00")), col("durumc", "Durum"),
               col("bakiyes", "Senet Bakiye", QStringLiteral("0.00")), col("durums", "Durum"),
               col("bakiye", "BAKİYE", QStringLiteral("0.00")), col("durum", "NET DURUM")}}};
  // `bakiyem` is a field of the list query itself, which is why totalsInList is set above. Form28
  // looks up "Label23" by this object name to change its text, so the name must stay the same in
  // both places.
  c.panels = {{QString(),
               {{QStringLiteral("ALACAK TUTARI"), QStringLiteral("bakiyem"), kYtl, QStringLiteral("Label22"),
                 QStringLiteral("Label23")}}}};
  return c;
}

// Twelve options over two grids. The first eight need no dates and the last four read the date
// range; cheque options point to grid 0 and note options to grid 1.
ScreenConfig papersScreen() {
  ScreenConfig c = screenConfig(QStringLiteral("Form29"), QStringLiteral("Çek Senet Raporları"),
                                QStringLiteral("Frame1"), QStringLiteral("Çek Senet Raporları"));
  c.queryButton = QStringLiteral("Command1");
  c.printButton = QStringLiteral("Command4");
  c.printCaption = QStringLiteral("Yazdır (F12)");
  c.datesTitle = QStringLiteral("Tarih Aralığına Göre sorgulama");
  c.options = {
      option("Option5", "Kendi Çeklerim", "kendiçeklerim", "toplakendiçekim", "Form88", false, 0),
      option("Option6", "Kendi Çeklerim vadesi geçenler", "kendiçeklerimvade", "toplakendiçekimvade",
             "Form89", false, 0),
      option("Option7", "Kendi Senetlerim", "kendisenetlerim", "toplakendisenedim", "Form91", false, 1),
      option("Option8", "Kendi Senetlerim vadesi geçenler", "kendisenetlerimvade", "toplakendisenedimvade",
             "Form92", false, 1),
      option("Option1", "Cari Çekleri", "müşteriçekleri", "toplamüşteriçeki", "Form94", false, 0),
      option("Option2", "Cari Çekleri vadesi geçenler", "müşteriçekivadesigeçenler", "toplamüşteriçekivade",
             "Form95", false, 0),
      option("Option3", "Cari Senetleri", "müşterisenetleri", "toplamüşterisenedi", "Form49", false, 1),
      option("Option4", "Cari Senetleri vadesi geçenler", "müşterisenedivadesigeçenler",
             "toplamüşterisenedivade", "Form50", false, 1),
      option("Option9", "Kendi Çeklerim", "kendiçeklerimtarihler", "toplakendiçekimtarihler", "Form90", true,
             0),
      option("Option10", "Kendi Senetlerim", "kendisenetlerimtarihler", "toplakendisenedimtarihler", "Form93",
             true, 1),
      option("Option11", "Cari Çekleri", "müşteriçekitarihler", "toplamüşteriçekitarihler", "Form96", true,
             0),
      option("Option12", "Cari Senetleri", "müşteriseneditarihler", "toplamüşteriseneditarihler", "Form97",
             true, 1),
  };
  // Eight to a column puts the eight options without dates in the first column and the four range
  // options in the second. The latter is column 1 counted from zero, the value datesColumn gets
  // below.
  c.optionsPerColumn = 8;
  // The range options stand to the right of the date frame they read.
  c.datesColumn = 1;
  c.firstOption = QStringLiteral("Option5");
  c.today = true;
  c.resultFrame = QStringLiteral("Frame2");
  // The order matters: the last argument of each option above is an index into this list. Swapping
  // the two grids would show cheques under the note columns.
  c.grids = {
      {QStringLiteral("DataGrid1"),
       {col("adı", "Firma Adı/Adı"), col("soyadı", "Firma Ünv./Soyadı"), col("çekno", "Çek No"),
        col("vadetarihi", "Vade Tarihi"), col("tutarı", "Çek Tutarı", kYtl),
        col("devreden", "Devreden Tutar", kYtl), col("bankaadı", "Banka Adı"), col("bankaili", "Banka İli"),
        col("şubesi", "Banka Şubesi"), col("çekhesapno", "Çek Hesap No")}},
      {QStringLiteral("DataGrid2"),
       {col("adı", "Firma Adı/Adı"), col("soyadı", "Firma Ünv./Soyadı"), col("senetno", "Senet No"),
        col("vadetarihi", "Vade Tarihi"), col("tutarı", "Senet Tutarı", kYtl),
        col("devreden", "Devreden Tutar", kYtl)}}};
  c.panels = {{QString(),
               {{QStringLiteral("TOPLAM"), QStringLiteral("bakiye"), QStringLiteral("0.00"),
                 QStringLiteral("Label22"), QString()}}}};
  return c;
}

// All four options read the date range, and the window needs no class of its own: it is registered
// as a plain ReportScreen with this configuration.
ScreenConfig invoicesScreen() {
  ScreenConfig c = screenConfig(QStringLiteral("Form30"), QStringLiteral("Fatura Raporları"),
                                QStringLiteral("Frame1"), QStringLiteral("Fatura Raporları"));
  c.queryButton = QStringLiteral("Command3");
  c.printButton = QStringLiteral("Command4");
  c.printCaption = QStringLiteral("Yazdır (F12)");
  c.options = {
      option("Option1", "Satış Faturaları", "faturasatış", "toplafaturasatış", "Form51", true),
      option("Option2", "Alış Faturaları", "faturaalış", "toplafaturaalış", "Form52", true),
      option("Option3", "Alış İade Faturaları", "faturaiade", "toplafaturaiade", "Form53", true),
      option("Option4", "Satış İade Faturaları", "faturasatışiade", "toplafaturasatışiade", "Form98", true),
  };
  // Two to a column sets sales over purchases in the first column and the two kinds of returns in
  // the second.
  c.optionsPerColumn = 2;
  c.firstOption = QStringLiteral("Option1");
  c.resultFrame = QStringLiteral("Frame2");
  // The grid is named DataGrid2 but is the only one here, so its index is 0, the default that
  // option() uses for the four options above.
  c.grids = {{QStringLiteral("DataGrid2"),
              {col("satistarihi", "TARİH"), col("faturano", "FATURA NO"), col("adı", "FİRMA ADI / ADI"),
               col("soyadı", "FİRMA ÜNVANI / SOYADI"), col("adres", "ADRESİ"), col("toplam", "TOPLAM", kYtl),
               col("kdvtoplam", "KDV", kYtl), col("tutar", "TUTAR", kYtl)},
              true}};
  c.panels = {
      {QString(),
       {{QStringLiteral("TOPLAM"), QStringLiteral("Toplatoplam"), kYtl, QStringLiteral("Label24"), QString()},
        {QStringLiteral("KDV"), QStringLiteral("Toplakdvtoplam"), kYtl, QStringLiteral("Label22"), QString()},
        {QStringLiteral("TOPLAM TUTAR"), QStringLiteral("Toplatutar"), kYtl, QStringLiteral("Label20"),
         QString()}}}};
  return c;
}

// Sales documents are numbered by `satışkodu`; the query button gets the caption "Göster" here,
// while the purchases list keeps the one from the common configuration.
ScreenConfig partySalesScreen() {
  ScreenConfig c = partyScreen(QStringLiteral("Form105"), QStringLiteral("müşteribütünsatış"),
                               QStringLiteral("toplamüşterisatış"), QStringLiteral("satışkodu"));
  c.queryCaption = QStringLiteral("Göster");
  return c;
}

// Purchase documents are numbered by `girişkodu`, shown under the same "SATIŞ NO" heading as in
// the sales list.
ScreenConfig partyPurchasesScreen() {
  return partyScreen(QStringLiteral("Form106"), QStringLiteral("müşteribütünalış"),
                     QStringLiteral("toplamüşterialış"), QStringLiteral("girişkodu"));
}

// ---- Form28 ---------------------------------------------------------------------------------

Form28::Form28(QWidget* parent) : ReportScreen(receivablesScreen(), parent) {
  // The base part of the object is complete at this point, so a label it made from the panel
  // configuration can be found by name. When there is none the pointer is null, which refreshed()
  // checks before use.
  Label23 = findChild<QLabel*>(QStringLiteral("Label23"));
  auto* box = reportExtras();
  auto* h = new QHBoxLayout(box);
  h->setContentsMargins(0, 0, 0, 0);
  Option10 = new QRadioButton(QStringLiteral("Bütün Bölgeleri Göster"), box);
  Option10->setObjectName(QStringLiteral("Option10"));
  Option11 = new QRadioButton(QStringLiteral("Bölge Seçimi"), box);
  Option11->setObjectName(QStringLiteral("Option11"));
  // A group of their own makes these two buttons exclusive with each other only, so choosing a
  // region mode does not uncheck the chosen report option.
  auto* regions = new QButtonGroup(this);
  regions->addButton(Option10);
  regions->addButton(Option11);
  Option10->setChecked(true);
  Label75 = new QLabel(QStringLiteral("Cari Bölge Seçimi"), box);
  Label75->setObjectName(QStringLiteral("Label75"));
  Label71 = new QLabel(box);
  Label71->setObjectName(QStringLiteral("Label71"));
  Label71->setFrameShape(QFrame::Panel);
  Label71->setFrameShadow(QFrame::Sunken);
  Label71->setMinimumWidth(120);
  Command24 = new PictureButton(QStringLiteral("Command24"), QStringLiteral("bolgeara"), QStringLiteral("F5"),
                                PictureButton::Glyph::Search, box);
  for (QWidget* w :
       {static_cast<QWidget*>(Option10), static_cast<QWidget*>(Option11), static_cast<QWidget*>(Label75),
        static_cast<QWidget*>(Label71), static_cast<QWidget*>(Command24)})
    h->addWidget(w);
  h->addStretch();
  // The region controls start hidden because "all regions" is the initial choice.
  // showRegionControls() brings them up when Option11 is clicked or a region arrives from the
  // picker.
  Label75->hide();
  Label71->hide();
  Command24->hide();
  // `clicked` is emitted for a click but not for setChecked(), so checking Option10 in this
  // constructor writes nothing to the database. A real click empties the parameter and the label
  // together, keeping what is shown and what is stored in step.
  connect(Option10, &QRadioButton::clicked, this, [this] {
    writeRegion(QString());
    Label71->clear();
  });
  // Choosing "Bölge Seçimi" only reveals the controls. The stored region stays as it was until the
  // picker answers through regionChosen().
  connect(Option11, &QRadioButton::clicked, this, [this] { showRegionControls(); });
  connect(Command24, &QAbstractButton::clicked, this, [this] { pickRegion(); });
}

void Form28::opening() {
  // Every opening starts with all regions.
  writeRegion(QString());
  // The screen opens on Option1, which reads no dates; optionClicked() shows the frame once an
  // option needs it.
  datesFrame()->hide();
}

// The region is kept in the `bölge` parameter and not in a member, so the label on the screen is
// only a copy: whoever changes one has to change the other as well.
void Form28::writeRegion(const QString& region) {
  // A failed write leaves the previous region; the picker has said what it had to.
  db::transaction([&] { db::setParameter(QStringLiteral("bölge"), {{"bölge", region}}); });
}

void Form28::showRegionControls() {
  Label75->show();
  Label71->show();
  Command24->show();
}

// The window's name has to be in the shared register before Form111 is shown, as it tells the
// picker which window to answer. The answer comes later through regionChosen(); nothing is changed
// here if the user picks no region.
void Form28::pickRegion() {
  ActiveRegister::aktifform1 = objectName();
  windows::show(QStringLiteral("Form111"));
}

void Form28::regionChosen(const QString& bolgeadi) {
  // The region filters from the next refresh on, and the screen says so.
  writeRegion(bolgeadi);
  Label71->setText(bolgeadi);
  // F5 can open the picker while Option10 is still checked, so the choice has to be moved to
  // Option11 here. Because setChecked() does not emit `clicked`, the handler that shows the
  // controls does not run and they are shown explicitly.
  Option11->setChecked(true);
  showRegionControls();
}

// Puts the caption of the refreshed option, for instance "Borçlu Raporları", over the total.
// During start-up the label keeps the text it got from the configuration.
void Form28::refreshed(const Option& o) {
  if (!starting() && Label23) Label23->setText(o.caption);
}

// An option with dates shows the frame, and Option1 and Option3 hide it. Option4 to Option7 leave
// it as it was: after Option2 it stays visible, after Option1 it stays hidden.
void Form28::optionClicked(const Option& o) {
  if (o.dates)
    datesFrame()->show();
  else if (o.name == QLatin1String("Option1") || o.name == QLatin1String("Option3"))
    datesFrame()->hide();
}

bool Form28::previewKey(QKeyEvent* e) {
  // The keys act from the grid, or while no control of the window has the focus.
  QWidget* f = QApplication::focusWidget();
  // Focus may also sit on a child of the table, hence the isAncestorOf() test. With the focus in a
  // date field, for example, the method returns false and leaves the key to that control.
  if (f && f != this && f != grid(0) && !grid(0)->isAncestorOf(f)) return false;
  switch (e->key()) {
    case Qt::Key_Escape:
      close();
      return true;
    case Qt::Key_F5:
      pickRegion();
      return true;
    case Qt::Key_F12:
      print();
      return true;
    default:
      return false;
  }
}

// ---- Form29 ---------------------------------------------------------------------------------

Form29::Form29(QWidget* parent) : ReportScreen(papersScreen(), parent) {}

// The range runs to the last day of the month and not just to today, so days still to come are
// included.
void Form29::opening() {
  const auto [first, last] = monthOf(QDate::currentDate());
  DTPicker1->setDate(first);
  DTPicker2->setDate(last);
}

bool Form29::previewKey(QKeyEvent* e) {
  // The keys act only while no control of the window has the focus.
  QWidget* f = QApplication::focusWidget();
  // Stricter than Form28: focus in the grid is enough to leave Esc and F12 alone here.
  if (f && f != this) return false;
  if (e->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  if (e->key() == Qt::Key_F12) {
    print();
    return true;
  }
  return false;
}

// ---- Form105, Form106 -----------------------------------------------------------------------

PartyDocuments::PartyDocuments(ScreenConfig cfg, QWidget* parent) : ReportScreen(std::move(cfg), parent) {
  auto* box = reportExtras();
  auto* h = new QHBoxLayout(box);
  h->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel(QStringLiteral("Satış Türü"), box);
  caption->setObjectName(QStringLiteral("Label19"));
  Combo2 = new QComboBox(box);
  Combo2->setObjectName(QStringLiteral("Combo2"));
  // The box accepts kinds that are not in its list. NoInsert keeps such a text out of the list,
  // yet currentText() still returns it for the query.
  Combo2->setEditable(true);
  Combo2->setInsertPolicy(QComboBox::NoInsert);
  // These texts are data as well as captions: extraWrites() stores the current one in `ayrıntı`
  // exactly as it stands, so rewording an entry changes what the list is asked for.
  Combo2->addItems({QStringLiteral("Peşin"), QStringLiteral("Kredi Kartı"), QStringLiteral("Açık Hsp."),
                    QStringLiteral("Taksitli"), QStringLiteral("Çek - Senet")});
  Combo2->setCurrentIndex(0);
  h->addWidget(caption);
  h->addWidget(Combo2, 1);
}

void PartyDocuments::readParty() {
  // A refused read leaves no party: the list then shows nothing.
  party_ = QVariant();
  db::transaction([&] { party_ = db::parameter(QStringLiteral("musterino"), QStringLiteral("musterino")); });
}

void PartyDocuments::followCard() {
  // The customer card is the list's master while it is open, whatever it shows now (a party
  // chosen there since the list was opened, or none); without it the list keeps its own party.
  const auto* card = windows::findAs<CustomerAccount>(QStringLiteral("Form4"));
  // With the card closed `party_` is left alone, which keeps the party that readParty() took over.
  if (!card) return;
  // The sign is dropped, so -125 and 125 both stand for party 125.
  party_ = std::llabs(account::partyNumber(card->partyText()));
}

// The order counts: readParty() resets `party_` before reading, so running it second would throw
// away the party taken from an open customer card.
void PartyDocuments::opening() {
  readParty();
  followCard();
}

// The card has left a new party in `musterino`, so it is read again before the list is. The query
// then passes through extraWrites(), which gives an open card the last word.
void PartyDocuments::shownAgain() {
  readParty();
  query();
}

// Returns the parameter writes instead of carrying them out, which lets the base run them in the
// transaction that reads the list. `party_` must be settled before the result is built, since its
// value is copied into it.
QVector<ParamWrite> PartyDocuments::extraWrites(const Option&) {
  // "Göster" lists the customer the card shows now.
  followCard();
  // A kind typed into the box is written as typed.
  return {{QStringLiteral("ayrıntı"), {{"ayrıntı", Combo2->currentText()}}},
          {QStringLiteral("musterino"), {{"musterino", party_}}}};
}

// Registers how to build each window under its name; no window is created here, since the lambdas
// run only when a factory is called. Form105 and Form106 share one class and differ by
// configuration and placement, so a change to PartyDocuments affects both.
void registerReceivableScreens() {
  using windows::Frame;
  // No report screen can be maximised. A customer's sales list stands where the work area puts
  // a new window, its purchases list where the dialog rule does.
  windows::registerFactory(QStringLiteral("Form28"), [] { return started(new Form28); },
                           Frame::topLeft(13545, 10505).noMaximise());
  windows::registerFactory(QStringLiteral("Form29"), [] { return started(new Form29); },
                           Frame::topLeft(13260, 10155).noMaximise());
  windows::registerFactory(QStringLiteral("Form30"),
                           [] { return started(new ReportScreen(invoicesScreen())); },
                           Frame::topLeft(13740, 9930).noMaximise());
  windows::registerFactory(QStringLiteral("Form105"),
                           [] { return started(new PartyDocuments(partySalesScreen())); },
                           Frame::make(Frame::At::Own, 13545, 8535).noMaximise());
  windows::registerFactory(QStringLiteral("Form106"),
                           [] { return started(new PartyDocuments(partyPurchasesScreen())); },
                           Frame::dialog(13590, 8580).noMaximise());
}

}  // namespace reports
