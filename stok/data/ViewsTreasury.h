#pragma once
// The body of the cash summary query, for benchmarks that time it without its view.
#include <QString>

namespace schema {
const QString& kasaSql();
}  // namespace schema
