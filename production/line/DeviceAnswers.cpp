#include "production/line/DeviceAnswers.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const QLatin1String KeyWriteHeading("Device info set");
const QLatin1String DeviceInfoHeading("Device info");

QString withLineFeeds(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace

namespace DeviceAnswers {

bool keyWriteConfirmed(const QString& answer)
{
    static const QRegularExpression notWord(QStringLiteral("[^0-9A-Za-z]+"));
    const QString text = withLineFeeds(answer);
    const int heading = text.indexOf(KeyWriteHeading);
    if (heading < 0)
        return false;
    const int afterHeading = heading + KeyWriteHeading.size();
    const QString rest =
        text.mid(afterHeading, text.indexOf(QLatin1Char('\n'), afterHeading) - afterHeading);
    return rest.split(notWord, Qt::SkipEmptyParts) == QStringList{QStringLiteral("ok")};
}

QString lineWith(const QString& answer, const QString& label)
{
    const QString text = withLineFeeds(answer);
    const int at = text.indexOf(label);
    if (at < 0)
        return QString();
    const int start = text.lastIndexOf(QLatin1Char('\n'), at) + 1;
    return text.mid(start, text.indexOf(QLatin1Char('\n'), at) - start).trimmed();
}

bool selfTestPassed(const QString& answer)
{
    return lineWith(answer, QStringLiteral("Test result")) == QLatin1String("Test result: ok");
}

QString valueAfter(const QString& answer, const QString& label)
{
    const QString text = withLineFeeds(answer);
    const int at = text.indexOf(label);
    if (at < 0)
        return QString();
    const int start = at + label.size();
    return text.mid(start, text.indexOf(QLatin1Char('\n'), start) - start).trimmed();
}

bool isEui(const QString& text)
{
    static const QRegularExpression eui(QStringLiteral("^[0-9A-Fa-f]{16}$"));
    return eui.match(text).hasMatch();
}

QString deviceInformation(const QString& answer)
{
    const QString text = withLineFeeds(answer);
    const int heading = text.indexOf(DeviceInfoHeading);
    const int lineEnd = text.indexOf(QLatin1Char('\n'), heading);
    return heading < 0 || lineEnd < 0 ? QString() : text.mid(lineEnd + 1);
}

} // namespace DeviceAnswers
