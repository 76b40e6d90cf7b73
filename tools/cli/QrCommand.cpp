#include "tools/cli/QrCommand.h"

#include "production/labels/QrImage.h"
#include "production/qr/QrEncoder.h"
#include "tools/cli/CliCommand.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

const char QrUsage[] =
    "qr [--level L|M|Q|H] [--version N] [--mask N] [--png FILE] [--scale N] TEXT";

namespace {

constexpr int QuietZone = 4;
constexpr int MaxScale = 32;

struct QrRequest
{
    int level = QrEncoder::LevelM;
    int version = 0;
    int mask = -1;
    int scale = 8;
    QString png;
    QByteArray text;
};

// Parses the words after "qr"; an empty result means success, otherwise the error.
QString parse(const QStringList& args, QrRequest& request)
{
    QCommandLineParser parser;
    const QCommandLineOption level("level", "", "L|M|Q|H");
    const QCommandLineOption version("version", "", "N");
    const QCommandLineOption mask("mask", "", "N");
    const QCommandLineOption png("png", "", "FILE");
    const QCommandLineOption scale("scale", "", "N");
    parser.addOptions({level, version, mask, png, scale});
    if (!parser.parse(QStringList(QStringLiteral("qr")) + args))
        return parser.errorText();
    if (parser.positionalArguments().size() != 1)
        return QStringLiteral("give exactly one TEXT (quote it if it has spaces)");

    if (parser.isSet(level)) {
        request.level = QStringLiteral("LMQH").indexOf(parser.value(level).toUpper());
        if (parser.value(level).size() != 1 || request.level < 0)
            return QStringLiteral("--level must be L, M, Q or H");
    }
    bool ok = true;
    if (parser.isSet(version)) {
        request.version = parser.value(version).toInt(&ok);
        if (!ok || request.version < 1 || request.version > 40)
            return QStringLiteral("--version must be 1 to 40");
    }
    if (parser.isSet(mask)) {
        request.mask = parser.value(mask).toInt(&ok);
        if (!ok || request.mask < 0 || request.mask > 7)
            return QStringLiteral("--mask must be 0 to 7");
    }
    if (parser.isSet(scale)) {
        request.scale = parser.value(scale).toInt(&ok);
        if (!ok || request.scale < 1 || request.scale > MaxScale)
            return QStringLiteral("--scale must be 1 to %1").arg(MaxScale);
    }
    request.png = parser.value(png);
    // The bytes as the shell handed them over.
    request.text = parser.positionalArguments().first().toLocal8Bit();
    if (request.text.isEmpty())
        return QStringLiteral("the text is empty");
    return QString();
}

QJsonObject toJson(const QrEncoder& encoder)
{
    QJsonArray rows;
    for (int y = 0; y < encoder.symbolSize(); ++y) {
        QString row(encoder.symbolSize(), QLatin1Char('0'));
        for (int x = 0; x < encoder.symbolSize(); ++x) {
            if (encoder.module(x, y))
                row[x] = QLatin1Char('1');
        }
        rows.append(row);
    }
    return {{"version", encoder.version()},
            {"mask", encoder.maskNumber()},
            {"size", encoder.symbolSize()},
            {"modules", rows}};
}

} // namespace

int runQrCommand(const QStringList& args)
{
    QTextStream err(stderr);
    QrRequest request;
    const QString error = parse(args, request);
    if (!error.isEmpty()) {
        err << "quelt-cli qr: " << error << '\n';
        return ExitUsage;
    }
    static QrEncoder encoder;
    if (!encoder.encode(request.level, request.version, false, request.mask,
                        request.text.constData(), request.text.size())) {
        const char levelName = "LMQH"[request.level];
        if (request.version == 0)
            err << "quelt-cli qr: the text does not fit a version 40 symbol at level " << levelName;
        else
            err << "quelt-cli qr: the text does not fit version " << request.version << " at level "
                << levelName;
        err << '\n';
        return ExitUsage;
    }
    if (!request.png.isEmpty() &&
        !QrImage::grey(encoder, QuietZone, request.scale).save(request.png, "PNG")) {
        err << "quelt-cli qr: cannot write " << request.png << '\n';
        return ExitUsage;
    }
    QTextStream(stdout) << QJsonDocument(toJson(encoder)).toJson(QJsonDocument::Compact) << '\n';
    return ExitOk;
}
