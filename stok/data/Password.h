#pragma once
// Stored password form: "$pbkdf2-sha256$<rounds>$<salt>$<hash>" (base64 parts).
// A value without the mark is a password stored earlier as plain text and is
// compared exactly, character by character.
#include <QString>
#include <QVariant>

namespace password {
QString hash(const QString& plain);
bool isStoredForm(const QString& sifre);
// `stored` is the field value (Null never matches).
bool matches(const QVariant& stored, const QString& typed);
}  // namespace password
