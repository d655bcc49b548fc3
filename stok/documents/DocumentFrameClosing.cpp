// The document frame's closing: finishing, cancelling and closing the window.
#include "DocumentFrame.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <utility>

#include "FrameParts.h"
#include "data/Database.h"
#include "data/Parties.h"
#include "data/Session.h"
#include "platform/Format.h"

namespace doc {

using namespace frame;

// ---- finishing, cancelling, closing -------------------------------------------------------

bool DocumentFrame::discountReadable() {
  if (Text9->text().trimmed().isEmpty() || keys::numberIn(Text9)) return true;
  notify(Notice::BadDiscount);
  Text9->setFocus();
  return false;
}

bool DocumentFrame::discountAccepted() {
  if (!discountReadable()) return false;
  if (engine_.discountFits()) return true;
  notify(Notice::BadDiscount);
  Text9->setFocus();
  Text9->selectAll();
  return false;
}

bool DocumentFrame::kindKnown() {
  // The kind box takes typed text, but only a kind of its list finishes the document: the prompt,
  // a near miss or any other text is refused before a line is stamped or a row written.
  if (!policy().fixedKind.isEmpty() || policy().kinds.contains(kind())) return true;
  notify(Notice::NoKind);
  return false;
}

void DocumentFrame::printDocument() {
  if (discountAccepted()) print();
}

DocumentFrame::Finished DocumentFrame::finish(bool tellSaved) {
  tellSavedOnClosing_ = tellSaved;
  const Finished f = finishSteps();
  // Nothing was saved (a refusal has said why), and nothing says it was.
  if (f == Finished::Open) tellSavedOnClosing_ = false;
  return f;
}

DocumentFrame::Finished DocumentFrame::finishSteps() {
  if (locked_) return Finished::Open;
  followToday();
  try {
    engine_.refreshLines();
  } catch (const DbError& e) {
    // Lines the database would not give back are not an empty sale: say why and keep it open.
    dbFailed(this, e);
    return Finished::Open;
  }
  if (engine_.lineCount() == 0) {
    notify(Notice::EmptySale);
    return Finished::Open;
  }
  // The summary row takes an empty discount as "0": set here first, its change handling (the
  // payable total and the profit warning) runs before anything is written.
  if (Text9->text().isEmpty()) Text9->setText(QStringLiteral("0"));
  if (!discountAccepted() || !kindKnown() || !mayFinish()) return Finished::Open;
  const QString kind = this->kind();
  // Nothing is booked for a party whose card was deleted since the window took it.
  if (!parties::stand(this, {accountNumber()})) return Finished::Open;
  if (keepsPayment()) return finishNow(kind, false, {.payment = true}) ? Finished::Closed : Finished::Open;
  if (kind == policy().cashKind) return finishNow(kind) ? Finished::Closed : Finished::Open;
  if (policy().plainKinds.contains(kind)) return finishNow(kind, false) ? Finished::Closed : Finished::Open;
  if (const auto it = policy().dialogs.constFind(kind); it != policy().dialogs.cend()) {
    if (policy().kindsNeedingCustomer.contains(kind) && accountNumber() == 0) {
      msg::info(this, QStringLiteral("Cari Seçimi Yapmalısınız!"), QStringLiteral("Uyarı"));
      return Finished::Open;
    }
    // The dialog stamps, books and closes the document in one transaction when it confirms.
    return payment::open(this, *it) && locked_ ? Finished::InDialog : Finished::Open;
  }
  // A kind of the list with no settlement of its own: the document stays open.
  return Finished::Open;
}

bool DocumentFrame::finishNow(const QString& kind, bool ledger, const KeptTerms& kept) {
  if (ledger && !policy().cashLedger.empty() && policy().ledgerNeedsCustomer && accountNumber() == 0) {
    notify(Notice::NoCustomer);
    return false;
  }
  const Closing c = closing(kind);
  const bool ok = db::transaction(this, [&] {
    writeFirst(kept);
    if (ledger) engine_.writeCashLedger(c);
    engine_.writeClosing(c);
  });
  if (!ok) {
    try {
      engine_.reread();
    } catch (const DbError&) {
    }
    showDocument();
    return false;
  }
  afterClosing();
  return true;
}

void DocumentFrame::temizle() {
  if (!discountAccepted()) return;
  const QString kind = this->kind();
  if (db::transaction(this, [&] { writeClosing(kind); })) afterClosing();
}

Closing DocumentFrame::closing(const QString& kind) const {
  Closing c;
  c.kind = kind;
  c.date = DTPicker1->date();
  c.account = entry().account;
  c.chargeKind = Text18->text();
  c.posno = fmtx::parseWhole(Text19->text()).value_or(0);
  c.saleCustomer = policy().accountBlock ? 0 : saleCustomer_;
  return c;
}

void DocumentFrame::writeClosing(const QString& kind) { engine_.writeClosing(closing(kind)); }

void DocumentFrame::afterClosing() {
  engine_.afterClosing();
  saleCustomer_ = 0;
  if (policy().accountClearedAfterFinish)
    for (QLineEdit* b : {Text22, Text23, Text24, Text25, Text26})
      if (b) b->clear();
  resetEntryArea();
  if (std::exchange(tellSavedOnClosing_, false)) notify(Notice::NoCancelRight);
  if (policy().after == AfterFinish::CloseWindow) close();
}

void DocumentFrame::resetEntryArea() {
  {
    // The product goes with the document: an emptied box here is no entry to check.
    const QSignalBlocker quiet(Text3);
    Text3->clear();
  }
  if (Label25) Label25->clear();
  Timer1->stop();
  Timer2->stop();
  Text1->clear();
  setName(QString());
  startDay(QDate::currentDate());
  clearProduct();
  clearAmountLabels();
  Label8->setText(QString::number(engine_.number()));
  Text7->setText(Label8->text());
  if (Text23 && !policy().invoiceTyped) Text23->setText(engine_.invoiceNumber());
  selectedLine_ = 0;
  showLines();
  showTotals();
  Timer1->stop();
  Text1->setFocus();
  hideNameList();
  Text9->setText(QStringLiteral("0"));
}

void DocumentFrame::cancel() {
  if (locked_) return;
  if (!policy().cancelRight.isEmpty() && !session::require(this, policy().cancelRight)) return;
  cancelDocument();
}

void DocumentFrame::showAgain() {
  try {
    engine_.reread();
  } catch (const DbError&) {
  }
  showDocument();
}

void DocumentFrame::cancelDocument() {
  try {
    engine_.cancel();
  } catch (const DbError& e) {
    dbFailed(this, e);
    return;
  }
  resetEntryArea();
}

void DocumentFrame::closeEvent(QCloseEvent* e) {
  if (locked_) {
    e->ignore();
    return;
  }
  try {
    engine_.refreshLines();
  } catch (const DbError&) {
  }
  if (engine_.lineCount() == 0 || !policy().closeAsks) {
    engine_.leave();
    e->accept();
    return;
  }
  e->ignore();
  // Only a deliberate "Hayır" gives the lines up; Esc on the question keeps the window as it is.
  const msg::Answer a = msg::show(this, QStringLiteral("Değişiklikleri Kaydetmek İstermisiniz!"),
                                  policy().closeTitle, policy().closeIcon, msg::Buttons::YesNoEscCancels);
  if (a == msg::Answer::Cancel) return;
  if (a == msg::Answer::Yes) {
    finish();
    return;
  }
  if (!policy().cancelRight.isEmpty() && !session::granted(policy().cancelRight)) {
    if (policy().closeRefused == CloseRefused::StayOpen) {
      // The lines count as stock: they stay, and so does the window that can still finish them.
      session::require(this, policy().cancelRight);
      return;
    }
    // The document is finished instead; the user is told it was saved once it was (when the
    // closing ran, or when the payment dialog it opened confirms). A refusal has said why.
    finish(true);
    return;
  }
  cancelDocument();
  if (engine_.lineCount() > 0) return;
  engine_.leave();
  e->accept();
}

}  // namespace doc
