#include "PickerProductWindow.h"

#include <QGridLayout>
#include <QHeaderView>
#include <algorithm>
#include <QVBoxLayout>

#include "platform/ActiveRegister.h"
#include "platform/Msg.h"
#include "platform/WindowRegistry.h"

namespace {
constexpr int kNameColumn = 2;
constexpr int kBarcodeColumn = 1;
// The widest barcode a shop reads (EAN-13), which the list and the barcode box show whole.
const QString kLongestBarcode = QStringLiteral("0000000000000");
}  // namespace

PickerProductWindow::PickerProductWindow(const QString& name, const QString& title,
                                         QWidget* parent)
    : PickerDialog(name, title, parent) {
  Frame8 = named(new QGroupBox(QStringLiteral("Ürün Arama"), this), "Frame8");
  Label15 = named(new QLabel(QStringLiteral("Barkod"), Frame8), "Label15");
  Text11 = named(new QLineEdit(Frame8), "Text11");
  Label16 = named(new QLabel(QStringLiteral("Ürün İsim"), Frame8), "Label16");
  Text1 = named(new QLineEdit(Frame8), "Text1");
  auto* search = new QGridLayout(Frame8);
  search->addWidget(Label15, 0, 0);
  search->addWidget(Text11, 0, 1);
  search->addWidget(Label16, 1, 0);
  search->addWidget(Text1, 1, 1);

  Frame2 = named(new QGroupBox(this), "Frame2");
  Label2 = named(new QLabel(QStringLiteral("Barkod"), Frame2), "Label2");
  Text3 = named(new QLineEdit(Frame2), "Text3");
  Label1 = named(new QLabel(QStringLiteral("Ürün İsim"), Frame2), "Label1");
  Text2 = named(new QLineEdit(Frame2), "Text2");
  Text3->setReadOnly(true);
  Text2->setReadOnly(true);
  // The box's frame and inner margins take a few pixels on either side of the text.
  Text3->setMinimumWidth(Text3->fontMetrics().horizontalAdvance(kLongestBarcode) + 16);
  Command2 = pictureButton("Command2", QStyle::SP_DialogApplyButton, QStringLiteral("Seç (F11)"),
                           Frame2);
  Command1 = pictureButton("Command1", QStyle::SP_FileDialogNewFolder,
                           QStringLiteral("Yeni Ürün Kartı (F2)"), Frame2);
  auto* current = new QGridLayout(Frame2);
  current->addWidget(Label2, 0, 0);
  current->addWidget(Text3, 0, 1);
  current->addWidget(Label1, 1, 0);
  current->addWidget(Text2, 1, 1);
  current->addWidget(Command2, 0, 2, 2, 1);
  current->addWidget(Command1, 0, 3, 2, 1);

  Frame1 = named(new QGroupBox(this), "Frame1");
  DataGrid1 = new PickerGrid(QStringLiteral("DataGrid1"), &Adodc1,
                             {{"stokkodu", "Stokkodu", {}},
                              {"barkod", "Barkod", {}},
                              {"ürünisim", "Ürün İsim", {}},
                              {"birim", "Birim", {}},
                              {"kdv", "Kdv", "% #0"},
                              {"satışfiyat", "Satış Fiyatı", "0.00##"},
                              {"alışfiyat", "Alış Fiyatı", "0.00##"}},
                             Frame1);
  DataGrid1->setWidths({60, 95, 170, 45, 40, 75, 75});
  // Every column stays in view without scrolling sideways: the name takes what the others,
  // each at least as wide as its heading, leave of the window's width.
  QHeaderView* header = DataGrid1->horizontalHeader();
  header->setStretchLastSection(false);
  for (int c = 0; c < header->count(); ++c)
    if (c != kNameColumn) DataGrid1->setColumnWidth(c, std::max(DataGrid1->columnWidth(c), header->sectionSizeHint(c)));
  // A cell's text stands inside the cell's margins and grid line.
  DataGrid1->setColumnWidth(kBarcodeColumn,
                            std::max(DataGrid1->columnWidth(kBarcodeColumn),
                                     DataGrid1->fontMetrics().horizontalAdvance(kLongestBarcode) + 16));
  header->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
  (new QVBoxLayout(Frame1))->addWidget(DataGrid1);

  layOutPicker(Frame8, Frame2, Frame1);

  connect(Text1, &QLineEdit::textChanged, this, [this] { mustarama(); });
  connect(DataGrid1, &PickerGrid::currentMoved, this, [this] { showCurrent(); });
  connect(DataGrid1, &PickerGrid::rowDoubleClicked, this, [this] { choose(); });
  bindPickerActions(Command2, Command1, [this] { choose(); }, [this] { newCard(); });
  onEnter(Text11, [this] { searchBarcode(); });
  // A scan searches by its barcode, wherever the keyboard is.
  setScanEntry({Text11});
  onEnter(Text1, [this] { choose(); });

  Adodc1.openAll();
  DataGrid1->reload();
  // The search box is the picker's home: the keyboard comes back there, never to another box
  // whose Enter would choose a row nobody searched for.
  setHome(Text1);
  Text1->setFocus();
}

void PickerProductWindow::showCurrent() {
  Text3->setText(Adodc1.text(QStringLiteral("barkod")));
  Text2->setText(Adodc1.text(QStringLiteral("ürünisim")));
}

void PickerProductWindow::refreshList() {
  if (Adodc1.refresh()) DataGrid1->reload();
}

void PickerProductWindow::mustarama() {
  if (Adodc1.searchName(Text1->text())) DataGrid1->reload();
}

void PickerProductWindow::searchBarcode() {
  if (Adodc1.searchBarcode(Text11->text())) DataGrid1->reload();
}

void PickerProductWindow::choose() {
  if (Text3->text().isEmpty() && Text2->text().isEmpty()) {
    msg::info(this, QStringLiteral("Ürün Seçili değil!"), QStringLiteral("Bilgi"));
    return;
  }
  if (handOver(Adodc1.currentRecord())) closeToReceiver();
}

void PickerProductWindow::newCard() {
  ActiveRegister::aktifform1 = objectName();
  windows::show(QStringLiteral("Form120"));
}
