#include "tests/app/FirmwareUpdWindowTest.h"

#include "link/widgets/FirmwareUpdWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

void FirmwareUpdWindowTest::percentages_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("bar");
    QTest::addColumn<bool>("okEnabled");
    QTest::newRow("restarted device waits for its file") << QList<int>{-1} << 0 << true;
    QTest::newRow("in progress") << QList<int>{-1, 40} << 40 << false;
    QTest::newRow("failure keeps the bar") << QList<int>{40, -1} << 40 << true;
    QTest::newRow("flash corruption keeps the bar") << QList<int>{40, -2} << 40 << true;
    QTest::newRow("done") << QList<int>{40, 100} << 100 << true;
    QTest::newRow("a new update after one that ended") << QList<int>{100, 5} << 5 << false;
    QTest::newRow("beyond the range") << QList<int>{40, 101} << 40 << false;
}

void FirmwareUpdWindowTest::percentages()
{
    QFETCH(QList<int>, values);
    QFETCH(int, bar);
    QFETCH(bool, okEnabled);
    FirmwareUpdWindow window;
    QVERIFY(window.isHidden());
    for (int value : values)
        window.SetPercentage(value);
    QVERIFY(window.isVisible());
    QCOMPARE(window.findChild<QProgressBar*>("progressBar")->value(), bar);
    QCOMPARE(window.findChild<QPushButton*>("OkButton")->isEnabled(), okEnabled);
}

void FirmwareUpdWindowTest::okHidesTheWindow()
{
    FirmwareUpdWindow window;
    window.SetText("Frimware uploading done, device disconnected");
    window.SetPercentage(100);
    QCOMPARE(window.findChild<QLabel*>("TextInfo")->text(),
             QString("Frimware uploading done, device disconnected"));
    window.findChild<QPushButton*>("OkButton")->click();
    QVERIFY(window.isHidden());
}

void FirmwareUpdWindowTest::longTextIsNotCutOff()
{
    FirmwareUpdWindow window;
    window.SetText("Uploading firmware...");
    const int oneLine = window.height();
    window.SetText("Can't update firmware, flash memory corruption. Device disconnected");
    window.SetPercentage(-2);
    auto* label = window.findChild<QLabel*>("TextInfo");
    QCOMPARE(window.width(), 452);
    QVERIFY(label->width() <= window.width());
    QVERIFY(label->height() >= label->heightForWidth(label->width()));
    // One line again: the window gives back whatever room the long text took
    // (whether that text wraps depends on the fonts at hand).
    window.SetText("Uploading firmware...");
    QCOMPARE(window.height(), oneLine);
    QCOMPARE(window.width(), 452);
}

void FirmwareUpdWindowTest::frame()
{
    QWidget parent;
    FirmwareUpdWindow window(&parent);
    QCOMPARE(window.objectName(), QString("FirmwareUpdWindow"));
    QCOMPARE(window.windowTitle(), QString("Firmware update"));
    QCOMPARE(window.size(), QSize(452, 71));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(window.isWindow());
    QCOMPARE(window.windowModality(), Qt::WindowModal);
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType button :
         {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
        QVERIFY(!flags.testFlag(button));
    QVERIFY(!window.findChild<QPushButton*>("OkButton")->isEnabled());
    QCOMPARE(window.findChild<QLabel*>("TextInfo")->text(), QString());
}
