// Stored documents with their terms, and their corrections: a sale or purchase settled in a
// dialog whose dates are typed and whose choices are made, and any stored document opened for
// correction and confirmed with nothing changed (every row of it and of its ledgers as it was)
// or with one quantity changed (every row the same but for amounts and quantities).
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>

#include "Snapshot.h"
#include "Walker.h"
#include "accounts/CorrectionHandOff.h"
#include "data/Database.h"
#include "documents/DocumentFrame.h"
#include "platform/WindowRegistry.h"
#include "shell/MDIForm1.h"

namespace walk {
namespace {

// What a correction writes again: the document, its ledgers and papers, its instalments and
// shares, the running totals, as the stored-tables snapshot reads them. With one quantity
// changed, the amounts and quantities (the columns of fractions) are left out, and so are the
// instalments, their shares and payments: a debt of another amount is split anew, on the card's
// payment day as it stands and merged with the rows due then. The rest stays.
// Two things may differ however the correction is confirmed, and are read alike: nothing written
// as NULL or as an empty text, and the document's party, which a till sale names on its lines or
// its instalments only and its correction also on its summary (compared by `parties` instead).
snap::Snapshot correctionSnapshot(bool amountsToo) {
  QMap<QString, QStringList> out;
  for (const snap::Table& t : snap::storedTables()) {
    QSqlQuery q = db::exec(QStringLiteral("SELECT name, upper(type) FROM pragma_table_info(?)"), {t.name});
    while (db::next(q))
      if ((!amountsToo && q.value(1).toString() == QLatin1String("REAL")) || q.value(0).toString() == QLatin1String("carino"))
        out[t.name] << q.value(0).toString();
  }
  if (!amountsToo)
    for (const char* t : {"taksit", "taksitpayı", "taksittahsilat"}) out[QString::fromUtf8(t)] = QStringList{"*"};
  snap::Snapshot s = snap::take(snap::leavingOut(out));
  static const QRegularExpression nothing(QStringLiteral("=(NULL|'')(;|$)"));
  for (QStringList& rows : s) {
    for (QString& r : rows) r.replace(nothing, QStringLiteral("=\\2"));
    std::sort(rows.begin(), rows.end());
  }
  return s;
}

// The parties a stored document names: its lines', its summary's, its instalment debt's.
QStringList parties(bool sale, qint64 number) {
  const QString sql =
      sale ? QStringLiteral("SELECT carino FROM satış WHERE satışkodu = ? UNION SELECT carino FROM satışayrıntı "
                            "WHERE satışkodu = ? UNION SELECT musterino FROM taksit WHERE satışkodu = ?")
           : QStringLiteral("SELECT carino FROM stokgiriş WHERE alışkodu = ? UNION SELECT carino FROM "
                            "stokgirişayrıntı WHERE girişkodu = ? UNION SELECT NULL WHERE ? IS NULL");
  QStringList out;
  QSqlQuery q = db::exec(sql, {number, number, number});
  while (db::next(q))
    if (q.value(0).toLongLong() != 0) out << q.value(0).toString();
  out.removeDuplicates();
  std::sort(out.begin(), out.end());
  return out;
}

// A day a shop agrees to, as people type it.
const char* const kTerms[] = {"17.01.2027", "15.01.2027", "05.03.2027", "15012027", "1.2.2027"};

}  // namespace

bool Walker::sellWithTerms() {
  if (QApplication::activeModalWidget()) return false;
  static const char* const forms[] = {"Form3", "Form12", "Form12", "Form11", "Form2"};
  const QString form = QString::fromUtf8(forms[below(std::size(forms))]);
  QPointer<doc::DocumentFrame> d = dynamic_cast<doc::DocumentFrame*>(openNamed(form));
  if (!d || !usable(d->Text1) || !d->Combo2) return true;
  if (form == QLatin1String("Form11") || form == QLatin1String("Form2")) {
    QPointer<QWidget> dw = d.data();
    if (!chooseParty(dw, 0) || !d) return true;
  }
  std::vector<int> kinds;
  for (int i = 0; i < d->Combo2->count(); ++i)
    if (d->Combo2->itemText(i) != QLatin1String("Peşin")) kinds.push_back(i);
  if (kinds.empty()) return true;
  const int kind = kinds[below(static_cast<int>(kinds.size()))];
  note(QStringLiteral("%1: a sale with its terms: scan, choose \"%2\", then F4").arg(form, d->Combo2->itemText(kind)));
  scanInto(d, knownBarcode(), false);
  if (chance(50) && d) scanInto(d, knownBarcode(), false);
  settle(false);
  if (!d || QApplication::activeModalWidget()) return true;
  d->Combo2->setCurrentIndex(kind);
  emit d->Combo2->activated(kind);
  QTest::keyClick(d->Text1, Qt::Key_F4);
  settle(false);
  QPointer<QWidget> dialog = QApplication::activeModalWidget();
  if (!dialog) return true;
  current_ = dialog;
  // Every date of the dialog typed, every choice made, then F11.
  for (QDateEdit* date : visible<QDateEdit>(dialog)) {
    const QString text = QString::fromUtf8(kTerms[below(std::size(kTerms))]);
    note(QStringLiteral("%1: type \"%2\" into %3").arg(name(dialog), text, name(date)));
    aimAt(date);
    date->setFocus(Qt::TabFocusReason);
    date->selectAll();
    QTest::keyClicks(date, text);
    if (!dialog) return true;
  }
  for (QComboBox* c : visible<QComboBox>(dialog))
    if (c->count() > 1) {
      const int i = below(c->count());
      note(QStringLiteral("%1: choose \"%2\" in %3").arg(name(dialog), c->itemText(i), name(c)));
      c->setCurrentIndex(i);
      emit c->activated(i);
    }
  countThenF11(dialog);
  return true;
}

void Walker::countThenF11(QWidget* dialog) {
  if (auto* count = dialog->findChild<QLineEdit*>(QStringLiteral("Text19")); usable(count)) {
    note(QStringLiteral("%1: type \"2\" into Text19").arg(name(dialog)));
    aim(count);
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("2"));
  }
  note(QStringLiteral("%1: F11").arg(name(dialog)));
  QWidget* at = dialog->focusWidget();
  QTest::keyClick(at ? at : dialog, Qt::Key_F11);
}

