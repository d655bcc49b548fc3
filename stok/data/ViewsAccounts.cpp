#include "ViewGroups.h"

namespace schema {
ViewGroup accountViews() {
  return {{}, {}};
}
}  // namespace schema
