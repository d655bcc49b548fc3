#include "ReportRenderer.h"

#include "ReportChart.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <algorithm>

namespace report {
namespace {
const QString kFontFamily = QStringLiteral("DejaVu Sans");
constexpr double kBodyPt = 9;
constexpr double kHeadingPt = 14;
constexpr double kFooterPt = 7.5;
const QColor kHeaderBack(225, 225, 225);
const QColor kGroupBack(242, 242, 242);

QTextCharFormat charFormat(double pt, bool bold = false) {
  QTextCharFormat f;
  f.setFontFamilies({kFontFamily});
  f.setFontPointSize(pt);
  f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  return f;
}

QTextTableFormat gridFormat(double border) {
  QTextTableFormat t;
  t.setBorder(border);
  t.setBorderStyle(border > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
  t.setBorderBrush(QColor(70, 70, 70));
  t.setCellSpacing(0);
  t.setCellPadding(3);
  t.setWidth(QTextLength(QTextLength::PercentageLength, 100));
  return t;
}

void putText(QTextTableCell cell, const QString& text, Qt::Alignment align,
             const QTextCharFormat& f) {
  QTextCursor c = cell.firstCursorPosition();
  QTextBlockFormat b;
  b.setAlignment(align);
  c.setBlockFormat(b);
  c.insertText(text, f);
}

// "Label: value" lines into one place of the page.
void putFields(QTextCursor& c, const QVector<QPair<Field, QString>>& lines) {
  bool first = true;
  for (const auto& [f, value] : lines) {
    if (!first) c.insertBlock();
    first = false;
    if (!f.label.isEmpty()) c.insertText(f.label + QStringLiteral(": "), charFormat(kBodyPt, true));
    c.insertText(value, charFormat(kBodyPt, f.bold));
  }
}

enum class RowKind { Header, Group, Data, GroupSum, Sum };
struct PlanRow {
  RowKind kind;
  int first = -1;  // data row (Data), or the first and last rows of a group
  int last = -1;
};
}  // namespace

QPageLayout Renderer::pageLayout() const {
  return QPageLayout(QPageSize(def_.pageSize), def_.orientation, QMarginsF(12, 12, 12, 12),
                     QPageLayout::Millimeter);
}

QString Renderer::footerText() const {
  return def_.footer.isEmpty() ? QString() : data_.expand(def_.footer);
}

std::unique_ptr<QTextDocument> Renderer::build(QPaintDevice* device, double width,
                                               double height) const {
  // The content goes in first and is laid out once at the end: a layout kept up to date
  // through every inserted cell would cost the square of the rows.
  auto doc = std::make_unique<QTextDocument>();
  doc->setUndoRedoEnabled(false);
  doc->setDocumentMargin(0);
  QFont base(kFontFamily);
  base.setPointSizeF(kBodyPt);
  doc->setDefaultFont(base);
  QTextCursor c(doc.get());
  c.setCharFormat(charFormat(kBodyPt));

  if (def_.company) putCompany(doc.get(), c);
  putHeading(c);
  putHeaderFields(c);
  if (!def_.columns.isEmpty()) putTable(c);
  putTotals(c);
  putNotes(c);
  // Pictures are sized in screen pixels (96 to the inch) and scaled to the device's resolution.
  putCharts(doc.get(), c, device ? width * 96.0 / device->logicalDpiX() : width, device != nullptr);

  if (device) doc->documentLayout()->setPaintDevice(device);
  doc->setPageSize(QSizeF(width, height));
  return doc;
}

// The shop's header: name, address, telephones, tax data; the logo beside it.
void Renderer::putCompany(QTextDocument* doc, QTextCursor& c) const {
  auto v = [&](const char* field) {
    return data_.expand(QStringLiteral("{firma.%1}").arg(QString::fromUtf8(field))).trimmed();
  };
  QStringList contact, tax;
  if (!v("tlf").isEmpty()) contact << QStringLiteral("Tel: ") + v("tlf");
  if (!v("fax").isEmpty()) contact << QStringLiteral("Fax: ") + v("fax");
  if (!v("gsm").isEmpty()) contact << QStringLiteral("Gsm: ") + v("gsm");
  if (!v("vergidaire").isEmpty()) tax << QStringLiteral("V.D.: ") + v("vergidaire");
  if (!v("vergino").isEmpty()) tax << QStringLiteral("V.No: ") + v("vergino");

  QTextCursor text = c;
  if (!data_.logo().isNull()) {
    // The logo keeps its proportions within 96 × 56 (screen pixels, scaled to the page);
    // its column is just wide enough for it.
    const QSizeF logo = QSizeF(data_.logo().size()).scaled(96, 56, Qt::KeepAspectRatio);
    const double pageWidth = pageLayout().paintRect(QPageLayout::Inch).width() * 96;
    const double share = std::min(40.0, 100.0 * (logo.width() + 12) / pageWidth);
    QTextTableFormat tf = gridFormat(0);
    tf.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, share),
                                  QTextLength(QTextLength::PercentageLength, 100 - share)});
    QTextTable* t = c.insertTable(1, 2, tf);
    doc->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("denvo://logo")),
                     data_.logo());
    QTextImageFormat img;
    img.setName(QStringLiteral("denvo://logo"));
    img.setWidth(logo.width());
    img.setHeight(logo.height());
    t->cellAt(0, 0).firstCursorPosition().insertImage(img);
    text = t->cellAt(0, 1).firstCursorPosition();
  }
  text.insertText((v("firmaadi") + QLatin1Char(' ') + v("firmaünv")).trimmed(),
                  charFormat(kBodyPt + 3, true));
  for (const QString& line :
       {v("adres"), contact.join(QStringLiteral("  ")), tax.join(QStringLiteral("  "))})
    if (!line.isEmpty()) {
      text.insertBlock();
      text.insertText(line, charFormat(kBodyPt));
    }
  c.movePosition(QTextCursor::End);
  c.insertBlock();
}

