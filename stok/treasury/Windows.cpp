#include "Windows.h"

namespace treasury {
void registerWindows() {}
}  // namespace treasury
