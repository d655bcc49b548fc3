#pragma once
// Reading printed output back as a person would: a saved PDF through pdftotext, and a check that
// every expected piece of text is there.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "reports/PrintWindow.h"

namespace printout {

inline bool haveTool() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The text of a PDF file; empty when pdftotext is missing. `layout` keeps the page's columns.
inline QString text(const QString& path, bool layout = false) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (tool.isEmpty()) return {};
  QStringList args;
  if (layout) args << QStringLiteral("-layout");
  args << QStringLiteral("-enc") << QStringLiteral("UTF-8") << path << QStringLiteral("-");
  QProcess p;
  p.start(tool, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// What a print window saves as PDF into `dir`, read back; empty when it cannot be read.
inline QString text(report::PrintWindow* pw, const QString& dir) {
  const QString path = QDir(dir).filePath(pw->objectName() + QStringLiteral(".pdf"));
  return pw->saveAsPdf(path) ? text(path) : QString();
}

inline void expectAll(const QString& text, const QStringList& pieces) {
  for (const QString& piece : pieces)
    EXPECT_TRUE(text.contains(piece)) << piece.toStdString() << "\n" << text.toStdString();
}

}  // namespace printout
