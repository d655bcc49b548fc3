#include "Windows.h"

namespace documents {
void registerWindows() {}
}  // namespace documents
