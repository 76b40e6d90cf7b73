#include "tests/production/LabelComposerTest.h"

#include "production/labels/Code128.h"
#include "production/labels/LabelComposer.h"
#include "production/labels/LabelModelTable.h"
#include "production/labels/LabelPrinter.h"
#include "production/labels/LabelPrinterSetup.h"
#include "tests/production/ZbarReader.h"
#include "tests/support/RecordingLabelOutput.h"

#include <QCoreApplication>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <memory>

// Outside any namespace: Q_INIT_RESOURCE declares the registration function in the
// enclosing one.
static void registerCatalogue()
{
    Q_INIT_RESOURCE(translations);
}

namespace {

constexpr int Dpi = 600;
const QDate produced(2026, 3, 14);
const QString devEui = QStringLiteral("70B3D5E75E001234");

// The Russian catalogue for as long as it lives.
class Russian
{
public:
    Russian()
    {
        QVERIFY(translator.load(QStringLiteral(":/QtLanguage_ru.qm")));
        QCoreApplication::installTranslator(&translator);
    }
    ~Russian() { QCoreApplication::removeTranslator(&translator); }

private:
    QTranslator translator;
};

std::unique_ptr<Russian> catalogue(const QString& language)
{
    return language == QLatin1String("ru") ? std::make_unique<Russian>() : nullptr;
}

enum Layout
{
    Square,
    Gateway,
    Wide,
    Sensor,
    Barcode
};

// Written out here rather than taken from the table under test.
Layout layoutOf(int model)
{
    const QList<int> wide{6, 9, 19, 23, 24, 31, 36, 47};
    const QList<int> sensor{8, 11, 12, 13, 15, 16, 17, 18, 25, 27, 28, 37, 50};
    if (model == 5 || model == 46)
        return Barcode;
    if (wide.contains(model))
        return Wide;
    if (sensor.contains(model))
        return Sensor;
    return model == 14 ? Gateway : Square;
}

QSize dotsOf(double widthMm, double heightMm)
{
    return {int(widthMm * Dpi / 25.4), int(heightMm * Dpi / 25.4)};
}

QByteArrayList qrCodes(const QImage& label)
{
    return ZbarReader::read(label, ZbarReader::Output::Text);
}

QByteArrayList barcodes(const QImage& label)
{
    return ZbarReader::read(label, ZbarReader::Output::Text, ZbarReader::Symbology::Code128);
}

QVector<int> values(std::initializer_list<int> list)
{
    return QVector<int>(list);
}

} // namespace

void LabelComposerTest::initTestCase()
{
    registerCatalogue();
}

void LabelComposerTest::frontCanvas_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QSize>("size");
    const QSize canvas[] = {dotsOf(30, 30), dotsOf(49, 29), dotsOf(42, 14), dotsOf(29, 20),
                            dotsOf(30, 32)};
    for (int model = 1; model <= 50; ++model)
        QTest::addRow("model %d", model) << model << canvas[layoutOf(model)];
}

void LabelComposerTest::frontCanvas()
{
    QFETCH(int, model);
    QFETCH(QSize, size);
    QCOMPARE(LabelComposer::frontLabel(devEui, devEui, Dpi, model, produced).size(), size);
    QCOMPARE(dotsOf(30, 30), QSize(708, 708));
    QCOMPARE(dotsOf(42, 14), QSize(992, 330));
}

void LabelComposerTest::devInfoCanvas_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSizeF>("paper");
    for (int model : {6, 47}) // wide labels
        QTest::addRow("model %d", model) << model << QSize(992, 330) << QSizeF(42, 14);
    for (int model : {8, 16, 50})
        QTest::addRow("model %d", model) << model << dotsOf(29, 20) << QSizeF(29, 20);
    QTest::addRow("model 14") << 14 << dotsOf(49, 29) << QSizeF(49, 29);
    for (int model : {1, 5, 20, 42})
        QTest::addRow("model %d", model) << model << QSize(708, 708) << QSizeF(31, 31);
}

