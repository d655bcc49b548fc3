/*
 * Lists the invoices of one party with their totals and passes a chosen invoice on for correction.
 * Sales and purchases run through the same code and differ only in their Config. The constructor
 * builds the widgets and then calls load(), which takes the party from the `musterino` parameter;
 * list() fills both record sets, then the grid and the three labels. The party stays in party_, so
 * the list can be read again without following a parameter that has changed since.
 */
#include "InvoiceList.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "CorrectionHandOff.h"
#include "data/Database.h"
#include "data/TableModel.h"
#include "platform/Format.h"
#include "platform/Geometry.h"

// The number field does two jobs: it breaks ties in the sort order and names the key given to
// handOffRow(). It must therefore be a column of the list query.
InvoiceListWindow::Config InvoiceListWindow::sales() {
  return {QStringLiteral("Form5"), QStringLiteral("Satış Faturaları"),
          QStringLiteral("faturamusteri"), QStringLiteral("toplafaturamusteri"),
          QStringLiteral("satışkodu")};
}

InvoiceListWindow::Config InvoiceListWindow::purchases() {
  return {QStringLiteral("Form76"), QStringLiteral("Faturalar"),
          QStringLiteral("fatuamusterialis"), QStringLiteral("toplafaturamusterialış"),
          QStringLiteral("girişkodu")};
}

// The base class is initialised before cfg_, so cfg.name is read before the move. The body must
// use cfg_, as cfg has been moved from.
InvoiceListWindow::InvoiceListWindow(Config cfg, QWidget* parent)
    : FormBase(cfg.name, parent), cfg_(std::move(cfg)) {
  setWindowTitle(cfg_.caption);

  DataGrid2 = new QTableView(this);
  DataGrid2->setObjectName(QStringLiteral("DataGrid2"));
  const QString money = QStringLiteral("0.00 YTL");
  // The column order matters below: the stretched section 4 is the address.
  model_ = new TableModel(&Adodc1,
                          {{"satistarihi", QStringLiteral("TARİH"), QStringLiteral("dd.MM.yyyy")},
                           {"faturano", QStringLiteral("FATURA NO"), {}},
                           {"adı", QStringLiteral("FİRMA ADI / ADI"), {}},
                           {"soyadı", QStringLiteral("FİRMA ÜNVANI / SOYADI"), {}},
                           {"adres", QStringLiteral("ADRESİ"), {}},
                           {"toplam", QStringLiteral("TOPLAM"), money},
                           {"kdvtoplam", QStringLiteral("KDV"), money},
                           {"tutar", QStringLiteral("TUTAR"), money}},
                          this);
  // Must come before the connection to selectionModel(), because setModel() gives the view a new
  // selection model.
  DataGrid2->setModel(model_);
  DataGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
  DataGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
  DataGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DataGrid2->verticalHeader()->setDefaultSectionSize(DataGrid2->fontMetrics().height() + 6);
  DataGrid2->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Precision 0 measures only the visible rows, which keeps a long list quick to lay out.
  DataGrid2->horizontalHeader()->setResizeContentsPrecision(0);
  // Has to follow the call that sets the mode of all sections, or that call would override it.
  DataGrid2->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
  // Keeps the record set on the grid's current row; -1 stands for no row.
  connect(DataGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& i) { Adodc1.moveTo(i.isValid() ? i.row() : -1); });
  // Anywhere on the grid: the current row is handed over.
  connect(DataGrid2, &QAbstractItemView::doubleClicked, this, [this] { düzelt(); });

  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame5"));
  auto* g = new QGridLayout(frame);
  auto total = [&](const char* name, const char* caption, int bgr, int column) {
    auto* l = new QLabel(frame);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The colour has blue in the high byte and red in the low one: 0x0080FF is red 255, green 128,
    // blue 0, an orange.
    geo::setBack(l, geo::vbColor(bgr));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    g->addWidget(new QLabel(QString::fromUtf8(caption), frame), 0, column, Qt::AlignCenter);
    g->addWidget(l, 1, column);
    return l;
  };
  Label24 = total("Label24", "TOPLAM", 0x0080FF, 0);
  Label22 = total("Label22", "KDV", 0x0080FF, 1);
  Label20 = total("Label20", "TOPLAM TUTAR", 0x00C000, 2);

  auto* all = new QVBoxLayout(this);
  all->addWidget(DataGrid2, 1);
  all->addWidget(frame);

  // Comes last, since list() writes to the model and the labels.
  load();
}

void InvoiceListWindow::load() { list(true); }

void InvoiceListWindow::list(bool readParty) {
  // The party and its list in one read.
  db::transaction(this, [&] {
    if (readParty) party_ = db::parameter(QStringLiteral("musterino"), QStringLiteral("musterino"));
    const QVariant party = party_;
    // Names of queries and fields cannot be bound, so they are put in from the Config; the party
    // is bound. Of two invoices with the same date, numbers 41 and 42, 42 comes first.
    Adodc1.open(QStringLiteral("SELECT * FROM %1 WHERE carino = ? ORDER BY satistarihi DESC, %2 DESC")
                    .arg(cfg_.list, cfg_.numberField),
                {party});
    Adodc3.open(QStringLiteral("SELECT * FROM %1 WHERE carino = ?").arg(cfg_.totals), {party});
  });
  model_->reload();
  // Only the first totals row is read. Without one, or with a null sum, the label shows zero.
  const auto figure = [&](const char* field) {
    return fmt(QStringLiteral("0.00 YTL"), Adodc3.eof() ? 0.0 : Adodc3.value(QString::fromLatin1(field)).toDouble());
  };
  Label24->setText(figure("Toplatoplam"));
  Label22->setText(figure("Toplakdvtoplam"));
  Label20->setText(figure("Toplatutar"));
}

// Works on the grid's current cell, so it can also be called without a double click. The row is
// checked against the record count before it is read.
bool InvoiceListWindow::düzelt() {
  const QModelIndex current = DataGrid2->currentIndex();
  if (!current.isValid() || current.row() >= Adodc1.recordCount()) return false;
  const accounts::HandOff h = accounts::handOffRow(this, cfg_.numberField, Adodc1.value(current.row(), cfg_.numberField));
  // A document deleted since the list was read: the list as it stands now, for the same party.
  if (h == accounts::HandOff::Gone) list(false);
  return h == accounts::HandOff::Opened;
}
