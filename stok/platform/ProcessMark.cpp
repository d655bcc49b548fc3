#include "ProcessMark.h"

#include <QFile>

namespace process {
namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The start time field of /proc/<pid>/stat (ticks since boot); the name before it is in
// parentheses and may hold spaces, so the fields are counted after the last ')'.
QByteArray startTime(const QString& statPath) {
  const QByteArray stat = readAll(statPath);
  const qsizetype close = stat.lastIndexOf(')');
  if (close < 0) return {};
  const QList<QByteArray> fields = stat.mid(close + 1).simplified().split(' ');
  // After the name: state is the 3rd field of the line, the start time the 22nd.
  constexpr int kStartTime = 22 - 3;
  return fields.size() > kStartTime ? fields[kStartTime] : QByteArray();
}

QString markFrom(const QString& statPath) {
  const QByteArray boot = readAll(QStringLiteral("/proc/sys/kernel/random/boot_id")).trimmed();
  const QByteArray start = startTime(statPath);
  if (boot.isEmpty() || start.isEmpty()) return {};
  return QString::fromLatin1(boot + '/' + start);
}

}  // namespace

QString markOf(qint64 pid) {
  if (pid <= 0) return {};
  return markFrom(QStringLiteral("/proc/%1/stat").arg(pid));
}

QString ownMark() { return markFrom(QStringLiteral("/proc/self/stat")); }

}  // namespace process
