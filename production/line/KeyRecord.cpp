#include "production/line/KeyRecord.h"

#include <QRegularExpression>

QString maskAppKeys(const QString& text)
{
    static const QRegularExpression appKey(
        QStringLiteral("(AppKey\\s*[:=]\\s*)([0-9A-Fa-f]{28})(?=[0-9A-Fa-f]{4}(?![0-9A-Fa-f]))"),
        QRegularExpression::CaseInsensitiveOption);
    QString masked = text;
    QRegularExpressionMatchIterator matches = appKey.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        masked.replace(match.capturedStart(2), match.capturedLength(2),
                       QString(match.capturedLength(2), QLatin1Char('*')));
    }
    return masked;
}
