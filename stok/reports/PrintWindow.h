#pragma once
// A print window ("Yazdır"): one definition shown in a report viewer at 100 %, with page
// navigation, zoom, print and save-as-PDF. It opens with its first page and the page count; the
// other pages are drawn when they are looked at. Printing or saving a long report runs page by
// page with a progress dialog. Top-level and maximised; every print window of
// the program is this class with its own name (Form54, Form101, ...) and definition. It reads
// its data when it opens and again each time it is shown while open, so that a receipt
// printed after another one shows the new document.
#include <QWidget>
#include <memory>

#include "ReportData.h"
#include "ReportDefinition.h"
#include "PrintJob.h"
#include "ReportRenderer.h"
#include "ReportViewer.h"
#include "platform/WindowRegistry.h"

class QLabel;
class QPrinter;
class QSpinBox;
class QToolButton;

namespace report {

class PrintWindow : public QWidget, public windows::Reshowable {
  Q_OBJECT
 public:
  explicit PrintWindow(Definition def, QWidget* parent = nullptr);
  ~PrintWindow() override;

  // Opens the print window of definition `name`: nullptr, after one message, when the
  // definition or its data cannot be read.
  static PrintWindow* open(const QString& name);

  // Re-reads the data and redraws the preview; false after one message.
  bool reload();
  void shownAgain() override { reload(); }

  const Definition& definition() const { return def_; }
  const ReportData& data() const { return data_; }
  // The pages the viewer shows, printing and PDF paint.
  const Renderer& renderer() const { return *renderer_; }
  int pageCount() const;
  int currentPage() const;
  double zoom() const;
  // The report's text as laid out (what the pages show, without page furniture).
  QString reportText() const;
  // Writes the pages to a PDF file at once; false after a message.
  bool saveAsPdf(const QString& path);
  // Writes the pages to a PDF file page by page with a progress dialog; the job ends by itself.
  PrintJob* startPdf(const QString& path);
  // Reports of more pages than this print and save with a progress dialog.
  static constexpr int kFewPages = 3;

  ReportViewer* CRViewer1;

 private:
  bool read(QString* error);
  void updateNavigation();
  void askPrint();
  void askPdf();
  void savePdfChosen(const QString& path);
  void jobEnded(PrintJob::Outcome outcome, const QString& failure, const QString& title);

  Definition def_;
  ReportData data_;
  std::shared_ptr<const Renderer> renderer_;
  std::unique_ptr<QPrinter> paperPrinter_;
  QToolButton* firstPage_;
  QToolButton* previousPage_;
  QToolButton* nextPage_;
  QToolButton* lastPage_;
  QLabel* pageLabel_;
  QSpinBox* pageBox_;
  QToolButton* zoomOut_;
  QToolButton* zoomIn_;
  QLabel* zoomLabel_;
  QToolButton* print_;
  QToolButton* pdf_;
};

}  // namespace report
