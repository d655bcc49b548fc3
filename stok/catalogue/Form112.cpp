/*
 * Takes the name of a new region, stores it through the newregion functions and has the open
 * region picker reread its list. The button, Enter and F4 all lead to save(), and Escape closes
 * the window without saving.
 */
#include "Form112.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "PickerCards.h"
#include "data/Database.h"
#include "platform/Msg.h"
#include "platform/Targets.h"
#include "platform/WindowRegistry.h"

Form112::Form112(QWidget* parent)
    : PickerDialog(QStringLiteral("Form112"), QStringLiteral("Cari Bölge Ekleme"), parent) {
  Frame2 = named(new QGroupBox(this), "Frame2");
  Label2 = named(new QLabel(QStringLiteral("Bölge ismi"), Frame2), "Label2");
  Text3 = named(new QLineEdit(Frame2), "Text3");
  Command1 = pictureButton("Command1", QStyle::SP_DialogSaveButton, QStringLiteral("Kaydet (F4)"),
                           Frame2);
  auto* row = new QHBoxLayout(Frame2);
  row->addWidget(Label2);
  row->addWidget(Text3, 1);
  row->addWidget(Command1);
  (new QVBoxLayout(this))->addWidget(Frame2);

  connect(Command1, &QPushButton::clicked, this, [this] { save(); });
  onEnter(Text3, [this] { save(); });
  onKey(Qt::Key_F4, [this] { save(); });
  onKey(Qt::Key_Escape, [this] { close(); });
  Text3->setFocus();
}

void Form112::save() {
  const QString name = Text3->text();
  if (!newregion::acceptable(name)) {
    msg::info(this, newregion::kEmpty, newregion::kTitle);
    return;
  }
  try {
    newregion::save(name);
  } catch (const DbError& e) {
    // After a database error the window stays open with the name still in the box, so the user can
    // try again.
    msg::critical(this, QStringLiteral("Bölge kaydedilemedi.\n%1").arg(e.text),
                  QStringLiteral("Hata"));
    return;
  }
  // Reached only once the region is stored. The code after it looks up the picker and uses no
  // member of this closed window.
  close();
  // The picker's list shows the new region; a picker closed meanwhile stays closed.
  if (auto* list = windows::findAs<ListTarget>(QStringLiteral("Form111"))) list->refreshList();
}
