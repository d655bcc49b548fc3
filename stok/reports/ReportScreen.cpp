/*
 * Builds a report window from a ScreenConfig and runs its refreshes. The constructor makes the
 * widgets; start() then does the opening steps. query() and analyse() turn their criteria into
 * parameter writes and hand them to run(), which writes them, reads the list and the totals in one
 * transaction, and fills the grid and panel that the Query names by index. The two print methods
 * refresh first and open the print window when that succeeds. Both frames write the same
 * `tarihler` row, so it holds the dates of the last refresh that wrote it.
 */
#include "ReportScreen.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QDateTimeEdit>
#include <QCalendarWidget>
#include <QAbstractSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "FittedHeader.h"
#include "accounts/CorrectionHandOff.h"
#include "data/Database.h"
#include "platform/DateBox.h"
#include "platform/Format.h"
#include "platform/Msg.h"
#include "platform/PictureButton.h"
#include "platform/WindowRegistry.h"

namespace reports {
namespace {

PictureButton* queryButton(const QString& name, QWidget* parent) {
  return new PictureButton(name, QStringLiteral("sorgula"), QStringLiteral("Sorgula"),
                           PictureButton::Glyph::Search, parent);
}

// The report frame passes its configured caption; the analysis frame keeps the default.
PictureButton* printButton(const QString& name, QWidget* parent,
                           const QString& caption = QStringLiteral("Yazdır")) {
  return new PictureButton(name, QStringLiteral("yazdir"), caption, PictureButton::Glyph::Document, parent);
}

// "BAŞLAMA TARİHİ" over the start, "SONLANMA TARİHİ" over the end.
void addDates(QGridLayout* g, int row, QDateEdit* from, QDateEdit* to) {
  g->addWidget(new QLabel(QStringLiteral("BAŞLAMA TARİHİ")), row, 0);
  g->addWidget(new QLabel(QStringLiteral("SONLANMA TARİHİ")), row, 1);
  g->addWidget(from, row + 1, 0);
  g->addWidget(to, row + 1, 1);
}

// Serves the pickers of both frames. run() updates the existing row of `tarihler` and fails when
// there is none to update.
ParamWrite period(const QDateEdit* from, const QDateEdit* to) {
  return {QStringLiteral("tarihler"),
          {{"bastarihi", db::isoDate(from->date())}, {"sontarihi", db::isoDate(to->date())}}};
}

}  // namespace

QString todayIso() { return db::isoDate(QDate::currentDate()); }

// The base is initialised before cfg_, so cfg.name is read before the move empties cfg; from then
// on use cfg_. No refresh may run from here, because a virtual hook called in the constructor
// would not reach a subclass; that is left to start().
ReportScreen::ReportScreen(ScreenConfig cfg, QWidget* parent)
    : FormBase(cfg.name, parent), cfg_(std::move(cfg)) {
  setWindowTitle(cfg_.caption);
  build();
}

// The order matters. The choice is made before showChoice() copies it to the labels, and opening()
// runs before query(), so controls a screen adds there exist when extraWrites() is asked for their
// values. The calendars are hooked up last, so date boxes made in opening() are covered too. A
// second call would connect them twice.
void ReportScreen::start() {
  if (cfg_.analysis && cfg_.analysis->chooseFirstAtOpening) search_->chooseFirst();
  showChoice();
  // A failure here shows its message and the opening goes on. query() writes the same row again,
  // so a window left open past midnight moves to the new day at its next refresh.
  if (cfg_.today) {
    QString error;
    if (!db::transaction(
            [] {
              // An update that touches no row counts as a failure, since nothing here inserts the
              // row. Throwing is what ends the transaction and brings the text back in `error`.
              if (db::update(QStringLiteral("tarihbugün"), {{"tarih", todayIso()}}) == 0)
                throw DbError(QStringLiteral("tarihbugün tablosunda kayıt yok."));
            },
            &error))
      msg::critical(this, error, QStringLiteral("Hata"));
  }
  // Stays true through opening() and the first refresh, so a subclass's hooks can tell that
  // refresh from one the user asked for.
  starting_ = true;
  opening();
  if (cfg_.refreshAtOpening) query();
  starting_ = false;
  restKeyboard();
  restAfterCalendars();
}

void ReportScreen::restKeyboard() {
  // The keyboard opens in the first typed box, never in a date: a scan or "05" and Enter must not
  // change the query's days. A screen without a typed box holds the keyboard itself.
  for (QLineEdit* box : findChildren<QLineEdit*>()) {
    // A date box and an editable combo each own an inner QLineEdit that findChildren() returns as
    // well; the type of its parent tells it from a box that stands alone.
    QWidget* owner = box->parentWidget();
    if (qobject_cast<QAbstractSpinBox*>(owner) || qobject_cast<QComboBox*>(owner)) continue;
    // isVisibleTo(this) asks whether the box will show once the window does. isVisible() would be
    // false for every box while the window itself is still hidden.
    if (!box->isVisibleTo(this) || !box->isEnabled() || box->isReadOnly()) continue;
    box->setFocus();
    return;
  }
  setFocusPolicy(Qt::ClickFocus);
  setFocus();
}

// calendarWidget() gives null for a date box without a popup, hence the test. The zero timer waits
// until the click has been dealt with, so that the closing popup does not take the focus back
// after restKeyboard() has moved it.
void ReportScreen::restAfterCalendars() {
  // A day chosen in a calendar gives the keyboard back to where it rests, not to the date.
  for (QDateTimeEdit* date : findChildren<QDateTimeEdit*>())
    if (date->calendarPopup())
      connect(date->calendarWidget(), &QCalendarWidget::clicked, this,
              [this] { QTimer::singleShot(0, this, [this] { restKeyboard(); }); });
}

void ReportScreen::build() {
  auto* v = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  v->addLayout(top);
  top->addWidget(buildReportFrame(), 1);
  if (cfg_.analysis) top->addWidget(buildAnalysisFrame(), 1);
  buildResults();
  v->addWidget(resultArea_, 1);
}

QGroupBox* ReportScreen::buildReportFrame() {
  reportFrame = new QGroupBox(cfg_.reportFrameTitle, this);
  reportFrame->setObjectName(cfg_.reportFrame);
  auto* g = new QGridLayout(reportFrame);
  int row = 0;
  if (cfg_.reportDates) {
    DTPicker1 = forms::dateBox(QStringLiteral("DTPicker1"), reportFrame, QDate::currentDate());
    DTPicker2 = forms::dateBox(QStringLiteral("DTPicker2"), reportFrame, QDate::currentDate());
    if (cfg_.datesTitle.isEmpty())
      datesFrame_ = new QWidget(reportFrame);
    else
      datesFrame_ = new QGroupBox(cfg_.datesTitle, reportFrame);
    datesFrame_->setObjectName(cfg_.datesFrame);
    // A screen that shows its dates only for some options keeps their room while they are
    // hidden: the options, the buttons and the list stay where the user found them.
    QSizePolicy keep = datesFrame_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    datesFrame_->setSizePolicy(keep);
    auto* dg = new QGridLayout(datesFrame_);
    dg->setContentsMargins(0, 0, 0, 0);
    addDates(dg, 0, DTPicker1, DTPicker2);
    if (cfg_.datesColumn < 0) g->addWidget(datesFrame_, row++, 0, 1, 3);
  }
  const bool datesAmongOptions = datesFrame_ && cfg_.datesColumn >= 0;
  group_ = new QButtonGroup(this);
  auto* options = new QWidget(reportFrame);
  auto* og = new QGridLayout(options);
  og->setContentsMargins(0, 0, 0, 0);
  int i = 0;
  for (const Option& o : cfg_.options) {
    auto* b = new QRadioButton(o.caption, options);
    b->setObjectName(o.name);
    group_->addButton(b);
    optionButtons.insert(o.name, b);
    // Options fill a column from top to bottom, then start the next. With 3 per column, option 4
    // (from 0) lands in column 1, row 1. If the dates stand in column 1, that option moves on to
    // column 2. optionsPerColumn must not be 0.
    int column = i / cfg_.optionsPerColumn;
    if (datesAmongOptions && column >= cfg_.datesColumn) ++column;
    og->addWidget(b, i % cfg_.optionsPerColumn, column);
    // clicked comes from the user's click and not from setChecked(), so neither the first option
    // below nor choose() calls optionClicked().
    connect(b, &QRadioButton::clicked, this, [this, name = o.name] {
      for (const Option& x : cfg_.options)
        if (x.name == name) optionClicked(x);
    });
    ++i;
  }
  if (datesAmongOptions) {
    // As tall as the column of options beside it, so that each reads as the other's pair.
    const int after = static_cast<int>(cfg_.options.size()) - cfg_.datesColumn * cfg_.optionsPerColumn;
    // The span is the number of options from the dates' column on, held between 1 and a full
    // column. Seven options, 4 per column and the dates in column 1 give 7 - 4 = 3 rows; ten would
    // give 6, cut to 4.
    og->addWidget(datesFrame_, 0, cfg_.datesColumn, std::clamp(after, 1, cfg_.optionsPerColumn), 1);
    // An empty column after the last one takes the spare width, which keeps the options and the
    // dates together at the left.
    og->setColumnStretch(og->columnCount(), 1);
  }
  // An unknown firstOption leaves all buttons unchecked; chosenOption() then falls back to the
  // first option.
  if (auto* first = optionButtons.value(cfg_.firstOption)) first->setChecked(true);
  g->addWidget(options, row++, 0, 1, 3);
  options->setVisible(cfg_.showOptions);
  reportExtras_ = new QWidget(reportFrame);
  g->addWidget(reportExtras_, row++, 0, 1, 3);
  if (cfg_.queryCaption.isEmpty()) {
    // The namespace is spelled out because the member of the same name hides the function here.
    queryButton = reports::queryButton(cfg_.queryButton, reportFrame);
  } else {
    queryButton = new QPushButton(cfg_.queryCaption, reportFrame);
    queryButton->setObjectName(cfg_.queryButton);
  }
  g->addWidget(queryButton, row, 1);
  connect(queryButton, &QAbstractButton::clicked, this, [this] { query(); });
  // Without a configured name printButton stays null, so code that uses it must test for that.
  if (!cfg_.printButton.isEmpty()) {
    printButton = reports::printButton(cfg_.printButton, reportFrame, cfg_.printCaption);
    g->addWidget(printButton, row, 2);
    connect(printButton, &QAbstractButton::clicked, this, [this] { print(); });
  }
  return reportFrame;
}

QGroupBox* ReportScreen::buildAnalysisFrame() {
  const Analysis& a = *cfg_.analysis;
  auto* f = new QGroupBox(a.title, this);
  f->setObjectName(a.frame);
  auto* g = new QGridLayout(f);
  DTPicker3 = forms::dateBox(QStringLiteral("DTPicker3"), f, QDate::currentDate());
  DTPicker4 = forms::dateBox(QStringLiteral("DTPicker4"), f, QDate::currentDate());
  addDates(g, 0, DTPicker3, DTPicker4);
  search_ = new catalogue::NameSearch(this, a.source);
  search_->attach(this);
  // Rows 0 and 1 hold the dates. When the search has no barcode box (Text1 is null), the name row
  // takes row 2 and those below move up with it.
  int row = 2;
  if (search_->Text1) {
    g->addWidget(new QLabel(QStringLiteral("Barkod"), f), row, 0);
    g->addWidget(search_->Text1, row++, 1, 1, 2);
  }
  g->addWidget(new QLabel(a.nameCaption, f), row, 0);
  g->addWidget(search_->Combo1, row++, 1, 1, 2);
  Label4 = new QLabel(f);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setFrameShape(QFrame::Panel);
  Label4->setFrameShadow(QFrame::Sunken);
  // Hidden; it carries the key of the choice as text while Label4 shows the name.
  Label6 = new QLabel(f);
  Label6->setObjectName(QStringLiteral("Label6"));
  Label6->hide();
  g->addWidget(Label4, row++, 0, 1, 3);
  Command1 = reports::queryButton(QStringLiteral("Command1"), f);
  Command4 = reports::printButton(QStringLiteral("Command4"), f);
  g->addWidget(Command1, row, 1);
  g->addWidget(Command4, row, 2);
  connect(search_, &catalogue::NameSearch::chosenChanged, this, [this] { showChoice(); });
  connect(Command1, &QAbstractButton::clicked, this, [this] { analyse(); });
  connect(Command4, &QAbstractButton::clicked, this, [this] { printAnalysis(); });
  return f;
}

void ReportScreen::buildResults() {
  resultArea_ = new QGroupBox(this);
  resultArea_->setObjectName(cfg_.resultFrame);
  auto* v = new QVBoxLayout(resultArea_);
  grids_.reserve(cfg_.grids.size());
  for (int i = 0; i < cfg_.grids.size(); ++i) {
    const Grid& spec = cfg_.grids[i];
    grids_.emplace_back();
    GridState& s = grids_.back();
    s.view = new QTableView(resultArea_);
    s.view->setObjectName(spec.name);
    s.view->setSelectionBehavior(QAbstractItemView::SelectRows);
    s.view->setSelectionMode(QAbstractItemView::SingleSelection);
    s.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    s.view->verticalHeader()->setDefaultSectionSize(20);
    // Every heading reads whole and every column is in view; the user may still widen or narrow
    // a column.
    auto* header = new FittedHeader(s.view);
    s.view->setHorizontalHeader(header);
    s.model = new ListModel(spec.columns, s.view);
    s.view->setModel(s.model);
    // Comes after setModel(), because the header has no columns to fit until then.
    header->fit();
    s.view->setVisible(i == 0);
    v->addWidget(s.view, 1);
    // The index is captured, not the GridState reference, which is a local of this loop.
    if (spec.handsOff)
      connect(s.view, &QTableView::doubleClicked, this,
              [this, i](const QModelIndex& index) { handOff(i, index); });
  }
  panels_.reserve(cfg_.panels.size());
  for (int i = 0; i < cfg_.panels.size(); ++i) {
    const TotalsPanel& spec = cfg_.panels[i];
    panels_.emplace_back();
    PanelState& p = panels_.back();
    p.frame = new QFrame(resultArea_);
    p.frame->setObjectName(spec.name);
    auto* g = new QGridLayout(p.frame);
    g->setContentsMargins(0, 0, 0, 0);
    int col = 0;
    for (const Total& t : spec.totals) {
      auto* caption = new QLabel(t.caption, p.frame);
      caption->setObjectName(t.captionName);
      auto* value = new QLabel(p.frame);
      value->setObjectName(t.label.isEmpty() ? t.field : t.label);
      value->setFrameShape(QFrame::Panel);
      value->setFrameShadow(QFrame::Sunken);
      value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      g->addWidget(caption, 0, col);
      g->addWidget(value, 1, col++);
      // One label per total, in the order of spec.totals; run() relies on this to pair them by
      // index.
      p.values.push_back(value);
    }
    p.frame->setVisible(i == 0);
    v->addWidget(p.frame);
  }
}

// The first match in panel order wins. Where two panels show a field of the same name, as the
// stock entry screen does with ttoplam, the label of the earlier panel is returned. Null when no
// label has the name.
QLabel* ReportScreen::totalLabel(const QString& name) const {
  for (const PanelState& p : panels_)
    for (QLabel* l : p.values)
      if (l->objectName() == name) return l;
  return nullptr;
}

// The pointer leads into cfg_.options, so it holds as long as that vector is left alone. Null
// means that the screen has no options.
const Option* ReportScreen::chosenOption() const {
  for (const Option& o : cfg_.options)
    if (auto* b = optionButtons.value(o.name); b && b->isChecked()) return &o;
  return cfg_.options.isEmpty() ? nullptr : &cfg_.options.first();
}

// Checks the button without a refresh; an unknown name changes nothing.
void ReportScreen::choose(const QString& option) {
  if (auto* b = optionButtons.value(option)) b->setChecked(true);
}

// The grids and labels are touched after the transaction has succeeded, so a failure returns with
// the old result still on screen. q.grid and q.panel are used as they come and must be valid
// indexes.
bool ReportScreen::run(const Query& q, const QVector<ParamWrite>& writes) {
  // A list still streaming holds a read snapshot; a write on top of a stale snapshot is refused
  // when another program wrote meanwhile, so the lists are read to their end first.
  for (GridState& g : grids_) g.model->recordCount();
  std::optional<QSqlQuery> list;
  bool onFirstRow = false;
  QSqlRecord totalsRow;
  QString error;
  const bool ok = db::transaction(
      [&] {
        for (const ParamWrite& w : writes)
          if (db::update(w.table, w.values) == 0)
            throw DbError(QStringLiteral("%1 tablosunda kayıt yok.").arg(w.table));
        // The list's statement runs here, its rows are read as the grid shows them.
        QSqlQuery stmt = db::exec(QStringLiteral("SELECT * FROM %1").arg(q.list));
        // Testing for a first row has already moved the statement onto it. onFirstRow tells the
        // model so, otherwise that row would be missing from the list.
        if (q.totalsInList && db::next(stmt)) {
          onFirstRow = true;
          totalsRow = stmt.record();
        } else {
          RecordSet totals;
          totals.open(QStringLiteral("SELECT * FROM %1").arg(q.totals));
          // An empty totals view leaves totalsRow without fields; the lookups below then give null
          // values, which go through asStored() and not the number format.
          if (totals.recordCount() > 0) totalsRow = totals.record(0);
        }
        // Handed over as the last step, so `list` is filled whenever the transaction reports
        // success.
        list = std::move(stmt);
      },
      &error);
  if (!ok) {
    msg::critical(this, error, QStringLiteral("Hata"));
    return false;
  }
  grids_[q.grid].model->show(std::move(*list), onFirstRow);
  PanelState& p = panels_[q.panel];
  p.row = totalsRow;
  const TotalsPanel& spec = cfg_.panels[q.panel];
  for (int i = 0; i < spec.totals.size(); ++i) {
    const Total& t = spec.totals[i];
    const QVariant v = p.row.value(t.field);
    // A total without a format reads as the grids show a value without one: as stored.
    p.values[i]->setText(t.format.isEmpty() || v.isNull() ? fmtx::asStored(v) : fmt(t.format, v.toDouble()));
  }
  showResult(q);
  return true;
}

void ReportScreen::showResult(const Query& q) {
  for (int i = 0; i < static_cast<int>(grids_.size()); ++i) grids_[i].view->setVisible(i == q.grid);
  for (int i = 0; i < static_cast<int>(panels_.size()); ++i) panels_[i].frame->setVisible(i == q.panel);
}

// The writes run in this order, so when two of them set the same field, the option's own beats the
// dates and extraWrites() beats both. DTPicker1 is null on a screen without report dates.
// refreshed() is skipped after a failure.
bool ReportScreen::query() {
  const Option* o = chosenOption();
  if (!o) return false;
  QVector<ParamWrite> writes;
  if (cfg_.today) writes.push_back({QStringLiteral("tarihbugün"), {{"tarih", todayIso()}}});
  if (o->dates && DTPicker1) writes.push_back(period(DTPicker1, DTPicker2));
  writes += o->writes;
  writes += extraWrites(*o);
  if (!run(o->query, writes)) return false;
  refreshed(*o);
  return true;
}

// The refresh comes first, so the option's parameter rows match the criteria on screen before the
// window opens. It runs even when the option names no print window.
void ReportScreen::print() {
  const Option* o = chosenOption();
  if (o && query() && !o->query.printWindow.isEmpty()) windows::show(o->query.printWindow);
}

// Unlike query(), this goes straight to run(): `tarihbugün` is not written, and extraWrites() and
// refreshed() are not called.
bool ReportScreen::analyse() {
  if (!cfg_.analysis) return false;
  const Analysis& a = *cfg_.analysis;
  if (!search_->hasChoice() || search_->chosenName().isEmpty()) {
    msg::info(this, a.noChoice, a.noChoiceTitle);
    return false;
  }
  // The parameter is written without its sign, so a chosen key of -15 is stored as 15.
  const qint64 key = std::llabs(search_->chosenKey().toLongLong());
  return run(a.query, {period(DTPicker3, DTPicker4), {a.paramTable, {{a.paramField, key}}}});
}

// analyse() returns false on a screen without an analysis, which is what makes the dereference
// valid.
void ReportScreen::printAnalysis() {
  if (analyse()) windows::show(cfg_.analysis->query.printWindow);
}

// Label4 is null when there is no analysis frame, and so is search_; the one test covers both.
void ReportScreen::showChoice() {
  if (!Label4) return;
  Label4->setText(search_->chosenName());
  const QVariant key = search_->chosenKey();
  Label6->setText(key.isNull() ? QString() : key.toString());
}

// Connected just for grids whose spec sets handsOff. The choice dropped at the end is that of a
// search over `stokkart`; a search over another table, such as the expense types, keeps its
// choice.
void ReportScreen::handOff(int grid, const QModelIndex& index) {
  if (!index.isValid()) return;
  ListModel& rows = *grids_[grid].model;
  // The model reads its rows as they are needed, so an index past those fetched so far has no
  // record to hand over.
  if (index.row() >= rows.fetched()) return;
  const QSqlRecord& r = rows.record(index.row());
  // The row's own number field tells the side.
  const QString field =
      r.contains(QStringLiteral("girişkodu")) && !r.value(QStringLiteral("girişkodu")).isNull()
          ? QStringLiteral("girişkodu")
          : QStringLiteral("satışkodu");
  // A document deleted since the list was read is refused, and the list is read again.
  if (accounts::handOffRow(this, field, r.value(field)) == accounts::HandOff::Gone) {
    query();
    return;
  }
  // A hand-off leaves no product chosen.
  if (search_ && cfg_.analysis && cfg_.analysis->source.table == QLatin1String("stokkart"))
    search_->clearChoice();
}

}  // namespace reports
