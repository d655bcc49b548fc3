// The rules of a person's keys and a scanner's, checked after every step: a card's barcode and
// name change only by keys a person typed into those boxes; no invoice number is a code the
// scanner read; no document's lines stand without its summary row unless an open window shows
// that number; no line holds a product without its card.
#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QWidget>

#include "Walker.h"
#include "catalogue/CardEntryFrame.h"
#include "data/Database.h"
#include "documents/DocumentFrame.h"

namespace walk {

bool Walker::heldBack(const char* kind) {
  // The steps and rules that wait for the program to keep them; as each is kept it leaves
  // this list and every walk takes it.
  static const QStringList held{};
  static const QString wanted = QString::fromLocal8Bit(qgetenv("DENVO_WALK_NEW"));
  const QString k = QString::fromLatin1(kind);
  if (!held.contains(k)) return false;
  if (wanted == QLatin1String("1")) return false;
  return !wanted.split(QLatin1Char(','), Qt::SkipEmptyParts).contains(k);
}

namespace {
// The card editor a box belongs to, and whether the box is its barcode or its name.
CardEntryFrame* cardFrameOf(QWidget* box) {
  for (QWidget* p = box; p; p = p->parentWidget())
    if (auto* f = qobject_cast<CardEntryFrame*>(p)) return f;
  return nullptr;
}
}  // namespace

void Walker::notePersonTyping(QWidget* box, const QString& text) {
  if (!text.isEmpty()) personTyped_.insert(text);
  if (CardEntryFrame* f = cardFrameOf(box); f && (box == f->Text2 || box == f->Text3)) {
    personTypedCard_ = true;
    // What was typed may be saved in a later step, while the card stays open for the change.
    f->setProperty("walkTyped", true);
  }
}

void Walker::noteScanInto(QWidget* box) {
  if (CardEntryFrame* f = cardFrameOf(box); f && box == f->Text2) {
    personTypedCard_ = true;
    // The code read into the barcode box of a card being written is saved by a later step's F4.
    f->setProperty("walkTyped", true);
  }
}

QHash<qint64, QString> Walker::cards() const {
  QHash<qint64, QString> out;
  QSqlQuery q = db::exec(QStringLiteral("SELECT stokkodu, coalesce(barkod, ''), coalesce(ürünisim, '') FROM stokkart"));
  while (db::next(q))
    out.insert(q.value(0).toLongLong(), q.value(1).toString() + QStringLiteral(" / ") + q.value(2).toString());
  return out;
}

void Walker::checkCards(const QHash<qint64, QString>& before) {
  // The card editors a person typed a barcode or a name into, and what they show now.
  QSet<QString> typedShown;
  std::vector<CardEntryFrame*> frames;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* f = qobject_cast<CardEntryFrame*>(w); f && f->property("walkTyped").toBool()) {
      frames.push_back(f);
      // The save clears the boxes: what they showed at the end of the step before is what it saved.
      const QString shown = f->Text2->text() + QStringLiteral(" / ") + f->Text3->text();
      typedShown.insert(shown);
      typedShown.insert(f->property("walkShown").toString());
      if (!f->Text3->isReadOnly()) f->setProperty("walkShown", shown);
    }
  const auto done = qScopeGuard([&frames] {
    // A card saved or given up: what was typed there is spent.
    for (CardEntryFrame* f : frames)
      if (f->Text3->isReadOnly() || !f->isVisible()) f->setProperty("walkTyped", false);
  });
  if (heldBack("cards") || !fault_.isEmpty() || personTypedCard_) return;
  const QHash<qint64, QString> now = cards();
  for (auto it = before.begin(); it != before.end(); ++it)
    if (now.contains(it.key()) && now.value(it.key()) != it.value() && !typedShown.contains(now.value(it.key()))) {
      fault_ = QStringLiteral("card %1's barcode and name went from \"%2\" to \"%3\", with no key a person typed "
                              "into those boxes")
                   .arg(it.key())
                   .arg(it.value(), now.value(it.key()));
      return;
    }
}

namespace {
constexpr const char* kInvoiceTables[] = {"satışayrıntı", "satış", "stokgirişayrıntı", "stokgiriş"};

QSqlQuery invoiceNumbersOf(const char* table) {
  return db::exec(QStringLiteral("SELECT DISTINCT faturano FROM %1 WHERE coalesce(faturano, '') <> ''")
                      .arg(QString::fromUtf8(table)));
}
}  // namespace

