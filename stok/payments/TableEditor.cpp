/*
 * Runs the editing of one table through a grid, bound boxes and a mode that decides which buttons
 * work and whether the boxes are locked. reload() reads the rows and picks one; a change of
 * current row fills the boxes through showCurrent(). yeni() or degistir() opens them, and kaydet()
 * gathers them into a value map, writes it in a transaction and reads the list again on the saved
 * key. Boxes have to be bound before the first reload(), since a mode change locks only those it
 * finds.
 */
#include "TableEditor.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "data/Database.h"
#include "platform/Format.h"
#include "platform/FormBase.h"

namespace {
// The digits a number format shows after the comma ("#0.00" shows two).
int decimalsOf(const QString& format) {
  const int point = format.indexOf(QLatin1Char('.'));
  if (point < 0) return 0;
  int n = 0;
  // Stops at the first other character, so "#0.00" gives 2 and "0.0# x" also gives 2.
  for (int i = point + 1; i < format.size() && (format[i] == '0' || format[i] == '#'); ++i) ++n;
  return n;
}
}  // namespace

// rows_ is built from cfg_, not from the moved-from cfg, so cfg_ has to stay declared before rows_
// in the class.
TableEditor::TableEditor(FormBase* host, Config cfg)
    : QObject(host), host_(host), cfg_(std::move(cfg)), rows_(cfg_.table, cfg_.key) {
  auto button = [host](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, host);
    b->setObjectName(QString::fromUtf8(name));
    // A click leaves the keyboard focus in the box being typed in.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  Command1 = button("Command1", QStringLiteral("Ekle (F2)"));
  Command4 = button("Command4", QStringLiteral("Sil (F7)"));
  Command3 = button("Command3", QStringLiteral("Değiştir(F3)"));
  Command2 = button("Command2", QStringLiteral("Kaydet (F4)"));

  model_ = new TableModel(&rows_, cfg_.columns, this);
  DataGrid1 = new QTableView(host);
  DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
  DataGrid1->setModel(model_);
  DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DataGrid1->horizontalHeader()->setStretchLastSection(true);
  // Connected after setModel(), which gives the view a new selection model; an earlier connection
  // would miss its signals.
  connect(DataGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { showCurrent(); });

  // Paired by position with the keys below: Command3 gets F3 and Command2 gets F4, so both lists
  // have to be reordered together.
  const std::pair<QPushButton*, void (TableEditor::*)()> actions[] = {
      {Command1, &TableEditor::yeni},
      {Command3, &TableEditor::degistir},
      {Command2, &TableEditor::kaydet},
      {Command4, &TableEditor::sil}};
  const int keys[] = {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F7};
  for (int i = 0; i < 4; ++i) {
    auto [b, action] = actions[i];
    connect(b, &QPushButton::clicked, this, action);
    // A key does what its button does, and nothing while the button is disabled.
    host->onKey(keys[i], [this, b = b, action = action] {
      if (b->isEnabled()) (this->*action)();
    });
  }
}

// The list goes before the model and the rows it reads.
TableEditor::~TableEditor() { delete DataGrid1; }

void TableEditor::bind(const QString& field, QLineEdit* box, const QString& format) {
  boxes_.push_back({field, box, nullptr, format, false});
}

void TableEditor::bind(const QString& field, QPlainTextEdit* box) {
  boxes_.push_back({field, nullptr, box, {}, false});
}

void TableEditor::bindHidden(const QString& field, QLineEdit* box) {
  boxes_.push_back({field, box, nullptr, {}, true});
}

void TableEditor::reload(qint64 selectKey) {
  QVariantList params;
  const QString sql = cfg_.statement(&params);
  // A list the database refuses to read shows empty, and the buttons follow; the application
  // tells the user why.
  try {
    rows_.open(sql, params);
  } catch (const DbError&) {
  }
  model_->reload();
  // An entry being edited stays as typed: only the list beside it is read again, and its save
  // writes it where the window's inputs stand then (the day shown, say).
  if (editing()) return;
  int row = rows_.recordCount() > 0 ? 0 : -1;
  // A selectKey of 0 skips the search, and a key no longer in the list leaves the first row
  // chosen. With no rows, -1 makes selectRow() do nothing.
  for (int i = 0; selectKey && i < rows_.recordCount(); ++i)
    if (rows_.value(i, cfg_.key).toLongLong() == selectKey) row = i;
  selectRow(row);
  setMode(Mode::Browsing);
  // Called outright, because the selection signal does not come when the current row stays the
  // same or the list is empty.
  showCurrent();
}

int TableEditor::currentRow() const {
  const int row = DataGrid1->selectionModel()->currentIndex().row();
  return row >= 0 && row < rows_.recordCount() ? row : -1;
}

qint64 TableEditor::currentKey() const {
  const int row = currentRow();
  // 0 stands for "no row"; kaydet() and sil() give up on it.
  return row < 0 ? 0 : rows_.value(row, cfg_.key).toLongLong();
}

