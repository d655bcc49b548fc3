/*
 * Builds the bank account window around a shared table editor, so little more than the layout is
 * decided here. The search box goes to pos::makeEditor, which returns the editor whose four
 * buttons and grid this window places. The text boxes then go to pos::bindAccountBoxes, which
 * returns the layout that shows them. Loading the list comes last, once the boxes are bound.
 */
#include "BankAccounts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "payments/AccountEditor.h"
#include "payments/TableEditor.h"

Form20::Form20(QWidget* parent) : FormBase(QStringLiteral("Form20"), parent) {
  setWindowTitle(QStringLiteral("Banka Tanımları"));

  auto* search = new QGroupBox(QStringLiteral("ARAMA"), this);
  Text6 = new QLineEdit(search);
  Text6->setObjectName(QStringLiteral("Text6"));
  editor_ = pos::makeEditor(this, Text6);
  Command1 = editor_->Command1;
  Command2 = editor_->Command2;
  Command3 = editor_->Command3;
  Command4 = editor_->Command4;
  DataGrid1 = editor_->DataGrid1;
  // Text6 is left out because the search box already exists. Indexes 0 to 4 therefore give the
  // names Text1 to Text5, and index 5 jumps to Text7.
  QLineEdit** members[] = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text7};
  for (int i = 0; i < 6; ++i) {
    *members[i] = new QLineEdit(this);
    (*members[i])->setObjectName(QStringLiteral("Text%1").arg(i == 5 ? 7 : i + 1));
  }
  // The pointers are passed by value, so the loop above must have filled them first.
  auto* fields = pos::bindAccountBoxes(editor_, {Text1, Text2, Text3, Text4, Text5}, Text7, this);

  // No window takes an account from here: the choice only closes the window.
  Command5 = new QPushButton(QStringLiteral("Aktar (F11)"), search);
  Command5->setObjectName(QStringLiteral("Command5"));
  Command5->setFocusPolicy(Qt::NoFocus);
  connect(Command5, &QPushButton::clicked, this, [this] { close(); });
  onKey(Qt::Key_F11, [this] { close(); });
  onKey(Qt::Key_Escape, [this] { close(); });

  auto* searchLayout = new QVBoxLayout(search);
  searchLayout->addWidget(new QLabel(QStringLiteral("Banka Adı"), search));
  searchLayout->addWidget(Text6);
  searchLayout->addWidget(Command5);
  auto* top = new QHBoxLayout;
  top->addLayout(fields, 1);
  top->addWidget(search);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command1, Command4, Command3, Command2}) buttons->addWidget(b);
  buttons->addStretch();
  auto* whole = new QVBoxLayout(this);
  whole->addLayout(top);
  whole->addLayout(buttons);
  whole->addWidget(DataGrid1, 1);

  editor_->reload();
}

