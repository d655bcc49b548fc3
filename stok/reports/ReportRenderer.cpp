/*
 * Lays a report out on pages and paints them, saves them as PDF or returns their text. The first
 * request for a page, a count or a text runs laidOut(), which builds the header, the totals and
 * the charts as text documents and the rows as a DetailTable, then shares them out over pages; the
 * plan is kept and later calls reuse it. Positions are in units of kDotsPerInch, so a painter has
 * to go through scaleToDevice() once before paintPage(). The builders run while the plan is still
 * being made and must not call laidOut() themselves.
 */
#include "ReportRenderer.h"

#include "ReportChart.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <algorithm>

namespace report {
namespace {
const QString kFontFamily = QStringLiteral("DejaVu Sans");
constexpr double kBodyPt = Fonts::kBodyPt;
constexpr double kHeadingPt = 14;
constexpr double kFooterPt = 7.5;
// Between the header and the table, and between the table and the totals.
constexpr double kGap = dots(6);

QTextCharFormat charFormat(double pt, bool bold = false) {
  QTextCharFormat f;
  f.setFontFamilies({kFontFamily});
  f.setFontPointSize(pt);
  f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  return f;
}

// A border of 0 makes a table that arranges its cells without being drawn, as for the logo and the
// charts. The width is the whole line unless the caller sets another, as putTotals() does.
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

void drawDocument(QPainter* p, QTextDocument* doc, double y, const QRectF& clip = {}) {
  p->save();
  p->translate(0, y);
  QAbstractTextDocumentLayout::PaintContext ctx;
  // The clip is in the document's own coordinates, because the painter has already been moved. It
  // goes into the context too, which lets the layout skip what lies outside.
  if (!clip.isNull()) {
    p->setClipRect(clip);
    ctx.clip = clip;
  }
  ctx.palette.setColor(QPalette::Text, Qt::black);
  doc->documentLayout()->draw(p, ctx);
  p->restore();
}
}  // namespace

// The page plan: where the header, the table's rows, the totals and the charts fall.
struct Renderer::Plan {
  struct Page {
    bool head = false;
    double tableY = -1;  // the table's heading row, and rows [first, end) below it
    int first = 0, end = 0;
    double tailY = -1;
    int chartPage = -1;  // a page of the charts
  };
  double width = 0, bodyHeight = 0, footerHeight = 0;
  std::unique_ptr<QTextDocument> head, tail, charts;
  std::unique_ptr<DetailTable> table;
  QVector<Page> pages;
};

Renderer::Renderer(Definition def, ReportData data) : def_(std::move(def)), data_(std::move(data)) {}
Renderer::~Renderer() = default;

// On A4 upright the margins leave 186 × 273 mm. putCompany() takes the width from here as well,
// since the plan is not ready when it runs.
QPageLayout Renderer::pageLayout() const {
  return QPageLayout(QPageSize(def_.pageSize), def_.orientation, QMarginsF(12, 12, 12, 12),
                     QPageLayout::Millimeter);
}

QString Renderer::footerText() const {
  return def_.footer.isEmpty() ? QString() : data_.expand(def_.footer);
}

const Renderer::Plan& Renderer::laidOut() const {
  if (layout_) return *layout_;
  auto l = std::make_unique<Plan>();
  const QRectF area = pageLayout().paintRect(QPageLayout::Inch);
  l->width = area.width() * kDotsPerInch;
  // Room for the gap of 0.4 lines that paintFooter() leaves under the rule and for two lines of
  // text.
  l->footerHeight = fonts_.metrics(kFooterPt).height() * 2.4;
  l->bodyHeight = area.height() * kDotsPerInch - l->footerHeight;
  // The documents are laid out once, when whole: a layout kept up to date through every
  // inserted cell would cost far more than the text.
  auto fix = [&](std::unique_ptr<QTextDocument>& doc) {
    if (!doc) return;
    doc->documentLayout()->setPaintDevice(fonts_.device());
    doc->setTextWidth(l->width);
  };
  l->head = buildHead();
  fix(l->head);
  l->table = std::make_unique<DetailTable>(def_, data_, fonts_, l->width);
  l->tail = buildTail();
  fix(l->tail);

  // Rows go down the page until the next would pass its foot; a page that goes on with the
  // table starts with the heading row again.
  const double body = l->bodyHeight;
  Plan::Page page;
  double y = 0;
  auto nextPage = [&] {
    l->pages << page;
    page = Plan::Page{};
    y = 0;
  };
  if (l->head) {
    page.head = true;
    y = l->head->size().height() + kGap;
  }
  const DetailTable& t = *l->table;
  if (!t.isEmpty()) {
    const double heading = t.headerHeight();
    // The heading needs its first row on the same page. With a body of 1000, y = 950, a heading of
    // 30 and a row of 25 the sum is 1005, so both go to the next page. At y = 0 no break is made,
    // as a fresh page would give no more room.
    auto startTable = [&](int r, double next) {
      if (y > 0 && y + heading + next > body) nextPage();
      page.tableY = y;
      page.first = page.end = r;
      y += heading;
    };
    if (t.rowCount() == 0) startTable(0, 0);
    for (int r = 0; r < t.rowCount(); ++r) {
      const double h = t.rowHeight(r);
      // The first row opens the table after the header; later rows break the page when they would
      // pass its foot. A row taller than the body is placed all the same, at the top of a page,
      // and the next row moves on.
      if (page.tableY < 0) {
        startTable(r, h);
      } else if (y + h > body && page.end > page.first) {
        nextPage();
        startTable(r, h);
      }
      y += h;
      page.end = r + 1;
    }
    y += kGap;
  }
  if (l->tail) {
    const double h = l->tail->size().height();
    // The totals and notes are not split: they move to a new page as a whole when the rest of this
    // one is too short.
    if (y > 0 && y + h > body) nextPage();
    page.tailY = y;
  }
  l->pages << page;
  // Image sizes in a text document count in pixels of 96 to the inch, so the width is converted
  // from the report's own units.
  l->charts = buildCharts(l->width * 96.0 / kDotsPerInch);
  if (l->charts) {
    l->charts->documentLayout()->setPaintDevice(fonts_.device());
    // With a page size set, the document breaks itself into pages of the body's height; chart page
    // i starts at i times that height, which paintPage() relies on.
    l->charts->setPageSize(QSizeF(l->width, body));
    for (int i = 0; i < l->charts->pageCount(); ++i) {
      Plan::Page p;
      p.chartPage = i;
      l->pages << p;
    }
  }
  layout_ = std::move(l);
  return *layout_;
}

int Renderer::pageCount() const { return static_cast<int>(laidOut().pages.size()); }

Fitted Renderer::fitted(int column, const QString& text, bool bold) const {
  return laidOut().table->fitted(column, text, bold);
}

std::unique_ptr<QTextDocument> Renderer::newDocument() const {
  auto doc = std::make_unique<QTextDocument>();
  // The text is built once and not edited by a user, so no undo steps are kept. Without a margin
  // it starts exactly at the edges the plan reckons with.
  doc->setUndoRedoEnabled(false);
  doc->setDocumentMargin(0);
  QFont base(kFontFamily);
  base.setPointSizeF(kBodyPt);
  doc->setDefaultFont(base);
  return doc;
}

// Above the table: the shop's header, the heading and the header fields.
std::unique_ptr<QTextDocument> Renderer::buildHead() const {
  auto doc = newDocument();
  QTextCursor c(doc.get());
  c.setCharFormat(charFormat(kBodyPt));
  if (def_.company) putCompany(doc.get(), c);
  putHeading(c);
  putHeaderFields(c);
  // Nothing but empty lines: no header at all.
  if (doc->toPlainText().trimmed().isEmpty() && !doc->rootFrame()->childFrames().size()) return nullptr;
  // The last empty line goes; the table keeps its own distance.
  QTextCursor end(doc.get());
  // Each part above ends by opening a new block, so the last one is empty. Removing the separator
  // before it joins it to its neighbour; a lone block has none and is left.
  end.movePosition(QTextCursor::End);
  if (end.block().text().isEmpty() && end.block().previous().isValid()) {
    end.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    end.removeSelectedText();
  }
  return doc;
}

// Below the table: the totals and the notes.
std::unique_ptr<QTextDocument> Renderer::buildTail() const {
  auto doc = newDocument();
  QTextCursor c(doc.get());
  c.setCharFormat(charFormat(kBodyPt));
  putTotals(c);
  putNotes(c);
  if (doc->toPlainText().trimmed().isEmpty()) return nullptr;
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
    // The 12 pixels leave room beside the picture. A logo of 400 × 200 shrinks to 96 × 48; on A4
    // upright, about 703 pixels wide, its column takes 100 × 108 / 703, some 15 percent. On a
    // narrow page the share stops at 40.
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
  // Leaves the logo's table, if there was one, and opens a new line; otherwise putHeading() would
  // centre the last line of the address.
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
  // A plain format is given, as a block inserted without one would inherit the centring and the
  // margins.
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
  // insertTable() left the cursor in the first cell; it has to come out before the next text is
  // added.
  c.movePosition(QTextCursor::End);
  QTextBlockFormat gap;
  gap.setTopMargin(4);
  c.insertBlock(gap);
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
  QTextTableFormat tf = gridFormat(0.6);
  // Overrides the full width of gridFormat(). The percentages below are of this box: the label
  // column is 52 percent of 48, about a quarter of the page.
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
    // The first note of a report without totals uses the block that is already there; a new one
    // would leave an empty line above it.
    if (c.atStart()) c.setBlockFormat(b);
    else c.insertBlock(b);
    c.insertText(text, charFormat(kBodyPt, true));
  }
}

