/*
 * Lets the user pick a card-terminal account and a charge kind for a sale, and edit the accounts
 * in the same dialog. The editing methods pass straight to the shared table editor, whose buttons
 * and list the dialog shows as its own. The hidden Text7 links the two halves: the editor is bound
 * to it, check() refuses when it holds no number, and write() hands that number to the document.
 */
#include "CardDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "AccountEditor.h"
#include "TableEditor.h"
#include "platform/Msg.h"
#include "documents/DocumentWindow.h"

Form64::Form64(DocumentWindow* doc)
    : SettlementDialog(doc, SettlementConfig(QStringLiteral("Form64"),
                                             QStringLiteral("Kredi Kartına Satış Aktarımı"),
                                             QStringLiteral("Kredi Kartı"))) {
  // Made before the editor, whose listing statement reads this box.
  Text6 = makeBox(QStringLiteral("Text6"));
  editor_ = pos::makeEditor(this, Text6);
  Command1 = editor_->Command1;
  Command2 = editor_->Command2;
  Command3 = editor_->Command3;
  Command4 = editor_->Command4;
  DataGrid1 = editor_->DataGrid1;
  QLineEdit** members[] = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text7};
  // The last index skips a number because Text6 is the search box made above: i = 4 gives "Text5",
  // i = 5 gives "Text7".
  for (int i = 0; i < 6; ++i) *members[i] = makeBox(QStringLiteral("Text%1").arg(i == 5 ? 7 : i + 1));
  auto* fields = pos::bindAccountBoxes(editor_, {Text1, Text2, Text3, Text4, Text5}, Text7, this);

  Option1 = new QRadioButton(QStringLiteral("Tek Çekim"), this);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option2 = new QRadioButton(QStringLiteral("Taksitli Çekim"), this);
  Option2->setObjectName(QStringLiteral("Option2"));
  auto* charge = new QButtonGroup(this);
  charge->addButton(Option1);
  charge->addButton(Option2);
  // One of the two is set from the start, so showStored() has to act only on a sale charged in
  // instalments.
  Option1->setChecked(true);

  Command5 = makeButton(QStringLiteral("Command5"), QStringLiteral("Aktar (F11)"));
  connect(Command5, &QPushButton::clicked, this, [this] { confirm(); });

  auto* searchFrame = new QGroupBox(QStringLiteral("ARAMA"), this);
  auto* searchRow = new QHBoxLayout(searchFrame);
  Text6->setParent(searchFrame);
  searchRow->addWidget(new QLabel(QStringLiteral("Banka Adı"), searchFrame));
  searchRow->addWidget(Text6);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command1, Command3, Command2, Command4, Command5}) buttons->addWidget(b);
  auto* options = new QHBoxLayout;
  options->addWidget(Option1);
  options->addWidget(Option2);
  auto* whole = new QVBoxLayout(this);
  whole->addLayout(fields);
  whole->addWidget(searchFrame);
  whole->addWidget(DataGrid1);
  whole->addLayout(options);
  whole->addLayout(buttons);

  // The first read comes after the boxes are bound, so the editor has its fields in place when
  // rows arrive.
  editor_->reload();
}

void Form64::yeni() { editor_->yeni(); }
void Form64::degistir() { editor_->degistir(); }
void Form64::kaydet() { editor_->kaydet(); }
void Form64::sil() { editor_->sil(); }
void Form64::kilitle() { editor_->kilitle(); }
void Form64::kilitaç() { editor_->kilitaç(); }
void Form64::arama() { editor_->reload(); }

QWidget* Form64::firstFocus() const { return DataGrid1; }

void Form64::showStored() {
  const StoredTerms stored = document()->storedTerms();
  // A `posno` of 0 means no stored account. If the stored number is not in the list, no row is
  // selected here and the editor's own choice stays.
  if (stored.posno != 0) {
    RecordSet& accounts = editor_->records();
    for (int row = 0; row < accounts.recordCount(); ++row)
      if (accounts.value(row, QStringLiteral("posno")).toLongLong() == stored.posno) editor_->selectRow(row);
  }
  if (stored.chargeKind == QStringLiteral("taksitliçekim")) Option2->setChecked(true);
}

bool Form64::check() {
  // An account being added or changed has no stored number yet: the choice needs a saved one.
  if (editor_->editing() || editor_->currentRow() < 0 || Text7->text().toLongLong() == 0) {
    msg::info(this, QStringLiteral("Banka Tanımı Yok veya yanlış giriş!"), QStringLiteral("Hata"));
    return false;
  }
  if (!Option1->isChecked() && !Option2->isChecked()) {
    msg::info(this, QStringLiteral("Çekim Bilgisini Girmediniz!"), QStringLiteral("Uyarı"));
    return false;
  }
  return true;
}

void Form64::write() {
  // The two words must stay spelled as they are: showStored() compares the stored one with
  // "taksitliçekim" to set the option again.
  document()->setCardReturn(
      Option1->isChecked() ? QStringLiteral("tekçekim") : QStringLiteral("taksitliçekim"),
      Text7->text().toLongLong());
}
