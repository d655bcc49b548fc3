#include "Windows.h"

namespace purchasing {
void registerWindows() {}
}  // namespace purchasing
