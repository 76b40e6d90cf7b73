#include "production/line/LabelScanWait.h"

#include <QRegularExpression>

QString LabelScanWait::word(Check check)
{
    switch (check) {
    case Check::Matched:
        return QStringLiteral("matched");
    case Check::Mismatched:
        return QStringLiteral("mismatched");
    case Check::NotScanned:
        break;
    }
    return QStringLiteral("not scanned");
}

QString LabelScanWait::devEuiOf(const QString& scanned)
{
    static const QRegularExpression named(
        QStringLiteral("DevEUI\\s*[=:]?\\s*([0-9A-F]{16})(?![0-9A-F])"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tr005(QStringLiteral("^LW:D0:[0-9A-F]{16}:([0-9A-F]{16}):"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bare(QStringLiteral("(?<![0-9A-F])([0-9A-F]{16})(?![0-9A-F])"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString text = scanned.trimmed();
    for (const QRegularExpression* pattern : {&named, &tr005, &bare}) {
        const QRegularExpressionMatch match = pattern->match(text);
        if (match.hasMatch())
            return match.captured(1).toUpper();
    }
    return QString();
}

LabelScanWait::LabelScanWait(QObject* parent) : QObject(parent)
{
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &LabelScanWait::timedOut);
}

void LabelScanWait::start(const QString& devEui, int timeoutMs)
{
    expected = devEui.toUpper();
    mismatched = false;
    timer.start(timeoutMs);
}

void LabelScanWait::restartTime(int timeoutMs)
{
    if (waiting())
        timer.start(timeoutMs);
}

void LabelScanWait::cancel()
{
    timer.stop();
}

void LabelScanWait::scanned(const QString& text)
{
    // A scan outside the wait belongs to no device: the next run must not take it.
    if (!waiting())
        return;
    if (text.toUpper().contains(expected)) {
        timer.stop();
        emit finished(Check::Matched);
        return;
    }
    const QString other = devEuiOf(text);
    if (other.isEmpty()) {
        emit unknownScan(text.trimmed());
        return;
    }
    mismatched = true;
    emit mismatch(other, expected);
}

void LabelScanWait::timedOut()
{
    emit finished(mismatched ? Check::Mismatched : Check::NotScanned);
}
