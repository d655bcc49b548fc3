/*
 * Holds two windows that each configure a shared table editor: one for the expenses of a day, the
 * other for the expense types. Each hands the editor its table, columns and a function that builds
 * the list's statement, then binds its text boxes and sets hooks for checks and messages. The
 * expense window opens the type window by name. The way back is direct: the type window looks up
 * the open expense window and passes it the chosen name and key, which are taken only while an
 * entry is being edited.
 */
#include "Expenses.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "data/Database.h"
#include "data/Search.h"
#include "payments/TableEditor.h"
#include "platform/DateBox.h"
#include "platform/Format.h"
#include "platform/Msg.h"
#include "platform/WindowRegistry.h"

namespace {
QLineEdit* box(const char* name, QWidget* parent) {
  auto* b = new QLineEdit(parent);
  b->setObjectName(QString::fromUtf8(name));
  return b;
}

QPlainTextEdit* note(const char* name, QWidget* parent) {
  auto* b = new QPlainTextEdit(parent);
  b->setObjectName(QString::fromUtf8(name));
  b->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Without this, Tab would type a tab character into the note and the keyboard could not move on
  // to the next control.
  b->setTabChangesFocus(true);
  b->setMaximumHeight(80);
  return b;
}

// New, delete, change, save from left to right.
QHBoxLayout* buttonRow(TableEditor* e) {
  auto* row = new QHBoxLayout;
  for (QPushButton* b : {e->Command1, e->Command4, e->Command3, e->Command2}) row->addWidget(b);
  row->addStretch();
  return row;
}
}  // namespace

