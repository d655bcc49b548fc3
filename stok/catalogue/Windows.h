#pragma once
// Registers this folder's windows with the window registry (called once at start-up).
namespace catalogue {
void registerWindows();
void registerCardWindows();    // product cards, quick card, live stock (RegisterCards.cpp)
void registerPickerWindows();  // pickers, new customer card, regions (RegisterPickers.cpp)
}  // namespace catalogue
