#include "Windows.h"

#include "BankAccounts.h"
#include "CashSummary.h"
#include "Expenses.h"
#include "Form99.h"
#include "PaperWindow.h"
#include "PosAnalysis.h"
#include "platform/WindowRegistry.h"

namespace treasury {
void registerWindows() {
  // The paper registers open at the work area's top-left corner in their policy's size.
  const auto paper = [](const papers::PaperPolicy& p, windows::Factory f) {
    windows::registerFactory(p.window, std::move(f), windows::Frame::topLeft(p.widthTwips, p.heightTwips));
  };
  paper(papers::ownChequeRegister(), [] { return new Form7; });
  paper(papers::ownNoteRegister(), [] { return new Form8; });
  paper(papers::customerChequeRegister(), [] { return new Form9; });
  paper(papers::customerNoteRegister(), [] { return new Form10; });
  windows::registerFactory(QStringLiteral("Form17"), [] { return new Form17; });
  windows::registerFactory(QStringLiteral("Form18"), [] { return new Form18; });
  windows::registerFactory(QStringLiteral("Form20"), [] { return new Form20; });
  windows::registerFactory(QStringLiteral("Form21"),
                           [] { return new CashSummary(CashSummary::Span::Day); });
  windows::registerFactory(QStringLiteral("Form22"),
                           [] { return new CashSummary(CashSummary::Span::Range); });
  windows::registerFactory(QStringLiteral("Form23"), [] { return new Form23; });
  windows::registerFactory(QStringLiteral("Form99"), &Form99::create,
                           windows::Frame::dialog(14610, 6960).noMaximise());
}
}  // namespace treasury
