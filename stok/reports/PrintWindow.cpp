/*
 * Shows one report in a window of its own, with a bar for paging, zooming, printing and saving as
 * PDF. open() loads the definition, builds the window and has read() fetch the data and make the
 * Renderer, which the viewer, the printer and the PDF paths then share. The bar's buttons only
 * command the viewer; its previewChanged signal comes back to updateNavigation(), which sets the
 * bar from the viewer's state. Output of up to kFewPages pages is painted at once, and anything
 * longer goes to a PrintJob.
 */
#include "PrintWindow.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Msg.h"

namespace report {
namespace {
const QString kTitleError = QStringLiteral("Yazdır");

// Both texts go in with one arg() call, so a percent sign and digit inside the name or the reason
// is not taken for a place to fill.
QString failure(const QString& name, const QString& why) {
  return QStringLiteral("Rapor gösterilemedi (%1).\n%2").arg(name, why);
}

// Icons and type names from the name alone. Qt's own provider opens each listed file to read
// its content type, and closing such a handle drops every lock this process holds on that
// file: listed beside market.db, it would leave the database, its journal and its shared
// memory unlocked for any other program while we keep writing.
class NameOnlyIcons : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override {
    // A root is a directory as well, so it has to be tested first to get the drive icon.
    if (info.isRoot()) return icon(Drive);
    return icon(info.isDir() ? Folder : File);
  }
  QString type(const QFileInfo& info) const override {
    if (info.isDir()) return QStringLiteral("Klasör");
    // Only the part after the last dot counts: "liste.tar.gz" gives "GZ dosyası", and a name
    // without a dot plain "Dosya".
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? QStringLiteral("Dosya") : suffix.toUpper() + QStringLiteral(" dosyası");
  }
};

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text,
                        const QString& tip) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(text);
  b->setToolTip(tip);
  b->setAutoRaise(true);
  // A click on the bar leaves the keyboard focus where it was.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}
}  // namespace

