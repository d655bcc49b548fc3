// What a step checks on screen besides the data: a document's date moves only by keys the user
// aimed at it, and the day's cash summary adds up.
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <optional>

#include "Walker.h"
#include "data/Database.h"
#include "documents/DocumentFrame.h"
#include "documents/Policy.h"
#include "treasury/CashSummary.h"

namespace walk {
namespace {

// The date box a widget belongs to (its line edit or itself), or null.
QWidget* dateOf(QWidget* w) {
  for (; w; w = w->parentWidget())
    if (qobject_cast<QDateEdit*>(w)) return w;
  return nullptr;
}

// A figure as the summary shows it ("1.234,56", "-12,00").
std::optional<double> figure(const QLabel* l) {
  // A missing label and a text that is not a number both come back as nullopt, so a caller can
  // tell "no figure" from a real zero.
  if (!l) return std::nullopt;
  QString t = l->text().trimmed();
  t.remove(QLatin1Char(' '));
  if (t.contains(QLatin1Char(','))) {
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
  }
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? std::optional<double>(v) : std::nullopt;
}

}  // namespace

// Keeps two records: the last widget aimed at in each window, where a later aim replaces the
// earlier one, and the list of date boxes that checkDates excuses.
void Walker::aimAt(QWidget* w) {
  if (!w) return;
  aimed_[formOf(w)] = w;
  if (QWidget* d = dateOf(w)) aimedDates_.push_back(d);
}

// Rebuilds the excused dates from the last aim in each window, so a date box the user left the
// keyboard in stays excused. Widgets destroyed meanwhile read as null and drop out.
void Walker::rememberAimedDates() {
  aimedDates_.clear();
  for (const QPointer<QWidget>& w : std::as_const(aimed_))
    if (QWidget* d = dateOf(w)) aimedDates_.push_back(d);
}

std::vector<Walker::DocumentDate> Walker::documentDates() const {
  std::vector<DocumentDate> out;
  for (QWidget* w : openWindows())
    if (auto* d = dynamic_cast<doc::DocumentFrame*>(w); d && d->DTPicker1)
      out.push_back({w, d->DTPicker1->date(), d->documentNumber()});
  return out;
}

// Compares the dates documentDates took before a step with those shown now. An earlier fault
// stands, and the first date found moved ends the check.
void Walker::checkDates(const std::vector<DocumentDate>& before) {
  if (!fault_.isEmpty()) return;
  const QDate today = QDate::currentDate();
  for (const DocumentDate& b : before) {
    auto* d = dynamic_cast<doc::DocumentFrame*>(b.window.data());
    if (!d || !d->DTPicker1 || !d->isVisible()) continue;
    const QDate now = d->DTPicker1->date();
    // A new document starts on today; another document loaded shows its own date.
    if (now == b.date || now == today || d->documentNumber() != b.number) continue;
    // Being aimed at excuses just that one box: the date of another document that moved in the
    // same step is still a fault.
    if (std::any_of(aimedDates_.begin(), aimedDates_.end(), [d](const QPointer<QWidget>& a) { return a == d->DTPicker1; }))
      continue;
    fault_ = QStringLiteral("%1's date moved from %2 to %3, by keys the user did not aim at the date")
                 .arg(name(d), b.date.toString(QStringLiteral("dd.MM.yyyy")), now.toString(QStringLiteral("dd.MM.yyyy")));
    return;
  }
}

namespace {
// The table and its key column come from the document's own policy, so one query serves each kind
// of document. The coalesce calls keep a null code or name from turning the whole text null.
QHash<qint64, QString> productsOf(const doc::DocumentFrame* d) {
  QHash<qint64, QString> out;
  const doc::LineTable& t = d->policy().lines;
  QSqlQuery q = db::exec(QStringLiteral("SELECT id, coalesce(stokkodu, '') || ' ' || coalesce(ürünisim, '') FROM %1 "
                                        "WHERE %2 = ?")
                             .arg(t.table, t.key),
                         {d->documentNumber()});
  while (db::next(q)) out.insert(q.value(0).toLongLong(), q.value(1).toString());
  return out;
}
}  // namespace

// Taken before a picker's choice, for checkPickedLines. Besides the products it keeps the line the
// entry row held then, the one line the choice may change.
std::vector<Walker::DocumentLines> Walker::documentLines() const {
  std::vector<DocumentLines> out;
  for (QWidget* w : openWindows())
    if (auto* d = dynamic_cast<doc::DocumentFrame*>(w))
      out.push_back({w, d->documentNumber(), d->entryRow().target(), productsOf(d)});
  return out;
}

void Walker::checkPickedLines(const std::vector<DocumentLines>& before) {
  if (!fault_.isEmpty()) return;
  for (const DocumentLines& b : before) {
    auto* d = dynamic_cast<doc::DocumentFrame*>(b.window.data());
    if (!d || d->documentNumber() != b.number) continue;
    const QHash<qint64, QString> now = productsOf(d);
    // Just a line present both before and after with another product is a fault. Lines added or
    // removed pass, and so does the line the entry row held.
    for (auto it = b.products.begin(); it != b.products.end(); ++it)
      if (it.key() != b.entry && now.contains(it.key()) && now.value(it.key()) != it.value()) {
        fault_ = QStringLiteral("the picker's choice changed line %1 of %2 (%3 -> %4), which the entry row did not hold")
                     .arg(it.key())
                     .arg(name(d), it.value(), now.value(it.key()));
        return;
      }
  }
}

// Returns false while a modal dialog is up, as the summary's button cannot be clicked then.
bool Walker::cashSummary() {
  if (QApplication::activeModalWidget()) return false;
  checkCashSummary();
  return true;
}

// With 100,00 in and 30,00 out the cash should be 70,00. A shown 69,99 is one kuruş off and
// passes; 69,98 is two off and becomes the fault.
void Walker::checkCashSummary() {
  auto* w = dynamic_cast<CashSummary*>(openNamed(QStringLiteral("Form21")));
  if (!w) return;
  // Opened before, it shows what it read then: asked again.
  note(QStringLiteral("Form21: click Command3 \"Sorgula\""));
  click(w->Command3);
  settle(false);
  const auto in = figure(w->label(QStringLiteral("Label4"))), out = figure(w->label(QStringLiteral("Label47"))),
             cash = figure(w->label(QStringLiteral("Label10")));
  // Without all three figures there is nothing to add up, and a fault raised while the click
  // settled must not be overwritten.
  if (!in || !out || !cash || !fault_.isEmpty()) return;
  // Each figure is rounded to the kuruş on its own: the difference may be off by one.
  if (std::llabs(std::llround((*in - *out - *cash) * 100)) > 1)
    fault_ = QStringLiteral("Form21 on %1: Tahsilat Toplam %2 less Ödeme Toplam %3 is %4, but NAKİT KASA shows %5")
                 .arg(w->shownFrom().toString(QStringLiteral("dd.MM.yyyy")))
                 .arg(*in, 0, 'f', 2)
                 .arg(*out, 0, 'f', 2)
                 .arg(*in - *out, 0, 'f', 2)
                 .arg(*cash, 0, 'f', 2);
}

}  // namespace walk
