#pragma once
// The list of a picker: one statement with bound values and a current row that follows the
// highlighted grid row. Rows are read a page at a time in the order of the table's key (the
// stored order, or newest first), the next page when the grid scrolls to the end, so that
// listing a hundred thousand cards costs no more than listing a screenful. A statement the database refuses leaves the
// list as it was (rows, statement and current row).
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

struct PickerQuery {
  QString select;       // "SELECT ... FROM table"
  QString where;        // condition with ? marks, or empty
  QVariantList params;  // the values of those marks
  QString key;          // the table's key: the stored order, and where the next page starts
  int limit = -1;       // the whole list holds at most this many rows (-1: no limit)
  bool descending = false;  // by the key from the highest down (newest first)
  int page = 0;             // rows read at a time (0: kPage)
  QString order{};          // a column sorted on before the key, the key breaking its ties ("": none)
};

class PickerList {
 public:
  static constexpr int kPage = 500;

  PickerList() = default;
  virtual ~PickerList() = default;

  // Runs `q` (its first page) and makes it the list's statement; false, list unchanged, when
  // the database refuses it.
  bool open(const PickerQuery& q);
  // Runs the statement the list holds now again; the first row becomes current.
  bool refresh() { return open(query_); }
  const PickerQuery& query() const { return query_; }

  // Rows read so far; more can be read while canFetchMore().
  int count() const { return static_cast<int>(rows_.size()); }
  bool canFetchMore() const { return more_; }
  // The next page, read but not yet listed (a grid announces the rows before they appear).
  struct Page {
    QVector<QSqlRecord> rows;
    bool more = false;
  };
  Page nextPage() const;
  void append(Page page);
  // Reads and lists the next page; returns how many rows it added.
  int fetchMore() {
    Page p = nextPage();
    const int n = static_cast<int>(p.rows.size());
    append(std::move(p));
    return n;
  }
  // Reads every remaining page.
  void fetchAll() {
    while (more_ && fetchMore() > 0) {}
  }
  // Reads pages until `row` is listed or the list ends.
  void fetchTo(int row) {
    while (row >= count() && more_ && fetchMore() > 0) {}
  }

  QVariant value(int row, const QString& field) const;
  bool hasField(const QString& field) const { return fields_.contains(field); }

  bool hasCurrent() const { return current_ >= 0 && current_ < count(); }
  int current() const { return hasCurrent() ? current_ : -1; }
  void setCurrent(int row) { current_ = row >= 0 && row < count() ? row : -1; }
  // Field of the current row, invalid when there is none.
  QVariant value(const QString& field) const { return value(current_, field); }
  // Field of the current row as text, "" when there is none or the field is Null.
  QString text(const QString& field) const;
  QSqlRecord currentRecord() const { return hasCurrent() ? rows_[current_] : QSqlRecord(); }

  // A value the grid shows for `row` that the statement does not read itself (worked out
  // only for the rows on screen); invalid by default.
  virtual QVariant computed(int row, const QString& field) const;

 protected:
  // Called after every successful run of a statement.
  virtual void reloaded() {}

 private:
  // Reads the page after the row `last` (null: the first page) into `out`; throws DbError.
  bool readPage(const PickerQuery& q, const QSqlRecord* last, int room, QVector<QSqlRecord>& out,
                QStringList* fields) const;

  PickerQuery query_;
  QVector<QSqlRecord> rows_;
  QStringList fields_;
  int current_ = -1;
  bool more_ = false;
};