bool Walker::correctUnchanged() {
  if (QApplication::activeModalWidget()) return false;
  const bool sale = chance(60);
  const QString summary = sale ? QStringLiteral("satışayrıntı") : QStringLiteral("stokgirişayrıntı");
  const QString key = sale ? QStringLiteral("satışkodu") : QStringLiteral("girişkodu");
  QList<std::pair<qint64, QString>> stored;
  QSqlQuery q = db::exec(QStringLiteral("SELECT %1, ayrıntı FROM %2 ORDER BY id").arg(key, summary));
  while (db::next(q)) stored.append({q.value(0).toLongLong(), q.value(1).toString()});
  if (stored.isEmpty()) return false;
  const auto [number, kind] = stored[below(stored.size())];
  correctStored(sale, number, kind, chance(30));
  return true;
}

void Walker::correctStored(bool sale, qint64 number, const QString& kind, bool oneQuantity) {
  const QString summary = sale ? QStringLiteral("satışayrıntı") : QStringLiteral("stokgirişayrıntı");
  const QString key = sale ? QStringLiteral("satışkodu") : QStringLiteral("girişkodu");
  note(QStringLiteral("open %1 %2 (%3) for correction, then confirm it %4")
           .arg(sale ? QStringLiteral("sale") : QStringLiteral("purchase"))
           .arg(number)
           .arg(kind, oneQuantity ? QStringLiteral("with one quantity changed") : QStringLiteral("unchanged")));
  const QString window = sale ? QStringLiteral("Form118") : QStringLiteral("Form113");
  // A correction already open stands as the user left it: only a fresh one is judged.
  if (usable(windows::find(window))) return;
  const snap::Snapshot before = correctionSnapshot(!oneQuantity);
  const QStringList partiesBefore = parties(sale, number);
  accounts::handOffForCorrection(main_, sale ? accounts::DocumentSide::Sale : accounts::DocumentSide::Purchase, number);
  settle(false);
  QPointer<doc::DocumentFrame> c = dynamic_cast<doc::DocumentFrame*>(windows::find(window));
  if (!usable(c) || c->documentNumber() != number || !c->Combo2) return;  // refused, and told why
  current_ = c;
  if (c->Combo2->currentText() != kind) return;  // the kind rule of the correction step says it
  if (oneQuantity) {
    const int column = columnOf(c->DataGrid5, QStringLiteral("MİKTAR"));
    if (column < 0 || !c->DataGrid5->model() || c->DataGrid5->model()->rowCount() == 0) return;
    typeCell(c->DataGrid5, 0, column, chance(50) ? QStringLiteral("2") : QStringLiteral("3"), true);
    settle(false);
    if (!c) return;
  }
  const int boxes = boxes_;
  yesToAll_ = true;
  note(QStringLiteral("%1: F4 with \"%2\"").arg(window, kind));
  QTest::keyClick(c->Text1, Qt::Key_F4);
  settle(false);
  // The dialog of its kind opens with the stored terms: confirmed as it stands.
  for (int k = 0; k < 3; ++k) {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) break;
    note(QStringLiteral("%1: F11").arg(name(dialog)));
    QWidget* at = dialog->focusWidget();
    QTest::keyClick(at ? at : dialog, Qt::Key_F11);
    settle(false);
  }
  yesToAll_ = false;
  if (QWidget* left = QApplication::activeModalWidget()) {
    note(QStringLiteral("%1: Esc").arg(name(left)));
    QTest::keyClick(left->focusWidget() ? left->focusWidget() : left, Qt::Key_Escape);
    settle(false);
    return;
  }
  // Finished: the window let the document go and it is stored again under its number.
  if ((c && c->isVisible() && c->documentNumber() == number) ||
      !db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(summary, key), {number}).toBool())
    return;
  if (!fault_.isEmpty()) return;
  // A message on the way (a refusal, a warning) ends the comparison: what it said is the step.
  (void)boxes;
  QStringList changes = snap::diff(before, correctionSnapshot(!oneQuantity));
  if (const QStringList now = parties(sale, number); now != partiesBefore)
    changes << QStringLiteral("the document's parties: %1 -> %2").arg(partiesBefore.join(QLatin1Char(',')), now.join(QLatin1Char(',')));
  const QString diff = changes.mid(0, 12).join(QStringLiteral("\n  "));
  if (!changes.isEmpty())
    fault_ = QStringLiteral("%1 %2 (%3) corrected %4 changed what was stored:\n%5")
                 .arg(sale ? QStringLiteral("sale") : QStringLiteral("purchase"))
                 .arg(number)
                 .arg(kind, oneQuantity ? QStringLiteral("with one quantity changed") : QStringLiteral("with nothing changed"),
                      QStringLiteral("  ") + diff);
  return;
}

}  // namespace walk
