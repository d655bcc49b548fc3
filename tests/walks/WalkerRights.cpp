// The walk of a user without the change and delete rights: what it tries (a cell, F3, F7 on a
// line) and the rule after each step (no line of a stored or open document changed or went).
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>

#include "Walker.h"
#include "data/Database.h"
#include "documents/DocumentFrame.h"
#include "platform/EditableGrid.h"
#include "platform/WindowRegistry.h"

namespace walk {

QHash<QString, QStringList> Walker::lineEntries() const {
  QHash<QString, QStringList> out;
  struct T {
    const char *table, *key;
  };
  // The stored lines; a correction's working copy is compared once it is stored again. The
  // counter return alone asks no change right: its lines are told by the marker it writes on them
  // (added, and changed by F3), whatever their quantity; a line typed to 0 is still its own. The
  // return invoices ask `faturasil` and are compared like every other document.
  const QVariantList counterReturn{QStringLiteral("Peşin İade"), QStringLiteral("iade")};
  for (const T t : {T{"satış", "satışkodu"}, T{"stokgiriş", "alışkodu"}}) {
    const bool sale = QLatin1String(t.table) == QLatin1String("satış");
    QSqlQuery q = db::exec(QStringLiteral("SELECT %1, coalesce(stokkodu, ''), coalesce(barkod, ''), miktar, "
                                          "satışfiyat, alışfiyat, kdv, iskonto1, iskonto2 FROM %2%3")
                               .arg(QString::fromUtf8(t.key), QString::fromUtf8(t.table),
                                    sale ? QStringLiteral(" WHERE coalesce(ayrıntı, '') NOT IN (?, ?)") : QString()),
                           sale ? counterReturn : QVariantList{});
    while (db::next(q)) {
      QStringList parts;
      for (int i = 1; i < 9; ++i) {
        const QVariant v = q.value(i);
        parts << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 4) : v.toString());
      }
      out[QString::fromUtf8(t.table) + QLatin1Char(' ') + q.value(0).toString()] << parts.join(QLatin1Char('|'));
    }
  }
  for (QStringList& l : out) std::sort(l.begin(), l.end());
  return out;
}

void Walker::checkRights(const QHash<QString, QStringList>& before) {
  if (!fault_.isEmpty()) return;
  const QHash<QString, QStringList> now = lineEntries();
  for (auto it = before.begin(); it != before.end(); ++it) {
    const QStringList after = now.value(it.key());
    // A working copy is dropped when its window closes: only what stays is compared.
    if (after.isEmpty() && it.key().contains(QStringLiteral("düzelt"))) continue;
    // A document never finished may be given up whole (the window's cancel): no line of it stays.
    if (after.isEmpty()) {
      const bool sale = it.key().startsWith(QStringLiteral("satış "));
      const QVariant number = it.key().section(QLatin1Char(' '), 1, 1);
      const QString finished = sale ? QStringLiteral("SELECT count(*) FROM satışayrıntı WHERE satışkodu = ?")
                                    : QStringLiteral("SELECT count(*) FROM stokgirişayrıntı WHERE girişkodu = ?");
      if (!db::scalar(finished, {number}).toBool()) continue;
    }
    // Every line the document had is still there as it was; lines of the barcodes scanned in
    // this step may have grown.
    for (const QString& line : it.value()) {
      const QString code = line.section(QLatin1Char('|'), 1, 1);
      if (scanned_.contains(code) || after.contains(line)) continue;
      fault_ = QStringLiteral("the user without the change and delete rights changed a line of %1: %2 (now: %3)")
                   .arg(it.key(), line, after.join(QStringLiteral(" / ")));
      return;
    }
  }
}

bool Walker::rightlessTries() {
  auto* d = dynamic_cast<doc::DocumentFrame*>(front());
  if (!d || !d->DataGrid5 || !d->DataGrid5->model() || d->DataGrid5->model()->rowCount() == 0) {
    return false;
  }
  const int row = below(d->DataGrid5->model()->rowCount());
  switch (below(4)) {
    case 1: {
      // The product picker opened in the counter return, whose lines need no right, answers the
      // counter return alone, whatever document the user turns to and whatever picker that
      // document asks for meanwhile: no line of the document in front changes.
      if (d->objectName() == QLatin1String("Form14")) return false;
      QPointer<doc::DocumentFrame> front = d;
      note(QStringLiteral("the product picker of Form14 over line %1 of %2").arg(row + 1).arg(name(d)));
      QPointer<doc::DocumentFrame> opener = dynamic_cast<doc::DocumentFrame*>(openNamed(QStringLiteral("Form14")));
      if (!opener || !usable(opener->Text1) || !opener->DataGrid5) return true;
      scanInto(opener, knownBarcode());
      if (!opener || !opener->DataGrid5->model() || opener->DataGrid5->model()->rowCount() == 0) return true;
      note(QStringLiteral("Form14: double click line 1 of DataGrid5"));
      doubleClick(opener->DataGrid5, 0);
      settle(false);
      if (!usable(windows::find(QStringLiteral("Form116"))) || !front) return true;
      bringToFront(front);
      if (!front || front->DataGrid5->model()->rowCount() <= row) return true;
      note(QStringLiteral("%1: click line %2").arg(name(front)).arg(row + 1));
      clickLine(front->DataGrid5, row);
      settle(false);
      const bool customer = front && front->Command13;
      QAbstractButton* asks = !front                        ? nullptr
                             : customer                      ? front->Command13
                             : front->policy().priceButton ? front->Command10
                                                             : nullptr;
      if (!asks || !asks->isVisible()) return true;
      note(QStringLiteral("%1: click %2, then the picker's close box").arg(name(front), name(asks)));
      click(asks);
      settle(false);
      if (QWidget* p = windows::find(customer ? QStringLiteral("Form67") : QStringLiteral("Form117"))) p->close();
      settle(false);
      pickInPicker();
      return true;
    }
    case 0: {
      QList<int> columns = d->DataGrid5->editableColumns().values();
      std::sort(columns.begin(), columns.end());
      if (columns.isEmpty()) return false;
      typeCell(d->DataGrid5, row, columns[below(columns.size())], chance(50) ? QStringLiteral("3") : numberText(),
               chance(70));
      return true;
    }
    default: {
      const int key = chance(50) ? Qt::Key_F3 : Qt::Key_F7;
      note(QStringLiteral("%1: click line %2, then %3").arg(name(d)).arg(row + 1).arg(keyText(key)));
      clickLine(d->DataGrid5, row);
      if (d && chance(50) && usable(d->Text3)) {
        aim(d->Text3);
        d->Text3->selectAll();
        QTest::keyClicks(d->Text3, QStringLiteral("4"));
      }
      if (d) QTest::keyClick(d->Text1, static_cast<Qt::Key>(key));
      return true;
    }
  }
}

}  // namespace walk
