/*
 * Loads Qt's qtbase catalogue for Turkish and, only once that succeeds, switches the application's
 * texts and default locale together.
 */
#include "QtTurkish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qtturkish {

QString folder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

QTranslator* install(QCoreApplication& app) {
  const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
  auto* t = new QTranslator(&app);
  // Tries names such as qtbase_tr_TR.qm, then shorter ones like qtbase_tr.qm.
  if (!t->load(turkish, QStringLiteral("qtbase"), QStringLiteral("_"), folder())) {
    delete t;
    return nullptr;
  }
  QCoreApplication::installTranslator(t);
  QLocale::setDefault(turkish);
  return t;
}

}  // namespace qtturkish
