/*
 * Splits a long paint run into short slices on the event loop. toPdf() and toPrinter() prepare the
 * device and queue step(); step() paints some pages and queues itself again, and finish() closes
 * the output, emits the outcome and schedules the deletion. The order at the end matters: the
 * painter ends before the writer goes, and the writer before the file it writes into.
 */
#include "PrintJob.h"

#include <QElapsedTimer>
#include <QPdfWriter>
#include <QPrinter>
#include <QProgressDialog>
#include <QSaveFile>
#include <QTimer>

#include "ReportRenderer.h"

namespace report {
namespace {
// Pages are painted for this long before the event loop gets its turn again.
constexpr int kSliceMs = 40;

QString pageText(int page, int pages) { return QStringLiteral("Sayfa %1 / %2").arg(page).arg(pages); }
}  // namespace

PrintJob::PrintJob(std::shared_ptr<const Renderer> renderer, QWidget* window)
    : QObject(window), renderer_(std::move(renderer)) {
  pages_ = renderer_->pageCount();
  dialog_ = new QProgressDialog(window);
  dialog_->setObjectName(QStringLiteral("printProgress"));
  dialog_->setWindowTitle(QStringLiteral("Yazdır"));
  dialog_->setLabelText(pageText(0, pages_));
  dialog_->setCancelButtonText(QStringLiteral("İptal"));
  dialog_->setRange(0, pages_);
  dialog_->setMinimumDuration(0);
  // Reaching the last page must neither hide nor reset the dialog; finish() closes it once the
  // outcome is known.
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  dialog_->setWindowModality(Qt::WindowModal);
  connect(dialog_, &QProgressDialog::canceled, this, &PrintJob::cancel);
}

PrintJob::~PrintJob() {
  // Closed with its window before the end: the printer's job is dropped and no file is left.
  if (ended_) return;
  if (printer_ && painter_.isActive()) printer_->abort();
  if (painter_.isActive()) painter_.end();
  writer_.reset();
  if (file_) file_->cancelWriting();
}

PrintJob* PrintJob::toPdf(std::shared_ptr<const Renderer> renderer, const QString& path, QWidget* window) {
  auto* job = new PrintJob(std::move(renderer), window);
  job->file_ = std::make_unique<QSaveFile>(path);
  if (!job->file_->open(QIODevice::WriteOnly)) {
    // Without a device the first step() ends in Failed, so the caller gets a job and its finished
    // signal here too.
    job->start(nullptr);
    return job;
  }
  job->writer_ = std::make_unique<QPdfWriter>(job->file_.get());
  job->renderer_->setUpPdf(job->writer_.get());
  job->start(job->writer_.get());
  return job;
}

PrintJob* PrintJob::toPrinter(std::shared_ptr<const Renderer> renderer, QPrinter* printer, QWidget* window) {
  auto* job = new PrintJob(std::move(renderer), window);
  job->printer_ = printer;
  job->start(printer);
  return job;
}

void PrintJob::start(QPagedPaintDevice* device) {
  device_ = device;
  dialog_->open();
  // The first pages are painted from the event loop too, after the caller has connected.
  QTimer::singleShot(0, this, &PrintJob::step);
}

void PrintJob::cancel() {
  cancelled_ = true;
  QTimer::singleShot(0, this, &PrintJob::step);
}

void PrintJob::step() {
  if (ended_) return;
  if (cancelled_) return finish(Outcome::Cancelled);
  if (!device_) return finish(Outcome::Failed);
  if (!painter_.isActive()) {
    if (!painter_.begin(device_)) return finish(Outcome::Failed);
    Renderer::scaleToDevice(&painter_);
  }
  QElapsedTimer clock;
  clock.start();
  // The clock is read between pages, so a page is not cut short: pages of 15 ms start at 0, 15 and
  // 30 ms, and the slice ends at 45.
  while (next_ < pages_ && clock.elapsed() < kSliceMs) {
    if (next_ > 0) device_->newPage();
    renderer_->paintPage(&painter_, next_++);
  }
  if (dialog_) {
    dialog_->setLabelText(pageText(next_, pages_));
    dialog_->setValue(next_);
  }
  // setValue() on a modal dialog processes events, so cancel() may have run just above, even after
  // the last page; such a job must not end as Done.
  if (next_ < pages_ || cancelled_) {
    QTimer::singleShot(0, this, &PrintJob::step);
    return;
  }
  finish(painter_.end() ? Outcome::Done : Outcome::Failed);
}

void PrintJob::finish(Outcome outcome) {
  ended_ = true;
  if (outcome != Outcome::Done) {
    if (printer_ && painter_.isActive()) printer_->abort();
    if (painter_.isActive()) painter_.end();
  }
  writer_.reset();
  if (file_) {
    // Only commit() puts the written file in place at its path, so Done depends on it too.
    if (outcome == Outcome::Done && !file_->commit()) outcome = Outcome::Failed;
    if (outcome != Outcome::Done) file_->cancelWriting();
    file_.reset();
  }
  if (dialog_) {
    // Closing a QProgressDialog emits canceled, which would call cancel() on a job that has
    // already ended.
    dialog_->disconnect(this);
    dialog_->close();
    dialog_->deleteLater();
  }
  emit finished(outcome);
  deleteLater();
}

}  // namespace report
