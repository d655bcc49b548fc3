#pragma once
// Roles a grid's model answers beyond Qt's own.
#include <Qt>

namespace grid {
// Which record a row shows (its key), so that a grid can find the same record again after its
// list was read anew; invalid where the model cannot say.
inline constexpr int RecordKeyRole = Qt::UserRole + 0x100;
}  // namespace grid
