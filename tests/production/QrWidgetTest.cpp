#include "tests/production/QrWidgetTest.h"

#include "production/line/CProductionJson.h"
#include "production/qr/QrEncoder.h"
#include "production/widgets/FactoryQrDialog.h"
#include "production/widgets/QrCodeWidget.h"
#include "tests/production/ZbarReader.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTextCodec>
#include <QtTest>

namespace {

// What the widget shows on screen, as a scanner would see it.
QImage screen(QWidget& widget)
{
    return widget.grab().toImage();
}

QStringList logged;
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    logged << message;
}

bool isDark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

} // namespace

void QrWidgetTest::initTestCase()
{
    m_localeCodec = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
}

void QrWidgetTest::cleanupTestCase()
{
    QTextCodec::setCodecForLocale(m_localeCodec);
}

void QrWidgetTest::paintedCodeReadsBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("DevEUI") << "70B3D5E75E00A1B2" << 200;
    QTest::newRow("key text") << "DevEUI=70B3D5E75E00A1B2\nAppEUI=ECECEFEBABABCCEE\nAppKey="
                                 "F0E1D2C3B4A5968778695A4B3C2D1E0F\n"
                              << 300;
    QTest::newRow("Cyrillic in the locale code page") << "Серийный номер 0042" << 260;
}

void QrWidgetTest::paintedCodeReadsBack()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QrCodeWidget widget;
    widget.resize(width, width);
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    widget.setText(text);
    qInstallMessageHandler(previous);
    QVERIFY2(!logged.join('\n').contains(QLatin1String("F0E1D2C3B4A5968778695A4B3C2D1E0F")),
             qPrintable(logged.join('\n'))); // the AppKey only as its length
    QCOMPARE(widget.text(), text);
    QCOMPARE(ZbarReader::read(screen(widget)), QByteArrayList{text.toUtf8()});
}

// The code fills the square from (5, 5) with side width - 5, also after a
// resize: a version 1 code is 23 modules across with its light border. Checked
// along the row through the middle of the two upper finder patterns.
void QrWidgetTest::codeFollowsWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("unchanged") << 200;
    QTest::newRow("wider") << 277;
    QTest::newRow("large") << 461;
}

void QrWidgetTest::codeFollowsWidth()
{
    QFETCH(int, width);
    QrCodeWidget widget;
    widget.resize(200, 200);
    widget.setText(QStringLiteral("1234567890123456"));
    screen(widget); // painted once at the minimum size, then resized
    widget.resize(width, width);
    const QImage image = screen(widget);
    const double module = (width - 5) / 23.0;
    auto centre = [&](int cell) { return 5 + qFloor((cell + 0.5) * module); };
    const int y = centre(4);
    // Border, finder across (dark, light, dark x3, light, dark), separator.
    const char expected[] = "010111010";
    for (int cell = 0; cell < 9; ++cell)
        QVERIFY2(isDark(image, centre(cell), y) == (expected[cell] == '1'),
                 qPrintable(QString::number(cell)));
    QVERIFY(isDark(image, centre(21), y));        // right edge of the upper right finder
    QVERIFY(!isDark(image, centre(22), y));       // light border
    QVERIFY(!isDark(image, 2, y));                // left of the offset
    QVERIFY(isDark(image, centre(1), centre(1))); // top left corner of the code
    QVERIFY(!isDark(image, centre(1), 2));        // above the offset
    QCOMPARE(ZbarReader::read(screen(widget)), QByteArrayList{"1234567890123456"});
}

void QrWidgetTest::emptyTextPaintsNothing()
{
    QrCodeWidget widget;
    widget.resize(200, 200);
    QTest::ignoreMessage(QtDebugMsg, "Can't encode QR code");
    widget.setText(QString());
    const QImage image = screen(widget);
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3)
            QVERIFY(!isDark(image, x, y));
    }
}

void QrWidgetTest::sizeRules()
{
    QrCodeWidget widget;
    QCOMPARE(widget.text(), QString());
    QCOMPARE(widget.minimumSize(), QSize(200, 200));
    QCOMPARE(widget.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(widget.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

void QrWidgetTest::factoryDialog()
{
    const QString json = CProductionJson::toJson(
        {{QStringLiteral("70B3D5E75E00A1B2"), QStringLiteral("deveui"), QString(), QString()},
         {QStringLiteral("0042"), QStringLiteral("sn"), CProductionJson::roleCaption(1),
          QString()}});
    FactoryQrDialog dialog(nullptr, json);
    QCOMPARE(dialog.codeWidget()->text(), json);
    const QLabel* label = dialog.findChild<QLabel*>();
    QVERIFY(label);
    QCOMPARE(
        label->text(),
        QStringLiteral("Отсканируйте данный QR код для внесения данных устройства в базу данных:"));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(ZbarReader::read(screen(dialog)), QByteArrayList{json.toUtf8()});
    const QRect code = dialog.codeWidget()->geometry();
    QVERIFY(qAbs(code.center().x() - dialog.width() / 2) <= 1); // centred in its row

    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QCOMPARE(buttons->buttons().size(), 1);
    buttons->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}
