#pragma once
// A file layer for SQLite that passes everything to the system's own, except that while armed it
// refuses every write to a write-ahead log with a chosen result code. In WAL mode a transaction's
// pages reach the log only when it commits, so an armed layer makes exactly the COMMIT fail, the
// way a disk that fills (or a file taken away) fails it in the shop.
//
// It becomes SQLite's default file layer for the rest of the process; a connection uses it when
// it is opened after install().
namespace refusingvfs {

// Makes the layer the default one (once per process).
void install();
// Every following write to a log is refused with `code` (an SQLite result code); 0 lets them
// through again.
void refuseLogWrites(int code);
// How many writes were refused since the last refuseLogWrites().
int refused();

// Refuses log writes with `code` while alive.
class Refusal {
 public:
  explicit Refusal(int code) { refuseLogWrites(code); }
  ~Refusal() { refuseLogWrites(0); }
  Refusal(const Refusal&) = delete;
  Refusal& operator=(const Refusal&) = delete;
};

}  // namespace refusingvfs
