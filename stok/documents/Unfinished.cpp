#include "Unfinished.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <algorithm>

#include "data/Database.h"
#include "platform/ProcessMark.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#endif

namespace doc::unfinished {
namespace {

const QString kNotes = QStringLiteral("yarımbelge");

// Whether some process `pid` is alive on this machine.
bool alive(qint64 pid) {
#ifdef Q_OS_UNIX
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#else
  Q_UNUSED(pid);
  return false;
#endif
}

// Whether the program that noted `pid` with `mark` is still running on this machine. Another
// program on the file holds its own documents; one that stopped holds nothing, though its id may
// have gone to another process since: the mark (boot and start time) tells them apart. A note
// without a mark (an earlier version's), or a system that gives no marks, goes by the id alone.
bool running(qint64 pid, const QString& mark) {
  if (pid <= 0) return false;
  if (mark.isEmpty()) return alive(pid);
  const QString now = process::markOf(pid);
  if (!now.isEmpty()) return now == mark;
  // No mark to read: gone, or hidden from this user; a process still there is taken as holding.
  return alive(pid);
}

struct Note {
  QString window, table;
  qint64 number = 0, pid = 0;
  QString mark;
};

struct Side {
  QString lines, lineKey, summary, summaryKey;
  // The counter that numbers the side's documents, and the window that takes up the lines no
  // window noted (an earlier version's, which noted nothing): the plain one of the side.
  QString counter, counterField, window;
};

// The two sides whose lines move stock: the sales and the stock entries.
const Side kSides[] = {{QStringLiteral("satış"), QStringLiteral("satışkodu"), QStringLiteral("satışayrıntı"),
                        QStringLiteral("satışkodu"), QStringLiteral("satışno"), QStringLiteral("satışkodu"),
                        QStringLiteral("Form3")},
                       {QStringLiteral("stokgiriş"), QStringLiteral("alışkodu"), QStringLiteral("stokgirişayrıntı"),
                        QStringLiteral("girişkodu"), QStringLiteral("girisno"), QStringLiteral("alışkodu"),
                        QStringLiteral("Form2")}};

// The notes of `window` (every window: empty) whose numbers have lines and no summary row.
QList<Note> openNotes(const Side& s, const QString& window) {
  QList<Note> out;
  QSqlQuery q = db::exec(
      QStringLiteral("SELECT pencere, tablo, belgeno, süreç, süreçbaşı FROM %1 y WHERE tablo = ? "
                     "AND (coalesce(?, '') = '' OR pencere = ?) "
                     "AND EXISTS (SELECT 1 FROM %2 l WHERE l.%3 = y.belgeno) "
                     "AND NOT EXISTS (SELECT 1 FROM %4 a WHERE a.%5 = y.belgeno) "
                     "ORDER BY belgeno")
          .arg(kNotes, s.lines, s.lineKey, s.summary, s.summaryKey),
      {s.lines, window, window});
  while (db::next(q))
    out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong(),
                q.value(3).toLongLong(), q.value(4).toString()});
  if (s.counter.isEmpty() || !(window.isEmpty() || window == s.window)) return out;
  // Every window notes the number it takes before it writes a line: lines without a note and
  // without a summary row, under a number the counter has given, are held by nobody.
  QSqlQuery u = db::exec(
      QStringLiteral("SELECT DISTINCT l.%2 FROM %1 l WHERE l.%2 > 0 "
                     "AND l.%2 <= (SELECT coalesce(max(%6), 0) FROM %5) "
                     "AND NOT EXISTS (SELECT 1 FROM %3 a WHERE a.%4 = l.%2) "
                     "AND NOT EXISTS (SELECT 1 FROM %7 y WHERE y.tablo = ? AND y.belgeno = l.%2)")
          .arg(s.lines, s.lineKey, s.summary, s.summaryKey, s.counter, s.counterField, kNotes),
      {s.lines});
  while (db::next(u)) out.append({s.window, s.lines, u.value(0).toLongLong(), 0, QString()});
  std::sort(out.begin(), out.end(), [](const Note& a, const Note& b) { return a.number < b.number; });
  return out;
}

Side sideOf(const Policy& p) {
  Side s{p.lines.table, p.lines.key, p.summary.table, p.summary.key, {}, {}, {}};
  for (const Side& k : kSides)
    if (k.lines == s.lines) {
      s.counter = k.counter;
      s.counterField = k.counterField;
      s.window = k.window;
    }
  return s;
}

// Held: shown by a window of this program, or noted by another program still running.
bool held(const Note& n, const QList<ShownNumber>& shown) {
  if (shown.contains(ShownNumber{n.table, n.number})) return true;
  return n.pid != QCoreApplication::applicationPid() && running(n.pid, n.mark);
}

}  // namespace

bool noted(const Policy& p) { return p.counter.stepped && p.copyBackTo.isEmpty(); }

void note(const Policy& p, qint64 number) {
  if (!noted(p)) return;
  forget(p, number);
  db::insert(kNotes, {{QStringLiteral("pencere"), p.windowName},
                      {QStringLiteral("tablo"), p.lines.table},
                      {QStringLiteral("belgeno"), number},
                      {QStringLiteral("süreç"), QCoreApplication::applicationPid()},
                      {QStringLiteral("süreçbaşı"), process::ownMark()}});
}

void forget(const Policy& p, qint64 number) {
  if (!noted(p)) return;
  db::exec(QStringLiteral("DELETE FROM %1 WHERE tablo = ? AND belgeno = ?").arg(kNotes),
           {p.lines.table, number});
}

QList<qint64> leftOver(const Policy& p, const QList<ShownNumber>& shown) {
  QList<qint64> out;
  if (!noted(p)) return out;
  for (const Note& n : openNotes(sideOf(p), p.windowName))
    if (!held(n, shown)) out << n.number;
  return out;
}

qint64 lineCount(const Policy& p, qint64 number) {
  return db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(p.lines.table, p.lines.key),
                    {number})
      .toLongLong();
}

void giveBack(const Policy& p, qint64 number) {
  // The running totals follow the deleted lines: the stock and the cost are as before them.
  db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(p.lines.table, p.lines.key), {number});
  forget(p, number);
}

// Every document left over, of the two sides whose lines move stock.
static QList<Note> everyNoteLeftOver(const QList<ShownNumber>& shown) {
  QList<Note> out;
  for (const Side& s : kSides)
    for (const Note& n : openNotes(s, QString()))
      if (!held(n, shown)) out.append(n);
  return out;
}

QList<ShownNumber> everyLeftOver(const QList<ShownNumber>& shown) {
  QList<ShownNumber> out;
  for (const Note& n : everyNoteLeftOver(shown)) out.append({n.table, n.number});
  return out;
}

QStringList windowsLeftOver(const QList<ShownNumber>& shown) {
  QStringList out;
  for (const Note& n : everyNoteLeftOver(shown))
    if (!n.window.isEmpty() && !out.contains(n.window)) out << n.window;
  return out;
}

}  // namespace doc::unfinished
