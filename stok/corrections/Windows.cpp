#include "Windows.h"

namespace corrections {
void registerWindows() {}
}  // namespace corrections
