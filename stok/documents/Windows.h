#pragma once
// Registers this folder's windows with the window registry (called once at start-up).
namespace documents {
void registerWindows();
}  // namespace documents
