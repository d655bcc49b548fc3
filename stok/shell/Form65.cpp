/*
 * Edits the users with their rights, and beside them the shop's data and logo. The UserEditor
 * member keeps the current record and decides which commands are allowed; the form gathers its
 * boxes into an Entry, passes that to the editor, then redraws grid, boxes and buttons from the
 * editor's state. The grid's model reads the editor's own record set, and syncing_ keeps selection
 * changes made by code from being taken for clicks. Company data and logo bypass the editor and
 * its edit lock.
 */
#include "Form65.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "Company.h"
#include "MDIForm1.h"
#include "data/Session.h"
#include "data/TableModel.h"
#include "platform/DateBox.h"
#include "platform/PictureButton.h"
#include "platform/WindowRegistry.h"

namespace {
// Captions of Check1..Check20, and where each group of a panel starts.
const char* const kRightCaptions[] = {
    "STOK",   "Değiştirme", "Sil", "SATIŞ", "Değiştirme", "Sil",        "İptal",
    "KASA",   "CARİ",       "Sil", "İptal", "Değiştirme", "FATURA",     "Sil",
    "İptal",  "ÇEK SENET",  "Sil", "Değiştir", "YETKİLER", "İADE"};
// Group g covers the indexes from entry g up to, but not including, entry g + 1. Group 1 is 3 to
// 6, that is Check4 to Check7, headed by SATIŞ. The final 20 only closes the last group and must
// equal the number of captions.
const int kGroupStarts[] = {0, 3, 7, 8, 12, 15, 18, 19, 20};

QLineEdit* lineEdit(const QString& name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  return e;
}
}  // namespace

