#include "params/core/PrintableText.h"

QString PrintableText::escaped(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const ushort code = c.unicode();
        const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
        if (control)
            shown += QLatin1String("\\x") +
                     QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
        else if (c == QLatin1Char('\\'))
            shown += QLatin1String("\\\\");
        else
            shown += c;
    }
    return shown;
}
