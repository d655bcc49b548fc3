/*
 * Shows the stock list in a grid with the cost of the whole stock below it. The constructor builds
 * the controls, opens the list empty and reads the cost; göster() later reopens the list with the
 * statement that fits the checked radio button. Adodc7 holds the rows and model_ presents them to
 * the grid, so each opening of Adodc7 is followed by model_->reload().
 */
#include "Form74.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "StockAnalysis.h"
#include "data/Database.h"
#include "data/TableModel.h"
#include "platform/Format.h"
#include "platform/Msg.h"
#include "platform/PictureButton.h"

Form74::Form74(QWidget* parent) : FormBase(QStringLiteral("Form74"), parent) {
  setWindowTitle(QStringLiteral("Canlı Stok Analizi"));

  auto* choice = new QGroupBox(this);
  choice->setObjectName(QStringLiteral("Frame1"));
  Option1 = new QRadioButton(QStringLiteral("Bütün ürünlerin canlı stok bilgilerini göster"), choice);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option2 = new QRadioButton(choice);
  Option2->setObjectName(QStringLiteral("Option2"));
  Text1 = new QLineEdit(QStringLiteral("0"), choice);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setAlignment(Qt::AlignCenter);
  Text1->setMaximumWidth(80);
  Command3 = PictureButton::tipped(QStringLiteral("Command3"), PictureButton::Glyph::List,
                                   QStringLiteral("Göster"), choice);
  auto* below = new QHBoxLayout;
  below->addWidget(Option2);
  below->addWidget(Text1);
  below->addWidget(new QLabel(QStringLiteral("birim(adet) 'den az kalan ürünleri göster"), choice));
  below->addStretch();
  auto* cl = new QVBoxLayout(choice);
  cl->addWidget(Option1);
  cl->addLayout(below);
  cl->addWidget(Command3, 0, Qt::AlignLeft);

  DataGrid1 = new QTableView(this);
  DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
  const QString qty = QStringLiteral("0.####");
  // The same seven columns serve the full list and the list below the threshold, because göster()
  // changes only the statement behind Adodc7. The quantity format shows up to four decimals and
  // drops trailing zeros.
  model_ = new TableModel(&Adodc7,
                          {{"stokkodu", QStringLiteral("STOK NO"), {}},
                           {"barkod", QStringLiteral("BARKOD"), {}},
                           {"ürünisim", QStringLiteral("ÜRÜN İSİM"), {}},
                           {"birim", QStringLiteral("BİRİM"), {}},
                           {"giren", QStringLiteral("STOK GİRİŞİ"), qty},
                           {"cikan", QStringLiteral("STOK ÇIKIŞI"), qty},
                           {"canlı", QStringLiteral("CANLI STOK"), qty}},
                          this);
  DataGrid1->setModel(model_);
  DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DataGrid1->verticalHeader()->setDefaultSectionSize(DataGrid1->fontMetrics().height() + 6);
  // The columns fit the window; the name takes what is left.
  DataGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  DataGrid1->horizontalHeader()->setResizeContentsPrecision(0);  // the rows on screen decide
  // Section 2 is ürünisim, so this index has to follow if the columns are reordered. The call
  // comes after the one without an index, which sets the mode of all sections and would undo it.
  DataGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);

  Label10 = new QLabel(this);
  Label10->setObjectName(QStringLiteral("Label10"));
  auto* cost = new QHBoxLayout;
  cost->addWidget(new QLabel(QStringLiteral("Bütün Canlı stoktaki ürünlerin maliyeti"), this));
  cost->addWidget(Label10);
  cost->addStretch();

  auto* all = new QVBoxLayout(this);
  all->addWidget(choice);
  all->addWidget(DataGrid1, 1);
  all->addLayout(cost);

  connect(Command3, &QAbstractButton::clicked, this, &Form74::göster);
  onKey(Qt::Key_Escape, [this] { close(); });

  // No products until the first Show; the cost is read once, now.
  db::transaction(this, [&] {
    // WHERE 0 matches no row but still gives the grid its columns. It is appended as text, so
    // everythingSql() has to remain a statement that accepts a WHERE clause at its end.
    Adodc7.open(stock::everythingSql() + QStringLiteral(" WHERE 0"));
    Label10->setText(fmt(QStringLiteral("0.00"), stock::costOfStock()));
  });
  model_->reload();
}

// Neither radio button is checked by the constructor, so Show does nothing until the user picks
// one.
void Form74::göster() {
  QString sql;
  if (Option1->isChecked()) {
    sql = stock::everythingSql();
  } else if (Option2->isChecked()) {
    std::optional<QString> refused;
    // The typed threshold is stored first because belowThresholdSql() takes no argument. A failed
    // transaction or a refused text leaves the previous list on screen.
    if (!db::transaction(this, [&] { refused = stock::setThreshold(Text1->text()); })) return;
    if (refused) {
      msg::critical(this, *refused, QStringLiteral("Hata"));
      return;
    }
    sql = stock::belowThresholdSql();
  } else {
    return;
  }
  db::transaction(this, [&] { Adodc7.open(sql); });
  model_->reload();
}
