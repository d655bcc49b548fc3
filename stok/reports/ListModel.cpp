#include "ListModel.h"

#include <QTimer>
#include <algorithm>

#include "data/Database.h"
#include "platform/Format.h"

namespace reports {

ListModel::ListModel(QVector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), cols_(std::move(columns)) {
  for (Column& c : cols_)
    if (!c.format.isEmpty() && c.align == (Qt::AlignLeft | Qt::AlignVCenter))
      c.align = Qt::AlignRight | Qt::AlignVCenter;
}

void ListModel::show(QSqlQuery query, bool onFirstRow) {
  beginResetModel();
  rows_.clear();
  query_ = std::move(query);
  onRow_ = onFirstRow;
  ++generation_;
  endResetModel();
  readBatch(kBatch);
  scheduleRest();
}

bool ListModel::nextRow() {
  // A read refused part-way ends the list where it stands; the cause goes to the log.
  try {
    return db::next(*query_);
  } catch (const DbError&) {
    return false;
  }
}

void ListModel::readBatch(int count) {
  if (!query_) return;
  QVector<QSqlRecord> batch;
  bool done = false;  // the statement ran out before the batch was full
  for (; count > 0; --count) {
    if (!onRow_ && !nextRow()) {
      done = true;
      break;
    }
    onRow_ = false;
    batch << query_->record();
  }
  if (!batch.isEmpty()) {
    beginInsertRows({}, fetched(), fetched() + static_cast<int>(batch.size()) - 1);
    rows_ += batch;
    endInsertRows();
  }
  if (done) {
    query_->finish();
    query_.reset();
  }
}

void ListModel::scheduleRest() {
  if (!query_) return;
  QTimer::singleShot(0, this, [this, g = generation_] {
    if (g != generation_) return;
    readBatch(kBatch * 4);
    scheduleRest();
  });
}

int ListModel::recordCount() {
  while (query_) readBatch(kBatch * 4);
  return fetched();
}

QVariant ListModel::value(int row, const QString& field) {
  while (row >= fetched() && query_) readBatch(kBatch);
  return row < fetched() ? rows_[row].value(field) : QVariant();
}

int ListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : fetched(); }

int ListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(cols_.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= fetched()) return {};
  const Column& c = cols_[index.column()];
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(c.align);
  if (role != Qt::DisplayRole) return {};
  const QVariant v = rows_[index.row()].value(c.field);
  if (v.isNull()) return QString();
  // A column without a format shows its field as the rest of the program writes that kind of
  // value: dates as 15.03.2024, numbers with the decimal comma.
  if (c.format.isEmpty()) return fmtx::asStored(v);
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? fmt(c.format, d) : v.toString();
}

QVariant ListModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && (section < 0 || section >= cols_.size())) return {};
  if (role == ExpectedFigureRole && o == Qt::Horizontal) {
    // A rate reaches a hundred; an amount a balance of millions, owed either way.
    const QString& f = cols_[section].format;
    if (f.isEmpty()) return {};
    return fmt(f, f.contains(QLatin1Char('%')) ? 100.0 : -8888888.88);
  }
  if (role == WidestFigureRole && o == Qt::Horizontal) return widestFigure(section);
  if (role != Qt::DisplayRole) return {};
  if (o == Qt::Horizontal) return cols_[section].caption;
  return section + 1;
}

QVariant ListModel::widestFigure(int section) const {
  const Column& c = cols_[section];
  QString widest;
  const int rows = std::min(fetched(), kBatch);
  for (int r = 0; r < rows; ++r) {
    const QVariant v = rows_[r].value(c.field);
    if (v.isNull()) continue;
    const QString text = data(index(r, section), Qt::DisplayRole).toString();
    // Without a format the values tell: numbers and dates show whole, texts may be cut.
    const bool number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
                        v.typeId() == QMetaType::Int || v.typeId() == QMetaType::ULongLong;
    if (c.format.isEmpty() && !number && text == v.toString()) return {};
    if (text.size() > widest.size()) widest = text;
  }
  return widest.isEmpty() ? QVariant() : QVariant(widest);
}

bool ListModel::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && query_.has_value();
}

void ListModel::fetchMore(const QModelIndex& parent) {
  if (!parent.isValid()) readBatch(kBatch);
}

}  // namespace reports
