#pragma once
// The rows a report shows, read from the database when the print window loads, and the
// template language of its texts: "{source.field}" or "{source.field|format}", where a
// format is a platform number format ("#0.00 YTL", "% #0"), "date" (dd.MM.yyyy) or empty.
// Besides the definition's own sources there are "firma" (the shop's data), "sum" (totals
// of the detail rows and closing values of balance columns) and "row" (a group's first row).
#include <QHash>
#include <QImage>
#include <QSqlRecord>
#include <QStringList>
#include <QVector>

#include "ReportDefinition.h"

namespace report {

struct Table {
  QStringList fields;
  QVector<QSqlRecord> rows;
};

class ReportData {
 public:
  // Reads every source of `def`, the shop's data and the logo. False, with the reason, when
  // a statement fails or a text of the definition names an unknown source or field.
  bool read(const Definition& def, QString* error);

  const Table* table(const QString& name) const;
  const Table& detail() const { return detail_; }
  const QImage& logo() const { return logo_; }

  QString expand(const QString& tmpl, const QSqlRecord* row = nullptr) const;
  // One value as a cell or a template shows it.
  static QString format(const QVariant& v, const QString& format);

 private:
  bool check(const QString& tmpl, QString* error) const;
  QVariant lookup(const QString& source, const QString& field, const QSqlRecord* row) const;

  QHash<QString, Table> tables_;
  Table detail_;
  QHash<QString, double> sums_;
  QImage logo_;
};

}  // namespace report
