#include "production/labels/LabelsLog.h"

#include <QRegularExpression>

Q_LOGGING_CATEGORY(labelsLog, "quelt.labels")

namespace LabelsLog {

QString maskKeys(const QString& text)
{
    static const QRegularExpression appKey(QStringLiteral("(AppKey[=:]\\s*)([0-9A-Fa-f]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString result = text;
    QRegularExpressionMatch match = appKey.match(result);
    while (match.hasMatch()) {
        const QString hidden = QStringLiteral("<%1 hex digits>").arg(match.capturedLength(2));
        result.replace(match.capturedStart(2), match.capturedLength(2), hidden);
        match = appKey.match(result, match.capturedStart(2) + hidden.size());
    }
    return result;
}

} // namespace LabelsLog
