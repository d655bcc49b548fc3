// The line grid's headings read whole in every document window, also in the bold type a heading
// takes while a line is highlighted.
#include "DocumentWindowsFixture.h"

namespace {
class DocumentHeadings : public DocumentWindowsTest {};
}  // namespace

TEST_F(DocumentHeadings, EveryHeadingReadsWhole) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withOneLine(c);
    ASSERT_NE(w, nullptr);
    select(w, 0);
    pump();
    ASSERT_FALSE(w->DataGrid5->selectionModel()->selectedRows().isEmpty());
    QHeaderView* header = w->DataGrid5->horizontalHeader();
    for (int col = 0; col < header->count(); ++col) {
      const QString caption = w->DataGrid5->model()->headerData(col, Qt::Horizontal).toString();
      // The size a heading needs, as the header works it out (the bold type included).
      EXPECT_GE(header->sectionSize(col), header->sectionSizeHint(col)) << caption.toStdString();
    }
    delete w;
  }
}
