/*
 * Shows the product lines of one party, sales or purchases, in a window whose side decides the
 * criteria, the columns and the statement. The party is read from the `musterino` parameter when
 * the window is built and again in shownAgain(). bul() stores the criteria as parameters, opens
 * the record set and reloads the grid's model; printing goes through it as well. The two concrete
 * windows only choose the side, set a title and run the first search.
 */
#include "ProductLines.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "data/Database.h"
#include "data/TableModel.h"
#include "platform/DateBox.h"
#include "platform/PictureButton.h"
#include "platform/WindowRegistry.h"

namespace {
// `ürünisim` has to stay at index 1, because the constructor stretches that column by its number.
QVector<Column> lineColumns(bool sales) {
  const QString money = QStringLiteral("0.00 YTL");
  return {{"barkod", QStringLiteral("BARKOD"), {}},
          {"ürünisim", QStringLiteral("ÜRÜN İSMİ"), {}},
          {"miktar", QStringLiteral("MİKTAR"), {}, Qt::AlignRight | Qt::AlignVCenter},
          {"birim", QStringLiteral("BİRİM"), {}},
          {"satışfiyat", QStringLiteral("BİRİM FİYATI"), money},
          {"kdv", QStringLiteral("KDV"), QStringLiteral("% 0#")},
          {"toplam", QStringLiteral("ARA TOPLAM"), money},
          {"kdvtutar", QStringLiteral("KDV TUTARI"), money},
          {sales ? "toplamsatış" : "toplamalış", QStringLiteral("TOPLAM"), money},
          {sales ? "satıştarihi" : "alıştarihi",
           sales ? QStringLiteral("SATIŞ TARİHİ") : QStringLiteral("ALIŞ TARİHİ"),
           QStringLiteral("dd.MM.yyyy")}};
}
// The party the card wrote into `musterino` just before it opened the window (none when the
// read is refused: the list then shows nothing).
QVariant openerParty() {
  QVariant party;
  // When the transaction fails, the assignment has not taken place and party stays an invalid
  // QVariant.
  db::transaction([&] { party = db::parameter(QStringLiteral("musterino"), QStringLiteral("musterino")); });
  return party;
}
}  // namespace

ProductLinesWindow::ProductLinesWindow(const QString& name, Side side, QWidget* parent)
    : FormBase(name, parent), side_(side) {
  const bool sales = side == Side::Sales;
  party_ = openerParty();
  Text11 = new QLineEdit(this);
  Text11->setObjectName(QStringLiteral("Text11"));
  Command1 = new PictureButton(QStringLiteral("Command1"), {}, QStringLiteral("Bul"),
                               PictureButton::Glyph::List, this);
  // The purchases side has neither dates nor a print button, so these stay null there; code that
  // uses them has to test the side or the pointer first.
  DTPicker1 = DTPicker2 = nullptr;
  Command2 = nullptr;

  auto* criteria = new QGridLayout;
  criteria->addWidget(new QLabel(QStringLiteral("Ürün İsmi "), this), 0, 0);
  criteria->addWidget(Text11, 1, 0);
  // The next free grid column. For sales the dates take 1 and 2, Find 3 and print 4; for purchases
  // Find takes 1.
  int col = 1;
  if (sales) {
    // Both dates start at today, so the first search on the sales side covers the current day
    // only.
    DTPicker1 = forms::dateBox(QStringLiteral("DTPicker1"), this, QDate::currentDate());
    DTPicker2 = forms::dateBox(QStringLiteral("DTPicker2"), this, QDate::currentDate());
    criteria->addWidget(new QLabel(QStringLiteral("BAŞLAMA TARİHİ"), this), 0, col);
    criteria->addWidget(DTPicker1, 1, col++);
    criteria->addWidget(new QLabel(QStringLiteral("SONLANMA TARİHİ"), this), 0, col);
    criteria->addWidget(DTPicker2, 1, col++);
  }
  criteria->addWidget(Command1, 0, col++, 2, 1);
  if (sales) {
    Command2 = new PictureButton(QStringLiteral("Command2"), {}, QStringLiteral("YAZDIR"),
                                 PictureButton::Glyph::Document, this);
    criteria->addWidget(Command2, 0, col++, 2, 1);
  }
  criteria->setColumnStretch(0, 1);

  DataGrid5 = new QTableView(this);
  DataGrid5->setObjectName(QStringLiteral("DataGrid5"));
  model_ = new TableModel(&Adodc5, lineColumns(sales), this);
  // Set before the header is configured: the header has no section 1 to stretch until the model
  // supplies the columns.
  DataGrid5->setModel(model_);
  DataGrid5->setSelectionBehavior(QAbstractItemView::SelectRows);
  DataGrid5->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DataGrid5->verticalHeader()->setDefaultSectionSize(DataGrid5->fontMetrics().height() + 6);
  DataGrid5->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Precision 0 measures only the visible rows, so fitting the widths does not slow down with the
  // length of the list.
  DataGrid5->horizontalHeader()->setResizeContentsPrecision(0);
  // Comes after the call that sets the mode for all sections, which would otherwise undo it.
  DataGrid5->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

  auto* all = new QVBoxLayout(this);
  all->addLayout(criteria);
  all->addWidget(DataGrid5, 1);

  connect(Command1, &QAbstractButton::clicked, this, [this] { bul(); });
  onEnter(Text11, [this] { bul(); });
  if (Command2) connect(Command2, &QAbstractButton::clicked, this, &ProductLinesWindow::yazdır);
}

bool ProductLinesWindow::bul() {
  const bool sales = side_ == Side::Sales;
  // The statements carry no criteria of their own, so these are stored first, in the same
  // transaction as the read.
  const bool ok = db::transaction(this, [&] {
    if (sales)
      db::setParameter(QStringLiteral("tarihler"),
                       {{"bastarihi", db::isoDate(DTPicker1->date())},
                        {"sontarihi", db::isoDate(DTPicker2->date())}});
    db::setParameter(QStringLiteral("ürünisim"), {{"ürünisim", Text11->text()}});
    // Written again for each search from the party held here, because another window may have put
    // a different one in the parameter since.
    db::setParameter(QStringLiteral("musterino"), {{"musterino", party_}});
    Adodc5.open(sales ? QStringLiteral("SELECT * FROM satışmüşteri ORDER BY satıştarihi, id")
                      : QStringLiteral("SELECT * FROM alışmüşteri ORDER BY alıştarihi, id"));
  });
  // Runs after a failure too, so that the grid shows whatever Adodc5 now holds.
  model_->reload();
  return ok;
}

void ProductLinesWindow::shownAgain() {
  // The window may be brought back for another party, so the held one is replaced before bul()
  // writes it to the parameter again.
  party_ = openerParty();
  bul();
}

void ProductLinesWindow::yazdır() {
  // The report reads the criteria on the screen, even when Find was not pressed after a change.
  if (bul()) windows::show(QStringLiteral("Form122"));
}

Form77::Form77(QWidget* parent) : ProductLinesWindow(QStringLiteral("Form77"), Side::Sales, parent) {
  setWindowTitle(QStringLiteral("Ürünler"));
  // Called here rather than in the base constructor, which by now has built the boxes, the model
  // and the side that bul() reads.
  bul();
}

Form104::Form104(QWidget* parent)
    : ProductLinesWindow(QStringLiteral("Form104"), Side::Purchases, parent) {
  setWindowTitle(QStringLiteral("Ürün Dökümü"));
  bul();
}