void LabelComposerTest::devInfoCanvas()
{
    QFETCH(int, model);
    QFETCH(QSize, size);
    QFETCH(QSizeF, paper);
    QCOMPARE(LabelComposer::devInfoLabel(QStringLiteral("info"), Dpi, model, "fw").size(), size);
    QCOMPARE(LabelModelTable::labelSize(model), paper);
    QCOMPARE(LabelComposer::keysLabel(QStringLiteral("keys"), Dpi, "fw").size(), dotsOf(29, 20));
}

void LabelComposerTest::artwork_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("path");
    const struct
    {
        int model;
        const char* name;
    } translated[] = {{1, "PK20"},     {2, "PK24"},   {3, "PK28_232"}, {4, "PK28_485"},
                      {10, "PK40"},    {26, "PK44"},  {29, "HB6"},     {30, "DLX1"},
                      {7, "TK50"},     {14, "MR_62"}, {6, "MR_61"},    {9, "TK_60"},
                      {24, "TK_70"},   {23, "TH_31"}, {36, "TH_31"},   {47, "TH_32"},
                      {31, "TK_ZENT"}, {19, "LX9"},   {8, "DW10"},     {11, "AC10"},
                      {12, "IR10"},    {13, "SM10"},  {15, "TK80"},    {25, "TK84"},
                      {28, "GX3"},     {18, "GX4"},   {27, "HT10"},    {37, "multisensor"}};
    for (const auto& row : translated) {
        for (const char* language : {"en", "ru"}) {
            QTest::addRow("model %d %s", row.model, language)
                << row.model << language
                << QStringLiteral(":/labels/MainLabel_%1_%2.png").arg(row.name, language);
        }
    }
    const struct
    {
        int model;
        const char* path;
    } fixed[] = {{17, ":/labels/MainLabel_DW10_ru_orba.png"},
                 {5, ":/labels/MainLabel_PK20_RX_ru.png"},
                 {46, ":/labels/MainLabel_PK20_Orba_ru.png"},
                 {20, ":/labels/MainLabel_EMBX_ru.png"},
                 {40, ":/labels/EMBXlabels/MainLabel_EMBX_Mercury206.png"},
                 {41, ":/labels/EMBXlabels/MainLabel_EMBX_Mercury20002.png"},
                 {42, ":/labels/EMBXlabels/MainLabel_EMBX_topaz10x.png"},
                 {43, ":/labels/EMBXlabels/MainLabel_EMBX_Mercury208.png"},
                 {44, ":/labels/EMBXlabels/MainLabel_EMBX_Mercury238.png"},
                 {45, ":/labels/EMBXlabels/MainLabel_EMBX_SPBZIP272x.png"}};
    for (const auto& row : fixed) {
        for (const char* language : {"en", "ru"})
            QTest::addRow("model %d %s", row.model, language) << row.model << language << row.path;
    }
    for (int model : {16, 50}) {
        for (const char* language : {"en", "ru"})
            QTest::addRow("model %d %s", model, language) << model << language << QString();
    }
}

void LabelComposerTest::artwork()
{
    QFETCH(int, model);
    QFETCH(QString, language);
    QFETCH(QString, path);
    const auto active = catalogue(language);
    QCOMPARE(LabelComposer::frontArtworkPath(model), path);

    // The picture is there and drawn: the brand's corner is not blank paper.
    const QImage label = LabelComposer::frontLabel(devEui, devEui, Dpi, model, produced);
    const QImage corner = label.copy(0, 0, label.width() / 2, LabelComposer::dots(4, Dpi));
    bool inked = false;
    for (int y = 0; y < corner.height() && !inked; ++y) {
        for (int x = 0; x < corner.width() && !inked; ++x)
            inked = qAlpha(corner.pixel(x, y)) > 0;
    }
    QCOMPARE(inked, !path.isEmpty());
    if (!path.isEmpty())
        QVERIFY2(!QImage(path).isNull(), qPrintable(path));
}

