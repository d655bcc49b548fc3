#pragma once
// The frame of every settlement dialog: it serves the document window that opened it, stands
// window-modal over it (the document takes no new line and cannot be finished, cancelled or
// closed meanwhile), carries the common block (amount `Label8`, down payment `Text27`,
// remainder `Label5`, due date `DTPicker1`, confirm `Command2` "Aktar (F11)"), and runs the
// confirm: the dialog's rows and the document's closing in one transaction, then the document
// starts afresh. Esc writes nothing.
//
// A dialog is a configuration of this frame: its name, caption, size and payment kind, its own
// controls, its checks and the rows it writes.
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "documents/DocumentWindow.h"
#include "platform/FormBase.h"
#include "platform/Targets.h"

class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QAbstractItemModel;
class QPushButton;
class QTableView;

// The customer chosen through the customer picker (`Form61`, `Form70`): "Ara (F5)" `Command1`,
// first name `Text13`, surname `Text12` and the number label.
struct CustomerBlock {
  QPushButton* Command1 = nullptr;
  QLineEdit* Text13 = nullptr;
  QLineEdit* Text12 = nullptr;
  QLabel* number = nullptr;
  // The picker's answer: surname, first name, then number.
  void fill(const QSqlRecord& musteri);
  // 0 while no customer is chosen.
  qint64 customer() const;
};

struct SettlementConfig {
  // Where the settlement's customer comes from.
  enum class Customer {
    Own,       // the dialog finds it itself (or needs none)
    Picked,    // the customer block and the customer picker; handed to the sale on confirm
    Document,  // the document's account block
  };
  SettlementConfig(QString name, QString caption, QString kind)
      : name(std::move(name)), caption(std::move(caption)), kind(std::move(kind)) {}
  // The customer comes from the picker; `text` is the message when none was chosen.
  SettlementConfig& pickedCustomer(QString text) {
    customer = Customer::Picked;
    noCustomerText = std::move(text);
    return *this;
  }
  SettlementConfig& documentCustomer() {
    customer = Customer::Document;
    return *this;
  }

  QString name;     // window name ("Form61")
  QString caption;  // window title
  QString kind;  // the payment kind the document is closed with ("Açık Hsp.")
  Customer customer = Customer::Own;
  QString noCustomerText;
};

// A dialog with a customer block stores its name in the active-window register while open, so
// that the customer picker answers it (through CustomerTarget); the register is handed back
// when it closes.
class SettlementDialog : public FormBase, public CustomerTarget {
  Q_OBJECT
 public:
  SettlementDialog(DocumentWindow* doc, SettlementConfig cfg);

  // Places the dialog, shows it window-modal to its document and locks the document.
  void start();
  // A box that puts "0" back, selected, when emptied (so the next key replaces it).
  static void zeroWhenEmpty(QLineEdit* box);
  DocumentWindow* document() const { return doc_; }
  const SettlementConfig& config() const { return cfg_; }

  // F11 and the confirm button: checks, then rows and closing in one transaction.
  void confirm();
  // `hesapla`: Label5 = Label8 - Text27 - the dialog's other payments.
  void hesapla();

  // The customer picker's answer (dialogs with a customer block).
  void customerChosen(const QSqlRecord& musteri) override;
  // The settlement's customer (0 for none yet) and the document's invoice number, if any.
  qint64 customer() const;
  std::optional<QString> invoiceNo() const;

  // The common block (null where a dialog has none of it).
  QLabel* Label8 = nullptr;
  QLineEdit* Text27 = nullptr;
  QLabel* Label5 = nullptr;
  QDateEdit* DTPicker1 = nullptr;
  QPushButton* Command2 = nullptr;

 protected:
  // The dialog's checks, each ending in its own message; false leaves the dialog open.
  virtual bool check() { return true; }
  // Writes the dialog's rows and hands its values to the document, inside the confirm's
  // transaction (throws DbError).
  virtual void write() = 0;
  // The box the dialog opens in.
  virtual QWidget* firstFocus() const;
  // A document settled again: the dialog's own boxes start with what the stored document took
  // (called once, before the remainder is worked out).
  virtual void showStored() {}
  // What of the stored document the confirm keeps rather than writes anew (read inside the
  // confirm's transaction, before the stored document is removed).
  virtual KeptTerms kept() const { return {}; }
  // The customer the dialog's rows are booked for (0 for none): the settlement's customer, or
  // the one a dialog finds itself.
  virtual qint64 bookedCustomer() const { return customer(); }
  // The box of the down payment, null for a dialog without one.
  virtual QLineEdit* downPaymentBox() const { return Text27; }
  // Payments besides the down payment that the remainder deducts (cheque, note...).
  virtual double otherPayments() const { return 0; }

  // The common block in a grid: "Tutar", "Peşinat", optionally "Vade Tarihi", the dialog's
  // further payment boxes, then the remainder. Returns the next free row.
  int addAmountBlock(QGridLayout* grid, int row, const QString& remainderCaption, bool withDueDate,
                     const QList<std::pair<QString, QWidget*>>& furtherPayments = {});
  QPushButton* addConfirmButton();
  // Rearranges a block built as captions beside their boxes: across (each caption above its
  // box, the pairs side by side), or down one narrow column (each caption above its box).
  static void layAcross(QGridLayout* grid);
  static void layDown(QGridLayout* grid);
  // The customer block with its number label named `numberName`; F5 and `Command1` open the
  // customer picker. Returns the next free row.
  int addCustomerBlock(QGridLayout* grid, int row, const QString& numberName, bool namesEditable);
  CustomerBlock cari;

  // Controls carrying their names as members and objectName.
  QLineEdit* makeBox(const QString& name, QWidget* parent = nullptr);
  QLabel* makeLabel(const QString& name, const QString& text = {}, QWidget* parent = nullptr);
  QDateEdit* makeDate(const QString& name, QWidget* parent = nullptr);
  QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent = nullptr);
  // A read-only list of whole rows; `onCurrent` runs whenever its current row changes.
  QTableView* makeList(const QString& name, QAbstractItemModel* model,
                       std::function<void()> onCurrent);
  // Makes `row` the list's current row (none when out of range); the current row or -1.
  static void selectRow(QTableView* list, int row);
  static int currentRow(const QTableView* list);

  // Reads an amount box (empty = 0); nothing after "<what> hatalı girildi!".
  std::optional<double> readAmount(const QLineEdit* box, const QString& what);
  // Reads a down-payment box and checks it against the total; nothing after the message.
  std::optional<double> readDownPayment(const QLineEdit* box, double total);
  // Entry error: the message box every check of these dialogs uses.
  void refuse(const QString& text, const QString& title = QStringLiteral("Hata"));

  // The document's figures as they stand now.
  double payable() const;
  qint64 saleNumber() const;

  // Opens a picker that answers this dialog through the active-window register.
  void showPicker(const QString& name);

  void closeEvent(QCloseEvent* e) override;

 private:
  bool checkCustomer();
  // Inside the confirm's transaction: the customer's balances stay within the amount range.
  void checkBalance();
  bool picksCustomer() const { return cfg_.customer == SettlementConfig::Customer::Picked; }
  void release();
  DocumentWindow* doc_;
  QPointer<QWidget> docWidget_;
  SettlementConfig cfg_;
  QString previousRegister_;
  bool released_ = false;
  bool done_ = false;
};
