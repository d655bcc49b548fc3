#pragma once
// The pages of a report one under the other, as a report viewer shows them: the page count is
// known at once, and a page is drawn only when it comes into view. A few drawn pages are kept
// for scrolling back; the others are drawn again when looked at, so a long report never holds
// every page's picture at once.
#include <QAbstractScrollArea>
#include <QImage>
#include <QList>
#include <QSet>
#include <memory>

namespace report {

class Renderer;

class ReportViewer : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit ReportViewer(QWidget* parent = nullptr);

  // Shows `renderer`'s pages from the first; nothing when null.
  void setRenderer(std::shared_ptr<const Renderer> renderer);

  int pageCount() const { return pages_; }
  int currentPage() const { return current_; }
  void setCurrentPage(int page);
  double zoomFactor() const { return zoom_; }
  void setZoomFactor(double zoom);
  void zoomIn(double factor = 1.25) { setZoomFactor(zoom_ * factor); }
  void zoomOut(double factor = 1.25) { setZoomFactor(zoom_ / factor); }
  void fitToWidth();
  // Pages drawn since the report was set (each page counted once).
  int drawnPages() const { return static_cast<int>(drawn_.size()); }
  bool isDrawn(int page) const { return drawn_.contains(page); }
  // Pictures of pages held at the moment.
  int heldPages() const { return static_cast<int>(cache_.size()); }
  // Bytes those pictures take.
  qint64 heldBytes() const;

 signals:
  void previewChanged();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  QSizeF paperInches() const;
  QSize pageSize() const;  // one page on the screen, in pixels
  int pageTop(int page) const;
  void updateScrollBars();
  const QImage& picture(int page);
  int pageAt(int y) const;

  std::shared_ptr<const Renderer> renderer_;
  int pages_ = 0;
  int current_ = 0;
  double zoom_ = 1.0;
  bool jumping_ = false;
  struct Held {
    int page;
    QImage image;
  };
  QList<Held> cache_;  // most recently used first
  QSet<int> drawn_;
};

}  // namespace report
