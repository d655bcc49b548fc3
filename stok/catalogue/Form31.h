#pragma once
// "Stok Kartı Ekle": the editor of the product cards. Lists the cards newest first, shows one
// in the entry frame, and offers New (F2), Change (F3), Save (F4) and Delete (F7) under the
// rights `stokdegis` and `stoksil`, a search by code, name or barcode, and the card count.
// The list is read a page at a time, as the pickers read theirs, so that opening and every
// search keystroke cost the same at a hundred thousand cards as at a hundred.
#include "CardStore.h"
#include "PickerGrid.h"
#include "platform/FormBase.h"

class CardEntryFrame;
class QComboBox;
class QLabel;
class QLineEdit;
class QAbstractButton;
class QRadioButton;

class Form31 : public FormBase {
  Q_OBJECT
 public:
  explicit Form31(QWidget* parent = nullptr);

  void kilitle();
  void kilitaç();
  // The duplicate checks of a new card: true when the save may go on.
  bool barkodkontrol();
  bool ürünkontrol();

  // Entry frame "KAYIT GİRİŞ".
  CardEntryFrame* Frame1;
  QLineEdit *Text2, *Text3, *Text10, *Text4, *Text5, *Text6;
  QComboBox *Combo1, *Combo2, *Combo3;
  QAbstractButton *Command3, *Command2, *Command5, *Command1;  // New, Delete, Change, Save
  // "STOK KODU" and "KAR ORANLARI".
  QLabel *Label10, *Label11, *Label12;
  // "ARAMA".
  QRadioButton *Option1, *Option2, *Option3;
  QLineEdit* Text1;
  // "STOK KART LİSTESİ".
  PickerGrid* DataGrid1 = nullptr;
  QLabel* Label15;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void yeni();       // New
  void değiştir();   // Change
  void kaydet();     // Save
  void sil();        // Delete
  void ara();        // search with the chosen option and the text of the search box
  void searchGuard();
  // Gives up a card being added or changed and returns to browsing.
  void giveUp();
  // Asks whether to see the card that already has `value`; Yes shows it through the search
  // with `option` and gives up the new card. True when the save may go on.
  bool duplicateCheck(const QString& value, bool (*exists)(const QString&), const QString& question,
                      QRadioButton* option);
  // Shows a card found by a duplicate check through the search.
  void showFound(QRadioButton* option, const QString& text);
  bool write();
  void showCurrent();
  void showCard(const QSqlRecord& r);
  // Reads the list again from its first page and shows the card in `row` (pages are read
  // until it is listed; the last card when the list has fewer rows).
  void reloadList(int row = 0);
  // Shows the list as it was read last, with the card in `row` current.
  void showList(int row);
  void browse();
  bool editing() const;
  void rowChosen();
  void readCount();
  card::SearchField searchField() const;

  card::CardList Adodc1;
  // The card being changed (its code is taken when Change begins).
  qint64 changing_ = 0;
  bool changeMode_ = false;
  bool guardPending_ = false;
};
