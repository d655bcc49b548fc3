#pragma once
// Draws a definition's chart (bar or pie, Qt Charts) into a picture for the report pages.
#include <QImage>
#include <QSize>

#include "ReportData.h"
#include "ReportDefinition.h"

namespace report {
// The chart over its source's rows, `pixels` large; it is laid out at `logical` size, so
// that its lettering keeps the same proportion at every resolution.
QImage drawChart(const Chart& chart, const Table& source, QSizeF logical, QSize pixels);
}  // namespace report
