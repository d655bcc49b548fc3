#include "CardDialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "PosAccounts.h"
#include "data/Database.h"
#include "data/TableModel.h"
#include "platform/Msg.h"
#include "documents/DocumentWindow.h"

Form64::Form64(DocumentWindow* doc)
    : SettlementDialog(doc, SettlementConfig(QStringLiteral("Form64"),
                                             QStringLiteral("Kredi Kartına Satış Aktarımı"), 8505,
                                             8805, QStringLiteral("Kredi Kartı"))) {
  auto* fields = new QGridLayout;
  const char* captions[] = {"Banka Adı", "Banka İli", "Şube Adı", "Şube Kodu", "Hesap No"};
  QLineEdit** members[] = {&Text1, &Text2, &Text3, &Text4, &Text5};
  for (int i = 0; i < 5; ++i) {
    *members[i] = makeBox(QStringLiteral("Text%1").arg(i + 1));
    fields->addWidget(new QLabel(QString::fromUtf8(captions[i]), this), i, 0);
    fields->addWidget(*members[i], i, 1);
  }
  Text7 = makeBox(QStringLiteral("Text7"));
  Text7->hide();

  auto* searchFrame = new QGroupBox(QStringLiteral("ARAMA"), this);
  auto* searchRow = new QHBoxLayout(searchFrame);
  Text6 = makeBox(QStringLiteral("Text6"), searchFrame);
  searchRow->addWidget(new QLabel(QStringLiteral("Banka Adı"), searchFrame));
  searchRow->addWidget(Text6);

  model_ = new TableModel(&accounts_,
                          {{QStringLiteral("bankaadi"), QStringLiteral("BANKA ADI"), {}},
                           {QStringLiteral("il"), QStringLiteral("İL"), {}},
                           {QStringLiteral("subeadi"), QStringLiteral("ŞUBE ADI"), {}},
                           {QStringLiteral("subekodu"), QStringLiteral("ŞUBE KODU"), {}},
                           {QStringLiteral("hesapno"), QStringLiteral("HESAP NO"), {}}},
                          this);
  DataGrid1 = makeList(QStringLiteral("DataGrid1"), model_, [this] { showCurrent(); });

  Option1 = new QRadioButton(QStringLiteral("Tek Çekim"), this);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option2 = new QRadioButton(QStringLiteral("Taksitli Çekim"), this);
  Option2->setObjectName(QStringLiteral("Option2"));
  auto* charge = new QButtonGroup(this);
  charge->addButton(Option1);
  charge->addButton(Option2);
  Option1->setChecked(true);

  Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Ekle (F2)"));
  Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Değiştir(F3)"));
  Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Kaydet (F4)"));
  Command4 = makeButton(QStringLiteral("Command4"), QStringLiteral("Sil (F7)"));
  Command5 = makeButton(QStringLiteral("Command5"), QStringLiteral("Aktar (F11)"));
  const std::pair<QPushButton*, void (Form64::*)()> editor[] = {{Command1, &Form64::yeni},
                                                                {Command3, &Form64::degistir},
                                                                {Command2, &Form64::kaydet},
                                                                {Command4, &Form64::sil}};
  const int keys[] = {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F7};
  for (int i = 0; i < 4; ++i) {
    auto [button, action] = editor[i];
    connect(button, &QPushButton::clicked, this, action);
    // A key does what its button does, and nothing while the button is disabled.
    onKey(keys[i], [this, button, action] {
      if (button->isEnabled()) (this->*action)();
    });
  }
  connect(Command5, &QPushButton::clicked, this, [this] { confirm(); });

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

  connect(Text6, &QLineEdit::textChanged, this, [this] { arama(); });
  reload(0);
  setMode(Mode::Browsing);
}

// The list and its model go before the record set they read.
Form64::~Form64() {
  delete DataGrid1;
  delete model_;
}

void Form64::reload(qint64 selectId) {
  QVariantList params;
  accounts_.open(pos::listSql(Text6->text(), &params), params);
  model_->reload();
  int row = accounts_.recordCount() > 0 ? 0 : -1;
  for (int i = 0; i < accounts_.recordCount(); ++i)
    if (accounts_.value(i, QStringLiteral("id")).toLongLong() == selectId) row = i;
  selectRow(DataGrid1, row);
  showCurrent();
}

void Form64::showCurrent() {
  if (mode_ != Mode::Browsing) return;
  const int row = currentRow(DataGrid1);
  const char* names[] = {"bankaadi", "il", "subeadi", "subekodu", "hesapno"};
  const auto list = boxes();
  for (int i = 0; i < 5; ++i)
    list[i]->setText(row < 0 ? QString()
                             : accounts_.value(row, QString::fromUtf8(names[i])).toString());
  Text7->setText(row < 0 ? QString() : accounts_.value(row, QStringLiteral("posno")).toString());
}

void Form64::setMode(Mode m) {
  mode_ = m;
  const bool browsing = m == Mode::Browsing;
  const bool rows = accounts_.recordCount() > 0;
  Command1->setEnabled(browsing);
  Command3->setEnabled(browsing && rows);
  Command4->setEnabled(browsing && rows);
  Command2->setEnabled(!browsing);
  // While an account is being edited the list stays where it is.
  DataGrid1->setEnabled(browsing);
  Text6->setEnabled(browsing);
  browsing ? kilitle() : kilitaç();
}

void Form64::kilitle() {
  for (QLineEdit* b : boxes()) b->setReadOnly(true);
}

void Form64::kilitaç() {
  for (QLineEdit* b : boxes()) b->setReadOnly(false);
}

void Form64::arama() {
  reload(0);
  setMode(mode_);
}

void Form64::yeni() {
  setMode(Mode::Adding);
  for (QLineEdit* b : boxes()) b->clear();
  Text7->clear();
  Text1->setFocus();
}

void Form64::degistir() {
  if (currentRow(DataGrid1) < 0) return;
  setMode(Mode::Changing);
  Text1->setFocus();
}

void Form64::kaydet() {
  pos::Account a{mode_ == Mode::Changing
                     ? accounts_.value(currentRow(DataGrid1), QStringLiteral("id")).toLongLong()
                     : 0,
                 Text1->text(),
                 Text2->text(),
                 Text3->text(),
                 Text4->text(),
                 Text5->text()};
  const bool adding = mode_ == Mode::Adding;
  if (!db::transaction(this, [&] {
        if (adding)
          a.id = pos::add(a);
        else
          pos::change(a);
      }))
    return;
  mode_ = Mode::Browsing;
  reload(a.id);
  setMode(Mode::Browsing);
}

void Form64::sil() {
  const int row = currentRow(DataGrid1);
  if (row < 0) return;
  const qint64 id = accounts_.value(row, QStringLiteral("id")).toLongLong();
  bool removed = false;
  if (!db::transaction(this, [&] { removed = pos::remove(id); })) return;
  if (!removed) {
    msg::info(this, QStringLiteral("Bu hesapla yapılmış satışlar var, hesap silinemez!"),
              QStringLiteral("Uyarı"));
    return;
  }
  reload(0);
  setMode(Mode::Browsing);
}

QWidget* Form64::firstFocus() const { return DataGrid1; }

bool Form64::check() {
  // An account being added or changed has no stored number yet: the choice needs a saved one.
  if (mode_ != Mode::Browsing || currentRow(DataGrid1) < 0 || Text7->text().toLongLong() == 0) {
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
  document()->setCardReturn(
      Option1->isChecked() ? QStringLiteral("tekçekim") : QStringLiteral("taksitliçekim"),
      Text7->text().toLongLong());
}
