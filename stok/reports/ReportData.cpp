/*
 * Loads everything a report shows and fills its text templates. read() runs the definition's
 * queries, checks the field names, adds up the detail rows and then checks the templates, stopping
 * with a message at the first problem. Checking and expanding share walk(), so both understand a
 * token in the same way. expand() resolves tokens through lookup() and turns the values into text
 * with format().
 */
#include "ReportData.h"

#include <QDate>
#include <QFileInfo>
#include <QImageReader>

#include "data/Database.h"
#include "platform/Format.h"

namespace report {
namespace {
const QString kFirma = QStringLiteral("firma");
const QString kSum = QStringLiteral("sum");
const QString kRow = QStringLiteral("row");

struct Token {
  QString source, field, format;
};

// Walks a template: literal text goes to `text`, each "{source.field|format}" to `token`.
// False when a brace is left open or a token has no "source.field".
template <class TextFn, class TokenFn>
bool walk(const QString& tmpl, TextFn text, TokenFn token) {
  qsizetype pos = 0;
  while (pos < tmpl.size()) {
    const qsizetype open = tmpl.indexOf(QLatin1Char('{'), pos);
    if (open < 0) {
      text(tmpl.mid(pos));
      break;
    }
    text(tmpl.mid(pos, open - pos));
    const qsizetype close = tmpl.indexOf(QLatin1Char('}'), open);
    if (close < 0) return false;
    const QString inner = tmpl.mid(open + 1, close - open - 1);
    // "{sum.tutar|0.00}" is split into source "sum", field "tutar" and format "0.00". Without a
    // bar the format stays empty.
    const qsizetype bar = inner.indexOf(QLatin1Char('|'));
    const QString name = bar < 0 ? inner : inner.left(bar);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // Refuses a token without a dot, or with nothing before or after it, such as "{.tutar}" or
    // "{firma.}".
    if (dot <= 0 || dot == name.size() - 1) return false;
    token(Token{name.left(dot).trimmed(), name.mid(dot + 1).trimmed(),
                bar < 0 ? QString() : inner.mid(bar + 1)});
    pos = close + 1;
  }
  return true;
}

QStringList fieldsOf(const QSqlRecord& r) {
  QStringList out;
  for (int i = 0; i < r.count(); ++i) out << r.fieldName(i);
  return out;
}

// The field names come from the result itself and not from a row, so an empty result still knows
// its columns and passes the field checks in read().
Table readTable(const QString& sql, bool single) {
  QSqlQuery q = db::exec(sql);
  Table t;
  t.fields = fieldsOf(q.record());
  while (db::next(q)) {
    t.rows << q.record();
    if (single) break;
  }
  return t;
}

// The logo is "logo.jpg" in the working folder, though the logo window may have saved a
// bitmap under that name: the content decides the format, not the name.
QImage readLogo() {
  // A missing file, like one that cannot be decoded, gives a null image and not an error.
  const QString path = QStringLiteral("logo.jpg");
  if (!QFileInfo::exists(path)) return {};
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  return reader.read();
}

// Every text of a definition that may hold tokens, with the detail row as its context.
QStringList templatesOf(const Definition& d) {
  QStringList t;
  for (const Field& f : d.fields) t << f.value;
  for (const Field& f : d.totals) t << f.value;
  t << d.notes << d.footer << d.groupHeader << d.heading;
  return t;
}
}  // namespace

// Old contents are cleared first so that a second read cannot mix two documents. The steps build
// on each other: names are checked before the sums, and the sums exist before the templates are
// checked.
bool ReportData::read(const Definition& def, QString* error) {
  tables_.clear();
  detail_ = {};
  sums_.clear();
  logo_ = {};
  try {
    for (const Source& s : def.sources) tables_.insert(s.name, readTable(s.sql, s.single));
    // Inserted after the definition's own sources, so it replaces a source that is also called
    // `firma`.
    tables_.insert(kFirma, readTable(QStringLiteral("SELECT * FROM firmabilgileri ORDER BY id"),
                                     true));
  } catch (const DbError& e) {
    if (error) *error = e.text;
    tables_.clear();
    return false;
  }
  if (!def.detailSource.isEmpty()) detail_ = tables_.value(def.detailSource);

  for (const Column& c : def.columns) {
    if (c.isBalance()) {
      for (const QString& f : {c.add, c.subtract})
        if (!f.isEmpty() && !detail_.fields.contains(f)) {
          if (error) *error = QStringLiteral("bilinmeyen alan: %1").arg(f);
          return false;
        }
    } else if (!detail_.fields.contains(c.field)) {
      if (error) *error = QStringLiteral("bilinmeyen alan: %1.%2").arg(def.detailSource, c.field);
      return false;
    }
  }
  for (const Chart& ch : def.charts) {
    // An unknown source yields an empty table here; the first field needed from it is then
    // reported as unknown.
    const Table& t = tables_[ch.source];
    QStringList needed;
    for (const ChartValue& v : ch.values) needed << v.field;
    if (!ch.labelField.isEmpty()) needed << ch.labelField;
    for (const QString& f : needed)
      if (!t.fields.contains(f)) {
        if (error) *error = QStringLiteral("bilinmeyen alan: %1.%2").arg(ch.source, f);
        return false;
      }
  }
  if (!def.groupField.isEmpty() && !detail_.fields.contains(def.groupField)) {
    if (error) *error = QStringLiteral("bilinmeyen grup alanı: %1").arg(def.groupField);
    return false;
  }

  // Adds up every detail column without asking for its type. Null and text that is not a number
  // count as 0.
  QVector<double> sums(detail_.fields.size(), 0.0);
  for (const QSqlRecord& r : detail_.rows)
    for (int i = 0; i < sums.size(); ++i) sums[i] += r.value(i).toDouble();
  for (int i = 0; i < sums.size(); ++i) sums_.insert(detail_.fields[i], sums[i]);
  // Balance totals need the plain sums, hence the second pass: with 500 in `add` and 200 in
  // `subtract` the column's total is 300. An empty side counts as 0.
  for (const Column& c : def.columns)
    if (c.isBalance())
      sums_.insert(c.field, (c.add.isEmpty() ? 0 : sums_.value(c.add)) -
                                (c.subtract.isEmpty() ? 0 : sums_.value(c.subtract)));

  for (const QString& t : templatesOf(def))
    if (!check(t, error)) return false;

  if (def.company) logo_ = readLogo();
  return true;
}

// The pointer refers to the stored table, so it must not be kept across another read().
const Table* ReportData::table(const QString& name) const {
  auto it = tables_.constFind(name);
  return it == tables_.cend() ? nullptr : &it.value();
}

bool ReportData::check(const QString& tmpl, QString* error) const {
  QString bad;
  const bool ok = walk(
      tmpl, [](const QString&) {},
      [&](const Token& t) {
        // Only the first unknown field is kept for the message; later tokens are skipped.
        if (!bad.isEmpty()) return;
        bool known = false;
        if (t.source == kSum) known = sums_.contains(t.field);
        else if (t.source == kRow) known = detail_.fields.contains(t.field);
        else if (const Table* tb = table(t.source)) known = tb->fields.contains(t.field);
        if (!known) bad = t.source + QLatin1Char('.') + t.field;
      });
  if (!ok) {
    if (error) *error = QStringLiteral("hatalı metin: %1").arg(tmpl);
    return false;
  }
  if (!bad.isEmpty()) {
    if (error) *error = QStringLiteral("bilinmeyen alan: %1").arg(bad);
    return false;
  }
  return true;
}

// `sum` and `row` are matched before table names, so a source with either name cannot be reached
// from a template. Other sources answer from their first row. A `row` token without a row gives no
// value, which format() turns into empty text.
QVariant ReportData::lookup(const QString& source, const QString& field,
                            const QSqlRecord* row) const {
  if (source == kSum) return sums_.contains(field) ? QVariant(sums_.value(field)) : QVariant();
  if (source == kRow) return row ? row->value(field) : QVariant();
  const Table* t = table(source);
  if (!t || t->rows.isEmpty()) return {};
  return t->rows.first().value(field);
}

QString ReportData::expand(const QString& tmpl, const QSqlRecord* row) const {
  QString out;
  // The result of walk() is not used: a malformed template would give the text up to the bad
  // token. The definition's own templates have passed check() in read().
  walk(
      tmpl, [&](const QString& s) { out += s; },
      [&](const Token& t) { out += format(lookup(t.source, t.field, row), t.format); });
  return out;
}

QString ReportData::format(const QVariant& v, const QString& format) {
  if (v.isNull() || !v.isValid()) return {};
  if (format == QLatin1String("date")) {
    // A stored date ("2024-03-15", maybe with a time after it) is turned round as it is.
    if (v.typeId() == QMetaType::QString) {
      // "2024-03-15 10:20" becomes "15.03.2024". The length is tested before single characters are
      // looked at. A date that does not exist, such as "2024-02-31", falls through and is shown as
      // stored.
      const QString s = v.toString();
      if (s.size() >= 10 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-') &&
          (s.size() == 10 || s[10] == QLatin1Char(' ') || s[10] == QLatin1Char('T'))) {
        const QDate d = QDate(s.left(4).toInt(), s.mid(5, 2).toInt(), s.mid(8, 2).toInt());
        if (d.isValid()) return s.mid(8, 2) + QLatin1Char('.') + s.mid(5, 2) + QLatin1Char('.') + s.left(4);
      }
    }
    const QDate d = v.typeId() == QMetaType::QDate ? v.toDate()
                                                   : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : v.toString();
  }
  // A value that is not a number is shown unchanged even when a number format is given.
  if (!format.isEmpty()) {
    bool ok = false;
    const double x = v.toDouble(&ok);
    return ok ? fmt(format, x) : v.toString();
  }
  // No format: numbers still show with the decimal comma.
  if (v.typeId() == QMetaType::Double) return fmt(QStringLiteral("#0.##"), v.toDouble());
  return v.toString();
}

}  // namespace report
