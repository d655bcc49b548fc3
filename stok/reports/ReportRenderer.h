#pragma once
// Turns a definition and its data into pages. The viewer, the printer and PDF all paint through
// paintPage(), so what the viewer shows is what prints. The pages are laid out once (one pass
// over the rows; the page breaks are counted from the rows' heights) and each page is painted
// only when it is asked for.
#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>

#include "ReportData.h"
#include "ReportDefinition.h"
#include "ReportTable.h"

class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QTextCursor;
class QTextDocument;

namespace report {

class Renderer {
 public:
  // Keeps its own copies of both (the data's rows are shared, not copied).
  Renderer(Definition def, ReportData data);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  QPageLayout pageLayout() const;
  int pageCount() const;
  // Paints page `page` (from 0) with `painter`, whose origin is the top-left corner of the
  // page's printable area on a device of any resolution.
  void paintPage(QPainter* painter, int page) const;
  // Paints every page onto `device`; the number of pages painted (0 when the device could not
  // be painted on).
  int paint(QPagedPaintDevice* device) const;
  // Scales `painter` from dots to its device (origin unchanged).
  static void scaleToDevice(QPainter* painter);
  // Page layout, resolution and title of a PDF of this report.
  void setUpPdf(QPdfWriter* writer) const;
  // Writes the PDF whole or not at all: nothing is left at `path` when it fails.
  bool savePdf(const QString& path, QString* error = nullptr) const;
  // The report's text as laid out, without the page furniture: a table's cells one a line.
  QString plainText() const;
  // The table rows page `page` (from 0) holds, their cells one a line.
  QString pageText(int page) const;
  // The page footer: the shop's footer note.
  QString footerText() const;
  // How the table's column `column` holds `text` (its size and lines).
  Fitted fitted(int column, const QString& text, bool bold = false) const;

  const Definition& definition() const { return def_; }
  const ReportData& data() const { return data_; }

 private:
  struct Plan;
  const Plan& laidOut() const;
  std::unique_ptr<QTextDocument> newDocument() const;
  std::unique_ptr<QTextDocument> buildHead() const;
  std::unique_ptr<QTextDocument> buildTail() const;
  std::unique_ptr<QTextDocument> buildCharts(double width) const;
  void putCompany(QTextDocument* doc, QTextCursor& c) const;
  void putHeading(QTextCursor& c) const;
  void putHeaderFields(QTextCursor& c) const;
  void putTotals(QTextCursor& c) const;
  void putNotes(QTextCursor& c) const;
  void paintFooter(QPainter* p, int page) const;

  Definition def_;
  ReportData data_;
  Fonts fonts_;
  mutable std::unique_ptr<Plan> layout_;
};

}  // namespace report
