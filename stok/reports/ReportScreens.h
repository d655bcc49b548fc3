#pragma once
// The report screens, each a configuration of the report-screen frame.
#include "ReportScreen.h"

namespace reports {

ScreenConfig stockEntryScreen();  // Form25 "Stok Giriş Raporlar"
ScreenConfig salesScreen();       // Form26 "Satış Raporları"
ScreenConfig expenseScreen();     // Form27 "Masraf Raporları"

// Registers the report screens with the window registry.
void registerScreens();

}  // namespace reports
