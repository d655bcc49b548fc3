#pragma once
// Turns a definition and its data into pages. The preview, the printer and PDF all go
// through paint(), so what the preview shows is what prints.
#include <QPageLayout>
#include <QString>
#include <memory>

#include "ReportData.h"
#include "ReportDefinition.h"

class QPagedPaintDevice;
class QPaintDevice;
class QTextCursor;
class QTextDocument;

namespace report {

class Renderer {
 public:
  Renderer(const Definition& def, const ReportData& data) : def_(def), data_(data) {}

  QPageLayout pageLayout() const;
  // Lays the report out for `device` and paints every page; the number of pages painted
  // (0 when the device could not be painted on).
  int paint(QPagedPaintDevice* device) const;
  bool savePdf(const QString& path, QString* error = nullptr) const;
  // The report's text as laid out, without the page furniture.
  QString plainText() const;
  // The page footer: the shop's footer note.
  QString footerText() const;

 private:
  std::unique_ptr<QTextDocument> build(QPaintDevice* device, double width, double height) const;
  void putCompany(QTextDocument* doc, QTextCursor& c) const;
  void putHeading(QTextCursor& c) const;
  void putHeaderFields(QTextCursor& c) const;
  void putTable(QTextCursor& c) const;
  void putTotals(QTextCursor& c) const;
  void putNotes(QTextCursor& c) const;
  // `width`: the page's width in screen pixels.
  void putCharts(QTextDocument* doc, QTextCursor& c, double width, bool draw) const;

  const Definition& def_;
  const ReportData& data_;
};

}  // namespace report
