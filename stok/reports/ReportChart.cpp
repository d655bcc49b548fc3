/*
 * Turns a chart definition and the rows of its source into a picture for a report page. collect()
 * reduces the rows to category names and series of numbers, from which drawChart() builds a pie or
 * a bar chart. The chart is laid out in an off-screen scene at the logical size and only then
 * scaled to the pixels of the image.
 */
#include "ReportChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <algorithm>

#include "platform/Format.h"

namespace report {
namespace {
// Holds one value per category, in the order of the categories; the pie loop relies on this when
// it uses one index for both.
struct Series {
  QString name;
  QVector<double> values;
};

// Categories and series: one row gives one series of the named values; rows give one
// category each and a series per value.
void collect(const Chart& chart, const Table& t, QStringList* categories, QVector<Series>* series) {
  // Without a label field only the first row counts and each value becomes a category: A = 5 and B
  // = 7 give the categories A and B and one series {5, 7}. An empty table gives zeros.
  if (chart.labelField.isEmpty()) {
    Series s{chart.title, {}};
    const QSqlRecord row = t.rows.isEmpty() ? QSqlRecord() : t.rows.first();
    for (const ChartValue& v : chart.values) {
      *categories << v.label;
      s.values << row.value(v.field).toDouble();
    }
    *series << s;
    return;
  }
  // Three rows and two values give three categories and two series of three numbers.
  for (const QSqlRecord& r : t.rows) *categories << r.value(chart.labelField).toString();
  for (const ChartValue& v : chart.values) {
    Series s{v.label, {}};
    for (const QSqlRecord& r : t.rows) s.values << r.value(v.field).toDouble();
    *series << s;
  }
}

QString amount(double x) { return fmt(QStringLiteral("0.00"), x); }
}  // namespace

QImage drawChart(const Chart& chart, const Table& source, QSizeF logical, QSize pixels) {
  QStringList categories;
  QVector<Series> series;
  collect(chart, source, &categories, &series);

  auto* c = new QChart;
  // With animations on, the picture could catch the chart halfway through its movement.
  c->setAnimationOptions(QChart::NoAnimation);
  c->setBackgroundRoundness(0);
  // The title stands in the page's text above the picture.

  if (chart.kind == Chart::Kind::Pie) {
    // A slice shows a share: amounts below zero have none.
    auto* pie = new QPieSeries;
    // A pie has room for one series, so with a label field only the first value of the definition
    // is drawn.
    const Series& s = series.first();
    for (int i = 0; i < categories.size(); ++i)
      if (s.values[i] > 0) {
        QPieSlice* slice = pie->append(categories[i] + QStringLiteral(": ") + amount(s.values[i]), s.values[i]);
        slice->setLabelVisible(true);
      }
    c->addSeries(pie);
    c->legend()->hide();
  } else {
    auto* bars = new QBarSeries;
    // Starting both limits at zero keeps the base line of the bars on the axis even when all
    // amounts have the same sign.
    double low = 0, high = 0;
    for (const Series& s : series) {
      auto* set = new QBarSet(s.name);
      for (double v : s.values) {
        *set << v;
        low = std::min(low, v);
        high = std::max(high, v);
      }
      bars->append(set);
    }
    bars->setLabelsVisible(true);
    bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    bars->setLabelsFormat(QStringLiteral("@value"));
    c->addSeries(bars);
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    c->addAxis(x, Qt::AlignBottom);
    bars->attachAxis(x);
    auto* y = new QValueAxis;
    // When all amounts are zero the range would have no height, so it becomes 0 to 1.
    if (high == low) high = low + 1;
    // Leaves 12 % of the span free for the labels above the bars: amounts from -50 to 100 give an
    // axis from -50 to 118.
    y->setRange(low, high + (high - low) * 0.12);
    y->setLabelFormat(QStringLiteral("%.0f"));
    c->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(y);
    if (series.size() > 1) c->legend()->setAlignment(Qt::AlignBottom);
    else c->legend()->hide();
  }

  QGraphicsScene scene;
  scene.addItem(c);  // the scene owns the chart
  c->setGeometry(QRectF(QPointF(0, 0), logical));
  scene.setSceneRect(QRectF(QPointF(0, 0), logical));
  // The chart lays its parts out on a posted request; the picture is taken now.
  if (c->layout()) c->layout()->activate();
  QCoreApplication::sendPostedEvents(c);

  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // The scene is stretched to fill the image, so the shape is kept only if `pixels` has the
  // proportions of `logical`.
  scene.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)), scene.sceneRect(), Qt::IgnoreAspectRatio);
  p.end();
  return image;
}
}  // namespace report