Form17::Form17(QWidget* parent) : FormBase(QStringLiteral("Form17"), parent) {
  setWindowTitle(QStringLiteral("Masraf Kartları"));

  DTPicker1 = forms::dateBox(QStringLiteral("DTPicker1"), this, QDate::currentDate());
  Text1 = box("Text1", this);
  Text2 = box("Text2", this);
  keys::number(Text2, fmtx::NumberKind::Amount);
  Text5 = note("Text5", this);
  Text3 = box("Text3", this);
  Command5 = new QPushButton(QStringLiteral("..."), this);
  Command5->setObjectName(QStringLiteral("Command5"));
  Command5->setFocusPolicy(Qt::NoFocus);
  // Starts disabled; the stateChanged hook below switches it on while an entry is being edited.
  Command5->setEnabled(false);

  TableEditor::Config cfg;
  cfg.table = QStringLiteral("masraf");
  cfg.columns = {{QStringLiteral("tarih"), QStringLiteral("EKLEME TARİHİ"), QStringLiteral("dd.MM.yyyy")},
                 {QStringLiteral("masraftipi"), QStringLiteral("MASRAF TİPİ"), {}},
                 {QStringLiteral("masraftutarı"), QStringLiteral("MASRAF TUTARI"), QStringLiteral("#0.00 YTL")},
                 {QStringLiteral("açıklama"), QStringLiteral("AÇIKLAMA"), {}}};
  // The date box is read when the statement is built, not when the window is, so a plain reload
  // after a change of day lists the new day. The date goes in as a parameter for the one
  // placeholder.
  cfg.statement = [this](QVariantList* params) {
    *params = {db::isoDate(DTPicker1->date())};
    return QStringLiteral("SELECT * FROM masraf WHERE tarih = ? ORDER BY id");
  };
  editor_ = new TableEditor(this, std::move(cfg));
  editor_->bind(QStringLiteral("masraftipi"), Text1);
  editor_->bind(QStringLiteral("masraftutarı"), Text2, QStringLiteral("#0.00"));
  editor_->bind(QStringLiteral("açıklama"), Text5);
  // Keeps the key of the chosen expense type with the entry. The box is never shown; typeChosen
  // fills it together with the visible name.
  editor_->bindHidden(QStringLiteral("kartno"), Text3);
  Text3->hide();
  Command1 = editor_->Command1;
  Command2 = editor_->Command2;
  Command3 = editor_->Command3;
  Command4 = editor_->Command4;
  DataGrid1 = editor_->DataGrid1;

  // Returns false after telling the user what is missing. The type is tested before the amount, so
  // an entry lacking both gives one message, not two.
  editor_->check = [this] {
    if (Text1->text().isEmpty()) {
      msg::info(this, QStringLiteral("Masraf tipini giriniz veya listeden(...) ekleyiniz!"),
                QStringLiteral("Uyarı!"));
      return false;
    }
    if (!keys::numberIn(Text2)) {
      msg::info(this, QStringLiteral("Masraf tutarını girmeden ekleyemezsiniz!"), QStringLiteral("Uyarı"));
      return false;
    }
    return true;
  };
  // An entry is saved into the day shown.
  editor_->complete = [this](QVariantMap& v) { v.insert(QStringLiteral("tarih"), db::isoDate(DTPicker1->date())); };
  editor_->saved = [this] {
    msg::info(this, QStringLiteral("Değişiklikler Başarıyla Kaydedildi"), QStringLiteral("Bilgi"));
  };
  editor_->removed = [this] {
    msg::info(this, QStringLiteral("Kayıt Başarıyla Silindi!"), QStringLiteral("Bilgi"));
  };
  // Only the button follows the editing state. F5 opens the type window at any time, and
  // typeChosen then drops a choice that has no entry to go to.
  editor_->stateChanged = [this](bool editing) { Command5->setEnabled(editing); };

  const auto types = [] { windows::show(QStringLiteral("Form18")); };
  connect(Command5, &QPushButton::clicked, this, types);
  onKey(Qt::Key_F5, types);
  // Another day lists that day; an entry being typed stays and is saved into the day shown.
  connect(DTPicker1, &QDateEdit::dateChanged, this, [this] { editor_->reload(); });

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Tarih"), this), 0, 0);
  grid->addWidget(DTPicker1, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Masraf Tipi"), this), 1, 0);
  auto* typeRow = new QHBoxLayout;
  typeRow->addWidget(Text1);
  typeRow->addWidget(Command5);
  grid->addLayout(typeRow, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Masraf Tutarı"), this), 2, 0);
  grid->addWidget(Text2, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Açıklama"), this), 3, 0);
  grid->addWidget(Text5, 3, 1);
  auto* whole = new QVBoxLayout(this);
  whole->addLayout(grid);
  whole->addLayout(buttonRow(editor_));
  whole->addWidget(DataGrid1, 1);

  // The keyboard opens in the expense type, not in the day: a scan or "05" and Enter must never
  // move the day an expense is booked on.
  Text1->setFocus();
  editor_->reload();
}

// Name and key are set together, so that the hidden key matches the name shown. Outside editing
// the call does nothing, which keeps a choice from overwriting the boxes of an entry that is
// merely displayed.
void Form17::typeChosen(const QString& name, qint64 id) {
  if (!editor_->editing()) return;
  Text1->setText(name);
  Text3->setText(QString::number(id));
}

// The same editor set up for the expense types. Text2 is the search box here and not a field of
// the record, so it is not bound to the editor.
Form18::Form18(QWidget* parent) : FormBase(QStringLiteral("Form18"), parent) {
  setWindowTitle(QStringLiteral("Masraf Tipi Ekle"));

  Text1 = box("Text1", this);
  Text5 = note("Text5", this);
  Text3 = box("Text3", this);
  auto* Frame4 = new QGroupBox(QStringLiteral("Arama"), this);
  Frame4->setObjectName(QStringLiteral("Frame4"));
  Text2 = box("Text2", Frame4);
  Command6 = new QPushButton(QStringLiteral("Aktar (F11)"), Frame4);
  Command6->setObjectName(QStringLiteral("Command6"));
  Command6->setFocusPolicy(Qt::NoFocus);

  TableEditor::Config cfg;
  cfg.table = QStringLiteral("masraftipi");
  cfg.columns = {{QStringLiteral("masraftipi"), QStringLiteral("MASRAF KARTI"), {}},
                 {QStringLiteral("açıklama"), QStringLiteral("AÇIKLAMA"), {}}};
  cfg.statement = [this](QVariantList* params) {
    // The list of values must match the statement: an empty search has no condition and so needs
    // no value, while a search adds one value for its prefix condition.
    params->clear();
    if (Text2->text().isEmpty()) return QStringLiteral("SELECT * FROM masraftipi ORDER BY id");
    *params << search::prefixValue(Text2->text());
    return QStringLiteral("SELECT * FROM masraftipi WHERE %1 ORDER BY id")
        .arg(search::prefixClause(QStringLiteral("masraftipi")));
  };
  editor_ = new TableEditor(this, std::move(cfg));
  editor_->bind(QStringLiteral("masraftipi"), Text1);
  editor_->bind(QStringLiteral("açıklama"), Text5);
  editor_->bindHidden(QStringLiteral("id"), Text3);
  Text3->hide();
  Command1 = editor_->Command1;
  Command2 = editor_->Command2;
  Command3 = editor_->Command3;
  Command4 = editor_->Command4;
  DataGrid1 = editor_->DataGrid1;

  // Only an empty name is refused; the note may stay empty.
  editor_->check = [this] {
    if (!Text1->text().isEmpty()) return true;
    msg::critical(this, QStringLiteral("Masraf tipine boş değer girilemez!"), QStringLiteral("Uyarı"));
    return false;
  };
  editor_->removed = [this] {
    msg::info(this, QStringLiteral("Kayıt başarı ile silindi!"), QStringLiteral("Bilgi"));
  };

  // The list narrows as the user types, since each change of the search text reads it again.
  connect(Text2, &QLineEdit::textChanged, this, [this] { arama(); });
  connect(Command6, &QPushButton::clicked, this, [this] { sec(); });
  onKey(Qt::Key_F11, [this] { sec(); });
  onKey(Qt::Key_Escape, [this] { close(); });

  auto* search = new QHBoxLayout(Frame4);
  auto* Label1 = new QLabel(QStringLiteral("Masraf Tipi"), Frame4);
  Label1->setObjectName(QStringLiteral("Label1"));
  search->addWidget(Label1);
  search->addWidget(Text2);
  search->addWidget(Command6);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Masraf Tipi"), this), 0, 0);
  grid->addWidget(Text1, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Açıklama"), this), 1, 0);
  grid->addWidget(Text5, 1, 1);
  auto* whole = new QVBoxLayout(this);
  whole->addLayout(grid);
  whole->addWidget(Frame4);
  whole->addLayout(buttonRow(editor_));
  whole->addWidget(DataGrid1, 1);

  // The keyboard opens in the expense type, not in the day: a scan or "05" and Enter must never
  // move the day an expense is booked on.
  Text1->setFocus();
  editor_->reload();
}

// The search text need not be passed on, because the statement function reads Text2 itself on
// reload.
void Form18::arama() { editor_->reload(); }

void Form18::sec() {
  // Only a saved type is handed on: the row as stored, not boxes being typed into.
  const int row = editor_->adding() ? -1 : editor_->currentRow();
  const QString name =
      row < 0 ? QString() : editor_->records().value(row, QStringLiteral("masraftipi")).toString();
  if (name.isEmpty()) {
    msg::critical(this, QStringLiteral("Boş giriş yapmamalısınız!"), QStringLiteral("Uyarı"));
    return;
  }
  // If the expense window is not open, the choice goes nowhere and this window still closes. The
  // key is read here, before close, from the same current row as the name.
  if (auto* expenses = windows::findAs<Form17>(QStringLiteral("Form17")))
    expenses->typeChosen(name, editor_->currentKey());
  close();
}
