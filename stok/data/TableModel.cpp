#include "TableModel.h"

#include <QDate>
#include <cmath>

#include "platform/Format.h"
#include "platform/GridRoles.h"

TableModel::TableModel(RecordSet* rs, QVector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), rs_(rs), cols_(std::move(columns)) {
  for (Column& c : cols_)
    if (!c.format.isEmpty() && c.align == (Qt::AlignLeft | Qt::AlignVCenter))
      c.align = Qt::AlignRight | Qt::AlignVCenter;
}

void TableModel::reload() {
  beginResetModel();
  endResetModel();
}

int TableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rs_->recordCount();
}

int TableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(cols_.size());
}

QString TableModel::text(int row, int column) const {
  const Column& c = cols_[column];
  return cellText(c, rs_->value(row, c.field));
}

namespace {
// A value stored as a fraction (a REAL field): shown and edited with the decimal comma.
bool isFraction(const QVariant& v) {
  return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}
}  // namespace

QString cellText(const Column& c, const QVariant& v) {
  if (v.isNull()) return {};
  // A number without a format shows as stored, with the decimal comma every other box uses.
  if (c.format.isEmpty()) return isFraction(v) ? fmtx::plain(v.toDouble()) : v.toString();
  if (c.format == QLatin1String("dd.MM.yyyy")) {
    // Dates are stored as ISO text; anything else shows as it is.
    const QDate d = QDate::fromString(v.toString(), Qt::ISODate);
    return d.isValid() ? d.toString(c.format) : v.toString();
  }
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? fmt(c.format, d) : v.toString();
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return text(index.row(), index.column());
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(cols_[index.column()].align);
  if (role == grid::RecordKeyRole) return rs_->key(index.row());
  if (role == Qt::EditRole) {
    const Column& c = cols_[index.column()];
    const QVariant v = rs_->value(index.row(), c.field);
    if (v.isNull() || (c.format.isEmpty() && !isFraction(v))) return v.toString();
    // The number as stored, with a decimal comma, for the editor.
    return fmtx::plain(c.editUnsigned ? std::fabs(v.toDouble()) : v.toDouble());
  }
  return {};
}

QVariant TableModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (o == Qt::Horizontal) return section < cols_.size() ? cols_[section].caption : QVariant();
  return section + 1;
}
