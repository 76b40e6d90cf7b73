#include "tools/cli/LabelCommand.h"

#include "production/labels/LabelModelTable.h"
#include "production/labels/LabelOutputs.h"
#include "production/labels/LabelPrinter.h"
#include "tools/cli/CliCommand.h"
#include "tools/cli/LabelLanguage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextStream>
#include <memory>

const char LabelUsage[] =
    "label --model CODE [--variant CODE] --deveui HEX [--info TEXT] [--caption TEXT]\n"
    "        [--lang ru|en] (--png FILE | --pdf FILE | --printer NAME) [--copies N]\n"
    "                             print the front label, or with --info the device\n"
    "                             information label, on the model's label paper";

namespace {

constexpr int Dpi = 600;
constexpr int EmbxBoard = 20;
constexpr int FirstEmbxVariant = 40;
constexpr int LastEmbxVariant = 45;
constexpr int MaxCopies = 100;

int modelBeforeCommand = 0;

struct LabelRequest
{
    int model = 0;
    QString devEui;
    bool deviceInfo = false;
    QString info;
    QString caption;
    bool russian = true;
    std::shared_ptr<LabelOutput> output;
    QString target;
};

int number(const QCommandLineParser& parser, const QCommandLineOption& option, bool* ok)
{
    return parser.value(option).toInt(ok);
}

// Parses the words after "label"; an empty result means success, otherwise the error.
QString parse(const QStringList& args, LabelRequest& request)
{
    QCommandLineParser parser;
    const QCommandLineOption model("model", "", "CODE");
    const QCommandLineOption variant("variant", "", "CODE");
    const QCommandLineOption devEui("deveui", "", "HEX");
    const QCommandLineOption info("info", "", "TEXT");
    const QCommandLineOption caption("caption", "", "TEXT");
    const QCommandLineOption lang("lang", "", "ru|en", QStringLiteral("ru"));
    const QCommandLineOption png("png", "", "FILE");
    const QCommandLineOption pdf("pdf", "", "FILE");
    const QCommandLineOption printer("printer", "", "NAME");
    const QCommandLineOption copies("copies", "", "N", QStringLiteral("1"));
    parser.addOptions({model, variant, devEui, info, caption, lang, png, pdf, printer, copies});
    if (!parser.parse(QStringList(QStringLiteral("label")) + args))
        return parser.errorText();
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("unexpected words: %1").arg(parser.positionalArguments().join(' '));

    bool ok = true;
    request.model = parser.isSet(model) ? number(parser, model, &ok) : modelBeforeCommand;
    if (!ok || request.model < 1 || request.model > 255)
        return QStringLiteral("--model takes a model code");
    if (parser.isSet(variant)) {
        const int code = number(parser, variant, &ok);
        if (request.model != EmbxBoard || !ok || code < FirstEmbxVariant || code > LastEmbxVariant)
            return QStringLiteral("--variant takes a meter variant 40 to 45, with --model 20");
        request.model = code;
    }
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{16}$"));
    request.devEui = parser.value(devEui).toUpper();
    if (!hex.match(request.devEui).hasMatch())
        return QStringLiteral("--deveui takes 16 hexadecimal digits");
    request.deviceInfo = parser.isSet(info);
    request.info = parser.value(info);
    request.caption = parser.value(caption);
    if (parser.value(lang) != QLatin1String("ru") && parser.value(lang) != QLatin1String("en"))
        return QStringLiteral("--lang takes ru or en");
    request.russian = parser.value(lang) == QLatin1String("ru");
    const int count = number(parser, copies, &ok);
    if (!ok || count < 1 || count > MaxCopies)
        return QStringLiteral("--copies takes 1 to %1").arg(MaxCopies);

    const int targets =
        int(parser.isSet(png)) + int(parser.isSet(pdf)) + int(parser.isSet(printer));
    if (targets != 1)
        return QStringLiteral("give one of --png FILE, --pdf FILE or --printer NAME");
    if (parser.isSet(png)) {
        request.target = parser.value(png);
        request.output = std::make_shared<PngFileOutput>(request.target);
    } else if (parser.isSet(pdf)) {
        request.target = parser.value(pdf);
        request.output = std::make_shared<PdfFileOutput>(request.target);
    } else {
        request.target = parser.value(printer);
        request.output = std::make_shared<PrintQueueOutput>(count);
    }
    if (request.target.isEmpty())
        return QStringLiteral("the file or printer name is empty");
    return QString();
}

} // namespace

namespace LabelCommand {

void setModel(int model)
{
    modelBeforeCommand = model;
}

int run(const QStringList& args)
{
    QTextStream err(stderr);
    LabelRequest request;
    const QString problem = parse(args, request);
    if (!problem.isEmpty()) {
        err << "label: " << problem << "\nusage: quelt-cli " << LabelUsage << '\n';
        return ExitUsage;
    }

    LabelLanguage language(request.russian);
    language.apply();

    LabelPrinterSettings settings;
    settings.paperSize = LabelModelTable::labelSize(request.model);
    settings.printerName = request.target;
    LabelPrinter printer(settings, request.output);
    const bool printed =
        request.deviceInfo
            ? printer.printDevInfoLabel(request.info, Dpi, request.model, request.caption)
            : printer.printFrontLabel(request.devEui, request.devEui, Dpi, request.model);
    if (!printed) {
        err << "label: " << printer.lastError() << '\n';
        return ExitLinkFailure;
    }
    QTextStream(stdout) << "label: printed on " << request.target << '\n';
    return ExitOk;
}

} // namespace LabelCommand
