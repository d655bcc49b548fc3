#pragma once
// The one editable grid of the program, with the events its windows answer: before and after a
// cell edit (with the column), before a row is deleted (which the window may cancel), click,
// double-click, selection change and key down.
//
// The source stays read-only and the grid writes nothing itself: a value typed into one of the
// chosen columns is handed on by cellEdited after the editor has closed, so that the window's rule
// checks it, writes it with everything worked out from it, and reads its list again. A key typed on
// the current cell opens it with that key, as a person edits a cell in place; a double click opens
// it too unless the window gives the double click a step of its own, and F2 where the window has
// no F2 of its own. A click alone never opens a cell. An optional empty last line takes a new row.
//
// A typed value is settled before anything else happens in its window: settleEdit() hands an open
// cell (and a value confirmed but not yet handed on) to the rule at once and tells whether the rule
// took it; dropEdit() closes an open cell without handing its text on.
//
// After the rule has read its list again, the cell typed into stays current while its row still
// shows the same record (grid::RecordKeyRole of the source); when the record has left the list no
// row is current or selected: the row that moved into its place was never picked. Delete acts only
// on a selected row.
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <QToolButton>
#include <optional>

class EditableGridModel;

class EditableGrid : public QTableView {
  Q_OBJECT
 public:
  explicit EditableGrid(const QString& name, QWidget* parent = nullptr);

  // Shows `source`; only `columns` take typing, handed on by cellEdited.
  void setSource(QAbstractItemModel* source, QSet<int> columns);
  // The editor starts from the source's edit text (a number without its format) rather than
  // from the text the cell shows. Off by default.
  void setEditsFromSource(bool on) { editsFromSource_ = on; }
  // While held no cell opens to typing and a value typed before is dropped: what the grid shows
  // may not change (a payment dialog serves the document).
  void setHeld(bool on);
  bool held() const { return held_; }
  QSet<int> editableColumns() const { return columns_; }
  // An empty last line (marked "*") whose `columns` take a value: cellEdited then reports the
  // source's row count as the row. Off by default.
  void setNewLine(bool on, QSet<int> columns = {});
  // Columns whose double click stands for the cell's button (the product pickers); the header of
  // the last of them carries a "..." button that works on an empty grid too.
  void setButtonColumns(QSet<int> columns);
  // Off where the window's double click has a step of its own (it then opens no cell). On by
  // default.
  void setDoubleClickEdits(bool on) { doubleClickEdits_ = on; }
  // Whether a key typed now would open the current cell: there is one, it takes typing and the
  // grid is not held.
  bool takesTyping() const;
  QToolButton* columnButton() const { return button_; }
  // The row of the current cell, or -1.
  int currentRow() const;
  // The editor of the open cell, or nullptr.
  QWidget* openEditor() const;
  // Closes an open cell and hands its text, with any value confirmed before, to the window's rule
  // now. False when the rule refused a value (it has shown why); true when nothing was waiting.
  bool settleEdit();
  // Closes an open cell without handing its text on (Esc, the window closing).
  void dropEdit();
  // A mouse press on the grid's lines (or on the line markers at their left) while a cell may be
  // open: the window notes where it lands (pressAt) before it settles the cell, and then asks the
  // grid to carry it (followPress). `on` is the widget pressed; the grid whose lines or markers it
  // is answers gridPressed.
  struct Place;
  static EditableGrid* gridPressed(QWidget* on);
  Place pressAt(QWidget* on, const QPoint& pos) const;
  // After the rule may have read its list again: false when the press still lands on the record
  // that was under the pointer and goes on as it is; true when the grid took it: delivered to the
  // line that now shows that record, or, when the record left the list, swallowed with nothing
  // picked. A source that cannot say which record a line is keeps the press where it is.
  bool followPress(QWidget* on, const Place& before, QMouseEvent* e);
  using QTableView::edit;

 signals:
  void editStarting(int column);
  // A typed value for the window's rule; a rule that refuses it sets `refused` (after showing why).
  void cellEdited(int row, int column, const QString& text, bool& refused);
  // The button of a button column was pressed (on the current cell; invalid on an empty grid).
  void cellButton(const QModelIndex& index);
  // Delete pressed on a row: set `cancel` to keep it.
  void deleting(int row, bool& cancel);
  void rowDeleted(int row);
  // A mouse press on the grid; `row` is the row under it (-1: none).
  void gridClicked(int row);
  void gridDoubleClicked();
  // Another row became current (-1: none), or a click landed on the current row.
  void rowSelected(int row);
  void keyDown(int key);

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void focusInEvent(QFocusEvent* e) override;
  void updateGeometries() override;

 private:
  void placeButton();
  // Hands the values waiting in waiting_ to the rule; false when it refused one.
  bool handOn();
  struct Typed {
    int row, column;
    QString text;
  };
  Place currentPlace() const;
  Place placeAt(const QModelIndex& at) const;
  // The record row `row` shows, by the source's grid::RecordKeyRole.
  QVariant recordKey(int row) const;
  // Makes `p` current again after the rule read its list again: on the row that still shows its
  // record, or nowhere.
  void keepPlace(const Place& p);
  // Values confirmed in a cell, waiting for the editor to close before the rule reads them.
  QList<Typed> waiting_;
  QPointer<QToolButton> button_;  // a child of the header, gone before the grid when it closes
  friend class EditableGridModel;
  EditableGridModel* handOff_ = nullptr;
  QSet<int> columns_, newLineColumns_, buttons_;
  bool newLine_ = false;
  bool editsFromSource_ = false;
  bool doubleClickEdits_ = true;
  bool held_ = false;
  bool focusComingIn_ = false;  // the view is handling a focus-in
  // A press carried to another line: its moves and its release follow it by this much.
  std::optional<QPoint> pressShift_;
};

// A cell and the record its row shows, taken before the rule reads the list again.
struct EditableGrid::Place {
  int row = -1, column = -1;
  QVariant key;          // invalid: the new line, or a source that cannot say
  bool picked = false;   // the row was selected
  bool newLine = false;  // the empty last line
};
