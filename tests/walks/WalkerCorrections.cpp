// Stored documents with their terms, and their corrections: a sale or purchase settled in a
// dialog whose dates are typed and whose choices are made, and any stored document opened for
// correction and confirmed with nothing changed (every row of it and of its ledgers as it was)
// or with one quantity changed (every row the same but for amounts and quantities).
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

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
// shares, the running totals. The payments journal is compared by party and day, where a
// down payment taken back and taken again nets out.
QStringList correctedTables(bool sale) {
  QStringList t = sale ? QStringList{"satış", "satışayrıntı"} : QStringList{"stokgiriş", "stokgirişayrıntı"};
  t << "acikhesap" << "taksit" << "taksitpayı" << "musteriçeki" << "musterisenedi" << "çek" << "senet"
    << "çekciro" << "stoktoplam" << "caribakiye";
  return t;
}
// Keys of rows, and columns that hold another row's key: written again, they differ.
const QStringList kKeys{"id", "borçid", "taksitid", "ceksenetno", "çekid"};

Snapshot correctionSnapshot(bool sale, bool moneyToo) {
  Snapshot s = snapshot(correctedTables(sale), kKeys, moneyToo);
  QStringList journal;
  QSqlQuery q = db::exec(QStringLiteral("SELECT musterino, tarih, round(total(tutar), 2) FROM taksittahsilat "
                                        "GROUP BY musterino, tarih HAVING round(total(tutar), 2) <> 0 ORDER BY 1, 2"));
  while (db::next(q)) journal << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() +
                                     (moneyToo ? QLatin1Char(' ') + q.value(2).toString() : QString());
  s.rows.insert(QStringLiteral("taksittahsilat by party and day"), journal);
  return s;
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
  if (auto* count = dialog->findChild<QLineEdit*>(QStringLiteral("Text19")); usable(count)) {
    note(QStringLiteral("%1: type \"2\" into Text19").arg(name(dialog)));
    aim(count);
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("2"));
  }
  note(QStringLiteral("%1: F11").arg(name(dialog)));
  QWidget* at = dialog->focusWidget();
  QTest::keyClick(at ? at : dialog.data(), Qt::Key_F11);
  return true;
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
  const bool oneQuantity = chance(30);
  note(QStringLiteral("open %1 %2 (%3) for correction, then confirm it %4")
           .arg(sale ? QStringLiteral("sale") : QStringLiteral("purchase"))
           .arg(number)
           .arg(kind, oneQuantity ? QStringLiteral("with one quantity changed") : QStringLiteral("unchanged")));
  const QString window = sale ? QStringLiteral("Form118") : QStringLiteral("Form113");
  // A correction already open stands as the user left it: only a fresh one is judged.
  if (usable(windows::find(window))) return true;
  const Snapshot before = correctionSnapshot(sale, !oneQuantity);
  accounts::handOffForCorrection(main_, sale ? accounts::DocumentSide::Sale : accounts::DocumentSide::Purchase, number);
  settle(false);
  QPointer<doc::DocumentFrame> c = dynamic_cast<doc::DocumentFrame*>(windows::find(window));
  if (!usable(c) || c->documentNumber() != number || !c->Combo2) return true;  // refused, and told why
  current_ = c;
  if (c->Combo2->currentText() != kind) return true;  // the kind rule of the correction step says it
  if (oneQuantity) {
    const int column = columnOf(c->DataGrid5, QStringLiteral("MİKTAR"));
    if (column < 0 || !c->DataGrid5->model() || c->DataGrid5->model()->rowCount() == 0) return true;
    typeCell(c->DataGrid5, 0, column, chance(50) ? QStringLiteral("2") : QStringLiteral("3"), true);
    settle(false);
    if (!c) return true;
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
    return true;
  }
  // Finished: the window let the document go and it is stored again under its number.
  if ((c && c->isVisible() && c->documentNumber() == number) ||
      !db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(summary, key), {number}).toBool())
    return true;
  if (!fault_.isEmpty()) return true;
  // A message on the way (a refusal, a warning) ends the comparison: what it said is the step.
  (void)boxes;
  const QString diff = difference(before, correctionSnapshot(sale, !oneQuantity));
  if (!diff.isEmpty())
    fault_ = QStringLiteral("%1 %2 (%3) corrected %4 changed what was stored:\n%5")
                 .arg(sale ? QStringLiteral("sale") : QStringLiteral("purchase"))
                 .arg(number)
                 .arg(kind, oneQuantity ? QStringLiteral("with one quantity changed") : QStringLiteral("with nothing changed"),
                      diff);
  return true;
}

}  // namespace walk
