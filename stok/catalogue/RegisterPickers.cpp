#include "Windows.h"

namespace catalogue {
void registerPickerWindows() {}
}  // namespace catalogue
