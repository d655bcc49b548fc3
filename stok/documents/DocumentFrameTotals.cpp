// The document frame's totals: the document discount, the payable and the profit.
#include "DocumentFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <cmath>

#include "FrameParts.h"
#include "data/Database.h"
#include "platform/Format.h"
#include "platform/Geometry.h"

namespace doc {

using namespace frame;

// ---- totals, discount, profit -------------------------------------------------------------

void DocumentFrame::showDocument() {
  showLines();
  if (const auto s = engine_.liveStock()) Label11->setText(plain(*s));
  showTotals();
  showProfit();
}

void DocumentFrame::showTotals() {
  const queries::Totals& t = engine_.totals();
  Label9->setText(fmt(QStringLiteral("#0.00 YTL"), t.gross));
  // Copied while Label9 still holds the gross. Both branches at the end of this method reach
  // showPayable(), which puts the payable into Label9, so Label28 is the label that goes on
  // showing the gross.
  Label28->setText(Label9->text());
  Text13->setText(fmt(QStringLiteral("#0.00"), t.gross));
  Label24->setText(fmt(QStringLiteral("#0.00 YTL"), t.vat));
  Text11->setText(fmt(QStringLiteral("#0.00"), t.vat));
  Label15->setText(fmt(QStringLiteral("#0.00 YTL"), t.net));
  Text10->setText(fmt(QStringLiteral("#0.00"), t.net));
  Timer1->start();
  if (engine_.lineCount() > 0) iskontohesapla();
  else showPayable();  // zero, with no words: nothing of the last document stays on show
}

void DocumentFrame::iskontohesapla() {
  if (Text9->text().isEmpty()) Text9->setText(QStringLiteral("0"));  // runs the profit check
  showPayable();
}

// Text the engine cannot read leaves the payable on show as it was, and so does a document without
// lines. The payable is redrawn before the warning is raised.
void DocumentFrame::discountChanged(const QString& text) {
  bool readable = true;
  const bool warn = engine_.discountChanged(text, &readable);
  if (readable && engine_.lineCount() > 0) showPayable();
  if (warn) notify(Notice::ProfitWarning);
}

void DocumentFrame::showPayable() {
  const double p = engine_.payable();
  Text12->setText(fmt(QStringLiteral("0.00"), p));
  Label9->setText(fmt(QStringLiteral("#0.00 YTL"), p));
  if (Label37) {
    // Rounded to whole cents before it is split, so that both parts come from one number: -12.34
    // gives 1234, then 34 for Text29 and 12 for Text30, without the sign.
    const qint64 cents = std::llround(std::fabs(p) * 100);
    const bool lines = engine_.lineCount() > 0;
    Text29->setText(lines ? QString::number(cents % 100) : QString());
    Text30->setText(lines ? QString::number(cents / 100) : QString());
    Label37->setText(lines ? amountInWords(p) : QString());
  }
}

void DocumentFrame::showProfit() {
  if (!Label25) return;
  Text16->setText(fmt(QStringLiteral("0.00"), engine_.profitBeforeDiscount()));
  Label25->setText(fmt(QStringLiteral("0.00 YTL"), engine_.profitBeforeDiscount()));
}

void DocumentFrame::toggleProfit() {
  if (!Frame5) return;
  // isHidden() tells the frame's own hidden flag, not whether it is on screen, so the toggle also
  // works while the window is not shown. Read again for the caption, it gives the new state.
  Frame5->setVisible(Frame5->isHidden());
  Command6->setText(Frame5->isHidden() ? policy().profitCaptions.hidden : policy().profitCaptions.shown);
  try {
    // When this read fails the engine keeps the profit it read last, and showProfit() puts that
    // up.
    engine_.refreshProfit();
  } catch (const DbError&) {
  }
  showProfit();
}

void DocumentFrame::blink1() { geo::setBack(Label9, geo::blinkColor(QTime::currentTime().second())); }

void DocumentFrame::blink2() {
  const QColor c = geo::blinkColor(QTime::currentTime().second(), true);
  geo::setBack(Label11, c);
  geo::setBack(Label3, c);
}

}  // namespace doc
