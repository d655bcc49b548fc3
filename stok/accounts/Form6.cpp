/*
 * Builds a read-only window, a grid of sale lines above a panel of totals, and fills both from the
 * database. The constructor creates every widget first and ends with load(), which asks the open
 * customer card for its sale, fetches the lines into Adodc1 and the summary row into Adodc2, then
 * refreshes the model and the labels. The model holds a pointer to Adodc1, so reopening that
 * record set has to be followed by model_->reload(). load() replaces everything it shows, which is
 * what lets shownAgain() simply call it again.
 */
#include "Form6.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "CustomerAccount.h"
#include "data/Database.h"
#include "data/TableModel.h"
#include "platform/Format.h"
#include "platform/Geometry.h"

Form6::Form6(QWidget* parent) : FormBase(QStringLiteral("Form6"), parent) {
  setWindowTitle(QStringLiteral("Satış Bilgisi"));
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->hide();

  auto* lines = new QGroupBox(QStringLiteral("Ürün Listesi"), this);
  DataGrid1 = new QTableView(lines);
  DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
  // Shared by the four money columns; load() formats the total labels with its own copy of this
  // text, so a change of currency or decimals belongs in both places.
  const QString money = QStringLiteral("0.00 YTL");
  model_ = new TableModel(&Adodc1,
                          {{"barkod", QStringLiteral("BARKOD"), {}},
                           {"ürünisim", QStringLiteral("ÜRÜN İSMİ"), {}},
                           {"miktar", QStringLiteral("MİKTAR"), {}, Qt::AlignRight | Qt::AlignVCenter},
                           {"birim", QStringLiteral("BİRİM"), {}},
                           {"satışfiyat", QStringLiteral("BİRİM FİYATI"), money},
                           {"kdv", QStringLiteral("KDV"), QStringLiteral("% 0#")},
                           {"toplam", QStringLiteral("ARA TOPLAM"), money},
                           {"kdvtutar", QStringLiteral("KDV TUTARI"), money},
                           {"toplamsatış", QStringLiteral("TOPLAM"), money}},
                          this);
  DataGrid1->setModel(model_);
  DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DataGrid1->verticalHeader()->setDefaultSectionSize(DataGrid1->fontMetrics().height() + 6);
  DataGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // With precision 0 Qt measures only the visible rows, so sizing the columns does not have to go
  // through every line of a long sale.
  DataGrid1->horizontalHeader()->setResizeContentsPrecision(0);
  // Has to follow both setModel(), because section 1 must exist, and the call for all sections,
  // which would otherwise overwrite it. The product name then takes the width the other columns
  // leave.
  DataGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  (new QVBoxLayout(lines))->addWidget(DataGrid1);

  auto* totals = new QGroupBox(this);
  auto* g = new QGridLayout(totals);
  auto figure = [&](const char* name) {
    auto* l = new QLabel(totals);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    geo::setBack(l, geo::vbColor(128));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
  };
  Label15 = figure("Label15");
  Label24 = figure("Label24");
  Label28 = figure("Label28");
  Label1 = figure("Label1");
  Label9 = figure("Label9");
  QFont big = Label9->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  Label9->setFont(big);
  g->addWidget(new QLabel(QStringLiteral("Toplam"), totals), 0, 0);
  g->addWidget(Label15, 0, 1);
  g->addWidget(Label24, 0, 2);
  g->addWidget(Label28, 0, 3);
  g->addWidget(new QLabel(QStringLiteral("İskonto"), totals), 1, 0);
  g->addWidget(Label1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("TUTAR"), totals), 2, 0);
  g->addWidget(Label9, 2, 3);

  auto* all = new QVBoxLayout(this);
  all->addWidget(lines, 1);
  all->addWidget(totals);
  onKey(Qt::Key_Escape, [this] { close(); });
  // Comes last because load() writes to the labels and the model created above.
  load();
}

void Form6::load() {
  // Without an open card, or without a sale on its row, the number box stays empty and n becomes
  // 0, so both queries then look for sale 0.
  const auto* card = windows::findAs<CustomerAccount>(QStringLiteral("Form4"));
  const QVariant sale = card ? card->currentInstalmentSale() : QVariant();
  Text1->setText(sale.toString());
  const qlonglong n = sale.toLongLong();
  db::transaction(this, [&] {
    Adodc1.open(QStringLiteral("SELECT * FROM satış WHERE satışkodu = ? ORDER BY id"), {n});
    Adodc2.open(QStringLiteral("SELECT * FROM satışayrıntı WHERE satışkodu = ?"), {n});
  });
  model_->reload();
  const std::pair<QLabel*, const char*> fields[] = {{Label15, "toplam"}, {Label24, "kdvtoplam"},
                                                    {Label28, "iskontosuztutar"}, {Label1, "iskonto"},
                                                    {Label9, "tutar"}};
  // A sale whose summary row is gone shows empty totals.
  for (const auto& [label, field] : fields) {
    // The end-of-set test precedes the read because there may be no current row. A NULL field
    // gives a blank label, which keeps a missing figure distinct from a real zero.
    const QVariant v = Adodc2.eof() ? QVariant() : Adodc2.value(QString::fromLatin1(field));
    label->setText(v.isNull() ? QString() : fmt(QStringLiteral("0.00 YTL"), v.toDouble()));
  }
}
