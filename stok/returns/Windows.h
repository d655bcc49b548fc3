#pragma once
// Registers this folder's windows with the window registry (called once at start-up).
namespace returns {
void registerWindows();
}  // namespace returns
