#include "Windows.h"

namespace returns {
void registerWindows() {}
}  // namespace returns
