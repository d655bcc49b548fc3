#include "Windows.h"

namespace accounts {
void registerWindows() {}
}  // namespace accounts
