#pragma once

#include <QLoggingCategory>
#include <QString>

// Label composition and printing. Switch it off with
// QT_LOGGING_RULES="quelt.labels.debug=false".
Q_DECLARE_LOGGING_CATEGORY(labelsLog)

namespace LabelsLog {

// A label's QR text as it may be logged: the keys label's and the self test's
// texts carry the AppKey, of which only the length is shown.
QString maskKeys(const QString& text);

} // namespace LabelsLog
