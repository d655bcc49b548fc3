/*
 * Maps the shop's record and its logo between storage and the windows. The table in fields()
 * drives both load() and save(), so a column added there is read and written without further
 * change here. The logo functions share path(), which follows the process's current directory.
 */
#include "Company.h"

#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QSqlQuery>
#include <QStringList>

#include "data/Database.h"
#include "platform/Msg.h"

namespace company {

const std::vector<Field>& fields() {
  static const std::vector<Field> f{
      {"Text10", "firmaadi", "Firma Adı / Adı"},
      {"Text11", "firmaünv", "Firma Ünv/Soyadı"},
      {"Text12", "adres", "Adres:"},
      {"Text4", "vergidaire", "Vergi Daire"},
      {"Text7", "vergino", "Vergi Numara"},
      {"Text9", "tlf", "Telefon"},
      {"Text8", "fax", "Fax"},
      {"Text14", "gsm", "Gsm"},
      {"Text15", "açıklama", "Çıktılarda Alt Bilgi notu"},
  };
  return f;
}

QVariantMap load() {
  QVariantMap m;
  const QSqlRecord r = db::row(QStringLiteral("SELECT * FROM firmabilgileri ORDER BY id LIMIT 1"));
  // A column missing from the record yields an invalid QVariant, so the map holds every key even
  // then.
  for (const Field& f : fields()) m.insert(f.field, r.value(QString::fromUtf8(f.field)));
  return m;
}

bool save(const QVariantMap& values, QWidget* parent) {
  QVariantMap row;
  // Keys outside fields() are dropped, and a field absent from the input goes in as an invalid
  // QVariant.
  for (const Field& f : fields())
    row.insert(QString::fromUtf8(f.field), values.value(QString::fromUtf8(f.field)));
  int written = 0;
  const bool ok = db::transaction(
      parent, [&] { written = db::update(QStringLiteral("firmabilgileri"), row); });
  // A transaction can succeed without touching a row, so the row count is tested separately.
  if (ok && written == 0)
    msg::critical(parent, QStringLiteral("Firma bilgileri kaydı bulunamadı, kaydedilemedi!"),
                  QStringLiteral("Hata"));
  return ok && written > 0;
}

}  // namespace company

namespace logo {

QString path() { return QDir::current().filePath(QStringLiteral("logo.jpg")); }

QImage read(const QString& file) {
  QImageReader reader(file);
  // replace() stores BMP data under a .jpg name, so the suffix can't choose the decoder.
  reader.setDecideFormatFromContent(true);
  return reader.read();
}

QImage load() { return read(path()); }

bool replace(const QImage& picture, QString* error) {
  QSaveFile out(path());
  QImageWriter writer(&out, "bmp");
  const bool ok = out.open(QIODevice::WriteOnly) && writer.write(picture) && out.commit();
  // The writer's error stays UnknownError when opening or committing fails, so the text then comes
  // from the file.
  if (!ok && error) *error = writer.error() != QImageWriter::UnknownError ? writer.errorString()
                                                                         : out.errorString();
  return ok;
}

}  // namespace logo
