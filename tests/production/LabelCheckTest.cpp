#include "tests/production/LabelCheckTest.h"

#include "params/core/DeviceCatalogue.h"
#include "production/labels/LabelPrinter.h"
#include "tests/support/PlantedComposition.h"
#include "tests/support/RecordingLabelOutput.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>
#include <memory>

// Outside any namespace: Q_INIT_RESOURCE declares the registration function in the
// enclosing one.
static void registerRussianCatalogue()
{
    Q_INIT_RESOURCE(translations);
}

namespace {

constexpr int Dpi = 600;
const QString KeyText = QStringLiteral("DevEUI=%1\nAppEUI=ECECEFEBABABCCEE\n"
                                       "AppKey=2B7E151628AED2A6ABF7158809CF4F3C\n");

enum Kind
{
    Front,
    DevInfo,
    Keys
};

bool print(LabelPrinter& printer, Kind kind, const QString& devEui, int model)
{
    switch (kind) {
    case Front:
        return printer.printFrontLabel(devEui, devEui, Dpi, model);
    case DevInfo:
        return printer.printDevInfoLabel(KeyText.arg(devEui), Dpi, model, "QUELT fw 1.0");
    case Keys:
        break;
    }
    return printer.printKeysLabel(KeyText.arg(devEui), Dpi, "QUELT fw 1.0");
}

LabelPrinterSettings labelPrinter()
{
    LabelPrinterSettings settings;
    settings.printerName = QStringLiteral("Labels");
    return settings;
}

} // namespace

void LabelCheckTest::initTestCase()
{
    registerRussianCatalogue();
}

void LabelCheckTest::everyModelPrints_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("devEui");
    for (int model = 1; model <= 50; ++model) {
        if (!IsDeviceTypeCode(model) && model != 17)
            continue;
        for (const char* language : {"en", "ru"}) {
            QTest::addRow("model %d, %s", model, language)
                << model << QString::fromLatin1(language) << QStringLiteral("70B3D5E75E001234");
        }
    }
    QTest::newRow("bar code in set B then C") << 5 << "en"
                                              << "A0B1C2D3E4F56789";
    QTest::newRow("QR of letters") << 1 << "en"
                                   << "ABCDEFABCDEFABCD";
}

void LabelCheckTest::everyModelPrints()
{
    QFETCH(int, model);
    QFETCH(QString, language);
    QFETCH(QString, devEui);
    QTranslator russian;
    if (language == QLatin1String("ru")) {
        QVERIFY(russian.load(QStringLiteral(":/QtLanguage_ru.qm")));
        QCoreApplication::installTranslator(&russian);
    }
    auto output = std::make_shared<RecordingLabelOutput>();
    LabelPrinter printer(labelPrinter(), output);
    for (Kind kind : {Front, DevInfo, Keys})
        QVERIFY2(print(printer, kind, devEui, model), qPrintable(printer.lastError()));
    QCoreApplication::removeTranslator(&russian);
    QCOMPARE(output->pages.size(), 3);
    QCOMPARE(printer.lastFailure(), LabelPrinter::Failure::None);
}

void LabelCheckTest::plantedRefused_data()
{
    using Fault = PlantedComposition::Fault;
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("named");
    const QString devEui = QStringLiteral("70B3D5E75E001234");
    const QString other = PlantedComposition::OtherDevEui;
    const QString qrChanged = QStringLiteral("its QR code does not hold the text");
    QTest::newRow("square front, QR changed")
        << int(Fault::QrTextChanged) << int(Front) << 1 << QStringList{devEui, qrChanged};
    QTest::newRow("gateway front, QR changed")
        << int(Fault::QrTextChanged) << int(Front) << 14 << QStringList{devEui, qrChanged};
    QTest::newRow("wide front, QR changed")
        << int(Fault::QrTextChanged) << int(Front) << 6 << QStringList{devEui, qrChanged};
    QTest::newRow("sensor front, QR changed")
        << int(Fault::QrTextChanged) << int(Front) << 8 << QStringList{devEui, qrChanged};
    QTest::newRow("meter variant front, QR changed")
        << int(Fault::QrTextChanged) << int(Front) << 42 << QStringList{devEui, qrChanged};
    QTest::newRow("square front of another DevEUI")
        << int(Fault::OtherDevEui) << int(Front) << 1 << QStringList{devEui, qrChanged};
    QTest::newRow("bars of another DevEUI")
        << int(Fault::OtherDevEui) << int(Front) << 5 << QStringList{devEui, other};
    QTest::newRow("Orba bars of another DevEUI")
        << int(Fault::OtherDevEui) << int(Front) << 46 << QStringList{devEui, other};
    QTest::newRow("bars changed") << int(Fault::QrTextChanged) << int(Front) << 5
                                  << QStringList{devEui, "70B3D5E75E00123A"};
    QTest::newRow("device information, QR changed")
        << int(Fault::QrTextChanged) << int(DevInfo) << 1
        << QStringList{"device information", qrChanged};
    QTest::newRow("wide device information, QR changed")
        << int(Fault::QrTextChanged) << int(DevInfo) << 23
        << QStringList{"device information", qrChanged};
    QTest::newRow("keys label, QR changed")
        << int(Fault::QrTextChanged) << int(Keys) << 16 << QStringList{"keys label", qrChanged};
}

void LabelCheckTest::plantedRefused()
{
    QFETCH(int, fault);
    QFETCH(int, kind);
    QFETCH(int, model);
    QFETCH(QStringList, named);
    const PlantedLabels planted{PlantedComposition::Fault(fault)};
    auto output = std::make_shared<RecordingLabelOutput>();
    LabelPrinter printer(labelPrinter(), output);
    QVERIFY(!print(printer, Kind(kind), QStringLiteral("70B3D5E75E001234"), model));
    QVERIFY(output->pages.isEmpty());
    QCOMPARE(printer.lastFailure(), LabelPrinter::Failure::Unreadable);
    const QString error = printer.lastError();
    QVERIFY2(error.startsWith(QLatin1String("Label unreadable: ")), qPrintable(error));
    for (const QString& name : named)
        QVERIFY2(error.contains(name), qPrintable(error));
    QVERIFY2(!error.contains(QLatin1String("2B7E151628AED2A6ABF7158809CF4F3C")), qPrintable(error));
}
