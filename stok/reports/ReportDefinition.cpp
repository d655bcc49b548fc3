/*
 * Turns a JSON report definition into a checked Definition, or into one reason why it cannot be
 * used. load() reads an embedded resource and hands its bytes to parse(), which goes from the
 * top-level keys down to the sources, header fields, table, totals, notes and charts. The sources
 * are read before the table and the charts, because those two look their source up in the list
 * already built. The first problem found ends the parse, so a caller gets a whole definition or
 * nothing. Whether the fields and templates fit the statements is not checked here.
 */
#include "ReportDefinition.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace report {
namespace {
const QString kResourceDir = QStringLiteral(":/reports/definitions");

// Names the engine itself provides to templates.
bool reservedSource(const QString& n) {
  return n == QLatin1String("firma") || n == QLatin1String("sum") || n == QLatin1String("row");
}

struct Reader {
  QString error;

  // The first reason stays and later ones are dropped. That is what lets parse() end with an empty
  // reason after column() has failed: the column's own message is still in `error`.
  bool fail(const QString& why) {
    if (error.isEmpty()) error = why;
    return false;
  }

  // Missing keys and values of another type come out as empty text or false, so nothing in a field
  // makes the parse fail. A side other than "right" means the left box.
  Field field(const QJsonObject& o) {
    Field f;
    f.label = o.value(QLatin1String("label")).toString();
    f.value = o.value(QLatin1String("value")).toString();
    f.right = o.value(QLatin1String("side")).toString() == QLatin1String("right");
    f.hideEmpty = o.value(QLatin1String("hideEmpty")).toBool();
    f.bold = o.value(QLatin1String("bold")).toBool();
    return f;
  }

  QVector<Field> fields(const QJsonValue& v) {
    QVector<Field> out;
    for (const QJsonValue& e : v.toArray()) out << field(e.toObject());
    return out;
  }