void Renderer::putHeading(QTextCursor& c) const {
  if (def_.heading.isEmpty()) return;
  QTextBlockFormat b;
  b.setAlignment(Qt::AlignHCenter);
  b.setTopMargin(6);
  b.setBottomMargin(6);
  c.setBlockFormat(b);
  c.insertText(data_.expand(def_.heading), charFormat(kHeadingPt, true));
  c.insertBlock(QTextBlockFormat());
}

// Header fields: two boxes (party, document) for documents and statements; one line of
// criteria for lists.
void Renderer::putHeaderFields(QTextCursor& c) const {
  QVector<QPair<Field, QString>> left, right;
  for (const Field& f : def_.fields) {
    const QString value = data_.expand(f.value);
    if (f.hideEmpty && value.trimmed().isEmpty()) continue;
    (f.right ? right : left) << qMakePair(f, value);
  }
  if (left.isEmpty() && right.isEmpty()) return;
  if (def_.layout == Layout::List) {
    for (const auto& [f, value] : left + right) {
      if (!f.label.isEmpty()) c.insertText(f.label + QStringLiteral(": "), charFormat(kBodyPt, true));
      c.insertText(value + QStringLiteral("    "), charFormat(kBodyPt, f.bold));
    }
    c.insertBlock();
    return;
  }
  const int cols = (left.isEmpty() || right.isEmpty()) ? 1 : 2;
  QTextTableFormat tf = gridFormat(0.6);
  tf.setCellPadding(5);
  if (cols == 2)
    tf.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 58),
                                  QTextLength(QTextLength::PercentageLength, 42)});
  QTextTable* t = c.insertTable(1, cols, tf);
  QTextCursor lc = t->cellAt(0, 0).firstCursorPosition();
  putFields(lc, left.isEmpty() ? right : left);
  if (cols == 2) {
    QTextCursor rc = t->cellAt(0, 1).firstCursorPosition();
    putFields(rc, right);
  }
  c.movePosition(QTextCursor::End);
  QTextBlockFormat gap;
  gap.setTopMargin(4);
  c.insertBlock(gap);
}