PrintWindow::PrintWindow(Definition def, QWidget* parent) : QWidget(parent), def_(std::move(def)) {
  setObjectName(def_.window);
  // Keeps this a window of its own even when it is given a parent.
  setWindowFlag(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(def_.windowTitle);
  if (!def_.windowIcon) {
    // A null icon would let the default window icon show through, so a fully transparent one takes
    // its place.
    QPixmap none(16, 16);
    none.fill(Qt::transparent);
    setWindowIcon(QIcon(none));
  }

  CRViewer1 = new ReportViewer(this);
  CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
  connect(CRViewer1, &ReportViewer::previewChanged, this, &PrintWindow::updateNavigation);

  firstPage_ = toolButton(this, "firstPage", QStringLiteral("|◀"), QStringLiteral("İlk sayfa"));
  previousPage_ = toolButton(this, "previousPage", QStringLiteral("◀"), QStringLiteral("Önceki sayfa"));
  nextPage_ = toolButton(this, "nextPage", QStringLiteral("▶"), QStringLiteral("Sonraki sayfa"));
  lastPage_ = toolButton(this, "lastPage", QStringLiteral("▶|"), QStringLiteral("Son sayfa"));
  pageLabel_ = new QLabel(this);
  pageLabel_->setObjectName(QStringLiteral("pageLabel"));
  pageBox_ = new QSpinBox(this);
  pageBox_->setObjectName(QStringLiteral("pageBox"));
  pageBox_->setToolTip(QStringLiteral("Sayfaya git"));
  // valueChanged then waits until the typing is finished; otherwise typing 120 would visit pages 1
  // and 12 on the way.
  pageBox_->setKeyboardTracking(false);
  zoomOut_ = toolButton(this, "zoomOut", QStringLiteral("−"), QStringLiteral("Uzaklaştır"));
  zoomIn_ = toolButton(this, "zoomIn", QStringLiteral("+"), QStringLiteral("Yakınlaştır"));
  zoomLabel_ = new QLabel(this);
  zoomLabel_->setObjectName(QStringLiteral("zoomLabel"));
  auto* actual = toolButton(this, "actualSize", QStringLiteral("Gerçek Boyut"),
                            QStringLiteral("%100 göster"));
  auto* fitWidth = toolButton(this, "fitWidth", QStringLiteral("Sayfa Genişliği"),
                              QStringLiteral("Sayfayı pencere genişliğine sığdır"));
  print_ = toolButton(this, "printButton", QStringLiteral("Yazdır..."), QStringLiteral("Yazıcıya gönder"));
  pdf_ = toolButton(this, "pdfButton", QStringLiteral("PDF Olarak Kaydet..."),
                    QStringLiteral("PDF dosyası olarak kaydet"));

  // Wraps a function that gives the target page. It is called at the click, not here, so it sees
  // the page and page count of that moment. The results are not clamped: updateNavigation()
  // disables the buttons that would lead past either end.
  auto goTo = [this](auto page) {
    return [this, page] { CRViewer1->setCurrentPage(page()); };
  };
  connect(firstPage_, &QToolButton::clicked, this, goTo([] { return 1; }));
  connect(previousPage_, &QToolButton::clicked, this,
          goTo([this] { return CRViewer1->currentPage() - 1; }));
  connect(nextPage_, &QToolButton::clicked, this,
          goTo([this] { return CRViewer1->currentPage() + 1; }));
  connect(lastPage_, &QToolButton::clicked, this, goTo([this] { return CRViewer1->pageCount(); }));
  connect(pageBox_, &QSpinBox::valueChanged, this, [this](int page) {
    if (page != CRViewer1->currentPage()) CRViewer1->setCurrentPage(page);
  });
  connect(zoomIn_, &QToolButton::clicked, this, [this] { CRViewer1->zoomIn(1.25); });
  connect(zoomOut_, &QToolButton::clicked, this, [this] { CRViewer1->zoomOut(1.25); });
  connect(actual, &QToolButton::clicked, this, [this] { CRViewer1->setZoomFactor(1.0); });
  connect(fitWidth, &QToolButton::clicked, this, [this] { CRViewer1->fitToWidth(); });
  connect(print_, &QToolButton::clicked, this, &PrintWindow::askPrint);
  connect(pdf_, &QToolButton::clicked, this, &PrintWindow::askPdf);

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(4, 2, 4, 2);
  for (QWidget* w : std::initializer_list<QWidget*>{firstPage_, previousPage_, pageLabel_, pageBox_,
                                                    nextPage_, lastPage_})
    bar->addWidget(w);
  bar->addSpacing(16);
  for (QWidget* w : std::initializer_list<QWidget*>{zoomOut_, zoomLabel_, zoomIn_, actual, fitWidth})
    bar->addWidget(w);
  bar->addStretch();
  bar->addWidget(print_);
  bar->addWidget(pdf_);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  box->addLayout(bar);
  box->addWidget(CRViewer1, 1);
  // Gives the bar its first state without waiting for a signal from the viewer. It touches the
  // labels, the page box and the buttons, so it has to come after all of them are made.
  updateNavigation();
}

PrintWindow::~PrintWindow() = default;

// Returns the window without showing it, or null once the user has been told why the definition or
// the data could not be read.
PrintWindow* PrintWindow::open(const QString& name) {
  QString error;
  auto def = load(name, &error);
  if (!def) {
    msg::critical(nullptr, failure(name, error), kTitleError);
    return nullptr;
  }
  auto* w = new PrintWindow(std::move(*def));
  if (!w->read(&error)) {
    msg::critical(nullptr, failure(name, error), kTitleError);
    delete w;
    return nullptr;
  }
  return w;
}

// Reads the data and lays the pages out; the viewer shows the first page.
bool PrintWindow::read(QString* error) {
  const bool ok = data_.read(def_, error);
  // Made even when the read failed, because saving and printing use renderer_ without a null
  // check. Each read makes a new object instead of changing the old one, which a running PrintJob
  // may still hold through its own shared pointer.
  renderer_ = std::make_shared<const Renderer>(def_, data_);
  CRViewer1->setRenderer(renderer_);
  return ok;
}

// Unlike in open(), a failed read leaves the window standing; the caller learns of it from the
// result.
bool PrintWindow::reload() {
  QString error;
  const bool ok = read(&error);
  if (!ok) msg::critical(this, failure(def_.name, error), kTitleError);
  return ok;
}

int PrintWindow::pageCount() const { return CRViewer1->pageCount(); }
int PrintWindow::currentPage() const { return CRViewer1->currentPage(); }
double PrintWindow::zoom() const { return CRViewer1->zoomFactor(); }

QString PrintWindow::reportText() const { return renderer_ ? renderer_->plainText() : QString(); }

void PrintWindow::updateNavigation() {
  const int n = CRViewer1->pageCount();
  const int page = CRViewer1->currentPage();
  pageLabel_->setText(QStringLiteral("Sayfa %1 / %2").arg(n ? page : 0).arg(n));
  {
    // setRange() pulls the value into the new range and would emit valueChanged. With the box at
    // 12 and a new report of 5 pages it would jump to 5 and send the viewer there before
    // setValue() puts the right page in.
    const QSignalBlocker quiet(pageBox_);
    pageBox_->setRange(n ? 1 : 0, n);
    pageBox_->setValue(page);
    pageBox_->setEnabled(n > 1);
  }
  firstPage_->setEnabled(page > 1);
  previousPage_->setEnabled(page > 1);
  nextPage_->setEnabled(page < n);
  lastPage_->setEnabled(page < n);
  // arg() replaces only the "%1", and the first percent sign stays in front as Turkish writes it:
  // a factor of 1.25 shows as "%125".
  zoomLabel_->setText(QStringLiteral("%%1").arg(qRound(CRViewer1->zoomFactor() * 100)));
}

bool PrintWindow::saveAsPdf(const QString& path) {
  QString error;
  if (renderer_->savePdf(path, &error)) return true;
  msg::critical(this, error, QStringLiteral("PDF Olarak Kaydet"));
  return false;
}

PrintJob* PrintWindow::startPdf(const QString& path) {
  auto* job = PrintJob::toPdf(renderer_, path, this);
  // Connecting after the job has started is in time, since its first step waits for the event
  // loop. The path is captured by value because the outcome arrives after this function has
  // returned.
  connect(job, &PrintJob::finished, this, [this, path](PrintJob::Outcome outcome) {
    jobEnded(outcome, QStringLiteral("\"%1\" dosyasına yazılamadı.").arg(path),
             QStringLiteral("PDF Olarak Kaydet"));
  });
  return job;
}

void PrintWindow::savePdfChosen(const QString& path) {
  // A report of exactly kFewPages pages is still saved directly, blocking until it is written; one
  // page more gets the progress dialog and can be cancelled.
  if (pageCount() > kFewPages) startPdf(path);
  else saveAsPdf(path);
}

void PrintWindow::jobEnded(PrintJob::Outcome outcome, const QString& failure, const QString& title) {
  // Done and Cancelled pass without a message: a cancel was the user's own choice.
  if (outcome == PrintJob::Outcome::Failed) msg::critical(this, failure, title);
}

void PrintWindow::askPrint() {
  // A member and not a local, because the dialog opens without blocking, and both it and a
  // PrintJob use the printer after this function has returned. The layout is set before the dialog
  // is made, so that it starts from the report's own paper and orientation.
  paperPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  paperPrinter_->setPageLayout(renderer_->pageLayout());
  paperPrinter_->setDocName(data_.expand(def_.heading));
  auto* dialog = new QPrintDialog(paperPrinter_.get(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this] {
    const QString failed = QStringLiteral("Yazıcıya gönderilemedi.");
    if (pageCount() > kFewPages) {
      auto* job = PrintJob::toPrinter(renderer_, paperPrinter_.get(), this);
      connect(job, &PrintJob::finished, this, [this, failed](PrintJob::Outcome outcome) {
        jobEnded(outcome, failed, QStringLiteral("Yazdır"));
      });
    } else if (renderer_->paint(paperPrinter_.get()) == 0) {
      // A paint() result of 0 is what counts as failure on the direct path; the job reports its
      // own through jobEnded().
      msg::critical(this, failed, QStringLiteral("Yazdır"));
    }
  });
  dialog->open();
}

void PrintWindow::askPdf() {
  const QString heading = data_.expand(def_.heading);
  // The suggested name is the heading with its fields filled in, or the report's name when that
  // comes out empty.
  const QString name = (heading.isEmpty() ? def_.name : heading) + QStringLiteral(".pdf");
  auto* dialog = new QFileDialog(this, QStringLiteral("PDF Olarak Kaydet"), name,
                                 QStringLiteral("PDF dosyası (*.pdf)"));
  // The dialog does not take ownership of its icon provider, so one static object serves every
  // dialog and outlives each of them.
  static NameOnlyIcons icons;
  dialog->setIconProvider(&icons);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  // Added when the user types a name without a suffix: "ocak" is saved as "ocak.pdf".
  dialog->setDefaultSuffix(QStringLiteral("pdf"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QFileDialog::fileSelected, this, &PrintWindow::savePdfChosen);
  dialog->open();
}

}  // namespace report
