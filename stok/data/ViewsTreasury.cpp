#include "ViewGroups.h"

namespace schema {
ViewGroup treasuryViews() {
  return {{}, {}};
}
}  // namespace schema
