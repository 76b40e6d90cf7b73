#include "tests/production/LabelCommandTest.h"

#include "production/labels/LabelComposer.h"
#include "production/labels/LabelOutputs.h"
#include "tests/production/ZbarReader.h"
#include "tests/support/TestPrograms.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

void LabelCommandTest::writesLabel_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("info");
    QTest::newRow("front label") << QStringList{"label", "--model", "1", "--lang", "en"} << 1
                                 << QString();
    QTest::newRow("model before the command")
        << QStringList{"--model", "6", "label", "--lang", "en"} << 6 << QString();
    QTest::newRow("meter variant")
        << QStringList{"label", "--model", "20", "--variant", "42", "--lang", "en"} << 42
        << QString();
    QTest::newRow("device information")
        << QStringList{"label",  "--model",        "8",         "--lang", "en",
                       "--info", "DevEui:1\nHW:2", "--caption", "fw 1.0"}
        << 8 << "DevEui:1\nHW:2";
}

void LabelCommandTest::writesLabel()
{
    QFETCH(QStringList, args);
    QFETCH(int, model);
    QFETCH(QString, info);
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("label.png"));
    const ProgramRun run =
        runProgram("quelt-cli", args + QStringList{"--deveui", "70b3d5e75e001234", "--png", png});
    QVERIFY2(run.status == 0, run.err.constData());

    // The same composer as the window, on white paper as printed: the same pixels
    // (unless midnight passes).
    const QImage expected = LabelPage::onWhitePaper(
        info.isEmpty()
            ? LabelComposer::frontLabel("70B3D5E75E001234", "70B3D5E75E001234", 600, model)
            : LabelComposer::devInfoLabel(info, 600, model, "fw 1.0"));
    const QImage file(png);
    QVERIFY(!file.hasAlphaChannel());
    QCOMPARE(file.pixel(0, file.height() - 1), qRgb(255, 255, 255));
    const QImage written = file.convertToFormat(expected.format());
    QCOMPARE(written.size(), expected.size());
    QCOMPARE(ZbarReader::read(written, ZbarReader::Output::Text),
             ZbarReader::read(expected, ZbarReader::Output::Text));
    QVERIFY(written == expected);
}

void LabelCommandTest::pdfKeepsEveryDot_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("info");
    QTest::newRow("front label") << QStringList{"label", "--model", "1"} << 1 << QString();
    QTest::newRow("bar code label") << QStringList{"label", "--model", "5"} << 5 << QString();
    QTest::newRow("device information")
        << QStringList{"label", "--model", "8", "--info", "DevEui:1\nHW:2", "--caption", "fw 1.0"}
        << 8 << "DevEui:1\nHW:2";
}

// The page holds the label's image as composed, every dot of it: stored without
// loss (not as JPEG, which blurs bar and QR modules), at its own size.
void LabelCommandTest::pdfKeepsEveryDot()
{
    QFETCH(QStringList, args);
    QFETCH(int, model);
    QFETCH(QString, info);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("label.pdf"));
    const ProgramRun run =
        runProgram("quelt-cli",
                   args + QStringList{"--lang", "en", "--deveui", "70b3d5e75e001234", "--pdf", pdf},
                   60000);
    QVERIFY2(run.status == 0, run.err.constData());

    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    QVERIFY(list.waitForFinished(20000) && list.exitCode() == 0);
    // page num type width height color comp bpc enc ...
    const QList<QByteArray> rows = list.readAllStandardOutput().split('\n').mid(2);
    QStringList encodings;
    for (const QByteArray& row : rows) {
        const QList<QByteArray> columns = row.simplified().split(' ');
        if (columns.size() > 8)
            encodings.append(QString::fromLatin1(columns.at(8)));
    }
    QVERIFY(!encodings.isEmpty());
    QVERIFY2(!encodings.contains(QStringLiteral("jpeg")), qPrintable(encodings.join(' ')));

    QProcess extract;
    extract.start(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, dir.filePath("dot")});
    QVERIFY(extract.waitForFinished(20000) && extract.exitCode() == 0);
    const QImage stored = QImage(dir.filePath(QStringLiteral("dot-000.png")))
                              .convertToFormat(QImage::Format_ARGB32);
    const QImage composed =
        (info.isEmpty()
             ? LabelComposer::frontLabel("70B3D5E75E001234", "70B3D5E75E001234", 600, model)
             : LabelComposer::devInfoLabel(info, 600, model, "fw 1.0"))
            .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(stored.size(), composed.size());
    // Where the label is transparent the page shows the paper; the dots it draws are kept.
    for (int y = 0; y < composed.height(); ++y) {
        for (int x = 0; x < composed.width(); ++x) {
            const QRgb dot = composed.pixel(x, y);
            if (qAlpha(dot) == 255 && stored.pixel(x, y) != dot)
                QFAIL(qPrintable(QStringLiteral("dot %1,%2 differs").arg(x).arg(y)));
        }
    }
}

void LabelCommandTest::refusesBadInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    const QStringList ok{"label", "--model", "1", "--png", "/tmp/never.png"};
    QTest::newRow("DevEUI too short") << ok + QStringList{"--deveui", "70B3D5E75E00123"} << 2;
    QTest::newRow("DevEUI not hexadecimal")
        << ok + QStringList{"--deveui", "70B3D5E75E00123G"} << 2;
    QTest::newRow("no model") << QStringList{"label", "--deveui", "70B3D5E75E001234", "--png", "x"}
                              << 2;
    QTest::newRow("variant without model 20")
        << ok + QStringList{"--deveui", "70B3D5E75E001234", "--variant", "42"} << 2;
    QTest::newRow("two targets") << ok + QStringList{"--deveui", "70B3D5E75E001234", "--pdf",
                                                     "/tmp/never.pdf"}
                                 << 2;
    QTest::newRow("copies") << ok + QStringList{"--deveui", "70B3D5E75E001234", "--copies", "0"}
                            << 2;
    QTest::newRow("language") << ok + QStringList{"--deveui", "70B3D5E75E001234", "--lang", "de"}
                              << 2;
    QTest::newRow("unwritable file") << QStringList{"label",
                                                    "--model",
                                                    "1",
                                                    "--deveui",
                                                    "70B3D5E75E001234",
                                                    "--png",
                                                    "/nonexistent/dir/label.png"}
                                     << 1;
    QTest::newRow("information that no QR code holds")
        << QStringList{"label",  "--model",          "1",     "--deveui",      "70B3D5E75E001234",
                       "--info", QString(2400, 'a'), "--png", "/tmp/never.png"}
        << 1;
}

void LabelCommandTest::refusesBadInput()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    const ProgramRun run = runProgram("quelt-cli", args);
    QCOMPARE(run.status, status);
    QVERIFY(!run.err.isEmpty());
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/never.png")));
}
