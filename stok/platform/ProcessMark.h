#pragma once
// What tells a running process apart from any other that has had, or will have, the same process
// id: the machine's boot and the moment the process started. A process id alone is reused, and
// after a power cut and a reboot the id a stopped program noted may belong to anything.
#include <QString>

namespace process {

// The mark of the process `pid` as it runs now; empty where it cannot be read (no such process,
// or a system without /proc).
QString markOf(qint64 pid);
// This program's own mark; empty on a system without /proc.
QString ownMark();

}  // namespace process
