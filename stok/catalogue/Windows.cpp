/*
 * Registers the card windows first, then the pickers, in one call.
 */
#include "Windows.h"

namespace catalogue {
void registerWindows() {
  registerCardWindows();
  registerPickerWindows();
}
}  // namespace catalogue