// The table of rows, with group headings, group sums and a closing sum row.
void Renderer::putTable(QTextCursor& c) const {
  const QVector<QSqlRecord>& rows = data_.detail().rows;
  const int ncols = static_cast<int>(def_.columns.size());
  const bool sums = std::any_of(def_.columns.begin(), def_.columns.end(),
                                [](const Column& col) { return col.sum; });

  QVector<PlanRow> plan{{RowKind::Header}};
  const int n = static_cast<int>(rows.size());
  if (def_.groupField.isEmpty()) {
    for (int i = 0; i < n; ++i) plan << PlanRow{RowKind::Data, i, i};
  } else {
    for (int i = 0; i < n;) {
      const QString key = rows[i].value(def_.groupField).toString();
      int j = i;
      while (j < n && rows[j].value(def_.groupField).toString() == key) ++j;
      plan << PlanRow{RowKind::Group, i, j - 1};
      for (int k = i; k < j; ++k) plan << PlanRow{RowKind::Data, k, k};
      if (sums) plan << PlanRow{RowKind::GroupSum, i, j - 1};
      i = j;
    }
  }
  if (sums) plan << PlanRow{RowKind::Sum, 0, n - 1};

  QTextTableFormat tf = gridFormat(0.5);
  tf.setHeaderRowCount(1);
  double totalWidth = 0;
  for (const Column& col : def_.columns) totalWidth += col.width;
  QVector<QTextLength> widths;
  for (const Column& col : def_.columns)
    widths << QTextLength(QTextLength::PercentageLength, 100.0 * col.width / totalWidth);
  tf.setColumnWidthConstraints(widths);
  QTextTable* t = c.insertTable(static_cast<int>(plan.size()), ncols, tf);

  // A column's value of one row; a balance column's is its movement (add - subtract).
  auto amount = [&](const Column& col, int i) {
    if (!col.isBalance()) return rows[i].value(col.field).toDouble();
    return (col.add.isEmpty() ? 0 : rows[i].value(col.add).toDouble()) -
           (col.subtract.isEmpty() ? 0 : rows[i].value(col.subtract).toDouble());
  };
  auto sumOf = [&](const Column& col, int first, int last) {
    double s = 0;
    for (int i = first; i <= last; ++i) s += amount(col, i);
    return s;
  };
  auto shade = [&](QTextTableCell cell, const QColor& back) {
    QTextTableCellFormat cf = cell.format().toTableCellFormat();
    cf.setBackground(back);
    cell.setFormat(cf);
  };

  QVector<double> balance(ncols, 0.0);
  for (int r = 0; r < plan.size(); ++r) {
    const PlanRow& p = plan[r];
    switch (p.kind) {
      case RowKind::Header:
        for (int k = 0; k < ncols; ++k) {
          shade(t->cellAt(r, k), kHeaderBack);
          putText(t->cellAt(r, k), def_.columns[k].caption, def_.columns[k].align,
                  charFormat(kBodyPt, true));
        }
        break;
      case RowKind::Group:
        t->mergeCells(r, 0, 1, ncols);
        shade(t->cellAt(r, 0), kGroupBack);
        putText(t->cellAt(r, 0), data_.expand(def_.groupHeader, &rows[p.first]), Qt::AlignLeft,
                charFormat(kBodyPt, true));
        break;
      case RowKind::Data:
        for (int k = 0; k < ncols; ++k) {
          const Column& col = def_.columns[k];
          const QVariant value = col.isBalance() ? QVariant(balance[k] += amount(col, p.first))
                                                 : rows[p.first].value(col.field);
          putText(t->cellAt(r, k), ReportData::format(value, col.format), col.align,
                  charFormat(kBodyPt));
        }
        break;
      case RowKind::GroupSum:
      case RowKind::Sum: {
        int captionAt = -1;
        for (int k = 0; k < ncols; ++k) {
          const Column& col = def_.columns[k];
          if (col.sum)
            putText(t->cellAt(r, k), ReportData::format(n ? sumOf(col, p.first, p.last) : 0.0, col.format),
                    col.align, charFormat(kBodyPt, true));
          else if (captionAt < 0)
            captionAt = k;
        }
        if (captionAt >= 0)
          putText(t->cellAt(r, captionAt),
                  p.kind == RowKind::Sum ? def_.sumCaption : QStringLiteral("Ara Toplam"),
                  Qt::AlignLeft, charFormat(kBodyPt, true));
        break;
      }
    }
  }
  c.movePosition(QTextCursor::End);
}

// Totals: a box of "label value" rows at the right.
void Renderer::putTotals(QTextCursor& c) const {
  QVector<QPair<Field, QString>> totals;
  for (const Field& f : def_.totals) {
    const QString value = data_.expand(f.value);
    if (f.hideEmpty && value.trimmed().isEmpty()) continue;
    totals << qMakePair(f, value);
  }
  if (totals.isEmpty()) return;
  QTextBlockFormat gap;
  gap.setTopMargin(4);
  c.insertBlock(gap);
  QTextTableFormat tf = gridFormat(0.6);
  tf.setWidth(QTextLength(QTextLength::PercentageLength, 48));
  tf.setAlignment(Qt::AlignRight);
  tf.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 52),
                                QTextLength(QTextLength::PercentageLength, 48)});
  QTextTable* t = c.insertTable(static_cast<int>(totals.size()), 2, tf);
  for (int r = 0; r < totals.size(); ++r) {
    const auto& [f, value] = totals[r];
    putText(t->cellAt(r, 0), f.label, Qt::AlignLeft, charFormat(kBodyPt, true));
    putText(t->cellAt(r, 1), value, Qt::AlignRight, charFormat(kBodyPt, f.bold));
  }
  c.movePosition(QTextCursor::End);
}

void Renderer::putNotes(QTextCursor& c) const {
  for (const QString& note : def_.notes) {
    const QString text = data_.expand(note);
    if (text.trimmed().isEmpty()) continue;
    QTextBlockFormat b;
    b.setTopMargin(6);
    c.insertBlock(b);
    c.insertText(text, charFormat(kBodyPt, true));
  }
}

