#include "tests/production/LabelQrFormTest.h"

#include "production/labels/LabelPrinterSetup.h"
#include "production/labels/LabelQrForm.h"
#include "production/widgets/SettingsWindow.h"
#include "tests/production/ZbarReader.h"
#include "tests/support/DevsimProcess.h"
#include "tests/support/FixedPrinterChooser.h"
#include "tests/support/RecordingLabelOutput.h"
#include "tests/support/TestPrograms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(LabelQrForm)

namespace {

const QString DevEui = QStringLiteral("70B3D5E75E001234");
const QString JoinEui = QStringLiteral("ECECEFEBABABCCEE");
// What the simulated test firmware reports for a device other than a thermometer.
const QString Identity = QStringLiteral("DevEui:70B3D5E75E001234\nAppEui:ECECEFEBABABCCEE\n"
                                        "AppKey:70B3D5E75E00123470B3D5E75E001234\nModel:%1\n"
                                        "Firmware:test 0.5\nHardware:rev 3\n");
const QString Tr005 =
    QStringLiteral("LW:D0:ECECEFEBABABCCEE:70B3D5E75E001234:0001FF00:S0A1B2C3D4E5F6071");

LabelQrForm formOf(LabelQrForm::Kind kind, bool keys = true,
                   const QString& profileId = QStringLiteral("00000000"))
{
    LabelQrForm form;
    form.kind = kind;
    form.keysOnLabels = keys;
    form.profileId = profileId;
    return form;
}

QString withoutAppKeyLine(const QString& identity)
{
    QStringList lines = identity.split(QLatin1Char('\n'));
    lines.removeAt(2);
    return lines.join(QLatin1Char('\n'));
}

QString qrOf(const QString& path)
{
    const QByteArrayList codes = ZbarReader::read(QImage(path));
    return codes.size() == 1 ? QString::fromLatin1(codes.first()) : QString();
}

ProgramRun production(const QString& labelDir, const QStringList& options)
{
    return runProgram("quelt-cli",
                      QStringList{QStringLiteral("production"), QStringLiteral("--label-dir"),
                                  labelDir, QStringLiteral("--lang"), QStringLiteral("en")} +
                          options,
                      60000);
}

} // namespace

void LabelQrFormTest::qrTexts_data()
{
    QTest::addColumn<LabelQrForm>("form");
    QTest::addColumn<QString>("joinEui");
    QTest::addColumn<QString>("mcuId");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QString>("deviceInfo");
    QTest::addColumn<QString>("front");
    const QString identity = Identity.arg(1);
    const QString keyText =
        QStringLiteral("DevEui=%1\r\nAppEui=%2\r\nAppKey=%3\r\n")
            .arg(DevEui, JoinEui, QStringLiteral("F0E1D2C3B4A5968778695A4B3C2D1E0F"));
    QTest::newRow("identity, the default")
        << LabelQrForm() << JoinEui << QString() << identity << identity << DevEui;
    QTest::newRow("identity without keys")
        << formOf(LabelQrForm::Identity, false) << JoinEui << QString() << identity
        << withoutAppKeyLine(identity) << DevEui;
    QTest::newRow("key text without keys")
        << formOf(LabelQrForm::Identity, false) << JoinEui << QString() << keyText
        << QStringLiteral("DevEui=%1\r\nAppEui=%2\r\n").arg(DevEui, JoinEui) << DevEui;
    QTest::newRow("tr005, upper case")
        << formOf(LabelQrForm::Tr005, true, QStringLiteral("0001ff00")) << JoinEui.toLower()
        << QStringLiteral("0a1b2c3d4e5f6071") << identity << Tr005 << Tr005;
    QTest::newRow("tr005 without the MCU identifier")
        << formOf(LabelQrForm::Tr005) << JoinEui << QString() << identity
        << QStringLiteral("LW:D0:ECECEFEBABABCCEE:70B3D5E75E001234:00000000")
        << QStringLiteral("LW:D0:ECECEFEBABABCCEE:70B3D5E75E001234:00000000");
    // A thermometer reports its DevEUI alone: no TR005 text without a JoinEUI,
    // and still no key.
    QTest::newRow("tr005 without a JoinEUI")
        << formOf(LabelQrForm::Tr005) << QString() << QStringLiteral("0A1B2C3D4E5F6071")
        << QStringLiteral("DevEui:70B3D5E75E001234\nAppKey:00")
        << QStringLiteral("DevEui:70B3D5E75E001234") << DevEui;
}