void LabelComposerTest::frontQrCode_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArrayList>("codes");
    const QString qrText = QStringLiteral("QR:") + devEui;
    for (int model = 1; model <= 50; ++model) {
        QByteArrayList codes;
        switch (layoutOf(model)) {
        case Square:
        case Gateway:
        case Sensor:
            codes << qrText.toLatin1();
            break;
        case Wide:
            if (!QList<int>{23, 31, 36, 47}.contains(model))
                codes << qrText.toLatin1();
            break;
        case Barcode:
            break;
        }
        for (const char* language : {"en", "ru"})
            QTest::addRow("model %d %s", model, language) << model << language << codes;
    }
}

void LabelComposerTest::frontQrCode()
{
    QFETCH(int, model);
    QFETCH(QString, language);
    QFETCH(QByteArrayList, codes);
    const auto active = catalogue(language);
    const QString qrText = QStringLiteral("QR:") + devEui;
    QCOMPARE(qrCodes(LabelComposer::frontLabel(devEui, qrText, Dpi, model, produced)), codes);
}

void LabelComposerTest::code128Text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("symbols");
    QTest::newRow("digits: set C throughout")
        << "1234567890123456" << values({105, 12, 34, 56, 78, 90, 12, 34, 56, 19, 106});
    QTest::newRow("leading letter: set B, then C")
        << "A012345678901234" << values({104, 33, 16, 99, 12, 34, 56, 78, 90, 12, 34, 56, 106});
    QTest::newRow("mixed") << "70B3D5E75E001234"
                           << values({105, 70, 100, 34, 19, 36, 21, 37, 23, 21, 37, 99, 0, 12, 34,
                                      80, 106});
    QTest::newRow("letters first")
        << "ABCDEF0123456789"
        << values({104, 33, 34, 35, 36, 37, 38, 99, 1, 23, 45, 67, 89, 13, 106});
    QTest::newRow("odd length: last digit in set B")
        << "12345" << values({105, 12, 34, 100, 21, 54, 106});
}

void LabelComposerTest::code128Text()
{
    QFETCH(QString, text);
    QFETCH(QVector<int>, symbols);
    const QString fontText = Code128Text(text);
    QCOMPARE(Code128::symbolValues(fontText), symbols);
    // The font's map: start C is character 210, start B 209, stop 211.
    QCOMPARE(int(fontText.front().unicode()), symbols.front() == 105 ? 210 : 209);
    QCOMPARE(int(fontText.back().unicode()), 211);
}

void LabelComposerTest::modulePatterns()
{
    QSet<QString> seen;
    for (int value = 0; value <= 105; ++value) {
        const QString pattern = Code128::modulePattern(value);
        QVERIFY2(!seen.contains(pattern), qPrintable(QString::number(value)));
        seen.insert(pattern);
        QCOMPARE(pattern.size(), Code128::SymbolModules);
        QVERIFY(pattern.startsWith(QLatin1Char('1')) && pattern.endsWith(QLatin1Char('0')));
        QCOMPARE(pattern.count(QLatin1Char('1')) % 2, 0); // even bar modules
    }
    QCOMPARE(Code128::modulePattern(106), QStringLiteral("1100011101011"));
    QVERIFY(Code128::modulePattern(107).isEmpty());
}

void LabelComposerTest::barcode_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("eui");
    for (int model : {5, 46}) {
        for (const char* eui :
             {"1234567890123456", "A012345678901234", "70B3D5E75E001234", "ABCDEF0123456789"})
            QTest::addRow("model %d %s", model, eui) << model << eui;
    }
}

