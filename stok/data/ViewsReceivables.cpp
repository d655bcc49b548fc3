#include "ViewGroups.h"

namespace schema {
ViewGroup receivableViews() {
  return {{}, {}};
}
}  // namespace schema
