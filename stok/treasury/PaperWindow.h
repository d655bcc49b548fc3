#pragma once
// The one register window of cheques and notes: the card built from the policy's boxes, the
// customer search block where the party is a customer, the editable grid with the part-payment
// rule, three view options and Pay. `Form9`, `Form10`, `Form7` and `Form8` are configurations.
#include <QHash>
#include <QSqlRecord>
#include <QVector>

#include "PaperRegister.h"
#include "data/RecordSet.h"
#include "platform/FormBase.h"
#include "platform/Targets.h"

class QAbstractButton;
class QDateEdit;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class EditableGrid;
class TableModel;

class PaperWindow : public FormBase, public CustomerTarget {
  Q_OBJECT
 public:
  explicit PaperWindow(papers::PaperPolicy policy, QWidget* parent = nullptr);

  void customerChosen(const QSqlRecord& musteri) override;

  // The window's operations (buttons and keys).
  void yeni();
  void kaydet();
  void değiştir();
  void sil();
  void tahsilEt();
  // "Ödemeyi Geri Al": takes back the current paper's payment booked by mistake.
  void ödemeGeriAl();
  void cariSeç();
  void musteri();
  void mustarama();
  void getir();
  void kilitle();
  void kilitaç();

  enum class Mode { Browse, Adding, Changing };
  Mode mode() const { return mode_; }
  const papers::PaperRegister& paperRegister() const { return reg_; }

  QDateEdit* DTPicker1 = nullptr;
  QDateEdit* DTPicker2 = nullptr;
  // Picture buttons: New, Save, Edit, Delete and the party picker (`Command25` too on the
  // customer registers); Pay has its caption.
  QAbstractButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                  *Command6 = nullptr, *Command25 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command26 = nullptr;  // "Ödemeyi Geri Al"
  EditableGrid* DataGrid1 = nullptr;
  // Customer registers only.
  QLineEdit *Text12 = nullptr, *Text13 = nullptr;
  QLabel *Label12 = nullptr, *Label5 = nullptr;
  QListWidget* List1 = nullptr;
  QPushButton* Command10 = nullptr;
  RecordSet Adodc1;

 protected:
  bool previewKey(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* box(const QString& name) const { return boxes_.value(name); }
  QLineEdit* newBox(const QString& name, QWidget* parent);
  QLayout* buildTop();
  QWidget* buildCard();
  QWidget* buildCustomerBlock();
  QWidget* buildGrid();
  QLayout* buildBottom();
  void setCustomer(const QSqlRecord& m);
  void showCurrent();
  void browseButtons();
  void dropEntry();
  // A value typed into the grid, through the register's rule; false when refused (told why).
  bool cellEdited(int row, int column, const QString& text);
  qint64 currentId() const;
  QVariant party() const;
  papers::View view() const;
  void reselect(qint64 id, int fallbackRow);
  // The card as the boxes hold it (an amount that does not read as one is null).
  papers::PaperCard cardInBoxes() const;

  papers::PaperRegister reg_;
  void setMode(Mode m);
  Mode mode_ = Mode::Browse;
  qint64 changing_ = 0;  // the paper being changed
  papers::PaperCard shown_;  // its card as the change began
  QHash<QString, QLineEdit*> boxes_;
  QVector<QRadioButton*> options_;
  TableModel* model_ = nullptr;
  QSqlRecord customer_;
  QVector<QSqlRecord> found_;
  QString searchSurname_, searchFirstName_;
  bool settingCustomer_ = false;
};

// The four registers.
class Form9 : public PaperWindow {
  Q_OBJECT
 public:
  explicit Form9(QWidget* parent = nullptr) : PaperWindow(papers::customerChequeRegister(), parent) {}
};
class Form10 : public PaperWindow {
  Q_OBJECT
 public:
  explicit Form10(QWidget* parent = nullptr) : PaperWindow(papers::customerNoteRegister(), parent) {}
};
class Form7 : public PaperWindow {
  Q_OBJECT
 public:
  explicit Form7(QWidget* parent = nullptr) : PaperWindow(papers::ownChequeRegister(), parent) {}
};
class Form8 : public PaperWindow {
  Q_OBJECT
 public:
  explicit Form8(QWidget* parent = nullptr) : PaperWindow(papers::ownNoteRegister(), parent) {}
};
