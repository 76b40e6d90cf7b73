#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

// What the simulated test firmware is and how it behaves.
struct TestFirmwareProfile
{
    enum Step
    {
        None,
        Start,      // "start_test" goes unanswered
        Result,     // the self test reports progress, never a verdict
        Time,       // "set_time" goes unanswered
        DeviceInfo, // "dev_info" goes unanswered
        McuId,      // "get_mcu_id" goes unanswered
        Keys,       // "set_dev_info" goes unanswered
        Stop        // "stop_test" goes unanswered
    };

    uint8_t model = 1;
    QString mcuId = QStringLiteral("0a1b2c3d4e5f6071");
    QString devEui = QStringLiteral("70B3D5E75E001234");
    bool testPasses = true;
    QString resultLine; // the verdict line as sent; empty: the one testPasses gives
    bool keyWriteSucceeds = true;
    QString keyWriteAnswer; // the whole answer line to the key write, when set
    bool crLf = false;      // answers end their lines in CR LF
    bool blanks = false;    // a blank after each label ("DevEui: ...") and at line ends
    int progressLines = 2;
    int selfTestMs = 200;
    Step quietAt = None;
};

// The text side of a device running the test firmware: command lines in, the
// firmware's answers out (Windows-1251, line by line), and a record of what it
// was told. Knows nothing about ports or timing beyond each answer's delay.
class TestFirmwareDevice
{
public:
    struct Reply
    {
        int delayMs = 0; // after the previous reply of the same command
        QByteArray text;
    };

    explicit TestFirmwareDevice(TestFirmwareProfile profile);

    QVector<Reply> receive(const QByteArray& bytes);

    // One line per command taken since the last call: "rx start_test",
    // "rx set_time 1700000000", "rx set_dev_info DEVEUI APPEUI APPKEY", ...
    QStringList takeRecords();

    static TestFirmwareProfile::Step stepNamed(const QString& name);

private:
    QVector<Reply> answer(const QString& line);
    QVector<Reply> selfTest();
    QVector<Reply> deviceInfo() const;
    QVector<Reply> keysWritten();
    bool quiet(TestFirmwareProfile::Step step) const { return profile.quietAt == step; }

    TestFirmwareProfile profile;
    QByteArray buffer;
    QStringList keyLines; // the lines after "set_dev_info", until all three came
    bool takingKeys = false;
    QStringList records;
};
