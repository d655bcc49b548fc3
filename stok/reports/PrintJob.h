#pragma once
// Paints a report's pages onto a printer or into a PDF file a few pages at a time from the event
// loop, so that the program keeps repainting meanwhile. A window-modal progress dialog counts the
// pages ("Sayfa 12 / 240"); "İptal" stops the job, and a stopped PDF leaves no file behind. The
// job deletes itself when it ends.
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QProgressDialog>
#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;
class QSaveFile;

namespace report {

class Renderer;

class PrintJob : public QObject {
  Q_OBJECT
 public:
  enum class Outcome { Done, Cancelled, Failed };

  // Into a PDF file at `path`: nothing is put there until the last page is written.
  static PrintJob* toPdf(std::shared_ptr<const Renderer> renderer, const QString& path, QWidget* window);
  // Onto `printer`, which must outlive the job.
  static PrintJob* toPrinter(std::shared_ptr<const Renderer> renderer, QPrinter* printer, QWidget* window);
  ~PrintJob() override;

  QProgressDialog* progress() const { return dialog_; }
  int pagesDone() const { return next_; }
  // Stops the job at the next page.
  void cancel();

 signals:
  void finished(report::PrintJob::Outcome outcome);

 private:
  PrintJob(std::shared_ptr<const Renderer> renderer, QWidget* window);
  void start(QPagedPaintDevice* device);
  void step();
  void finish(Outcome outcome);

  std::shared_ptr<const Renderer> renderer_;
  std::unique_ptr<QSaveFile> file_;
  std::unique_ptr<QPdfWriter> writer_;
  QPrinter* printer_ = nullptr;
  QPagedPaintDevice* device_ = nullptr;
  QPainter painter_;
  QPointer<QProgressDialog> dialog_;
  int next_ = 0;
  int pages_ = 0;
  bool cancelled_ = false;
  bool ended_ = false;
};

}  // namespace report
