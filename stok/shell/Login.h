#pragma once
// The login check: the typed user name and password against the user rows, in the
// order the window read them. Both comparisons are exact (case-sensitive, nothing
// trimmed); a row without a name or password never matches; the first match wins.
#include <QString>
#include <optional>

class RecordSet;

namespace login {
// The `id` of the first matching row, or nothing. Moves the record set's cursor.
std::optional<int> findUser(RecordSet& users, const QString& kadi, const QString& sifre);
}  // namespace login
