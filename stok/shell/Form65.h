#pragma once
// "Yetki Düzenleme": users with their password and twenty rights, and in a second frame
// the shop's own data and logo.
#include <QVector>

#include "UserEditor.h"
#include "platform/FormBase.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class PictureButton;
class TableModel;

class Form65 : public FormBase {
  Q_OBJECT
 public:
  explicit Form65(QWidget* parent = nullptr);

  // The edit lock of the user boxes and rights.
  void kilitle();
  void kilitaç();
  void tustakimi(int) {}

  // New (F2), Change (F3), Save (F4), Delete (F7); each does nothing while its button is off.
  void yeni();
  void degistir();
  void kaydet();
  void sil();

  void firmaKaydet();
  // Shows "logo.jpg" again (the logo window calls it after replacing the file).
  void logoYukle();

  const UserEditor& editor() const { return editor_; }

  QTableView* DataGrid1;
  QLineEdit* Text1;       // kadi
  QLineEdit* Text2;       // password, never shows the stored one
  QLineEdit* Text3;       // adsoyad
  QLineEdit* Text5;       // görevi
  QPlainTextEdit* Text6;  // aciklama
  QDateEdit* DTPicker1;   // eklemetar
  PictureButton* Command1;
  PictureButton* Command3;
  PictureButton* Command2;
  PictureButton* Command4;
  QVector<QCheckBox*> checks;  // Check1..Check20 in the order of UserEditor::rights()
  QVector<QLineEdit*> firma;   // the company boxes in the order of company::fields()
  QLabel* Picture1;            // logo
  PictureButton* Command5;     // save company data
  QPushButton* Command6;       // "Logo Değiştir"

 private:
  QWidget* buildUsers();
  QWidget* buildRights();
  QWidget* buildCompany();
  UserEditor::Entry entry() const;
  void showCurrent();
  void updateButtons();
  void reloadGrid();
  void gridMoved(int row);
  void afterUserChange();

  UserEditor editor_;
  TableModel* model_ = nullptr;
  bool syncing_ = false;
};
