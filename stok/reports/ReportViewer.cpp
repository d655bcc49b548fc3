/*
 * Lays a report's pages out in one column inside a scroll area and paints those that meet the
 * viewport. All geometry comes from pageSize, so pageTop, pageAt, the scroll ranges and the
 * painted rectangles agree at each zoom. Painting asks picture for a page, which answers from a
 * small cache or has the renderer draw it. Whatever changes the page size has to drop the cache
 * and renew the scroll ranges. The current page follows the scroll bar, except while jumping_ is
 * set.
 */
#include "ReportViewer.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "ReportRenderer.h"

namespace report {
namespace {
constexpr int kGap = 12;       // around and between the pages, in screen pixels
constexpr int kHeldPages = 8;  // pictures of pages kept for scrolling back
constexpr qint64 kHeldBytes = 128LL << 20;  // ... and the memory they may take together
// A page's picture grows with the square of the zoom: an A4 page takes some 3.5 MB at 100 % and
// 57 MB at 400 %, so the zoom stops there.
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 4.0;
}  // namespace

ReportViewer::ReportViewer(QWidget* parent) : QAbstractScrollArea(parent) {
  viewport()->setBackgroundRole(QPalette::Dark);
  viewport()->setAutoFillBackground(true);
  verticalScrollBar()->setSingleStep(40);
  horizontalScrollBar()->setSingleStep(40);
}

void ReportViewer::setRenderer(std::shared_ptr<const Renderer> renderer) {
  renderer_ = std::move(renderer);
  pages_ = renderer_ ? renderer_->pageCount() : 0;
  cache_.clear();
  drawn_.clear();
  current_ = pages_ > 0 ? 1 : 0;
  updateScrollBars();
  // The flag keeps scrollContentsBy from choosing a current page and emitting previewChanged a
  // second time.
  jumping_ = true;
  verticalScrollBar()->setValue(0);
  jumping_ = false;
  viewport()->update();
  emit previewChanged();
}

QSizeF ReportViewer::paperInches() const {
  // The A4 fallback gives pageSize and fitToWidth a usable width before a renderer is set.
  return renderer_ ? renderer_->pageLayout().fullRect(QPageLayout::Inch).size() : QSizeF(8.27, 11.69);
}

QSize ReportViewer::pageSize() const {
  const QSizeF in = paperInches();
  return QSize(qRound(in.width() * logicalDpiX() * zoom_), qRound(in.height() * logicalDpiY() * zoom_));
}

int ReportViewer::pageTop(int page) const { return kGap + page * (pageSize().height() + kGap); }

// The border between two pages lies in the middle of their gap. With pages 1122 pixels high the
// step is 1134, so y 1139 still gives page 0 and 1140 gives page 1. Results outside the report are
// clamped to its first or last page.
int ReportViewer::pageAt(int y) const {
  const int step = pageSize().height() + kGap;
  return std::clamp((y - kGap / 2) / std::max(1, step), 0, std::max(0, pages_ - 1));
}

void ReportViewer::updateScrollBars() {
  const QSize page = pageSize();
  // The top of the page after the last is the full height, closing gap included: three pages of
  // 1000 give 12 + 3 * 1012 = 3048.
  const int height = pages_ > 0 ? pageTop(pages_) : 0;
  const int width = page.width() + 2 * kGap;
  const QSize view = viewport()->size();
  verticalScrollBar()->setRange(0, std::max(0, height - view.height()));
  verticalScrollBar()->setPageStep(view.height());
  horizontalScrollBar()->setRange(0, std::max(0, width - view.width()));
  horizontalScrollBar()->setPageStep(view.width());
}

void ReportViewer::setCurrentPage(int page) {
  if (pages_ == 0) return;
  current_ = std::clamp(page, 1, pages_);
  // Near the end the bar may stop short of the wanted page's top. Without the flag
  // scrollContentsBy would then replace that page with the last one.
  jumping_ = true;
  verticalScrollBar()->setValue(pageTop(current_ - 1) - kGap);
  jumping_ = false;
  viewport()->update();
  emit previewChanged();
}

void ReportViewer::setZoomFactor(double zoom) {
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  if (qFuzzyCompare(zoom, zoom_)) return;
  zoom_ = zoom;
  // The held pictures were drawn at the old size; drawn_ stays, as it counts pages and not
  // pictures.
  cache_.clear();
  updateScrollBars();
  if (current_ > 0) {
    setCurrentPage(current_);
  } else {
    viewport()->update();
    emit previewChanged();
  }
}

void ReportViewer::fitToWidth() {
  const double width = paperInches().width() * logicalDpiX();
  // One gap stays free on each side. A view too narrow for that gives a tiny or negative factor,
  // which setZoomFactor raises to kMinZoom.
  if (width > 0) setZoomFactor((viewport()->width() - 2 * kGap) / width);
}

void ReportViewer::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  updateScrollBars();
}

