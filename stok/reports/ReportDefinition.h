#pragma once
// A report definition: a data file (JSON, embedded in the program) that names the print
// window showing it, the statements its data comes from and how the page is laid out.
// Adding a print window is adding one such file to stok/reports/definitions/.
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace report {

// Three arrangements cover every printout: a list with totals (report screens), a document
// (receipts and invoices), and a party's statement (running balance).
enum class Layout { List, Document, Statement };

// A named statement; `single` sources are read as one row ("h.tutar"), the others as rows.
struct Source {
  QString name;
  QString sql;
  bool single = false;
};

// "Label: value" where value is a template such as "{h.tutar|#0.00 YTL}".
struct Field {
  QString label;
  QString value;
  bool right = false;      // right-hand box of a document header
  bool hideEmpty = false;  // leave the line out when the value comes out empty
  bool bold = false;
};

struct Column {
  QString caption;
  QString field;       // a field of the detail source, or a balance column's own name
  QString format;      // platform number format, "date", or empty for plain text
  double width = 10;   // relative width
  Qt::Alignment align = Qt::AlignLeft;
  bool sum = false;    // summed in group footers and in the closing row
  // Running balance (statements): balance += add - subtract, row by row.
  QString add, subtract;
  bool isBalance() const { return !add.isEmpty() || !subtract.isEmpty(); }
};

// A chart drawn below the totals. With a one-row source each value is a bar or slice of one
// series ("Peşin" = field ptutar); with a source of rows each row is a category, named by
// `labelField`, and each value a series.
struct ChartValue {
  QString label;
  QString field;
};
struct Chart {
  enum class Kind { Bar, Pie };
  QString title;
  Kind kind = Kind::Bar;
  QString source;
  QString labelField;
  QVector<ChartValue> values;
  bool half = false;  // half the page width: two such charts share a row
};

struct Definition {
  QString name;                  // CrystalReport23
  QString window;                // Form54
  QString windowTitle;           // "Yazdır"
  bool windowIcon = true;
  QString heading;               // the title printed on the page
  Layout layout = Layout::Document;
  QPageSize::PageSizeId pageSize = QPageSize::A4;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  bool company = false;          // the shop's header (firmabilgileri, logo.jpg)
  QVector<Source> sources;
  QVector<Field> fields;         // header fields
  QString detailSource;          // the rows of the table
  QVector<Column> columns;
  QString groupField;            // rows are grouped on this field's value (sorted by the SQL)
  QString groupHeader;           // template; "{row.x}" reads the group's first row
  QString sumCaption;            // caption of the closing row of summed columns
  QVector<Field> totals;         // below the table
  QStringList notes;             // free lines after the totals ("Yalnız ...")
  QVector<Chart> charts;         // after the notes
  QString footer;                // bottom of every page

  const Source* source(const QString& n) const;
};

// Parses a definition; nothing (with the reason) when the text is not a usable definition.
std::optional<Definition> parse(const QByteArray& json, QString* error = nullptr);
// The embedded definition of that name ("CrystalReport23").
std::optional<Definition> load(const QString& name, QString* error = nullptr);
// Names of every embedded definition.
QStringList available();

}  // namespace report
