#include "tools/devsim/ControlLine.h"

#include <QRegularExpression>

namespace {

ControlLine invalid(const QString& error)
{
    ControlLine line;
    line.error = error;
    return line;
}

} // namespace

ControlLine ControlLine::parse(const QString& text)
{
    const QString line = text.trimmed();
    ControlLine control;
    if (line == QLatin1String("silent on")) {
        control.kind = SilentOn;
    } else if (line == QLatin1String("silent off")) {
        control.kind = SilentOff;
    } else if (line == QLatin1String("quit")) {
        control.kind = Quit;
    } else if (line.startsWith(QLatin1String("debug "))) {
        control.kind = Debug;
        control.text = line.mid(6);
    } else if (line.startsWith(QLatin1String("get "))) {
        bool isNumber = false;
        const uint id = line.mid(4).toUInt(&isNumber);
        if (!isNumber || id > 0xFFFF)
            return invalid(QStringLiteral("expected: get ID"));
        control.kind = GetValue;
        control.id = static_cast<uint16_t>(id);
    } else if (line.startsWith(QLatin1String("set "))) {
        static const QRegularExpression setPattern(
            QStringLiteral("^set (\\d{1,5}) ((?:[0-9A-Fa-f]{2})+)$"));
        const QRegularExpressionMatch match = setPattern.match(line);
        bool isNumber = false;
        const uint id = match.captured(1).toUInt(&isNumber);
        if (!match.hasMatch() || !isNumber || id > 0xFFFF)
            return invalid(QStringLiteral("expected: set ID HEX (an even number of hex digits)"));
        control.kind = SetValue;
        control.id = static_cast<uint16_t>(id);
        control.bytes = QByteArray::fromHex(match.captured(2).toLatin1());
    } else {
        return invalid(QStringLiteral("unknown control line: %1").arg(line));
    }
    return control;
}
