#pragma once
// The expense windows on the table-editor frame: Form17 "Masraf Kartları", the expenses of one
// day (`masraf`), and Form18 "Masraf Tipi Ekle", the expense types (`masraftipi`) that hands a
// chosen type to Form17.
#include <QDate>

#include "platform/FormBase.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TableEditor;

class Form17 : public FormBase {
  Q_OBJECT
 public:
  explicit Form17(QWidget* parent = nullptr);

  // The type chosen in Form18; it lands only in an entry being edited.
  void typeChosen(const QString& name, qint64 id);
  TableEditor* editor() const { return editor_; }

  QDateEdit* DTPicker1;
  QLineEdit* Text1;  // masraftipi
  QLineEdit* Text2;  // masraftutarı
  QPlainTextEdit* Text5;  // açıklama
  QLineEdit* Text3;  // kartno, hidden
  QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;
  QTableView* DataGrid1;

 protected:

 private:
  TableEditor* editor_;
};

class Form18 : public FormBase {
  Q_OBJECT
 public:
  explicit Form18(QWidget* parent = nullptr);

  void arama();  // the search by the start of the type's name
  void sec();    // F11: hands the current saved type to Form17 and closes
  TableEditor* editor() const { return editor_; }

  QLineEdit* Text1;       // masraftipi
  QPlainTextEdit* Text5;  // açıklama
  QLineEdit* Text3;       // id, hidden
  QLineEdit* Text2;       // search
  QPushButton *Command1, *Command2, *Command3, *Command4, *Command6;
  QTableView* DataGrid1;

 protected:

 private:
  TableEditor* editor_;
};
