#include "tools/cli/ProductionCommand.h"

#include "production/line/ProductionTestDialogue.h"
#include "production/line/TestPortOpening.h"
#include "tools/cli/CliCommand.h"
#include "tools/cli/CliLabels.h"
#include "tools/cli/CliOutput.h"
#include "tools/cli/ProductionJournal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QSerialPort>
#include <QTextStream>
#include <QTimer>

namespace ProductionCommand {

const char* const Usage =
    "production --port P --model CODE [--variant CODE] [--keys FILE]\n"
    "             (--printer NAME | --label-dir DIR) [--journal FILE] [--lang ru|en]\n"
    "                             test one device with the test firmware, program its\n"
    "                             keys or set its clock, make its labels after a pass;\n"
    "                             exit 0 passed, 1 port, time-out or labels not made,\n"
    "                             2 usage, 3 device failure, 4 no usable key";

namespace {

enum ProductionExit
{
    ExitNoKey = 4
};

// Options that take a value, so that a value is never taken for the command word.
const QStringList valueOptions = {
    QStringLiteral("--port"),    QStringLiteral("--model"),   QStringLiteral("--variant"),
    QStringLiteral("--keys"),    QStringLiteral("--printer"), QStringLiteral("--label-dir"),
    QStringLiteral("--journal"), QStringLiteral("--timeout"), QStringLiteral("--lang")};

struct Verdict
{
    const char* word;
    int exitStatus;
};

Verdict verdictOf(ProductionTestDialogue::Outcome outcome)
{
    using Outcome = ProductionTestDialogue::Outcome;
    switch (outcome) {
    case Outcome::Passed:
        return {"passed", ExitOk};
    case Outcome::LabelsNotPrinted:
        return {"labels not made", ExitLinkFailure};
    case Outcome::TestFailed:
        return {"test failed", ExitRefused};
    case Outcome::KeyWriteFailed:
        return {"key write failed", ExitRefused};
    case Outcome::BadDeviceAnswer:
        return {"bad device answer", ExitRefused};
    case Outcome::KeysUnavailable:
        return {"no usable key", ExitNoKey};
    case Outcome::AnswerTimeout:
        return {"answer timeout", ExitLinkFailure};
    case Outcome::PortNotOpened:
        return {"port not opened", ExitLinkFailure};
    case Outcome::Cancelled:
        return {"cancelled", ExitLinkFailure};
    case Outcome::NoKeysFile:
    case Outcome::NoPrinter:
    case Outcome::LinkTookOver:
        break;
    }
    return {"not started", ExitUsage};
}

bool isProductionModel(int code)
{
    for (const DeviceModelEntry& entry : ProductionModelList) {
        if (entry.code == code)
            return true;
    }
    return false;
}

bool isMeterVariant(int code)
{
    for (const DeviceModelEntry& entry : MeterVariantList) {
        if (entry.code == code)
            return true;
    }
    return false;
}

int usageError(const QString& text)
{
    QTextStream(stderr) << "quelt-cli production: " << text << "\nusage: quelt-cli " << Usage
                        << '\n';
    return ExitUsage;
}

} // namespace

bool requested(const QStringList& arguments, QStringList* options)
{
    for (int index = 1; index < arguments.size(); ++index) {
        const QString& word = arguments.at(index);
        if (valueOptions.contains(word)) {
            ++index;
        } else if (!word.startsWith(QLatin1Char('-'))) {
            if (word != QLatin1String("production"))
                return false;
            *options = arguments.mid(1);
            options->removeAt(index - 1);
            return true;
        }
    }
    return false;
}

int run(const QStringList& options)
{
    QCommandLineParser parser;
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("P"));
    const QCommandLineOption model(QStringLiteral("model"), QString(), QStringLiteral("CODE"));
    const QCommandLineOption variant(QStringLiteral("variant"), QString(), QStringLiteral("CODE"),
                                     QString::number(MeterVariantList.front().code));
    const QCommandLineOption keys(QStringLiteral("keys"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption printer(QStringLiteral("printer"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption labelDir(QStringLiteral("label-dir"), QString(),
                                      QStringLiteral("DIR"));
    const QCommandLineOption journal(QStringLiteral("journal"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption lang(QStringLiteral("lang"), QString(), QStringLiteral("ru|en"),
                                  QStringLiteral("ru"));
    const QCommandLineOption log(QStringLiteral("log"));
    parser.addOptions({port, model, variant, keys, printer, labelDir, journal, lang, log});
    if (!parser.parse(QStringList{QStringLiteral("quelt-cli")} + options))
        return usageError(parser.errorText());
    CliOutput::setDebugLog(parser.isSet(log));

    bool modelValid = false, variantValid = false;
    const int modelCode = parser.value(model).toInt(&modelValid);
    const int variantCode = parser.value(variant).toInt(&variantValid);
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected words: ") +
                          parser.positionalArguments().join(QLatin1Char(' ')));
    if (!parser.isSet(port))
        return usageError(QStringLiteral("--port is needed"));
    if (!modelValid || !isProductionModel(modelCode))
        return usageError(QStringLiteral("--model takes a model of the production list"));
    if (!variantValid || !isMeterVariant(variantCode))
        return usageError(QStringLiteral("--variant takes a meter variant code (40 to 45)"));
    if (parser.value(lang) != QLatin1String("ru") && parser.value(lang) != QLatin1String("en"))
        return usageError(QStringLiteral("--lang takes ru or en"));
    if (parser.isSet(printer) == parser.isSet(labelDir))
        return usageError(QStringLiteral("give either --printer or --label-dir"));
    if (parser.isSet(labelDir) && !QDir().mkpath(parser.value(labelDir)))
        return usageError(QStringLiteral("cannot make the label folder ") + parser.value(labelDir));
    if (ProductionTestDialogue::programsKeys(EDeviceType(modelCode)) && !parser.isSet(keys))
        return usageError(
            QStringLiteral("model %1 programs keys: --keys is needed").arg(modelCode));

    QTextStream out(stdout);
    QTextStream err(stderr);
    const EDeviceType productionModel = EDeviceType(modelCode);
    CliLabels labels(parser.value(printer), parser.value(labelDir),
                     parser.value(lang) == QLatin1String("ru"));
    QSerialPort line;
    QTimer answerTimer, connectionTimer;
    ProductionTestDialogue dialogue(line, answerTimer, connectionTimer, labels);
    dialogue.connectInputs();
    dialogue.setModel(productionModel, EDeviceType(variantCode));
    dialogue.setKeysFilePath(parser.value(keys));
    const QString portName = parser.value(port);
    dialogue.setPortOpener([&] { return openTestPort(line, portName); });

    QObject::connect(&dialogue, &ProductionTestDialogue::paneText,
                     [&](const QString& text) { out << text << Qt::flush; });
    QObject::connect(&dialogue, &ProductionTestDialogue::errorBox,
                     [&](const QString&, const QString& text) { err << text << Qt::endl; });
    QEventLoop loop;
    ProductionTestDialogue::Outcome outcome = ProductionTestDialogue::Outcome::AnswerTimeout;
    QObject::connect(&dialogue, &ProductionTestDialogue::finished,
                     [&](ProductionTestDialogue::Outcome result) {
                         outcome = result;
                         loop.quit();
                     });
    QTimer::singleShot(0, &dialogue, &ProductionTestDialogue::start);
    loop.exec();

    if (!labels.lastError().isEmpty())
        err << labels.lastError() << Qt::endl;
    const Verdict verdict = verdictOf(outcome);
    if (parser.isSet(journal)) {
        QString error;
        const JournalEntry entry{QDateTime::currentDateTime(),
                                 modelCode,
                                 dialogue.mcuId(),
                                 dialogue.devEui(),
                                 QString::fromLatin1(verdict.word),
                                 labels.copiesMade()};
        if (!appendToJournal(parser.value(journal), entry, &error)) {
            err << "quelt-cli production: journal " << parser.value(journal) << ": " << error
                << Qt::endl;
            return verdict.exitStatus == ExitOk ? ExitLinkFailure : verdict.exitStatus;
        }
    }
    return verdict.exitStatus;
}

} // namespace ProductionCommand
