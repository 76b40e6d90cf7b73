#pragma once

#include <QString>

namespace CsvField {

// One field of a CSV line: quoted, its quotes doubled, when it holds a
// separator, a quote or a line end, or whenever `alwaysQuoted` (a text from a
// device that was not what it should be, which a reader must not take for
// more than one field).
QString of(QString text, bool alwaysQuoted = false);

} // namespace CsvField