// Charts after everything else, on pages of their own so that a title stays with its picture;
// two half-width charts share a row. Each has its title in the text too, so the report's text
// names what the pictures show. `width`: the page's width in screen pixels.
std::unique_ptr<QTextDocument> Renderer::buildCharts(double width) const {
  if (def_.charts.isEmpty()) return nullptr;
  auto doc = newDocument();
  QTextCursor c(doc.get());
  QVector<QVector<int>> rows;
  for (int i = 0; i < def_.charts.size(); ++i) {
    // A half chart joins the row before it when that row holds a single half chart. Half, half,
    // half, full gives the rows {0, 1}, {2} and {3}, in the order of the definition.
    if (def_.charts[i].half && !rows.isEmpty() && rows.last().size() == 1 &&
        def_.charts[rows.last().first()].half)
      rows.last() << i;
    else
      rows << QVector<int>{i};
  }
  int n = 0;
  for (const QVector<int>& row : rows) {
    QTextBlockFormat gap;
    gap.setTopMargin(6);
    if (&row == &rows.first()) c.setBlockFormat(gap);
    else c.insertBlock(gap);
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
      // The chart is drawn on a fixed canvas and shown in the same proportions. On a width of 703
      // a half chart is about 330 × 220, from a picture of 1200 × 800 pixels.
      const QSizeF logical = ch.half ? QSizeF(480, 320) : QSizeF(960, 380);
      const double w = width * (ch.half ? 0.47 : 0.97);
      const QSizeF shown(w, w * logical.height() / logical.width());
      // Drawn at two and a half times its own size: sharp on paper, quick to draw.
      const QSize pixels(qRound(logical.width() * 2.5), qRound(logical.height() * 2.5));
      // `n` runs on across the rows; a repeated address would replace the picture of an earlier
      // chart.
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
  return doc;
}


// Takes the painter from device dots to the report's units, the vertical resolution serving both
// directions. The scale multiplies what is already set, so calling it twice for one painter would
// scale the page twice.
void Renderer::scaleToDevice(QPainter* painter) {
  const double s = painter->device()->logicalDpiY() / kDotsPerInch;
  painter->scale(s, s);
}

void Renderer::paintPage(QPainter* p, int page) const {
  const Plan& l = laidOut();
  if (page < 0 || page >= l.pages.size()) return;
  const Plan::Page& pg = l.pages[page];
  p->save();
  if (pg.chartPage >= 0) {
    // The chart document is drawn shifted up and cut to one page. With a body of 1000, chart page
    // 2 is drawn at -2000 and shows 2000 to 3000.
    const double top = pg.chartPage * l.bodyHeight;
    drawDocument(p, l.charts.get(), -top, QRectF(0, top, l.width, l.bodyHeight));
  } else {
    if (pg.head) drawDocument(p, l.head.get(), 0);
    if (pg.tableY >= 0) l.table->paint(p, pg.tableY, pg.first, pg.end);
    if (pg.tailY >= 0) drawDocument(p, l.tail.get(), pg.tailY);
  }
  p->restore();
  paintFooter(p, page);
}

// A rule, the footer note at the left and "Sayfa i / n" at the right.
void Renderer::paintFooter(QPainter* p, int page) const {
  const Plan& l = laidOut();
  const QFontMetricsF& fm = fonts_.metrics(kFooterPt);
  p->save();
  p->setFont(Fonts::forPainter(fonts_.font(kFooterPt), p));
  p->setPen(QPen(Qt::black, 0));
  const QRectF foot(0, l.bodyHeight, l.width, l.footerHeight);
  p->drawLine(foot.topLeft(), foot.topRight());
  const QRectF text = foot.adjusted(0, fm.height() * 0.4, 0, 0);
  const QString number = QStringLiteral("Sayfa %1 / %2").arg(page + 1).arg(l.pages.size());
  p->drawText(text, Qt::AlignRight | Qt::AlignTop, number);
  // The note stops one line height short of the page number, so a long one wraps instead of
  // running into it.
  p->drawText(text.adjusted(0, 0, -fm.horizontalAdvance(number) - fm.height(), 0),
              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, footerText());
  p->restore();
}

int Renderer::paint(QPagedPaintDevice* device) const {
  QPainter p;
  if (!p.begin(device)) return 0;
  scaleToDevice(&p);
  const int pages = pageCount();
  for (int i = 0; i < pages; ++i) {
    // The device begins with a page of its own, so a new one is asked for just between pages.
    if (i > 0) device->newPage();
    paintPage(&p, i);
  }
  p.end();
  return pages;
}

void Renderer::setUpPdf(QPdfWriter* writer) const {
  writer->setPageLayout(pageLayout());
  writer->setResolution(300);
  writer->setCreator(QStringLiteral("Denvo Ticari"));
  writer->setTitle(data_.expand(def_.heading));  // a heading may come from the data
}

bool Renderer::savePdf(const QString& path, QString* error) const {
  // Written beside the target and put in its place when whole.
  QSaveFile file(path);
  bool ok = file.open(QIODevice::WriteOnly);
  if (ok) {
    // The writer lives in this block so that it is gone before commit() closes the file it writes
    // to.
    QPdfWriter writer(&file);
    setUpPdf(&writer);
    ok = paint(&writer) > 0;
  }
  ok = ok && file.commit();
  if (!ok) {
    // The half-written copy is dropped and a file already at `path` stays as it was.
    file.cancelWriting();
    if (error) *error = QStringLiteral("\"%1\" dosyasına yazılamadı.").arg(path);
  }
  return ok;
}

// Gives the table rows of one page; a page without a table, or a number out of range, gives an
// empty string. The header, totals and charts are not included.
QString Renderer::pageText(int page) const {
  const Plan& l = laidOut();
  if (page < 0 || page >= l.pages.size() || l.pages[page].tableY < 0) return {};
  return l.table->plainText(l.pages[page].first, l.pages[page].end);
}

// Joins the parts in reading order, taking them from the plan as wholes and not page by page; the
// footer is left out.
QString Renderer::plainText() const {
  const Plan& l = laidOut();
  QStringList parts;
  for (QTextDocument* doc : {l.head.get()})
    if (doc) parts << doc->toPlainText();
  if (!l.table->isEmpty()) parts << l.table->plainText();
  for (QTextDocument* doc : {l.tail.get(), l.charts.get()})
    if (doc) parts << doc->toPlainText();
  return parts.join(QLatin1Char('\n'));
}

}  // namespace report