// Charts below everything else; two half-width charts share a row. Each has its title in the
// text too, so the report's text names what the pictures show.
void Renderer::putCharts(QTextDocument* doc, QTextCursor& c, double width, bool draw) const {
  if (def_.charts.isEmpty()) return;
  QVector<QVector<int>> rows;
  for (int i = 0; i < def_.charts.size(); ++i) {
    if (def_.charts[i].half && !rows.isEmpty() && rows.last().size() == 1 &&
        def_.charts[rows.last().first()].half)
      rows.last() << i;
    else
      rows << QVector<int>{i};
  }
  int n = 0;
  for (const QVector<int>& row : rows) {
    // The charts start a page of their own, so that a title stays with its picture.
    QTextBlockFormat gap;
    gap.setTopMargin(6);
    if (&row == &rows.first()) gap.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.insertBlock(gap);
    QTextTableFormat tf = gridFormat(0);
    QTextTable* t = c.insertTable(1, 2, tf);
    if (row.size() == 1 && !def_.charts[row.first()].half) t->mergeCells(0, 0, 1, 2);
    for (int k = 0; k < row.size(); ++k) {
      const Chart& ch = def_.charts[row[k]];
      QTextCursor cell = t->cellAt(0, k).firstCursorPosition();
      QTextBlockFormat centred;
      centred.setAlignment(Qt::AlignHCenter);
      cell.setBlockFormat(centred);
      cell.insertText(ch.title, charFormat(kBodyPt, true));
      if (!draw) continue;
      const QSizeF logical = ch.half ? QSizeF(480, 320) : QSizeF(960, 380);
      const double w = width * (ch.half ? 0.47 : 0.97);
      const QSizeF shown(w, w * logical.height() / logical.width());
      // Drawn at two and a half times its own size: sharp on paper, quick to draw.
      const QSize pixels(qRound(logical.width() * 2.5), qRound(logical.height() * 2.5));
      const QUrl url(QStringLiteral("denvo://chart/%1").arg(n++));
      const Table* source = data_.table(ch.source);
      doc->addResource(QTextDocument::ImageResource, url,
                       drawChart(ch, source ? *source : Table{}, logical, pixels));
      QTextImageFormat img;
      img.setName(url.toString());
      img.setWidth(shown.width());
      img.setHeight(shown.height());
      cell.insertBlock(centred);
      cell.insertImage(img);
    }
    c.movePosition(QTextCursor::End);
  }
}

int Renderer::paint(QPagedPaintDevice* device) const {
  QPainter p;
  if (!p.begin(device)) return 0;
  const QRectF area(0, 0, device->width(), device->height());
  QFont footerFont(kFontFamily);
  footerFont.setPointSizeF(kFooterPt);
  const QFontMetricsF fm(footerFont, device);
  const double footerHeight = fm.height() * 2.4;
  const double bodyHeight = area.height() - footerHeight;

  auto doc = build(device, area.width(), bodyHeight);
  const int pages = doc->pageCount();
  const QString footer = footerText();
  for (int i = 0; i < pages; ++i) {
    if (i > 0) device->newPage();
    const QRectF view(0, i * bodyHeight, area.width(), bodyHeight);
    p.save();
    p.translate(0, -view.top());
    p.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = view;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    doc->documentLayout()->draw(&p, ctx);
    p.restore();

    const QRectF foot(0, bodyHeight, area.width(), footerHeight);
    p.setFont(footerFont);
    p.setPen(QPen(Qt::black, 0));
    p.drawLine(foot.topLeft(), foot.topRight());
    const QRectF text = foot.adjusted(0, fm.height() * 0.4, 0, 0);
    const QString page = QStringLiteral("Sayfa %1 / %2").arg(i + 1).arg(pages);
    p.drawText(text, Qt::AlignRight | Qt::AlignTop, page);
    p.drawText(text.adjusted(0, 0, -fm.horizontalAdvance(page) - fm.height(), 0),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, footer);
  }
  p.end();
  return pages;
}

bool Renderer::savePdf(const QString& path, QString* error) const {
  QPdfWriter writer(path);
  writer.setPageLayout(pageLayout());
  writer.setResolution(300);
  writer.setCreator(QStringLiteral("Denvo Ticari"));
  writer.setTitle(data_.expand(def_.heading));  // a heading may come from the data
  if (paint(&writer) == 0) {
    if (error) *error = QStringLiteral("\"%1\" dosyasına yazılamadı.").arg(path);
    return false;
  }
  return true;
}

QString Renderer::plainText() const {
  const QSizeF page = pageLayout().paintRect(QPageLayout::Point).size();
  return build(nullptr, page.width(), page.height())->toPlainText();
}

}  // namespace report
