#include "Form120.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "CardEntryFrame.h"
#include "CardRules.h"
#include "CardStore.h"
#include "data/Database.h"
#include "platform/ActiveRegister.h"
#include "platform/Msg.h"
#include "platform/PictureButton.h"
#include "platform/Targets.h"
#include "platform/WindowRegistry.h"

Form120::Form120(QWidget* parent) : FormBase(QStringLiteral("Form120"), parent) {
  setWindowTitle(QStringLiteral("Hızlı Ürün Ekleme"));
  // No Enter moves between the boxes here.
  setEnterMovesFocus(false);

  Frame1 = new CardEntryFrame(this);
  Text2 = Frame1->Text2, Text3 = Frame1->Text3, Text10 = Frame1->Text10, Text4 = Frame1->Text4;
  Text5 = Frame1->Text5, Text6 = Frame1->Text6;
  Combo1 = Frame1->Combo1, Combo2 = Frame1->Combo2, Combo3 = Frame1->Combo3;
  Command1 = PictureButton::tipped(QStringLiteral("Command1"), PictureButton::Glyph::Disk,
                                   QStringLiteral("Kaydet (F4)"), this);
  Frame1->buttonRow()->addWidget(Command1);
  Frame1->compact();

  Frame2 = new QGroupBox(QStringLiteral("STOK KODU"), this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  Label10 = new QLabel(Frame2);
  Label10->setObjectName(QStringLiteral("Label10"));
  Frame3 = new QGroupBox(QStringLiteral("KAR ORANLARI"), this);
  Frame3->setObjectName(QStringLiteral("Frame3"));
  Label11 = new QLabel(Frame3);
  Label11->setObjectName(QStringLiteral("Label11"));
  Label12 = new QLabel(Frame3);
  Label12->setObjectName(QStringLiteral("Label12"));
  Frame2->hide();
  Frame3->hide();

  auto* all = new QVBoxLayout(this);
  all->setContentsMargins(4, 4, 4, 4);
  all->addWidget(Frame1);

  connect(Command1, &QAbstractButton::clicked, this, &Form120::kaydet);
  onKey(Qt::Key_F4, [this] { kaydet(); });
  onKey(Qt::Key_Escape, [this] { close(); });

  begin();
}

void Form120::begin() {
  // Only a row to add into: the list of cards is nobody's business here.
  const auto st = card::none();
  db::transaction(this, [&] { Adodc1.open(st.sql, st.params); });
  Adodc1.addNew();
  // Unlike the stock card editor, unit and VAT start empty.
  Frame1->clear();
  Text2->setFocus();
}

bool Form120::duplicate(bool exists, const QString& text) {
  if (exists) msg::info(this, text, QStringLiteral("Bilgi"));
  return exists;
}

void Form120::kaydet() {
  const card::Entry e = Frame1->entry();
  if (auto failure = card::check(e)) {
    Frame1->refuse(*failure);
    return;
  }
  bool barcodeTaken = false, nameTaken = false;
  if (!db::transaction(this, [&] {
        barcodeTaken = !e.barkod.trimmed().isEmpty() && card::barcodeExists(e.barkod);
        nameTaken = !e.urunisim.trimmed().isEmpty() && card::nameExists(e.urunisim);
      }))
    return;
  // Both checks speak; either one blocks the card, which stays open to be corrected.
  const bool b = duplicate(barcodeTaken, QStringLiteral("Bu barkoda sahip stok kartı bulunmaktadır."));
  const bool n = duplicate(nameTaken, QStringLiteral("Bu ürün ismine sahip stok kartı bulunmaktadır."));
  if (b || n) return;

  const QVariantMap values = card::fields(e);
  if (!db::transaction(this, [&] {
        for (auto it = values.cbegin(); it != values.cend(); ++it) Adodc1.setValue(it.key(), it.value());
        Adodc1.update();
      }))
    return;  // reported; the card stays as typed

  const QString picker = ActiveRegister::aktifform1;
  if (picker == QLatin1String("Form116") || picker == QLatin1String("Form117")) {
    // A picker closed meanwhile is not opened again for this.
    if (auto* list = windows::findAs<ListTarget>(picker)) list->refreshList();
    close();
    return;
  }
  // Nobody to answer: stay open, ready for the next card.
  Adodc1.addNew();
  Frame1->clear();
  Text2->setFocus();
}
