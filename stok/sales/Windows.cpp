#include "Windows.h"

namespace sales {
void registerWindows() {}
}  // namespace sales
