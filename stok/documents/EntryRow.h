#pragma once
// Which stored line the entry row was loaded from. A line clicked in the grid loads it; any other
// way a product reaches the entry row (a scan, the name list, the product picker) or a line added
// from it leaves the row without a line. F3 and F7 act on this line only, so they never rewrite or
// delete a line the user did not pick.
#include <QtGlobal>
#include <optional>

namespace doc {

class EntryRow {
 public:
  // The entry row now holds the stored line `id`: its product, quantity and discounts.
  void loadedFrom(qint64 id) { line_ = id; }
  // The entry row holds no stored line (another product, a new line, a closed document).
  void forget() { line_.reset(); }
  // Whether the entry row shows line `id`, so that a change made to it elsewhere loads it again.
  bool shows(qint64 id) const { return line_ && *line_ == id; }
  // The line F3 and F7 act on: the one the entry row was loaded from, 0 for none (refused).
  qint64 target() const { return line_.value_or(0); }

 private:
  std::optional<qint64> line_;
};

}  // namespace doc