void ReportViewer::scrollContentsBy(int, int) {
  if (!jumping_ && pages_ > 0) {
    // Scrolled by hand: the page at the top of the view, or the last one at the end.
    const QScrollBar* bar = verticalScrollBar();
    // When the whole report fits, value and maximum are both 0, and that must not count as the
    // end.
    const bool atEnd = bar->maximum() > 0 && bar->value() >= bar->maximum();
    const int page = atEnd ? pages_ : pageAt(bar->value() + kGap) + 1;
    if (page != current_) {
      current_ = page;
      emit previewChanged();
    }
  }
  viewport()->update();
}

// The reference points into cache_, so it must be used before the next call reorders or trims the
// list.
const QImage& ReportViewer::picture(int page) {
  for (int i = 0; i < cache_.size(); ++i)
    if (cache_[i].page == page) {
      if (i > 0) cache_.move(i, 0);
      return cache_.first().image;
    }
  const QSize size = pageSize();
  const double dpr = devicePixelRatioF();
  QImage image(size * dpr, QImage::Format_RGB32);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::white);
  {
    // The painter lives in its own block because it must finish before the image is moved into the
    // cache.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double scale = size.width() / (paperInches().width() * kDotsPerInch);
    p.scale(scale, scale);
    const QRectF paper = renderer_->pageLayout().fullRect(QPageLayout::Inch);
    const QRectF area = renderer_->pageLayout().paintRect(QPageLayout::Inch);
    // The renderer's origin is the corner of the printable area, so the margins are added here.
    p.translate((area.left() - paper.left()) * kDotsPerInch, (area.top() - paper.top()) * kDotsPerInch);
    renderer_->paintPage(&p, page);
  }
  drawn_.insert(page);
  cache_.prepend(Held{page, std::move(image)});
  // The picture just drawn always stays; older ones go first, by count or by size when zoomed in.
  qint64 bytes = heldBytes();
  // At 96 dpi and 400 % an A4 picture takes about 57 MB: two fit in the limit and a third pushes
  // the oldest out.
  while (cache_.size() > 1 && (cache_.size() > kHeldPages || bytes > kHeldBytes)) {
    bytes -= cache_.last().image.sizeInBytes();
    cache_.removeLast();
  }
  return cache_.first().image;
}

qint64 ReportViewer::heldBytes() const {
  qint64 bytes = 0;
  for (const Held& h : cache_) bytes += h.image.sizeInBytes();
  return bytes;
}

void ReportViewer::paintEvent(QPaintEvent*) {
  if (!renderer_ || pages_ == 0) return;
  QPainter p(viewport());
  const QSize page = pageSize();
  const int top = verticalScrollBar()->value();
  const int x = std::max(kGap, (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
  const int last = pageAt(top + viewport()->height());
  for (int i = pageAt(top); i <= last; ++i) {
    const QRect r(x, pageTop(i) - top, page.width(), page.height());
    // pageAt also names a page when only its half of the gap is in view; skipping it avoids
    // drawing a picture nobody sees.
    if (!r.intersects(viewport()->rect())) continue;
    p.fillRect(r.translated(3, 3), QColor(0, 0, 0, 90));
    p.drawImage(r.topLeft(), picture(i));
  }
}

}  // namespace report