void LabelComposerTest::barcode()
{
    QFETCH(int, model);
    QFETCH(QString, eui);
    const QImage label = LabelComposer::frontLabel(eui, eui, Dpi, model, produced);
    QCOMPARE(barcodes(label), QByteArrayList{eui.toLatin1()});

    // Bars as tall as the band from 12.2 mm, five millimetres.
    const int top = LabelComposer::dots(12.2, Dpi);
    const int bottom = top + LabelComposer::dots(5, Dpi) - 1;
    const QImage row = label.copy(0, top, label.width(), 1);
    int firstBar = -1;
    for (int x = 0; x < row.width() && firstBar < 0; ++x) {
        if (qGray(row.pixel(x, 0)) < 128 && qAlpha(row.pixel(x, 0)) == 255)
            firstBar = x;
    }
    QVERIFY(firstBar > 0);
    QCOMPARE(label.pixel(firstBar, bottom), qRgb(0, 0, 0));
    QCOMPARE(qAlpha(label.pixel(firstBar, top - 1)), 0);
    // Ten light modules of quiet zone at least: the module is a whole number of dots.
    const int modules = Code128::modules(Code128::symbolValues(Code128Text(eui))).size();
    const int moduleWidth = label.width() / (modules + 2 * Code128::QuietModules);
    QVERIFY(moduleWidth >= 2);
    QVERIFY(firstBar >= Code128::QuietModules * moduleWidth);
}

void LabelComposerTest::devInfoAndKeysQrCodes_data()
{
    QTest::addColumn<int>("model");
    for (int model : {1, 6, 8, 14, 16, 36, 42})
        QTest::addRow("model %d", model) << model;
}

void LabelComposerTest::devInfoAndKeysQrCodes()
{
    QFETCH(int, model);
    const QString info = QStringLiteral("DevEui:%1\nAppEUI:ECECEFEBABABCCEE\nHW:1.2").arg(devEui);
    QCOMPARE(qrCodes(LabelComposer::devInfoLabel(info, Dpi, model, "QUELT fw 1.0")),
             QByteArrayList{info.toLatin1()});
    const QString keys = LabelPrinterSetup::testKeyText();
    QCOMPARE(qrCodes(LabelComposer::keysLabel(keys, Dpi, "QUELT fw 1.0")),
             QByteArrayList{keys.toLatin1()});
}

void LabelComposerTest::texts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("text");
    QTest::newRow("month en") << "en"
                              << "December"
                              << "December";
    QTest::newRow("month ru") << "ru"
                              << "December"
                              << "Декабрь";
    QTest::newRow("barcode month en") << "en"
                                      << "Март"
                                      << "Март";
    QTest::newRow("barcode month ru") << "ru"
                                      << "Март"
                                      << "Март";
    QTest::newRow("square ru") << "ru"
                               << "DEV EUI: %1\nProduced: %2 %3\nDeveloped and assembled in Russia"
                               << "DEV EUI: %1\nВыпущено: %2 %3\nРазработано и сделано в России";
    QTest::newRow("gateway ru") << "ru"
                                << "DEV EUI: %1\nProduced: %2 %3\nMade in Russia"
                                << "DEV EUI: %1\nВыпущено: %2 %3\nСделано в России";
    QTest::newRow("path ru") << "ru"
                             << ":/labels/MainLabel_PK20_en.png"
                             << ":/labels/MainLabel_PK20_ru.png";
    QTest::newRow("path without Russian variant") << "ru"
                                                  << ":/labels/MainLabel_PK20_RX_ru.png"
                                                  << ":/labels/MainLabel_PK20_RX_ru.png";
}

void LabelComposerTest::texts()
{
    QFETCH(QString, language);
    QFETCH(QString, source);
    QFETCH(QString, text);
    const auto active = catalogue(language);
    const QByteArray utf8 = source.toUtf8();
    QCOMPARE(QCoreApplication::translate("LabelPrinter", utf8.constData()), text);
    if (source == QLatin1String("December"))
        QCOMPARE(LabelComposer::monthName(12), text);
}

