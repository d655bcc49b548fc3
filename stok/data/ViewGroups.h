#pragma once
// Saved queries and their indexes, grouped by the subsystem that reads them. Each group lives
// in its own file so that the core schema stays readable; Schema makes them in this order.
#include <vector>

namespace schema {
struct View {
  const char* name;
  const char* body;
};
struct ViewGroup {
  std::vector<View> views;
  std::vector<const char*> indexes;  // "ix_name ON table(fields)"
};

ViewGroup documentViews();    // ViewsDocuments.cpp: document windows, returns, corrections
ViewGroup accountViews();     // ViewsAccounts.cpp: customer accounts, invoice lists
ViewGroup treasuryViews();    // ViewsTreasury.cpp: papers, cash summaries, terminals
ViewGroup reportViews();      // ViewsReports.cpp: stock entry, sales and expense screens
ViewGroup receivableViews();  // ViewsReceivables.cpp: receivables, papers, invoices, a party's documents

inline std::vector<ViewGroup> viewGroups() {
  return {documentViews(), accountViews(), treasuryViews(), reportViews(), receivableViews()};
}
}  // namespace schema
