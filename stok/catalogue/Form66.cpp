/*
 * Takes the details of a new party, checks and stores them, then has the picker Form67 read its
 * list again. save() gathers the boxes through typed(), and a refusal or a database error leaves
 * the window open with the text intact. The region takes a separate road: chooseRegion() records
 * this window's name and shows Form111, and the chosen name comes back through regionChosen() into
 * Text9.
 */
#include "Form66.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/Database.h"
#include "platform/ActiveRegister.h"
#include "platform/Msg.h"
#include "platform/WindowRegistry.h"

Form66::Form66(QWidget* parent)
    : PickerDialog(QStringLiteral("Form66"), QStringLiteral("Yeni Cari Ekleme"), parent) {
  Text3 = named(new QLineEdit(this), "Text3");
  Text4 = named(new QLineEdit(this), "Text4");
  Text5 = named(new QPlainTextEdit(this), "Text5");
  // Tab moves on to the next box instead of typing a tab into the address.
  Text5->setTabChangesFocus(true);
  Text10 = named(new QLineEdit(this), "Text10");
  Text1 = named(new QLineEdit(this), "Text1");
  Text7 = named(new QLineEdit(this), "Text7");
  Text2 = named(new QLineEdit(this), "Text2");
  Text6 = named(new QLineEdit(this), "Text6");
  Text8 = named(new QLineEdit(QStringLiteral("15"), this), "Text8");
  keys::amountOnly(Text8);
  Text9 = named(new QLineEdit(this), "Text9");
  Text9->setReadOnly(true);
  Command24 = pictureButton("Command24", QStyle::SP_FileDialogContentsView,
                            QStringLiteral("Bölge Seç (F5)"), this);
  Command24->setIconSize(QSize(16, 16));
  Command1 = pictureButton("Command1", QStyle::SP_DialogSaveButton, QStringLiteral("Kaydet (F4)"),
                           this);

  auto* region = new QHBoxLayout;
  region->addWidget(Text9, 1);
  region->addWidget(Command24);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Firma Adı / Adı"), Text3);
  form->addRow(QStringLiteral("Firma Ünv. / Soyadı"), Text4);
  form->addRow(QStringLiteral("Adres:"), Text5);
  form->addRow(QStringLiteral("T.C Kim.No:"), Text10);
  form->addRow(QStringLiteral("Telefon:"), Text1);
  form->addRow(QStringLiteral("Gsm:"), Text7);
  form->addRow(QStringLiteral("Vergi Daire:"), Text2);
  form->addRow(QStringLiteral("Vergi No:"), Text6);
  form->addRow(QStringLiteral("Ödeme Günü"), Text8);
  form->addRow(QStringLiteral("Bölge"), region);
  auto* all = new QVBoxLayout(this);
  all->addLayout(form);
  all->addWidget(Command1, 0, Qt::AlignRight);

  connect(Command1, &QPushButton::clicked, this, [this] { save(); });
  connect(Command24, &QPushButton::clicked, this, [this] { chooseRegion(); });
  onEnter(Text8, [this] { save(); });
  onKey(Qt::Key_F4, [this] { save(); });
  onKey(Qt::Key_F5, [this] { chooseRegion(); });
  onKey(Qt::Key_Escape, [this] { close(); });
  Text3->setFocus();
}

// Copies the boxes untrimmed and unconverted, the payment day as text too; judging them is left to
// newcustomer::refusal().
NewCustomer Form66::typed() const {
  NewCustomer c;
  c.adi = Text3->text();
  c.soyadi = Text4->text();
  c.adres = Text5->toPlainText();
  c.tcno = Text10->text();
  c.tlf = Text1->text();
  c.gsm = Text7->text();
  c.vergidairesi = Text2->text();
  c.vergino = Text6->text();
  c.odemegunu = Text8->text();
  c.bolge = Text9->text();
  return c;
}

void Form66::save() {
  const NewCustomer c = typed();
  // An empty answer means the party is accepted; nothing has reached the database yet.
  if (const QString refusal = newcustomer::refusal(c); !refusal.isEmpty()) {
    msg::info(this, refusal, newcustomer::kTitle);
    return;
  }
  try {
    newcustomer::save(c);
  } catch (const DbError& e) {
    msg::critical(this, QStringLiteral("Cari kart kaydedilemedi.\n%1").arg(e.text),
                  QStringLiteral("Hata"));
    return;
  }
  // Only a stored party gets here. Nothing after close() uses this window, and the picker is
  // looked up by name, so one that is no longer open is simply not refreshed.
  close();
  if (auto* list = windows::findAs<ListTarget>(QStringLiteral("Form67"))) list->refreshList();
}

void Form66::chooseRegion() {
  // Written before Form111 is shown, so that the name is in place when that window opens.
  ActiveRegister::aktifform1 = objectName();
  windows::show(QStringLiteral("Form111"));
}

void Form66::regionChosen(const QString& bolgeadi) { Text9->setText(bolgeadi); }