QSet<QString> Walker::storedInvoiceNumbers() {
  QSet<QString> out;
  for (const char* t : kInvoiceTables)
    for (QSqlQuery q = invoiceNumbersOf(t); db::next(q);) out.insert(q.value(0).toString().trimmed());
  return out;
}

void Walker::checkInvoiceNumbers() {
  if (heldBack("invoiceNumbers") || !fault_.isEmpty()) return;
  for (const char* t : kInvoiceTables) {
    QSqlQuery q = invoiceNumbersOf(t);
    while (db::next(q)) {
      const QString number = q.value(0).toString().trimmed();
      // A number stored before the scanner ever read those digits came from elsewhere (the
      // invoice counter, a person): a later scan of the same digits does not make it the
      // scanner's.
      if (!everScanned_.contains(number)) {
        invoiceNumbersBefore_.insert(number);
        continue;
      }
      // The same digits typed by a person are a number the person gave; a number the file
      // held before this walker's first step was given by keys it never saw (a walk before a
      // restart), so only its own steps are judged.
      if (!personTyped_.contains(number) && !invoiceNumbersBefore_.contains(number)) {
        fault_ = QStringLiteral("%1 stores the invoice number \"%2\", a code the scanner read")
                     .arg(QString::fromUtf8(t), number);
        return;
      }
    }
  }
}

QHash<QString, QSet<qint64>> Walker::openNumbers() const {
  QHash<QString, QSet<qint64>> out;
  for (QWidget* w : openWindows())
    if (auto* d = dynamic_cast<doc::DocumentFrame*>(w)) out[d->policy().lines.table].insert(d->documentNumber());
  return out;
}

QList<doc::ShownNumber> Walker::shownNumbers() const {
  QList<doc::ShownNumber> out;
  const QHash<QString, QSet<qint64>> open = openNumbers();
  for (auto it = open.begin(); it != open.end(); ++it)
    for (const qint64 n : it.value()) out.append({it.key(), n});
  return out;
}

void Walker::checkOrphans() {
  if (heldBack("orphans") || !fault_.isEmpty()) return;
  const QHash<QString, QSet<qint64>> open = openNumbers();
  struct Kind {
    const char *lines, *key, *summary, *summaryKey;
  };
  for (const Kind& k : {Kind{"satış", "satışkodu", "satışayrıntı", "satışkodu"},
                        Kind{"stokgiriş", "alışkodu", "stokgirişayrıntı", "girişkodu"}}) {
    const QString table = QString::fromUtf8(k.lines);
    QSqlQuery q = db::exec(QStringLiteral("SELECT DISTINCT l.%1 FROM %2 l WHERE NOT EXISTS "
                                          "(SELECT 1 FROM %3 s WHERE s.%4 = l.%1) ORDER BY 1")
                               .arg(QString::fromUtf8(k.key), table, QString::fromUtf8(k.summary),
                                    QString::fromUtf8(k.summaryKey)));
    while (db::next(q))
      if (const qint64 n = q.value(0).toLongLong(); !open.value(table).contains(n)) {
        QStringList shown;
        for (auto it = open.begin(); it != open.end(); ++it)
          for (const qint64 o : it.value()) shown << QStringLiteral("%1 %2").arg(it.key()).arg(o);
        fault_ = QStringLiteral("%1 holds lines under number %2 with no summary row, and no open window shows it "
                                "(open: %3)")
                     .arg(table)
                     .arg(n)
                     .arg(shown.isEmpty() ? QStringLiteral("none") : shown.join(QStringLiteral(", ")));
        return;
      }
    // A finished document keeps the product it sold or bought (its name and barcode are on its
    // lines) when the card of a product out of stock goes later; a document being entered or
    // left half-done must not hold a product whose card is gone.
    QSqlQuery p = db::exec(QStringLiteral("SELECT id, stokkodu FROM %1 l WHERE stokkodu IS NOT NULL AND NOT EXISTS "
                                          "(SELECT 1 FROM stokkart c WHERE c.stokkodu = l.stokkodu) AND NOT EXISTS "
                                          "(SELECT 1 FROM %2 s WHERE s.%3 = l.%4) ORDER BY id")
                               .arg(table, QString::fromUtf8(k.summary), QString::fromUtf8(k.summaryKey),
                                    QString::fromUtf8(k.key)));
    if (db::next(p)) {
      fault_ = QStringLiteral("%1 line %2 holds product %3, which has no card")
                   .arg(table, p.value(0).toString(), p.value(1).toString());
      return;
    }
  }
}

}  // namespace walk
