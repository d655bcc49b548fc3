#include "Windows.h"

namespace reports {
void registerWindows() {}
}  // namespace reports