void TableEditor::selectRow(int row) {
  if (row < 0 || row >= model_->rowCount()) return;
  DataGrid1->selectionModel()->setCurrentIndex(
      model_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TableEditor::setBox(const Binding& b, const QVariant& v) {
  QString text;
  if (!v.isNull()) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    // A value that does not convert to a number is shown as it is, even in a box with a format.
    text = !b.format.isEmpty() && ok ? fmt(b.format, d) : v.toString();
  }
  if (b.line) b.line->setText(text);
  else b.text->setPlainText(text);
}

QVariant TableEditor::boxValue(const Binding& b) const {
  const QString text = b.line ? b.line->text() : b.text->toPlainText();
  if (!b.format.isEmpty()) {
    // Stored at the decimals the format shows, so that the list and every total read the
    // figure the user sees.
    const auto amount = parseAmount(text);
    // With "#0.00" an amount of 12.346 is stored as 12.35. Text that is no amount becomes a null
    // double, not 0.
    return amount ? QVariant(fmtx::roundHalfAway(*amount, decimalsOf(b.format)))
                  : QVariant(QMetaType(QMetaType::Double));
  }
  // An empty hidden box yields a null integer; a visible box without a format yields an empty
  // string instead.
  if (b.hidden && text.isEmpty()) return QVariant(QMetaType(QMetaType::LongLong));
  return text;
}

void TableEditor::showCurrent() {
  // Keeps a change of current row from overwriting what is being typed.
  if (editing()) return;
  const int row = currentRow();
  for (const Binding& b : boxes_)
    setBox(b, row < 0 ? QVariant() : rows_.value(row, b.field));
}

void TableEditor::setMode(Mode m) {
  mode_ = m;
  const bool browsing = m == Mode::Browsing;
  // Counts the rows as last read, so the mode is set after the list is opened.
  const bool rows = rows_.recordCount() > 0;
  Command1->setEnabled(browsing);
  Command3->setEnabled(browsing && rows);
  Command4->setEnabled(browsing && rows);
  Command2->setEnabled(!browsing);
  // While an entry is being edited the list stays where it is.
  DataGrid1->setEnabled(browsing);
  browsing ? kilitle() : kilitaç();
  if (stateChanged) stateChanged(!browsing);
}

void TableEditor::kilitle() {
  for (const Binding& b : boxes_) {
    if (b.hidden) continue;
    if (b.line) b.line->setReadOnly(true);
    else b.text->setReadOnly(true);
  }
}

void TableEditor::kilitaç() {
  for (const Binding& b : boxes_) {
    if (b.hidden) continue;
    if (b.line) b.line->setReadOnly(false);
    else b.text->setReadOnly(false);
  }
}

void TableEditor::drop() {
  if (!editing()) return;
  // The mode goes first: showCurrent() does nothing while an entry is being edited.
  setMode(Mode::Browsing);
  showCurrent();
}

void TableEditor::yeni() {
  setMode(Mode::Adding);
  // Hidden boxes are emptied too, so nothing of the row shown before is carried into the new one.
  for (const Binding& b : boxes_) setBox(b, {});
  for (const Binding& b : boxes_)
    if (!b.hidden) {
      (b.line ? static_cast<QWidget*>(b.line) : b.text)->setFocus();
      break;
    }
}

void TableEditor::degistir() {
  if (currentRow() < 0) return;
  // Remembered here because the list may be read again during the change and another row become
  // current.
  changing_ = currentKey();
  setMode(Mode::Changing);
}

void TableEditor::kaydet() {
  if (!editing()) return;
  if (check && !check()) return;
  QVariantMap values;
  // The key field is left out, so a box bound to it never writes the key.
  for (const Binding& b : boxes_)
    if (b.field != cfg_.key) values.insert(b.field, boxValue(b));
  // Runs after the boxes are read, so the hook can also replace their values.
  if (complete) complete(values);
  qint64 key = adding() ? 0 : changing_;
  // A change without a key must stop here, or key 0 would be taken as a new row below.
  if (!adding() && key == 0) return;
  // key is captured by reference, so a new row's key reaches reload(). On a false result the mode
  // is untouched and the entry stays open.
  if (!db::transaction(host_, [&] {
        if (store) {
          key = store(values, key);
        } else if (key == 0) {
          key = db::insert(cfg_.table, values);
        } else {
          db::update(cfg_.table, values, cfg_.key, key);
        }
      }))
    return;
  // Set directly because reload() returns early while editing; its own setMode() then updates the
  // buttons and locks the boxes.
  mode_ = Mode::Browsing;
  reload(key);
  if (saved) saved();
}

void TableEditor::sil() {
  const qint64 key = currentKey();
  if (key == 0) return;
  // Kept apart from the transaction's result: erase may refuse the row although the transaction
  // itself succeeds.
  bool deleted = false;
  if (!db::transaction(host_, [&] {
        if (erase) {
          deleted = erase(key);
        } else {
          db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(cfg_.table, cfg_.key), {key});
          deleted = true;
        }
      }))
    return;
  if (!deleted) return;
  reload();
  if (removed) removed();
}
