/*
 * Searches the parties, shows the current one above the grid and hands the chosen one to the
 * receiver. Typing in either box goes through mustarama() into Adodc1, and each move of the grid's
 * current row runs showCurrent(), which fills the boxes and leaves the party's number in the
 * hidden Label5. choose() starts from that number, reads the whole row again and delivers it
 * before closing. newCard() opens Form66, which calls refreshList() here after a save.
 */
#include "Form67.h"

#include <QGridLayout>

#include "PickerRouting.h"
#include "data/Database.h"
#include "platform/ActiveRegister.h"
#include "platform/Msg.h"
#include "platform/WindowRegistry.h"

Form67::Form67(QWidget* parent)
    : PickerDialog(QStringLiteral("Form67"), QStringLiteral("Cari Kart Seçimi"), parent) {
  Frame8 = named(new QGroupBox(QStringLiteral("Cari Kart Arama"), this), "Frame8");
  Text11 = named(new QLineEdit(Frame8), "Text11");
  Text1 = named(new QLineEdit(Frame8), "Text1");
  auto* search = new QGridLayout(Frame8);
  search->addWidget(new QLabel(QStringLiteral("Firma Adı / Adı"), Frame8), 0, 0);
  search->addWidget(Text11, 0, 1);
  search->addWidget(new QLabel(QStringLiteral("Firma Ünvanı / Soyadı"), Frame8), 1, 0);
  search->addWidget(Text1, 1, 1);

  auto* current = new QGroupBox(this);
  Text3 = named(new QLineEdit(current), "Text3");
  Text2 = named(new QLineEdit(current), "Text2");
  Text3->setReadOnly(true);
  Text2->setReadOnly(true);
  Label4 = named(new QLabel(current), "Label4");
  Label3 = named(new QLabel(current), "Label3");
  Label5 = named(new QLabel(current), "Label5");
  // Never shown: it carries the `müşterino` of the current row from showCurrent() to choose().
  Label5->setVisible(false);
  Command2 = pictureButton("Command2", QStyle::SP_DialogApplyButton, QStringLiteral("Seç (F11)"),
                           current);
  Command1 = pictureButton("Command1", QStyle::SP_FileDialogNewFolder,
                           QStringLiteral("Yeni Cari Kart (F2)"), current);
  auto* grid = new QGridLayout(current);
  grid->addWidget(new QLabel(QStringLiteral("Firma Adı / Adı"), current), 0, 0);
  grid->addWidget(Text3, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Firma Ünvanı / Soyadı"), current), 1, 0);
  grid->addWidget(Text2, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Vergi Dairesi"), current), 2, 0);
  grid->addWidget(Label4, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Vergi No"), current), 3, 0);
  grid->addWidget(Label3, 3, 1);
  grid->addWidget(Command2, 0, 2, 2, 1);
  grid->addWidget(Command1, 2, 2, 2, 1);

  DataGrid1 = new PickerGrid(QStringLiteral("DataGrid1"), &Adodc1,
                             {{"adı", "Firma Adı / Adı", {}},
                              {"soyadı", "Ünvanı / Soyadı", {}},
                              {"bakiye", "Bakiye", "0.00"},
                              {"durum", "Durum", {}},
                              {"adres", "Adres", {}}},
                             this);
  // Four widths for five columns: none is given for `adres`, the last.
  DataGrid1->setWidths({140, 140, 80, 70});

  layOutPicker(Frame8, current, DataGrid1);

  connect(Text11, &QLineEdit::textChanged, this, [this] { mustarama(); });
  connect(Text1, &QLineEdit::textChanged, this, [this] { mustarama(); });
  connect(DataGrid1, &PickerGrid::currentMoved, this, [this] { showCurrent(); });
  connect(DataGrid1, &PickerGrid::rowDoubleClicked, this, [this] { choose(); });
  bindPickerActions(Command2, Command1, [this] { choose(); }, [this] { newCard(); });
  // Enter in either search box takes the current row, so a search that leaves the right party
  // current needs no mouse.
  onEnter(Text11, [this] { choose(); });
  onEnter(Text1, [this] { choose(); });
  onEnter(DataGrid1, [this] { choose(); });

  Adodc1.openAll();
  DataGrid1->reload();
  // The search box is the picker's home: the keyboard comes back there, never to another box
  // whose Enter would choose a row nobody searched for.
  setHome(Text1);
  Text1->setFocus();
}

void Form67::showCurrent() {
  Text3->setText(Adodc1.text(QStringLiteral("adı")));
  Text2->setText(Adodc1.text(QStringLiteral("soyadı")));
  Label4->setText(Adodc1.text(QStringLiteral("vergidairesi")));
  Label3->setText(Adodc1.text(QStringLiteral("vergino")));
  Label5->setText(Adodc1.text(QStringLiteral("müşterino")));
}

void Form67::refreshList() {
  // Without a true result the grid is not reloaded and keeps showing what it has.
  if (Adodc1.refresh()) DataGrid1->reload();
}

void Form67::mustarama() {
  // Both texts are passed together, whichever box changed.
  if (Adodc1.search(Text11->text(), Text1->text())) DataGrid1->reload();
}

void Form67::choose() {
  QSqlRecord party;
  // With no number there is nothing to read; `party` stays empty and the message below is shown.
  if (!Label5->text().isEmpty()) {
    try {
      party = db::row(QStringLiteral("SELECT * FROM musteri WHERE müşterino = ?"),
                      {Label5->text().toLongLong()});
    } catch (const DbError&) {
      return;  // not a card missing: the application tells the user why the read failed
    }
  }
  // Two ways lead here: no current party, or a number whose row is gone. Both keep the picker
  // open.
  if (party.isEmpty()) {
    // Also when the party was deleted since the list was read: show the list as it is now.
    if (!Label5->text().isEmpty()) refreshList();
    msg::info(this, QStringLiteral("Müşteri Seçili değil!"), QStringLiteral("Bilgi"));
    return;
  }
  // The party goes out as just read from `musteri`, not as listed, and the picker closes whatever
  // deliverCustomer() returned.
  receiverGone(picker::deliverCustomer(receiver(), party));
  close();
}

void Form67::newCard() { windows::show(QStringLiteral("Form66")); }
