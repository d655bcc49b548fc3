#pragma once
// Registers this folder's windows with the window registry (called once at start-up).
namespace purchasing {
void registerWindows();
}  // namespace purchasing
