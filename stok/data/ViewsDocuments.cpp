/*
 * Returns the document group empty, so it contributes no views or indexes.
 */
#include "ViewGroups.h"

namespace schema {
ViewGroup documentViews() {
  return {{}, {}};
}
}  // namespace schema