void LabelComposerTest::unencodableText()
{
    const QString tooLong(2400, QLatin1Char('a')); // beyond version 40 at level M
    QTest::ignoreMessage(QtDebugMsg, "Can't encode QR code");
    QVERIFY(LabelComposer::devInfoLabel(tooLong, Dpi, 1, "fw").isNull());

    auto output = std::make_shared<RecordingLabelOutput>();
    LabelPrinterSettings settings;
    settings.printerName = QStringLiteral("Labels");
    LabelPrinter printer(settings, output);
    QSignalSpy failed(&printer, &LabelPrinter::printFailed);
    QVERIFY(!printer.printFrontLabel(tooLong, tooLong, Dpi, 1));
    QVERIFY(!printer.printKeysLabel(tooLong, Dpi, "fw"));
    QVERIFY(output->pages.isEmpty());
    QCOMPARE(failed.count(), 2);
    QVERIFY(printer.lastError().contains(QLatin1String("QR")));
    // Labels without a QR code print whatever their text.
    QVERIFY(printer.printFrontLabel(devEui, tooLong, Dpi, 5));
    QVERIFY(printer.lastError().isEmpty());
}

namespace {
QStringList logged;
QSet<QString> loggedCategories;
void keepMessage(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    logged << message;
    loggedCategories << QString::fromLatin1(context.category);
}
} // namespace

void LabelComposerTest::keyMaskedInLog()
{
    auto output = std::make_shared<RecordingLabelOutput>();
    LabelPrinter printer(LabelPrinterSettings{}, output);
    logged.clear();
    loggedCategories.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    printer.printFrontLabel(devEui, devEui, Dpi, 1);
    printer.printDevInfoLabel(LabelPrinterSetup::testKeyText(), Dpi, 1, "QUELT fw");
    printer.printKeysLabel(
        QStringLiteral("DevEUI=%1\nAppEUI=00\nAppKey=00112233445566778899AABBCCDDEEFF\n")
            .arg(devEui),
        Dpi, "QUELT fw");
    qInstallMessageHandler(previous);

    QCOMPARE(output->pages.size(), 3);
    QCOMPARE(loggedCategories, QSet<QString>{QStringLiteral("quelt.labels")});
    QCOMPARE(logged.value(0),
             QStringLiteral("Composing front label for DevEUI: \"%1\" ...").arg(devEui));
    QCOMPARE(logged.value(1), QStringLiteral("Composing finished"));
    const QString all = logged.join(QLatin1Char('\n'));
    QVERIFY(all.contains(QLatin1String("Composing devinfo label")));
    QVERIFY(all.contains(QLatin1String("ECECEFEBABABCCEE"))); // the AppEUI is no secret
    QVERIFY2(!all.contains(QLatin1String("F0E1D2C3B4A5968778695A4B3C2D1E0F")), qPrintable(all));
    QVERIFY2(!all.contains(QLatin1String("00112233445566778899AABBCCDDEEFF")), qPrintable(all));
}

void LabelComposerTest::failureNamesPrinter()
{
    LabelPrinterSettings settings;
    settings.paperSize = QSizeF(31, 31);
    LabelPrinter unset(settings);
    QVERIFY(!unset.printFrontLabel(devEui, devEui, Dpi, 1));
    QVERIFY2(unset.lastError().contains(QLatin1String("No label printer")),
             qPrintable(unset.lastError()));

    settings.printerName = QStringLiteral("Quelt-no-such-printer");
    LabelPrinter missing(settings);
    QSignalSpy failed(&missing, &LabelPrinter::printFailed);
    QVERIFY(!missing.printFrontLabel(devEui, devEui, Dpi, 1));
    QVERIFY2(missing.lastError().contains(settings.printerName), qPrintable(missing.lastError()));
    QCOMPARE(failed.count(), 1);

    auto refusing = std::make_shared<RecordingLabelOutput>();
    refusing->refuseWith = QStringLiteral("The label printer \"Labels\" refused the label: off");
    LabelPrinter off(settings, refusing);
    QVERIFY(!off.printDevInfoLabel(QStringLiteral("info"), Dpi, 1, "fw"));
    QCOMPARE(off.lastError(), refusing->refuseWith);
}