Form65::Form65(QWidget* parent) : FormBase(QStringLiteral("Form65"), parent) {
  setWindowTitle(QStringLiteral("Yetki Düzenleme"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(buildUsers(), 0, 0, 2, 1);
  grid->addWidget(buildRights(), 0, 1);
  grid->addWidget(buildCompany(), 1, 1);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 5);

  onKey(Qt::Key_F2, [this] { yeni(); });
  onKey(Qt::Key_F3, [this] { degistir(); });
  onKey(Qt::Key_F4, [this] { kaydet(); });
  onKey(Qt::Key_F7, [this] { sil(); });
  onKey(Qt::Key_Escape, [this] { close(); });

  // These calls use widgets made by the build functions above, so they must come after them. The
  // lock is set at the end, so the form opens read-only.
  logoYukle();
  reloadGrid();
  showCurrent();
  updateButtons();
  kilitle();
}

QWidget* Form65::buildUsers() {
  auto* frame = new QGroupBox(QStringLiteral("Kullanıcı Tanımları"), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* box = new QVBoxLayout(frame);

  DataGrid1 = new QTableView(frame);
  DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
  model_ = new TableModel(editor_.recordSet(),
                          {{QStringLiteral("adsoyad"), QStringLiteral("Ad Soyad"), {}},
                           {QStringLiteral("görevi"), QStringLiteral("Görevi"), {}}},
                          this);
  DataGrid1->setModel(model_);
  DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DataGrid1->horizontalHeader()->setStretchLastSection(true);
  DataGrid1->verticalHeader()->setDefaultSectionSize(20);
  // setModel() creates the selection model, so this connection has to follow it; another model set
  // later would need connecting again.
  connect(DataGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& now) {
            if (!syncing_ && now.isValid()) gridMoved(now.row());
          });
  box->addWidget(DataGrid1, 1);

  auto* form = new QFormLayout;
  Text1 = lineEdit(QStringLiteral("Text1"), frame);
  Text2 = lineEdit(QStringLiteral("Text2"), frame);
  passwordBox(Text2);
  Text3 = lineEdit(QStringLiteral("Text3"), frame);
  Text5 = lineEdit(QStringLiteral("Text5"), frame);
  Text6 = new QPlainTextEdit(frame);
  Text6->setObjectName(QStringLiteral("Text6"));
  // Without this, Tab would insert a tab character instead of moving to the next box.
  Text6->setTabChangesFocus(true);
  Text6->setFixedHeight(54);
  DTPicker1 = forms::dateBox(QStringLiteral("DTPicker1"), frame);
  form->addRow(QStringLiteral("Kullanıcı Adı"), Text1);
  form->addRow(QStringLiteral("Şifre"), Text2);
  form->addRow(QStringLiteral("Ad Soyad"), Text3);
  form->addRow(QStringLiteral("Görevi"), Text5);
  form->addRow(QStringLiteral("Açıklama"), Text6);
  form->addRow(QStringLiteral("Ekleme Tarihi"), DTPicker1);
  box->addLayout(form);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(2);
  using G = PictureButton::Glyph;
  Command1 = PictureButton::tipped(QStringLiteral("Command1"), G::Plus, QStringLiteral("Yeni (F2)"), frame);
  Command3 = PictureButton::tipped(QStringLiteral("Command3"), G::Pencil, QStringLiteral("Değiştir (F3)"), frame);
  Command2 = PictureButton::tipped(QStringLiteral("Command2"), G::Disk, QStringLiteral("Kaydet (F4)"), frame);
  Command4 = PictureButton::tipped(QStringLiteral("Command4"), G::Trash, QStringLiteral("Sil (F7)"), frame);
  for (PictureButton* b : {Command1, Command3, Command2, Command4}) {
    b->setFixedSize(78, 50);
    buttons->addWidget(b);
  }
  connect(Command1, &QAbstractButton::clicked, this, &Form65::yeni);
  connect(Command3, &QAbstractButton::clicked, this, &Form65::degistir);
  connect(Command2, &QAbstractButton::clicked, this, &Form65::kaydet);
  connect(Command4, &QAbstractButton::clicked, this, &Form65::sil);
  box->addLayout(buttons);
  return frame;
}

QWidget* Form65::buildRights() {
  auto* frame = new QGroupBox(QStringLiteral("Giriş İzinleri"), this);
  frame->setObjectName(QStringLiteral("Frame2"));
  auto* grid = new QGridLayout(frame);
  grid->setSpacing(4);
  const QStringList& fields = UserEditor::rights();
  for (int g = 0; g + 1 < int(std::size(kGroupStarts)); ++g) {
    auto* group = new QFrame(frame);
    group->setFrameShape(QFrame::StyledPanel);
    auto* col = new QVBoxLayout(group);
    col->setContentsMargins(6, 4, 6, 4);
    col->setSpacing(1);
    for (int i = kGroupStarts[g]; i < kGroupStarts[g + 1]; ++i) {
      auto* c = new QCheckBox(QString::fromUtf8(kRightCaptions[i]), group);
      c->setObjectName(QStringLiteral("Check%1").arg(i + 1));
      // entry() and showCurrent() find the right through this property, so captions may repeat.
      // Captions and rights() are paired by index alone and must keep the same order.
      c->setProperty("field", fields[i]);
      if (i == kGroupStarts[g]) {
        QFont f = c->font();
        f.setBold(true);
        c->setFont(f);
      }
      checks << c;
      col->addWidget(c);
    }
    col->addStretch();
    // Four groups to a row: group 5 lands in row 1, column 1.
    grid->addWidget(group, g / 4, g % 4);
  }
  return frame;
}

QWidget* Form65::buildCompany() {
  auto* frame = new QGroupBox(QStringLiteral("Firma Bilgileri"), this);
  frame->setObjectName(QStringLiteral("Frame3"));
  auto* row = new QHBoxLayout(frame);
  auto* form = new QFormLayout;
  form->setVerticalSpacing(3);
  const QVariantMap values = company::load();
  for (const company::Field& f : company::fields()) {
    QLineEdit* e = lineEdit(QString::fromUtf8(f.box), frame);
    e->setText(values.value(QString::fromUtf8(f.field)).toString());
    form->addRow(QString::fromUtf8(f.caption), e);
    // firmaKaydet() pairs these boxes with fields() by position, so they must be appended in that
    // order.
    firma << e;
  }
  row->addLayout(form, 1);

  auto* side = new QVBoxLayout;
  auto* logoFrame = new QGroupBox(QStringLiteral("Firma logosu"), frame);
  auto* logoBox = new QVBoxLayout(logoFrame);
  Picture1 = new QLabel(logoFrame);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setFixedSize(150, 110);
  Picture1->setAlignment(Qt::AlignCenter);
  logoBox->addWidget(Picture1);
  side->addWidget(logoFrame);
  Command6 = new QPushButton(QStringLiteral("Logo Değiştir"), frame);
  Command6->setObjectName(QStringLiteral("Command6"));
  side->addWidget(Command6);
  Command5 = PictureButton::tipped(QStringLiteral("Command5"), PictureButton::Glyph::Disk,
                                   QStringLiteral("Kaydet"), frame);
  Command5->setFixedSize(84, 50);
  side->addWidget(Command5, 0, Qt::AlignHCenter);
  side->addStretch();
  row->addLayout(side);

  connect(Command5, &QAbstractButton::clicked, this, &Form65::firmaKaydet);
  connect(Command6, &QPushButton::clicked, this, [] { windows::show(QStringLiteral("Form75")); });
  return frame;
}

// Text boxes become read-only, so their text can still be selected and copied. Check boxes have no
// such mode and are disabled instead.
void Form65::kilitle() {
  for (QLineEdit* b : {Text1, Text2, Text3, Text5}) b->setReadOnly(true);
  Text6->setReadOnly(true);
  for (QCheckBox* c : checks) c->setEnabled(false);
}

void Form65::kilitaç() {
  for (QLineEdit* b : {Text1, Text2, Text3, Text5}) b->setReadOnly(false);
  Text6->setReadOnly(false);
  for (QCheckBox* c : checks) c->setEnabled(true);
}

// Takes a snapshot of the boxes without checking them. The password is empty unless one was typed
// since showCurrent() last cleared the box.
UserEditor::Entry Form65::entry() const {
  UserEditor::Entry e;
  e.kadi = Text1->text();
  e.password = Text2->text();
  e.adsoyad = Text3->text();
  e.gorevi = Text5->text();
  e.aciklama = Text6->toPlainText();
  e.date = DTPicker1->date();
  for (QCheckBox* c : checks) e.rights.insert(c->property("field").toString(), c->isChecked());
  return e;
}

void Form65::showCurrent() {
  Text1->setText(editor_.value(QStringLiteral("kadi")).toString());
  Text2->clear();
  Text3->setText(editor_.value(QStringLiteral("adsoyad")).toString());
  Text5->setText(editor_.value(QStringLiteral("görevi")).toString());
  Text6->setPlainText(editor_.value(QStringLiteral("aciklama")).toString());
  DTPicker1->setDate(editor_.dateShown());
  for (QCheckBox* c : checks) c->setChecked(editor_.rightShown(c->property("field").toString()));
}

void Form65::updateButtons() {
  Command1->setEnabled(editor_.canNew());
  Command3->setEnabled(editor_.canChange());
  Command2->setEnabled(editor_.canSave());
  Command4->setEnabled(editor_.canDelete());
}

// Selecting a row emits currentRowChanged, which would lead to gridMoved() and back here; syncing_
// breaks that loop. A negative current() means there is no row to select.
void Form65::reloadGrid() {
  syncing_ = true;
  model_->reload();
  if (editor_.current() >= 0)
    DataGrid1->setCurrentIndex(model_->index(editor_.current(), 0));
  syncing_ = false;
}

// The editor gets the box contents along with the target row, and may refuse the move. The redraw
// runs either way: if row 4 is clicked and the editor stays on row 2, the grid goes back to row 2.
void Form65::gridMoved(int row) {
  // While a new row is added no listed row is current: any click moves off it.
  if ((editor_.adding() || row != editor_.current()) && editor_.moveTo(row, entry(), this))
    afterUserChange();
  reloadGrid();
  showCurrent();
  updateButtons();
}

void Form65::afterUserChange() {
  // The main window may not be open, so the lookup can give null.
  if (auto* main = windows::findAs<MDIForm1>(QStringLiteral("MDIForm1"))) main->kullaniciGoster();
}

void Form65::yeni() {
  // F2 calls this directly, past the disabled button, so the button state is tested here; the
  // other commands do the same.
  if (!Command1->isEnabled() || !editor_.beginNew()) return;
  syncing_ = true;
  // currentRowChanged fires only on a change. Dropping the current index lets a click on the row
  // that was current before still reach gridMoved().
  DataGrid1->setCurrentIndex({});
  DataGrid1->clearSelection();
  syncing_ = false;
  showCurrent();
  updateButtons();
  kilitaç();
  Text1->setFocus();
}

void Form65::degistir() {
  // The boxes are not refilled here, so the password box holds whatever was in it. A refusal
  // leaves the lock as it was.
  if (!Command3->isEnabled() || !editor_.beginChange(entry(), this)) return;
  updateButtons();
  kilitaç();
  Text1->setFocus();
}

void Form65::kaydet() {
  // On failure this returns before any refresh, so the typed text stays in the boxes for another
  // attempt. Only a successful save locks them again.
  if (!Command2->isEnabled() || !editor_.save(entry(), this)) return;
  reloadGrid();
  showCurrent();
  updateButtons();
  kilitle();
  afterUserChange();
}

void Form65::sil() {
  if (!Command4->isEnabled()) return;
  // Any other result leaves the grid and the boxes untouched.
  if (editor_.remove(this) != UserEditor::Removal::Deleted) return;
  reloadGrid();
  showCurrent();
  updateButtons();
  afterUserChange();
}

void Form65::firmaKaydet() {
  QVariantMap values;
  // Box i belongs to field i: index 3 is Text4 and goes to vergidaire.
  for (int i = 0; i < firma.size(); ++i)
    values.insert(QString::fromUtf8(company::fields()[i].field), firma[i]->text());
  // The result can be ignored because save() itself reports a missing row, and the boxes keep
  // their text either way.
  company::save(values, this);
}

void Form65::logoYukle() {
  const QImage img = logo::load();
  // Clearing removes an earlier logo when the file has gone or can't be read.
  if (img.isNull()) {
    Picture1->clear();
    return;
  }
  // Fits the logo into the fixed 150 x 110 label without distortion: 600 x 300 becomes 150 x 75,
  // and a small 50 x 50 grows to 110 x 110.
  Picture1->setPixmap(QPixmap::fromImage(
      img.scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}
