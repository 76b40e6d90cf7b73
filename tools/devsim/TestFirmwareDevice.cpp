#include "tools/devsim/TestFirmwareDevice.h"

#include "production/line/Windows1251.h"

namespace {

TestFirmwareDevice::Reply line(const QString& text, int delayMs = 0)
{
    return {delayMs, encodeWindows1251(text + QLatin1Char('\n'))};
}

// The labelled lines as a sloppier firmware lays them out.
QString laidOut(QString text, const TestFirmwareProfile& profile)
{
    if (profile.blanks)
        text.replace(QLatin1String(":"), QLatin1String(": "))
            .replace(QLatin1String("\n"), QLatin1String(" \n"));
    if (profile.crLf)
        text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return text;
}

constexpr int KeyLineCount = 3;

} // namespace

TestFirmwareDevice::TestFirmwareDevice(TestFirmwareProfile deviceProfile)
    : profile(std::move(deviceProfile))
{
}

TestFirmwareProfile::Step TestFirmwareDevice::stepNamed(const QString& name)
{
    static const std::pair<const char*, TestFirmwareProfile::Step> steps[] = {
        {"start", TestFirmwareProfile::Start}, {"result", TestFirmwareProfile::Result},
        {"time", TestFirmwareProfile::Time},   {"devinfo", TestFirmwareProfile::DeviceInfo},
        {"mcuid", TestFirmwareProfile::McuId}, {"keys", TestFirmwareProfile::Keys},
        {"stop", TestFirmwareProfile::Stop}};
    for (const auto& step : steps) {
        if (name == QLatin1String(step.first))
            return step.second;
    }
    return TestFirmwareProfile::None;
}

QVector<TestFirmwareDevice::Reply> TestFirmwareDevice::receive(const QByteArray& bytes)
{
    buffer += bytes;
    QVector<Reply> replies;
    int end;
    while ((end = buffer.indexOf('\n')) >= 0) {
        const QString text = QString::fromUtf8(buffer.left(end)).trimmed();
        buffer.remove(0, end + 1);
        replies += answer(text);
    }
    return replies;
}

QStringList TestFirmwareDevice::takeRecords()
{
    QStringList taken;
    taken.swap(records);
    return taken;
}

QVector<TestFirmwareDevice::Reply> TestFirmwareDevice::answer(const QString& text)
{
    if (takingKeys) {
        keyLines.append(text.section(QLatin1Char(':'), 1));
        return keyLines.size() < KeyLineCount ? QVector<Reply>{} : keysWritten();
    }
    if (text == QLatin1String("start_test")) {
        records.append(QStringLiteral("rx start_test"));
        return quiet(TestFirmwareProfile::Start) ? QVector<Reply>{} : selfTest();
    }
    if (text.startsWith(QLatin1String("set_time="))) {
        records.append(QStringLiteral("rx set_time ") + text.mid(9));
        return quiet(TestFirmwareProfile::Time) ? QVector<Reply>{}
                                                : QVector<Reply>{line(QStringLiteral("Time set"))};
    }
    if (text == QLatin1String("dev_info")) {
        records.append(QStringLiteral("rx dev_info"));
        return quiet(TestFirmwareProfile::DeviceInfo) ? QVector<Reply>{} : deviceInfo();
    }
    if (text == QLatin1String("get_mcu_id")) {
        records.append(QStringLiteral("rx get_mcu_id"));
        return quiet(TestFirmwareProfile::McuId)
                   ? QVector<Reply>{}
                   : QVector<Reply>{
                         line(laidOut(QStringLiteral("MCU ID: ") + profile.mcuId, profile))};
    }
    if (text == QLatin1String("set_dev_info")) {
        takingKeys = true;
        keyLines.clear();
        return {};
    }
    if (text == QLatin1String("stop_test")) {
        records.append(QStringLiteral("rx stop_test"));
        return quiet(TestFirmwareProfile::Stop)
                   ? QVector<Reply>{}
                   : QVector<Reply>{line(QStringLiteral("Test stopped"))};
    }
    records.append(QStringLiteral("rx unknown ") + text);
    return {line(QStringLiteral("Unknown command"))};
}

// "Test started", the progress of the checks, then the verdict.
QVector<TestFirmwareDevice::Reply> TestFirmwareDevice::selfTest()
{
    QVector<Reply> replies{line(QStringLiteral("Test started"))};
    const int steps = profile.progressLines + 1;
    for (int check = 1; check <= profile.progressLines; ++check)
        replies.append(
            line(QStringLiteral("Проверка %1: ok").arg(check), profile.selfTestMs / steps));
    if (quiet(TestFirmwareProfile::Result))
        return replies;
    const QString verdict = profile.testPasses ? QStringLiteral("Test result: ok")
                                               : QStringLiteral("Test result: fail (radio)");
    replies.append(line(profile.resultLine.isEmpty() ? verdict : profile.resultLine,
                        profile.selfTestMs / steps));
    return replies;
}

// Thermometers and the ZENT tracker report one line after the heading; the
// others seven lines in all.
QVector<TestFirmwareDevice::Reply> TestFirmwareDevice::deviceInfo() const
{
    QString text = QStringLiteral("Device info\nDevEui:%1").arg(profile.devEui);
    if (profile.model != 23 && profile.model != 31 && profile.model != 36 && profile.model != 47) {
        text += QStringLiteral("\nAppEui:ECECEFEBABABCCEE\nAppKey:%1\nModel:%2\nFirmware:test 0.5"
                               "\nHardware:rev 3")
                    .arg(profile.devEui + profile.devEui)
                    .arg(profile.model);
    }
    return {line(laidOut(text, profile))};
}

QVector<TestFirmwareDevice::Reply> TestFirmwareDevice::keysWritten()
{
    takingKeys = false;
    records.append(QStringLiteral("rx set_dev_info ") + keyLines.join(QLatin1Char(' ')));
    if (quiet(TestFirmwareProfile::Keys))
        return {};
    if (!profile.keyWriteAnswer.isEmpty())
        return {line(profile.keyWriteAnswer)};
    return {line(profile.keyWriteSucceeds ? QStringLiteral("Device info set: ok")
                                          : QStringLiteral("Device info set: error 3"))};
}
