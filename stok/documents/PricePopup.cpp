#include "PricePopup.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "data/Database.h"
#include "data/TableModel.h"
#include "platform/Geometry.h"

namespace doc {

PricePopup::PricePopup(const PriceHistory& config, QWidget* window, QLabel* name, QWidget* frame,
                       QTableView* lines, Source source)
    : QObject(window),
      config_(config),
      name_(name),
      entryFrame_(frame),
      lines_(lines),
      source_(std::move(source)),
      history_(config.view) {
  box_ = new QGroupBox(config.caption, window);
  box_->setObjectName(config.grid + QStringLiteral("Frame"));
  box_->setAutoFillBackground(true);  // its caption stands over the lines, not on them
  auto* v = new QVBoxLayout(box_);
  v->setContentsMargins(2, 2, 2, 2);
  grid_ = new QTableView(box_);
  grid_->setObjectName(config.grid);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // All six columns in sight within the popup's width: the date and the figures take what
  // they need, the product name the rest; nothing hides behind a sideways scroll bar.
  grid_->verticalHeader()->hide();
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QHeaderView* header = grid_->horizontalHeader();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  v->addWidget(grid_);
  model_ = new TableModel(
      &history_,
      {{config.date, config.dateCaption, {}},
       {QStringLiteral("ürünisim"), QStringLiteral("ÜRÜN İSMİ"), {}},
       {config.price, QStringLiteral("BİRİM FİYATI"), QStringLiteral("0.00## YTL")},
       {QStringLiteral("miktar"), QStringLiteral("MİKTAR"), QStringLiteral("0.####")},
       {QStringLiteral("iskonto1"), QStringLiteral("İSK1%"), QStringLiteral("0.##")},
       {QStringLiteral("iskonto2"), QStringLiteral("İSK2%"), QStringLiteral("0.##")}},
      this);
  grid_->setModel(model_);
  header->setSectionResizeMode(1, QHeaderView::Stretch);
  box_->setGeometry(geo::twips(config.left), geo::twips(config.top), geo::twips(config.width),
                    geo::twips(config.height) + 60);
  box_->hide();

  frame->setMouseTracking(true);
  name->setMouseTracking(true);
  name->installEventFilter(this);
  frame->installEventFilter(this);
  lines->viewport()->installEventFilter(this);
  if (config.gridMoveRearms) lines->viewport()->setMouseTracking(true);
}

bool PricePopup::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseMove) {
    if (o == name_) {
      overName();
      return true;  // not on to the frame around the label
    }
    if (o == entryFrame_ || (config_.gridMoveRearms && o == lines_->viewport())) overFrame();
  } else if (e->type() == QEvent::MouseButtonPress && o == lines_->viewport()) {
    pressedOnLines();
  }
  return false;
}

void PricePopup::place() {
  // Over the upper part of the line grid: at its point, or lower where the window's entry rows
  // reach below that point, so that the prices and amounts being typed stay in sight.
  QWidget* window = box_->parentWidget();
  const int linesTop = lines_->viewport()->mapTo(window, QPoint(0, 0)).y();
  box_->move(geo::twips(config_.left), std::max(geo::twips(config_.top), linesTop));
}

void PricePopup::overName() {
  // Only the move that arms the count opens the list; the bare frame re-arms it.
  if (++arming_ == 1) showHistory();
}

void PricePopup::overFrame() {
  arming_ = 0;
  box_->hide();
}

void PricePopup::pressedOnLines() {
  if (!config_.gridMoveRearms) box_->hide();
}

void PricePopup::showHistory() {
  // Only an empty account box keeps it shut: the account "0" (no customer) has prices too.
  const qint64 product = source_.product();
  const std::optional<qint64> party = source_.party();
  if (name_->text().isEmpty() || !party || product == 0) return;
  try {
    // The parameter rows keep naming the party and product for the reports that read them.
    db::setParameter(QStringLiteral("musterino"), {{QStringLiteral("musterino"), *party}});
    db::setParameter(QStringLiteral("stokkod"), {{QStringLiteral("stokkodu"), product}});
    history_.open(QStringLiteral("SELECT strftime('%d.%m.%Y', %1) AS %1, ürünisim, %2, miktar, "
                                 "iskonto1, iskonto2 FROM %3 WHERE stokkodu = ? AND carino = ? "
                                 "AND %4 IS NOT ? ORDER BY %3.%1 DESC, id DESC LIMIT 10")
                      .arg(config_.date, config_.price, config_.view, config_.number),
                  {product, *party, source_.document()});
  } catch (const DbError&) {
    return;
  }
  model_->reload();
  place();
  box_->raise();
  box_->show();
}

}  // namespace doc