void LabelQrFormTest::qrTexts()
{
    QFETCH(LabelQrForm, form);
    QFETCH(QString, joinEui);
    QFETCH(QString, mcuId);
    QFETCH(QString, identity);
    QFETCH(QString, deviceInfo);
    QFETCH(QString, front);
    const LabelDevice device{DevEui, joinEui, mcuId, identity};
    QCOMPARE(LabelQrText::deviceInfo(form, device), deviceInfo);
    QCOMPARE(LabelQrText::front(form, device), front);
}

void LabelQrFormTest::productionLabels_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("front"); // empty: no QR code on the front
    QTest::addColumn<QString>("deviceInfo");
    const QStringList tr005{"--label-qr", "tr005", "--profile-id", "0001ff00"};
    QTest::newRow("square, identity") << 1 << QStringList() << DevEui << Identity.arg(1);
    QTest::newRow("square, without keys")
        << 1 << QStringList{"--no-keys-on-labels"} << DevEui << withoutAppKeyLine(Identity.arg(1));
    QTest::newRow("square, tr005") << 1 << tr005 << Tr005 << Tr005;
    QTest::newRow("gateway, tr005") << 14 << tr005 << Tr005 << Tr005;
    QTest::newRow("wide, tr005") << 6 << tr005 << Tr005 << Tr005;
    QTest::newRow("sensor, tr005") << 8 << tr005 << Tr005 << Tr005;
    QTest::newRow("wide without a code, tr005")
        << 23 << tr005 << QString() << QStringLiteral("DevEui:70B3D5E75E001234\n");
}

// The run reads the MCU identifier only for a TR005 text; every label's QR
// code is read back from its file.
void LabelQrFormTest::productionLabels()
{
    QFETCH(int, model);
    QFETCH(QStringList, options);
    QFETCH(QString, front);
    QFETCH(QString, deviceInfo);
    DevsimProcess device({QStringLiteral("--test-firmware"), QStringLiteral("--self-test-ms"),
                          QStringLiteral("300"), QStringLiteral("--model"),
                          QString::number(model)});
    QVERIFY(device.started());
    QTemporaryDir dir;
    const ProgramRun run =
        production(dir.filePath(QStringLiteral("labels")),
                   QStringList{QStringLiteral("--port"), device.slavePath(),
                               QStringLiteral("--model"), QString::number(model)} +
                       options);
    QVERIFY2(run.status == 0, run.err.constData());
    QCOMPARE(device.takeLines().contains(QStringLiteral("rx get_mcu_id")),
             options.contains(QStringLiteral("tr005")));
    const QDir labels(dir.filePath(QStringLiteral("labels")));
    const QByteArrayList frontCodes =
        ZbarReader::read(QImage(labels.filePath(DevEui + QStringLiteral("_front_1.png"))));
    QCOMPARE(frontCodes, front.isEmpty() ? QByteArrayList() : QByteArrayList{front.toLatin1()});
    QCOMPARE(qrOf(labels.filePath(DevEui + QStringLiteral("_devinfo_1.png"))), deviceInfo);
}

void LabelQrFormTest::refusedOptions_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("named");
    QTest::newRow("profile id of 7 digits")
        << QStringList{"--label-qr", "tr005", "--profile-id", "0001FF0"} << "--profile-id";
    QTest::newRow("profile id not hexadecimal")
        << QStringList{"--label-qr", "tr005", "--profile-id", "0001FG00"} << "--profile-id";
    QTest::newRow("profile id without tr005")
        << QStringList{"--profile-id", "0001FF00"} << "--profile-id";
    QTest::newRow("another form") << QStringList{"--label-qr", "keys"} << "--label-qr";
}

