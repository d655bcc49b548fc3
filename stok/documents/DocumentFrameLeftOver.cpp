// The document frame's left-over documents: what a stopped program or a window gone without
// finishing left under a number is offered back as the window of its kind opens.
#include <QApplication>
#include <QLineEdit>
#include <QSqlRecord>

#include "DocumentFrame.h"
#include "FrameParts.h"
#include "data/Database.h"
#include "data/Session.h"

namespace doc {

QList<ShownNumber> shownNumbers() {
  QList<ShownNumber> out;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    QList<DocumentFrame*> frames = top->findChildren<DocumentFrame*>();
    if (auto* f = qobject_cast<DocumentFrame*>(top)) frames.prepend(f);
    for (const DocumentFrame* f : std::as_const(frames))
      if (f->opened()) out.append({f->policy().lines.table, f->documentNumber()});
  }
  return out;
}

bool DocumentFrame::offerLeftOver(QWidget* askOver) {
  for (const qint64 n : engine_.leftOver(shownNumbers())) {
    const QString text =
        QStringLiteral("%1 Nolu Belge Yarım Kalmış (%2 Satır)!\nKaldığı Yerden Devam Etmek İstermisiniz?\n\n"
                       "Hayır: Satırlar Silinir, Stok Eski Haline Döner.")
            .arg(n)
            .arg(unfinished::lineCount(policy(), n));
    // Only a deliberate "Hayır" gives the lines back; Esc keeps them, on the screen to finish or cancel.
    const msg::Answer a = msg::show(askOver, text, QStringLiteral("Yarım Kalan Belge"), msg::Icon::Question,
                                    msg::Buttons::YesNoEscCancels);
    // Giving lines back is cancelling them: a user without the cancel right resumes instead.
    if (a == msg::Answer::No &&
        (policy().cancelRight.isEmpty() || session::require(askOver, policy().cancelRight))) {
      LineEngine::giveBack(policy(), n);
      continue;
    }
    engine_.resume(n);
    return true;
  }
  return false;
}

void DocumentFrame::showLeftOver() {
  // The document goes on on its own day, the day its lines carry: finished later, its summary
  // row is stored on the same day as its lines and the stock they moved.
  const QDate day = QDate::fromString(
      db::scalar(QStringLiteral("SELECT %3 FROM %1 WHERE %2 = ? ORDER BY id LIMIT 1")
                     .arg(policy().lines.table, policy().lines.key, policy().lines.date),
                 {engine_.number()})
          .toString(),
      Qt::ISODate);
  if (day.isValid()) showStoredDay(day);
  if (!policy().accountBlock) return;
  // The account the lines were written for: the invoice is finished for the same party.
  const QSqlRecord line = db::row(QStringLiteral("SELECT carino, faturano, vergidaire, vergino FROM %1 "
                                                 "WHERE %2 = ? ORDER BY id LIMIT 1")
                                      .arg(policy().lines.table, policy().lines.key),
                                  {engine_.number()});
  const QVariant party = line.value(QStringLiteral("carino"));
  if (!party.isNull() && party.toLongLong() != 0) {
    const QSqlRecord m = db::row(QStringLiteral("SELECT adı, soyadı FROM musteri WHERE müşterino = ?"), {party});
    Text22->setText(QString::number(party.toLongLong()));
    Text24->setText(m.value(QStringLiteral("adı")).toString() + QLatin1Char(' ') +
                    m.value(QStringLiteral("soyadı")).toString());
  }
  Text23->setText(line.value(QStringLiteral("faturano")).toString());
  Text25->setText(line.value(QStringLiteral("vergidaire")).toString());
  Text26->setText(line.value(QStringLiteral("vergino")).toString());
}

}  // namespace doc
