#include "SalePrint.h"

#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <cmath>

#include "SalePolicies.h"
#include "documents/DocumentFrame.h"
#include "documents/DocumentWindow.h"
#include "data/Database.h"
#include "platform/ActiveRegister.h"
#include "platform/Format.h"
#include "platform/WindowRegistry.h"

namespace saleprint {
namespace {
const QString kBuffer = QStringLiteral("yazsatışayrıntı");

// The buffer row as the window's figures give it. Every field is set, the ones this window
// does not print to Null, so that nothing of an earlier print (another document, another
// window) shows on this one. The document number goes in for both styles: the reports list
// the lines of that document.
QVariantMap bufferRow(const DocumentSummary& s, const doc::Printing& how) {
  const bool invoice = how.invoiceForm;
  auto amount = [&](double x) { return fmtx::money(invoice && !how.keepSign ? std::fabs(x) : x); };
  QVariantMap row{
      {QStringLiteral("id"), 1},
      {QStringLiteral("satışkodu"), s.number},
      {QStringLiteral("toplam"), amount(s.net)},
      {QStringLiteral("kdvtoplam"), amount(s.vat)},
      {QStringLiteral("ayrıntı"), how.kind.isEmpty() ? s.kind : how.kind},
      {QStringLiteral("satistarihi"), s.date.isValid() ? db::isoDate(s.date) : QVariant()},
      {QStringLiteral("iskonto"), amount(s.discount)},
      {QStringLiteral("tutar"), amount(s.payable)},
      {QStringLiteral("iskontosuztutar"), amount(s.grossBeforeDiscount)},
      {QStringLiteral("iskontosuzkar"), QVariant()},
      {QStringLiteral("posno"), QVariant()},
      {QStringLiteral("cekimtürü"), QVariant()},
      {QStringLiteral("faturano"), QVariant()},
      {QStringLiteral("carino"), QVariant()},
      {QStringLiteral("vergidaire"), QVariant()},
      {QStringLiteral("vergino"), QVariant()},
      {QStringLiteral("yalniz"), QVariant()},
      {QStringLiteral("başlık"), how.heading.isEmpty() ? QVariant() : how.heading},
      {QStringLiteral("satırtablosu"), how.lineTable.isEmpty() ? QVariant() : how.lineTable},
  };
  if (invoice) {
    row[QStringLiteral("faturano")] = s.invoiceNo;
    row[QStringLiteral("carino")] = std::llabs(s.carino);
    row[QStringLiteral("vergidaire")] = s.taxOffice;
    row[QStringLiteral("vergino")] = s.taxNo;
    row[QStringLiteral("yalniz")] = s.inWords;
  } else {
    row[QStringLiteral("iskontosuzkar")] = fmtx::money(s.profitBeforeDiscount);
    if (s.kind == QStringLiteral("Kredi Kartı")) {
      row[QStringLiteral("posno")] = s.posno;
      row[QStringLiteral("cekimtürü")] = s.chargeKind;
    }
  }
  return row;
}
}  // namespace

bool writeBuffer(doc::DocumentFrame* w) {
  // An empty discount is printed as 0, and the totals follow it as they follow a typed one.
  if (w->Text9->text().isEmpty()) w->Text9->setText(QStringLiteral("0"));
  return writeBuffer(w, w->policy().printing);
}

void print(doc::DocumentFrame* w) {
  if (writeBuffer(w)) showAfterDelay(w, w->policy().printing);
}

void printThroughChoice(doc::DocumentFrame* w) {
  ActiveRegister::aktifform = w->policy().windowName;
  print(w);
}

void print(DocumentWindow* doc, Style style) {
  print(doc, style == Style::CashSale ? sale::cashSale().printing : sale::salesInvoice().printing);
}

void print(DocumentWindow* doc, const doc::Printing& how) {
  // After a failed write the print window would show a wrong document.
  if (writeBuffer(doc, how)) showAfterDelay(doc, how);
}

bool writeBuffer(DocumentWindow* doc, const doc::Printing& how) {
  if (!doc) return false;
  const QVariantMap row = bufferRow(doc->summary(), how);
  // Emptied and written in one step; the one row is put back should it be missing.
  return db::transaction(doc->documentWidget(), [&] {
    db::exec(QStringLiteral("DELETE FROM ") + kBuffer);
    db::insert(kBuffer, row);
  });
}

void showAfterDelay(DocumentWindow* doc, const doc::Printing& how) {
  if (!doc) return;
  QWidget* w = doc->documentWidget();
  // The window's one-shot print timer: the cash sale shows its receipt, the invoice the
  // print choice. A second F12 before it fires starts it again; closing the window stops it.
  const QString target = how.window;
  const QString timerName = how.timer;
  const int delay = how.delayMs;
  if (!w) {
    QTimer::singleShot(delay, [target] { windows::show(target); });
    return;
  }
  auto* timer = w->findChild<QTimer*>(timerName, Qt::FindDirectChildrenOnly);
  if (!timer) {
    timer = new QTimer(w);
    timer->setObjectName(timerName);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [target] { windows::show(target); });
  }
  timer->start(delay);
}
}  // namespace saleprint
