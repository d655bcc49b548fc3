#include "Windows.h"

#include "BankAccounts.h"
#include "CashSummary.h"
#include "Expenses.h"
#include "PaperWindow.h"
#include "PosAnalysis.h"
#include "platform/WindowRegistry.h"

namespace treasury {
void registerWindows() {
  windows::registerFactory(QStringLiteral("Form7"), [] { return new Form7; });
  windows::registerFactory(QStringLiteral("Form8"), [] { return new Form8; });
  windows::registerFactory(QStringLiteral("Form9"), [] { return new Form9; });
  windows::registerFactory(QStringLiteral("Form10"), [] { return new Form10; });
  windows::registerFactory(QStringLiteral("Form17"), [] { return new Form17; });
  windows::registerFactory(QStringLiteral("Form18"), [] { return new Form18; });
  windows::registerFactory(QStringLiteral("Form20"), [] { return new Form20; });
  windows::registerFactory(QStringLiteral("Form21"),
                           [] { return new CashSummary(CashSummary::Span::Day); });
  windows::registerFactory(QStringLiteral("Form22"),
                           [] { return new CashSummary(CashSummary::Span::Range); });
  windows::registerFactory(QStringLiteral("Form23"), [] { return new Form23; });
}
}  // namespace treasury
