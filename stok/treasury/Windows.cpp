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
  // The editors and the terminal analysis stand where the dialog rule puts them, the cash
  // summaries at the top-left corner.
  const auto dialog = [](int w, int h) { return windows::Frame::dialog(w, h).noMaximise(); };
  windows::registerFactory(QStringLiteral("Form17"), [] { return new Form17; }, dialog(10295, 9240));
  windows::registerFactory(QStringLiteral("Form18"), [] { return new Form18; }, dialog(7890, 8865));
  windows::registerFactory(QStringLiteral("Form20"), [] { return new Form20; }, dialog(8610, 8880));
  windows::registerFactory(QStringLiteral("Form21"),
                           [] { return new CashSummary(CashSummary::Span::Day); },
                           windows::Frame::topLeft(10890, 10560));
  windows::registerFactory(QStringLiteral("Form22"),
                           [] { return new CashSummary(CashSummary::Span::Range); },
                           windows::Frame::topLeft(10890, 10560));
  windows::registerFactory(QStringLiteral("Form23"), [] { return new Form23; }, dialog(7365, 3975));
  windows::registerFactory(QStringLiteral("Form99"), &Form99::create,
                           windows::Frame::dialog(14610, 6960).noMaximise());
}
}  // namespace treasury
