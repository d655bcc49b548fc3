#include "Form12.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "Form13.h"
#include "SalePrint.h"
#include "data/Database.h"
#include "data/TableModel.h"
#include "platform/Geometry.h"

namespace {
// Routes the mouse events the price history reacts to.
class MouseWatch : public QObject {
 public:
  MouseWatch(Form12* w) : QObject(w), w_(w) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseMove) {
      if (o == w_->Label29) {
        w_->mouseOverName();
        return true;  // not on to the frame around the label
      }
      if (o == w_->Frame4) w_->mouseOverFrame();
    } else if (e->type() == QEvent::MouseButtonPress && o == w_->DataGrid5->viewport()) {
      w_->mousePressedOnLines();
    }
    return false;
  }

 private:
  Form12* w_;
};
}  // namespace

Form12::Form12(QWidget* parent)
    : SaleWindow(sale::salesInvoice(), parent), history_(QStringLiteral("satış")) {
  DataGrid1Frame = new QGroupBox(QStringLiteral("EN SON SATILAN FİYATLAR"), this);
  DataGrid1Frame->setObjectName(QStringLiteral("DataGrid1Frame"));
  auto* v = new QVBoxLayout(DataGrid1Frame);
  v->setContentsMargins(2, 2, 2, 2);
  DataGrid1 = new QTableView(DataGrid1Frame);
  DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
  DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DataGrid1->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(DataGrid1);
  historyModel_ = new TableModel(
      &history_,
      {{QStringLiteral("satıştarihi"), QStringLiteral("SATIŞ TARİHİ"), {}},
       {QStringLiteral("ürünisim"), QStringLiteral("ÜRÜN İSMİ"), {}},
       {QStringLiteral("satışfiyat"), QStringLiteral("BİRİM FİYATI"), QStringLiteral("0.00## YTL")},
       {QStringLiteral("miktar"), QStringLiteral("MİKTAR"), QStringLiteral("0.####")},
       {QStringLiteral("iskonto1"), QStringLiteral("İSK1%"), QStringLiteral("0.##")},
       {QStringLiteral("iskonto2"), QStringLiteral("İSK2%"), QStringLiteral("0.##")}},
      this);
  DataGrid1->setModel(historyModel_);
  DataGrid1Frame->setGeometry(geo::twips(3000), geo::twips(2520), geo::twips(8385),
                              geo::twips(1935) + 60);
  DataGrid1Frame->hide();

  Frame4->setMouseTracking(true);
  Label29->setMouseTracking(true);
  auto* watch = new MouseWatch(this);
  Label29->installEventFilter(watch);
  Frame4->installEventFilter(watch);
  DataGrid5->viewport()->installEventFilter(watch);
}

void Form12::print() { saleprint::print(this, saleprint::Style::Invoice); }

void Form12::openInvoiceNumberDialog() { Form13::open(this); }

void Form12::mouseOverName() {
  // Only the move that arms the count opens the list; the bare frame re-arms it.
  if (++arming_ == 1) showPriceHistory();
}

void Form12::mouseOverFrame() {
  arming_ = 0;
  DataGrid1Frame->hide();
}

void Form12::mousePressedOnLines() { DataGrid1Frame->hide(); }

void Form12::showPriceHistory() {
  const auto& product = engine().product();
  if (Label29->text().isEmpty() || Text22->text().isEmpty() || !product) return;
  const qint64 customer = accountNumber();
  try {
    // The parameter rows keep naming the customer and product for the reports that read them.
    db::setParameter(QStringLiteral("musterino"), {{QStringLiteral("musterino"), customer}});
    db::setParameter(QStringLiteral("stokkod"), {{QStringLiteral("stokkodu"), product->stokkodu}});
    history_.open(
        QStringLiteral("SELECT strftime('%d.%m.%Y', satıştarihi) AS satıştarihi, ürünisim, "
                       "satışfiyat, miktar, iskonto1, iskonto2 FROM eskifiyatlar "
                       "WHERE stokkodu = ? AND carino = ? AND satışkodu IS NOT ? "
                       "ORDER BY eskifiyatlar.satıştarihi DESC, id DESC LIMIT 10"),
        {product->stokkodu, customer, documentNumber()});
  } catch (const DbError&) {
    return;
  }
  historyModel_->reload();
  DataGrid1Frame->raise();
  DataGrid1Frame->show();
}
