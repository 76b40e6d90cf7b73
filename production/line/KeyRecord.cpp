#include "production/line/KeyRecord.h"

#include <QRegularExpression>

QString maskAppKeys(const QString& text)
{
    // A key of another length than 32 digits (a device that sent too few) is
    // still a key: it is masked whole, and only a full one keeps its last four.
    static const QRegularExpression appKey(QStringLiteral("(AppKey\\s*[:=]\\s*)([0-9A-Fa-f]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    constexpr int KeyDigits = 32, ShownDigits = 4;
    QString masked = text;
    QRegularExpressionMatchIterator matches = appKey.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const int digits = match.capturedLength(2);
        const int hidden = digits == KeyDigits ? digits - ShownDigits : digits;
        masked.replace(match.capturedStart(2), hidden, QString(hidden, QLatin1Char('*')));
    }
    return masked;
}
