#pragma once
// The frame of the simple table editors (card-terminal accounts, expenses, expense types,
// bank accounts): a list of one table's rows with bound boxes below or beside it, and four
// buttons, "Ekle (F2)" `Command1`, "Kaydet (F4)" `Command2`, "Değiştir(F3)" `Command3` and
// "Sil (F7)" `Command4`, with their keys wherever the focus is in the window.
//
// Two states: browsing (new on, change and delete on while the list has rows, save off, boxes
// locked) and editing (only save on, boxes open), entered by new or change and left by a save.
// A disabled button does nothing, by click or by key. An entry not yet saved stays as typed
// when the list is read again (a search, another day) and is dropped when the window closes.
//
// A window builds its boxes, binds them to fields and places the frame's controls; what
// differs between editors (checks, the values the boxes do not hold, the write, the delete,
// the messages) comes in through the hooks.
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QVector>
#include <functional>

#include "data/RecordSet.h"
#include "data/TableModel.h"

class FormBase;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class TableEditor : public QObject {
  Q_OBJECT
 public:
  struct Config {
    QString table;
    QString key = QStringLiteral("id");
    QVector<Column> columns;  // the list
    // The list's statement with its bound values.
    std::function<QString(QVariantList*)> statement;
  };

  TableEditor(FormBase* host, Config cfg);
  ~TableEditor() override;

  QPushButton* Command1;  // new
  QPushButton* Command2;  // save
  QPushButton* Command3;  // change
  QPushButton* Command4;  // delete
  QTableView* DataGrid1;

  // Bound boxes: locked while browsing, they show the current row. A box with a number
  // format shows the value in it and stores the typed amount (Null when not a number).
  void bind(const QString& field, QLineEdit* box, const QString& format = {});
  void bind(const QString& field, QPlainTextEdit* box);
  // A hidden box: follows the current row, never locked.
  void bindHidden(const QString& field, QLineEdit* box);

  // Hooks. Each is optional.
  std::function<bool()> check;                          // before a save; false keeps editing
  std::function<void(QVariantMap&)> complete;           // values the boxes do not hold
  // Writes the values (key 0: a new row) inside the save's transaction; returns the row's key.
  // Without it the frame inserts or updates the table's row.
  std::function<qint64(const QVariantMap&, qint64 key)> store;
  // Deletes the row inside a transaction; false when it may not be deleted (the hook says why).
  std::function<bool(qint64 key)> erase;
  std::function<void()> saved;                          // after a save
  std::function<void()> removed;                        // after a row was deleted
  std::function<void(bool editing)> stateChanged;       // the window's own controls follow

  // Reads the list (first time and after the statement's inputs changed); an entry being
  // edited stays as typed. Else the row with `selectKey` becomes current, else the first.
  void reload(qint64 selectKey = 0);

  void yeni();      // F2
  void degistir();  // F3
  void kaydet();    // F4
  void sil();       // F7
  void kilitle();   // boxes read-only
  void kilitaç();   // boxes editable
  // Drops an entry being edited and goes back to browsing.
  void drop();

  bool editing() const { return mode_ != Mode::Browsing; }
  bool adding() const { return mode_ == Mode::Adding; }
  int currentRow() const;
  qint64 currentKey() const;
  void selectRow(int row);
  RecordSet& records() { return rows_; }
  int rowCount() const { return rows_.recordCount(); }

 private:
  enum class Mode { Browsing, Adding, Changing };
  struct Binding {
    QString field;
    QLineEdit* line = nullptr;
    QPlainTextEdit* text = nullptr;
    QString format;
    bool hidden = false;
  };
  void setMode(Mode m);
  void showCurrent();
  void setBox(const Binding& b, const QVariant& v);
  QVariant boxValue(const Binding& b) const;

  FormBase* host_;
  Config cfg_;
  RecordSet rows_;
  TableModel* model_;
  QVector<Binding> boxes_;
  Mode mode_ = Mode::Browsing;
  qint64 changing_ = 0;  // the row a change began on
};