// Refused before anything is sent: no port is opened.
void LabelQrFormTest::refusedOptions()
{
    QFETCH(QStringList, options);
    QFETCH(QString, named);
    QTemporaryDir dir;
    const ProgramRun run =
        production(dir.filePath(QStringLiteral("labels")),
                   QStringList{QStringLiteral("--port"), QStringLiteral("/dev/null"),
                               QStringLiteral("--model"), QStringLiteral("1")} +
                       options);
    QCOMPARE(run.status, 2);
    QVERIFY2(QString::fromUtf8(run.err).contains(named), run.err.constData());
}

void LabelQrFormTest::settingsDialog_data()
{
    QTest::addColumn<int>("formIndex");
    QTest::addColumn<QString>("profileId");
    QTest::addColumn<bool>("noKeys");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("deviceInfo"); // the test print's, read back
    const QString testKeys = LabelPrinterSetup::testKeyText();
    QTest::newRow("identity") << 0 << QString() << false << true << testKeys;
    QTest::newRow("identity without keys")
        << 0 << QString() << true << true
        << QStringLiteral("DevEui=1234567890123456\r\nAppEui=ECECEFEBABABCCEE\r\n");
    QTest::newRow("tr005")
        << 1 << QStringLiteral("0001ff00") << false << true
        << QStringLiteral("LW:D0:ECECEFEBABABCCEE:1234567890123456:0001FF00:S0A1B2C3D4E5F6071");
    QTest::newRow("tr005, short profile id")
        << 1 << QStringLiteral("0001") << false << false << QString();
}

// The choice goes back with the settings, the test print follows it, and a
// profile id that is not 8 digits keeps the dialog open.
void LabelQrFormTest::settingsDialog()
{
    QFETCH(int, formIndex);
    QFETCH(QString, profileId);
    QFETCH(bool, noKeys);
    QFETCH(bool, saved);
    QFETCH(QString, deviceInfo);
    ProductionSettings settings;
    settings.frontPrinter.printerName = QStringLiteral("Labels");
    auto output = std::make_shared<RecordingLabelOutput>();
    SettingsWindow::Platform platform;
    platform.chooser = std::make_shared<FixedPrinterChooser>(QStringLiteral("Labels"));
    platform.output = output;
    QStringList errors;
    platform.showError = [&errors](QWidget*, const QString&, const QString& text) {
        errors.append(text);
    };
    SettingsWindow window(settings, 1, nullptr, platform);
    auto* form = window.findChild<QComboBox*>(QStringLiteral("LabelQrForm"));
    auto* profile = window.findChild<QLineEdit*>(QStringLiteral("LabelQrProfileId"));
    auto* keys = window.findChild<QCheckBox*>(QStringLiteral("LabelQrNoKeys"));
    QVERIFY(form && profile && keys);
    QCOMPARE(form->currentIndex(), 0);
    QVERIFY(!profile->isEnabled());
    form->setCurrentIndex(formIndex);
    QCOMPARE(profile->isEnabled(), formIndex == 1);
    QCOMPARE(keys->isEnabled(), formIndex == 0);
    if (profile->isEnabled()) {
        profile->clear();
        QTest::keyClicks(profile, profileId);
    }
    keys->setChecked(noKeys);

    window.findChild<QPushButton*>(QStringLiteral("SaveSettings"))->click();
    QCOMPARE(window.result() == QDialog::Accepted, saved);
    QCOMPARE(errors.isEmpty(), saved);
    if (!saved)
        return;
    const LabelQrForm chosen = window.settings().labelQr;
    QCOMPARE(int(chosen.kind), formIndex);
    QCOMPARE(chosen.keysOnLabels, !noKeys);
    if (formIndex == 1)
        QCOMPARE(chosen.profileId, profileId.toUpper());

    QVERIFY(window.BigPrinterTest());
    QCOMPARE(output->pages.size(), 2);
    QCOMPARE(ZbarReader::read(output->pages.at(1).label), QByteArrayList{deviceInfo.toLatin1()});
}