  // A column is refused when it has no field name, which a balance column needs too, or when its
  // width is zero or negative. The reason is left in `error` and the caller gets nothing.
  std::optional<Column> column(const QJsonObject& o) {
    Column c;
    c.caption = o.value(QLatin1String("caption")).toString();
    c.field = o.value(QLatin1String("field")).toString();
    c.format = o.value(QLatin1String("format")).toString();
    // A missing width, or one that is not a number, counts as 10; a written 0 is kept and refused
    // below.
    c.width = o.value(QLatin1String("width")).toDouble(10);
    const QString a = o.value(QLatin1String("align")).toString();
    c.align = a == QLatin1String("right")    ? Qt::AlignRight
              : a == QLatin1String("center") ? Qt::AlignHCenter
                                             : Qt::AlignLeft;
    c.sum = o.value(QLatin1String("sum")).toBool();
    c.add = o.value(QLatin1String("add")).toString();
    c.subtract = o.value(QLatin1String("subtract")).toString();
    if (c.field.isEmpty()) {
      fail(QStringLiteral("\"%1\" sütununun alanı yok").arg(c.caption));
      return std::nullopt;
    }
    if (c.width <= 0) {
      fail(QStringLiteral("\"%1\" sütununun genişliği geçersiz").arg(c.caption));
      return std::nullopt;
    }
    return c;
  }
};

// The layout has no default: a missing key arrives as an empty string, matches nothing here and
// ends the parse.
std::optional<Layout> layoutOf(const QString& s) {
  if (s == QLatin1String("list")) return Layout::List;
  if (s == QLatin1String("document")) return Layout::Document;
  if (s == QLatin1String("statement")) return Layout::Statement;
  return std::nullopt;
}

// Unlike the layout, the paper size may be left out and is then A4; a size given but unknown is
// refused. The match is case-sensitive, so "a4" fails.
std::optional<QPageSize::PageSizeId> pageOf(const QString& s) {
  if (s.isEmpty() || s == QLatin1String("A4")) return QPageSize::A4;
  if (s == QLatin1String("A5")) return QPageSize::A5;
  if (s == QLatin1String("A3")) return QPageSize::A3;
  return std::nullopt;
}

// A definition only reads: one SELECT (or WITH ... SELECT) statement per source.
bool readOnlyStatement(const QString& sql) {
  static const QRegularExpression start(QStringLiteral("^\\s*(SELECT|WITH)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
  // One closing semicolon is dropped, then any other refuses the statement: "SELECT 1;" passes,
  // "SELECT 1; SELECT 2" does not. The search knows nothing of SQL quoting, so a semicolon inside
  // a quoted text is refused as well.
  QString body = sql.trimmed();
  if (body.endsWith(';')) body.chop(1);
  return start.match(body).hasMatch() && !body.contains(';');
}
}  // namespace

// The name must match exactly. The pointer leads into `sources` and stops being valid when that
// list grows or the definition goes away; an unknown name gives null.
const Source* Definition::source(const QString& n) const {
  for (const Source& s : sources)
    if (s.name == n) return &s;
  return nullptr;
}

std::optional<Definition> parse(const QByteArray& json, QString* error) {
  Reader r;
  auto failed = [&](const QString& why) -> std::optional<Definition> {
    r.fail(why);
    if (error) *error = r.error;
    return std::nullopt;
  };

  QJsonParseError pe;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
  if (pe.error != QJsonParseError::NoError)
    return failed(QStringLiteral("biçim hatası (%1. karakter): %2").arg(pe.offset).arg(pe.errorString()));
  if (!doc.isObject()) return failed(QStringLiteral("tanım bir nesne değil"));
  const QJsonObject o = doc.object();

  Definition d;
  d.name = o.value(QLatin1String("name")).toString();
  d.window = o.value(QLatin1String("window")).toString();
  if (d.name.isEmpty() || d.window.isEmpty())
    return failed(QStringLiteral("tanımın adı ya da penceresi yok"));
  d.windowTitle = o.value(QLatin1String("windowTitle")).toString(QStringLiteral("Yazdır"));
  d.windowIcon = o.value(QLatin1String("windowIcon")).toBool(true);
  d.heading = o.value(QLatin1String("heading")).toString();

  const auto layout = layoutOf(o.value(QLatin1String("layout")).toString());
  if (!layout) return failed(QStringLiteral("bilinmeyen sayfa düzeni"));
  d.layout = *layout;
  const auto page = pageOf(o.value(QLatin1String("page")).toString());
  if (!page) return failed(QStringLiteral("bilinmeyen kağıt boyu"));
  d.pageSize = *page;
  const QString orientation = o.value(QLatin1String("orientation")).toString();
  if (orientation == QLatin1String("landscape")) d.orientation = QPageLayout::Landscape;
  else if (!orientation.isEmpty() && orientation != QLatin1String("portrait"))
    return failed(QStringLiteral("bilinmeyen sayfa yönü"));
  d.company = o.value(QLatin1String("company")).toBool();

  const QJsonObject sources = o.value(QLatin1String("sources")).toObject();
  // QJsonObject iterates by sorted key, so the sources come out in the order of their names and
  // not in that of the file. A source without "sql" has an empty statement and is refused below.
  for (auto it = sources.begin(); it != sources.end(); ++it) {
    const QJsonObject so = it.value().toObject();
    Source s{it.key(), so.value(QLatin1String("sql")).toString(),
             so.value(QLatin1String("single")).toBool()};
    if (reservedSource(s.name))
      return failed(QStringLiteral("\"%1\" kaynak adı olarak kullanılamaz").arg(s.name));
    if (!readOnlyStatement(s.sql))
      return failed(QStringLiteral("\"%1\" kaynağı tek bir SELECT değil").arg(s.name));
    d.sources << s;
  }

  d.fields = r.fields(o.value(QLatin1String("fields")));
  if (o.contains(QLatin1String("detail"))) {
    const QJsonObject det = o.value(QLatin1String("detail")).toObject();
    d.detailSource = det.value(QLatin1String("source")).toString();
    const Source* src = d.source(d.detailSource);
    if (!src) return failed(QStringLiteral("tablonun kaynağı \"%1\" tanımlı değil").arg(d.detailSource));
    if (src->single) return failed(QStringLiteral("tablonun kaynağı tek satırlık"));
    for (const QJsonValue& c : det.value(QLatin1String("columns")).toArray()) {
      auto col = r.column(c.toObject());
      if (!col) return failed(QString());
      d.columns << *col;
    }
    if (d.columns.isEmpty()) return failed(QStringLiteral("tablonun sütunu yok"));
    const QJsonObject g = det.value(QLatin1String("group")).toObject();
    d.groupField = g.value(QLatin1String("field")).toString();
    d.groupHeader = g.value(QLatin1String("header")).toString();
    d.sumCaption = det.value(QLatin1String("sumCaption")).toString(QStringLiteral("Toplam"));
  }
  d.totals = r.fields(o.value(QLatin1String("totals")));
  for (const QJsonValue& n : o.value(QLatin1String("notes")).toArray()) d.notes << n.toString();
  for (const QJsonValue& cv : o.value(QLatin1String("charts")).toArray()) {
    const QJsonObject co = cv.toObject();
    Chart ch;
    ch.title = co.value(QLatin1String("title")).toString();
    const QString kind = co.value(QLatin1String("kind")).toString(QStringLiteral("bar"));
    if (kind == QLatin1String("pie")) ch.kind = Chart::Kind::Pie;
    else if (kind != QLatin1String("bar")) return failed(QStringLiteral("bilinmeyen grafik türü \"%1\"").arg(kind));
    ch.source = co.value(QLatin1String("source")).toString();
    const Source* src = d.source(ch.source);
    if (!src) return failed(QStringLiteral("grafiğin kaynağı \"%1\" tanımlı değil").arg(ch.source));
    ch.labelField = co.value(QLatin1String("labelField")).toString();
    // A source of rows needs a field to name its categories, while a one-row source takes its
    // names from the labels of the values.
    if (!src->single && ch.labelField.isEmpty())
      return failed(QStringLiteral("\"%1\" grafiğinin satır adı alanı yok").arg(ch.title));
    ch.half = co.value(QLatin1String("half")).toBool();
    for (const QJsonValue& v : co.value(QLatin1String("values")).toArray())
      ch.values << ChartValue{v.toObject().value(QLatin1String("label")).toString(),
                              v.toObject().value(QLatin1String("field")).toString()};
    if (ch.values.isEmpty()) return failed(QStringLiteral("\"%1\" grafiğinin değeri yok").arg(ch.title));
    d.charts << ch;
  }
  d.footer = o.value(QLatin1String("footer")).toString();
  if (error) error->clear();
  return d;
}

std::optional<Definition> load(const QString& name, QString* error) {
  QFile f(kResourceDir + QLatin1Char('/') + name + QStringLiteral(".json"));
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("rapor tanımı bulunamadı");
    return std::nullopt;
  }
  auto d = parse(f.readAll(), error);
  // The name inside the file has to equal the file's own, so that a definition found through
  // available() carries the name it was asked for by.
  if (d && d->name != name) {
    if (error) *error = QStringLiteral("dosya adı ile tanımın adı farklı");
    return std::nullopt;
  }
  return d;
}

QStringList available() {
  QStringList names;
  // The five characters cut are ".json": "CrystalReport23.json" gives "CrystalReport23", the form
  // load() expects.
  for (const QString& file : QDir(kResourceDir).entryList({QStringLiteral("*.json")}, QDir::Files))
    names << file.chopped(5);
  return names;
}

}  // namespace report
