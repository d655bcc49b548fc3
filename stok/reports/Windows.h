#pragma once
// Registers this folder's windows with the window registry (called once at start-up).
namespace reports {
void registerWindows();
// Every folder's windows, in folder order, as the program registers them at start-up.
void registerEveryWindow();
}
