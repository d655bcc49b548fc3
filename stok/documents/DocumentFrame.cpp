// The document frame: opening the document, wiring the keys and buttons to their actions.
#include "DocumentFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "FrameParts.h"
#include "catalogue/NameSearch.h"
#include "data/Database.h"
#include "platform/ActiveRegister.h"
#include "shell/LeftOvers.h"

namespace doc {

using namespace frame;

DocumentFrame::DocumentFrame(const Policy& policy, QWidget* parent)
    : FormBase(policy.windowName, parent), engine_(policy) {
  setWindowTitle(policy.title);
  build();
  wire();

  ActiveRegister::aktifform = policy.windowName;
  startDay(QDate::currentDate());
  bool resumed = false;
  try {
    // Opened by the offer at log-in, the window is there only for a document taken up again:
    // given back, nothing was asked for, and no number is taken (the offer closes the window).
    QWidget* login = leftovers::askingOver();
    resumed = offerLeftOver(login ? login : this);
    if (!resumed && !login) engine_.open();
    opened_ = resumed || !login;
  } catch (const DbError& e) {
    dbFailed(this, e);
  }
  Label8->setText(QString::number(engine_.number()));
  Text7->setText(Label8->text());
  if (Text23)
    Text23->setText(policy.invoiceTyped && !policy.invoiceCounter ? policy.invoiceAtLoad
                                                                   : engine_.invoiceNumber());
  if (resumed) showLeftOver();
  showLines();
  // A document taken up again shows what it comes to, as it did before it was cut off.
  if (resumed) showTotals();
  // The till starts ready for the first scan, and the barcode box is where the keyboard comes
  // home to: after a cell is settled, a choice by mouse, the window coming back to the front.
  setHome(Text1);
  // A payment kind chosen from its list leaves the till ready for the next product.
  onChoice(Combo2, [this] { goHome(); });
  // A scan goes to the barcode box wherever the keyboard is, and Enter there adds its product.
  setScanEntry({Text1});
  Text1->setFocus();
}

DocumentFrame::~DocumentFrame() = default;

void DocumentFrame::wire() {
  onKey(Qt::Key_Escape, [this] { close(); });
  onKey(Qt::Key_F2, [this] { addLine(); });
  onKey(Qt::Key_F3, [this] { changeLine(); });
  onKey(Qt::Key_F4, [this] { finish(); });
  onKey(Qt::Key_F7, [this] { deleteLine(); });
  onKey(Qt::Key_F9, [this] { cancel(); });
  onKey(Qt::Key_F12, [this] { printDocument(); });
  if (policy().accountBlock) onKey(Qt::Key_F5, [this] { openCustomerPicker(); });

  connect(Command1, &QPushButton::clicked, this, [this] { addLine(); });
  connect(Command2, &QPushButton::clicked, this, [this] { changeLine(); });
  connect(Command3, &QPushButton::clicked, this, [this] { finish(); });
  connect(Command4, &QPushButton::clicked, this, [this] { deleteLine(); });
  connect(Command5, &QPushButton::clicked, this, [this] { cancel(); });
  if (Command6) connect(Command6, &QPushButton::clicked, this, [this] { toggleProfit(); });
  connect(printButton_, &QPushButton::clicked, this, [this] { printDocument(); });
  if (policy().priceButton)
    connect(Command10, &QPushButton::clicked, this, [this] { openProductPicker(); });
  if (Command13) connect(Command13, &QPushButton::clicked, this, [this] { openCustomerPicker(); });
  if (Command11) connect(Command11, &QPushButton::clicked, this, [this] { openInvoiceNumberDialog(); });

  onEnter(Text1, [this] { barcodeEnter(); });
  search_->attach(this);
  connect(search_, &catalogue::NameSearch::searched, this, [this] { nameSearched(); });
  connect(search_, &catalogue::NameSearch::picked, this, [this] {
    if (search_->hasChoice()) urunbul(search_->chosenKey().toLongLong());
  });

  onEnter(Text3, [this] { addLine(); });
  connect(Text3, &QLineEdit::textChanged, this,
          [this](const QString& t) { quantityChanged(t); });
  if (policy().lineDiscounts) {
    for (QLineEdit* d : {Text20, Text21}) {
      onEnter(d, [this] { addLine(); });
      connect(d, &QLineEdit::textChanged, this, [this, d] { lineDiscountChanged(d); });
    }
  }
  if (Text27) {
    const auto moveTo = [](QLineEdit* to) {
      to->setFocus();
      to->selectAll();
    };
    onEnter(Text27, [=, this] { moveTo(Text28); });
    onEnter(Text28, [=, this] { moveTo(Text3); });
    for (QLineEdit* b : {Text27, Text28})
      connect(b, &QLineEdit::textEdited, this, [this, b] { priceEdited(b); });
  }
  if (Text23 && policy().invoiceTyped)
    onEnter(Text23, [this] {
      Text1->setFocus();
      Text1->selectAll();
    });

  connect(Text9, &QLineEdit::textChanged, this, [this](const QString& t) { discountChanged(t); });
  // Enter in the discount box keeps the discount as typed and hands the keyboard to the barcode
  // box: the next scan adds its product instead of joining the discount.
  onEnter(Text9, [this] { goHome(); });
  // Enter in the date goes on to the barcode box: the payment kind, next in line, would take the
  // digits of the next scan as its text and the product would be lost.
  // A day set by anyone but the window itself is the document's: it no longer follows the clock.
  connect(DTPicker1, &QDateEdit::dateChanged, this, [this] {
    if (!settingDay_) daySet_ = QDate();
  });
  onEnter(DTPicker1, [this] {
    Text1->setFocus();
    Text1->selectAll();
  });
  connect(DataGrid5, &EditableGrid::rowSelected, this, [this](int row) { lineSelected(row); });
  connect(DataGrid5, &EditableGrid::cellEdited, this,
          [this](int row, int column, const QString& text, bool& refused) {
            refused = !cellEdited(row, column, text);
          });
  connect(DataGrid5, &EditableGrid::cellButton, this, [this](const QModelIndex& i) { cellButton(i); });
  connect(Timer1, &QTimer::timeout, this, [this] { blink1(); });
  connect(Timer2, &QTimer::timeout, this, [this] { blink2(); });
}

bool DocumentFrame::previewKey(QKeyEvent* e) {
  QWidget* focus = focusWidget();
  if (e->key() == Qt::Key_Down && (focus == Combo1 || focus == Combo1->lineEdit())) {
    if (List1->count() > 0) search_->intoList();
    else if (policy().emptyListNotice) notify(Notice::PickProduct);  // either answer leaves everything as it was
    return true;
  }
  if (focus == Text23 && policy().invoiceTyped && e->key() == Qt::Key_Right) {
    Text1->setFocus();
    Text1->selectAll();
    return true;
  }
  // The invoice's entry row: Left and Right move along the boxes; at the row's two ends (Left in
  // the purchase price, Right in the second discount) they move the cursor inside the box.
  if (Text27 && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)) {
    const bool left = e->key() == Qt::Key_Left;
    QLineEdit* to = nullptr;
    if (focus == Text3) to = left ? Text28 : Text20;
    else if (focus == Text20) to = left ? Text3 : Text21;
    else if (focus == Text21) to = left ? Text20 : nullptr;
    else if (focus == Text27) to = left ? nullptr : Text28;
    else if (focus == Text28) to = left ? Text27 : Text3;
    else return false;
    if (!to) return false;
    to->setFocus();
    to->selectAll();
    return true;
  }
  return false;
}

}  // namespace doc
