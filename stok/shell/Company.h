#pragma once
// The shop's own data (the one `firmabilgileri` row) and its logo ("logo.jpg" in the
// working folder). The logo file is read by its content, whatever its name says.
#include <QImage>
#include <QString>
#include <QVariantMap>
#include <vector>

class QWidget;

namespace company {

struct Field {
  const char* box;      // control name in the user editor
  const char* field;    // column of firmabilgileri
  const char* caption;
};
// The nine boxes of the "Firma Bilgileri" frame, in the order they stand.
const std::vector<Field>& fields();

QVariantMap load();
// Stores the values into the one row. A missing row is not re-created: the failure is
// shown and false returned.
bool save(const QVariantMap& values, QWidget* parent);

}  // namespace company

namespace logo {
QString path();
// The logo, or a null image when the file is missing or not a picture.
QImage load();
// A picture file by its content; null when unreadable.
QImage read(const QString& file);
// Replaces the logo file (written as a bitmap) without leaving a half-written file.
bool replace(const QImage& picture, QString* error = nullptr);
}  // namespace logo
