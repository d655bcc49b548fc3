#include "ViewGroups.h"

namespace schema {
ViewGroup reportViews() {
  return {{}, {}};
}
}  // namespace schema
