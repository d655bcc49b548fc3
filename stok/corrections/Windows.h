#pragma once
// Registers this folder's windows with the window registry (called once at start-up).
namespace corrections {
void registerWindows();
}  // namespace corrections
