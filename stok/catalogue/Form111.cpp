/*
 * Lets the user find a region and passes its name to the window that asked for it. Typing in
 * Text11 reruns the search in Adodc1, the grid shows the result, and the grid's current row fills
 * Text3, which is the text choose() delivers. A new region is entered in Form112, which calls
 * refreshList() here once it has saved.
 */
#include "Form111.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "PickerRouting.h"
#include "platform/ActiveRegister.h"
#include "platform/Msg.h"
#include "platform/WindowRegistry.h"

Form111::Form111(QWidget* parent)
    : PickerDialog(QStringLiteral("Form111"), QStringLiteral("Bölge Seçimi"), parent) {
  Frame8 = named(new QGroupBox(QStringLiteral("Bölge Arama"), this), "Frame8");
  Label15 = named(new QLabel(QStringLiteral("Bölge ismi"), Frame8), "Label15");
  Text11 = named(new QLineEdit(Frame8), "Text11");
  auto* searchRow = new QHBoxLayout(Frame8);
  searchRow->addWidget(Label15);
  searchRow->addWidget(Text11, 1);

  Frame2 = named(new QGroupBox(this), "Frame2");
  Label2 = named(new QLabel(QStringLiteral("Bölge ismi"), Frame2), "Label2");
  Text3 = named(new QLineEdit(Frame2), "Text3");
  Text3->setReadOnly(true);
  Command2 = pictureButton("Command2", QStyle::SP_DialogApplyButton, QStringLiteral("Seç (F11)"),
                           Frame2);
  Command1 = pictureButton("Command1", QStyle::SP_FileDialogNewFolder,
                           QStringLiteral("Yeni Bölge (F2)"), Frame2);
  auto* current = new QHBoxLayout(Frame2);
  current->addWidget(Label2);
  current->addWidget(Text3, 1);
  current->addWidget(Command2);
  current->addWidget(Command1);

  Frame1 = named(new QGroupBox(this), "Frame1");
  DataGrid1 = new PickerGrid(QStringLiteral("DataGrid1"), &Adodc1,
                             {{"id", "Bölge No", {}}, {"bölgeadı", "Bölge Adı", {}}}, Frame1);
  DataGrid1->setWidths({70});
  (new QVBoxLayout(Frame1))->addWidget(DataGrid1);

  auto* all = new QVBoxLayout(this);
  all->addWidget(Frame8);
  all->addWidget(Frame2);
  all->addWidget(Frame1, 1);

  connect(Text11, &QLineEdit::textChanged, this, [this] { search(); });
  // Connected before the first reload at the end of the constructor, so a row change reported
  // during it already reaches Text3.
  connect(DataGrid1, &PickerGrid::currentMoved, this,
          [this] { Text3->setText(Adodc1.currentName()); });
  bindPickerActions(Command2, Command1, [this] { choose(); }, [this] { newRegion(); });
  // Enter in the search box opens the window for a new region; it does not choose the current row.
  onEnter(Text11, [this] { newRegion(); });

  Adodc1.openAll();
  DataGrid1->reload();
  Text11->setFocus();
}

void Form111::refreshList() {
  // The grid is reloaded only when the list reports success; otherwise it is left as it stands.
  if (Adodc1.refresh()) DataGrid1->reload();
}

void Form111::search() {
  if (Adodc1.search(Text11->text())) DataGrid1->reload();
}

void Form111::choose() {
  if (Text3->text().isEmpty()) {
    msg::info(this, QStringLiteral("Seçim Yapılmadı!"), QStringLiteral("Hata"));
    return;
  }
  // A name that is none of the region receivers: nothing happens and the picker stays
  // open, until one of them opens it again and so registers itself.
  const picker::Outcome o = picker::deliverRegion(receiver1(), Text3->text());
  // The return value is not needed, since the outcome alone decides below whether the picker
  // closes.
  receiverGone(o);
  if (o != picker::Outcome::UnknownName) close();
}

void Form111::newRegion() { windows::show(QStringLiteral("Form112")); }
