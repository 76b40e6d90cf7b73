#include "tools/cli/LedgerCommand.h"

#include "production/ledger/KekFile.h"
#include "production/ledger/KeyLedger.h"
#include "production/ledger/LedgerExport.h"
#include "production/ledger/LedgerImportFile.h"
#include "production/ledger/LedgerUrl.h"
#include "production/line/KeysFile.h"
#include "tools/cli/CliCommand.h"
#include "tools/cli/KeysOutput.h"
#include "tools/cli/LedgerReport.h"
#include "tools/cli/NetworkExportCommand.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTextStream>
#include <algorithm>

namespace LedgerCommand {

const char* const Usage =
    "ledger kek-new FILE\n"
    "  ledger init|verify|seal --kek FILE --ledger URL\n"
    "  ledger status --ledger URL\n"
    "  ledger import KEYSFILE --kek FILE --ledger URL\n"
    "  ledger release --mcu-id ID --kek FILE --ledger URL\n"
    "  ledger rekey --kek FILE --new-kek FILE --ledger URL\n"
    "  ledger export --format csv|network-csv [--since TIME] [--profile-id HEX8]\n"
    "         [--with-keys --kek FILE --output FILE] --ledger URL\n"
    "  ledger export --format tts-csv|tts-json --frequency-plan ID [--lorawan-version V]\n"
    "         [--phy-version V] [--since TIME]\n"
    "         [--with-keys --kek FILE --output FILE [--wrap-kek FILE --kek-label LABEL]]\n"
    "         --ledger URL\n"
    "  ledger export --format chirpstack-json --application UUID --device-profile UUID\n"
    "         [--since TIME] [--with-keys --kek FILE --output FILE] --ledger URL\n"
    "  ledger report [--since DATE] [--until DATE] [--format html|csv] --output FILE\n"
    "         --ledger URL\n"
    "                             first-pass yield, failures, cycle times and keys left\n"
    "                             from the journal (local days), XHTML with charts or CSV\n"
    "                             the key ledger of a line: URL is\n"
    "                             postgresql://[user@]host[:port]/db or sqlite:PATH, the\n"
    "                             password only from PGPASSWORD or ~/.pgpass; its keys are\n"
    "                             sealed under the key-encryption key in --kek FILE (or\n"
    "                             the file named by QUELT_LEDGER_KEK), 64 hexadecimal digits\n"
    "                             readable by its owner only; keys are exported only to\n"
    "                             --output FILE; exit 0 done, 1 journal changed, 2 usage or\n"
    "                             refused, 4 ledger unreachable or the KEK does not open it";

namespace {

QString urlBeforeCommand;

struct Request
{
    QCommandLineParser parser;
    QCommandLineOption ledger{QStringLiteral("ledger"), QString(), QStringLiteral("URL")};
    QCommandLineOption mcuId{QStringLiteral("mcu-id"), QString(), QStringLiteral("ID")};
    QCommandLineOption format{QStringLiteral("format"), QString(), QStringLiteral("FORMAT")};
    QCommandLineOption since{QStringLiteral("since"), QString(), QStringLiteral("TIME")};
    QCommandLineOption profileId{QStringLiteral("profile-id"), QString(), QStringLiteral("HEX8"),
                                 QString::fromLatin1(LedgerExport::DefaultProfileId)};
    QCommandLineOption withKeys{QStringLiteral("with-keys")};
    QCommandLineOption station{QStringLiteral("station"), QString(), QStringLiteral("NAME")};
    QCommandLineOption kek{QStringLiteral("kek"), QString(), QStringLiteral("FILE")};
    QCommandLineOption newKek{QStringLiteral("new-kek"), QString(), QStringLiteral("FILE")};
    QCommandLineOption until{QStringLiteral("until"), QString(), QStringLiteral("DATE")};
    QCommandLineOption output{QStringLiteral("output"), QString(), QStringLiteral("FILE")};
    NetworkExportCommand::Options network;

    Request()
    {
        parser.addOptions(
            {ledger, mcuId, format, since, profileId, withKeys, station, kek, newKek, until,
             output});
        parser.addOptions(network.all());
    }
};

// What a ledger command needs before it opens the ledger.
struct Command
{
    const char* name;
    int files;     // words after the command
    bool makes;    // init: the ledger may be made
    bool needsKek; // export asks only with --with-keys
};

const Command Commands[] = {
    {"init", 0, true, true},     {"import", 1, false, true},  {"status", 0, false, false},
    {"release", 0, false, true}, {"export", 0, false, false}, {"verify", 0, false, true},
    {"seal", 0, false, true},    {"rekey", 0, false, true},   {"report", 0, false, false},
};

int usageError(const QString& text)
{
    QTextStream(stderr) << "quelt-cli ledger: " << text << "\nusage: quelt-cli " << Usage << '\n';
    return ExitUsage;
}

int unreachable(const QString& text)
{
    QTextStream(stderr) << "quelt-cli ledger: " << text << '\n';
    return ExitLedgerUnreachable;
}

int refused(const QString& text)
{
    QTextStream(stderr) << "quelt-cli ledger: " << text << '\n';
    return ExitUsage;
}

// The exit status of a ledger that did not do what was asked.
int failed(const KeyLedger& ledger)
{
    switch (ledger.problem()) {
    case KeyLedger::Problem::NotSealed:
    case KeyLedger::Problem::Refused:
        return refused(ledger.error());
    case KeyLedger::Problem::None:
    case KeyLedger::Problem::Unreachable:
    case KeyLedger::Problem::WrongKek:
        break;
    }
    return unreachable(ledger.error());
}

int makeKek(const QString& path)
{
    QString error;
    if (!KekFile::create(path, &error))
        return refused(error);
    QTextStream(stdout) << "key-encryption key written to " << path
                        << ", readable by its owner only: keep a copy where the ledger's "
                           "backups are not\n";
    return ExitOk;
}

int importFile(KeyLedger& ledger, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(QStringLiteral("%1: %2").arg(path, file.errorString()));
    ImportFile keys = readImportFile(file.readAll());
    QTextStream err(stderr);
    if (!keys.problems.isEmpty()) {
        for (const QString& problem : keys.problems)
            err << path << ": " << problem << '\n';
        if (keys.badLayout)
            err << "expected " << KeysRecords::Layout << '\n';
        err.flush();
        return refused(QStringLiteral("nothing imported from %1").arg(path));
    }
    // Stations record each pass beside the keys file; without that list a used
    // record cannot be told from one a passed device holds.
    QFile passes(path + QStringLiteral(".passed"));
    int neverPassed = 0;
    if (passes.open(QIODevice::ReadOnly)) {
        neverPassed = markNeverPassed(keys, passes.readAll());
    } else {
        const qsizetype used =
            std::count_if(keys.records.cbegin(), keys.records.cend(),
                          [](const ImportRecord& record) { return !record.mcuId.isEmpty(); });
        if (used > 0)
            err << "quelt-cli ledger: note: " << passes.fileName() << " is missing: the file's "
                << used << " used records come in as programmed and cannot be released\n";
    }
    const ImportOutcome outcome =
        ledger.import(keys.records, QFileInfo(path).fileName(), keys.sha256);
    if (!outcome.imported) {
        for (const QString& problem : outcome.problems)
            err << path << ": " << problem << '\n';
        err.flush();
        return refused(QStringLiteral("nothing imported from %1").arg(path));
    }
    QTextStream(stdout) << QStringLiteral("imported %1 records, %2 already in the ledger\n")
                               .arg(outcome.added)
                               .arg(outcome.alreadyThere);
    if (neverPassed > 0)
        QTextStream(stdout) << QStringLiteral("%1 records handed out to devices that never "
                                              "passed are assigned, not programmed\n")
                                   .arg(neverPassed);
    return ExitOk;
}

int printStatus(KeyLedger& ledger)
{
    const std::optional<QList<PoolStatus>> pools = ledger.status();
    if (!pools)
        return unreachable(ledger.error());
    QTextStream out(stdout);
    PoolStatus total;
    out << "pool\tavailable\tassigned\tprogrammed\tlabelled\treleased\timported\tfile\n";
    auto line = [&out](const QString& name, const PoolStatus& pool) {
        out << name << '\t' << pool.available << '\t' << pool.assigned << '\t' << pool.programmed
            << '\t' << pool.labelled << '\t' << pool.released << '\t' << pool.importedAt << '\t'
            << pool.file << '\n';
    };
    for (const PoolStatus& pool : *pools) {
        line(QString::number(pool.pool), pool);
        total.available += pool.available;
        total.assigned += pool.assigned;
        total.programmed += pool.programmed;
        total.labelled += pool.labelled;
        total.released += pool.released;
    }
    line(QStringLiteral("total"), total);
    return ExitOk;
}

int release(KeyLedger& ledger, const QString& mcuId)
{
    static const QRegularExpression id(QStringLiteral("^[0-9A-Fa-f]{16}$"));
    if (!id.match(mcuId).hasMatch())
        return usageError(QStringLiteral("--mcu-id takes the device's 16 hexadecimal digits"));
    const QString device = mcuId.toUpper();
    const ReleaseOutcome outcome = ledger.release(device);
    switch (outcome.status) {
    case ReleaseOutcome::Released:
        QTextStream(stdout) << "released DevEUI " << outcome.devEui << " of device " << device
                            << '\n';
        return ExitOk;
    case ReleaseOutcome::NotBound:
        return refused(QStringLiteral("no record is assigned to device %1").arg(device));
    case ReleaseOutcome::Passed:
        return refused(QStringLiteral("device %1 passed with DevEUI %2: its record stays with it")
                           .arg(device, outcome.devEui));
    case ReleaseOutcome::Failed:
        break;
    }
    return failed(ledger);
}

std::optional<QDateTime> parseSince(const QString& text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid()) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (day.isValid())
            time = day.startOfDay();
    }
    if (!time.isValid())
        return std::nullopt;
    return time;
}

int exportRecords(KeyLedger& ledger, const Request& request)
{
    const QCommandLineParser& parser = request.parser;
    const QString format = parser.value(request.format);
    if (format != QLatin1String("csv") && format != QLatin1String("network-csv") &&
        !NetworkExportCommand::handles(format))
        return usageError(QStringLiteral(
            "--format takes csv, network-csv, tts-csv, tts-json or chirpstack-json"));
    const QString profileId = parser.value(request.profileId);
    if (!LedgerExport::isProfileId(profileId))
        return usageError(QStringLiteral("--profile-id takes 8 hexadecimal digits"));
    QDateTime since;
    if (parser.isSet(request.since)) {
        const std::optional<QDateTime> time = parseSince(parser.value(request.since));
        if (!time)
            return usageError(QStringLiteral("--since takes an ISO 8601 date or time, "
                                             "e.g. 2026-03-01 or 2026-03-01T08:00:00Z"));
        since = *time;
    }
    const bool withKeys = parser.isSet(request.withKeys);
    std::optional<NetworkExportCommand::Choice> network;
    if (NetworkExportCommand::handles(format)) {
        NetworkExportCommand::Refusal refusal;
        network = NetworkExportCommand::choose(format, parser, request.network, withKeys, &refusal);
        if (!network)
            return refusal.usage ? usageError(refusal.text) : refused(refusal.text);
    }
    const std::optional<QList<ProgrammedRecord>> records = ledger.programmed(since, withKeys);
    if (!records)
        return failed(ledger);
    const KeysOutput::Request output{withKeys, parser.value(request.output)};
    if (network)
        return NetworkExportCommand::write(ledger, *records, *network, output);
    const QString text = format == QLatin1String("csv")
                             ? LedgerExport::plainCsv(*records, withKeys, profileId)
                             : LedgerExport::networkCsv(*records, withKeys);
    return KeysOutput::deliver(output, text.toUtf8());
}

int report(KeyLedger& ledger, const Request& request)
{
    const QCommandLineParser& parser = request.parser;
    LedgerReport::Request wanted;
    const QString format = parser.value(request.format);
    if (!format.isEmpty() && format != QLatin1String("html") && format != QLatin1String("csv"))
        return usageError(QStringLiteral("report takes --format html or csv"));
    wanted.csv = format == QLatin1String("csv");
    wanted.output = parser.value(request.output);
    for (const auto& [option, day] : {std::make_pair(&request.since, &wanted.since),
                                      std::make_pair(&request.until, &wanted.until)}) {
        if (!parser.isSet(*option))
            continue;
        *day = QDate::fromString(parser.value(*option), Qt::ISODate);
        if (!day->isValid())
            return usageError(
                QStringLiteral("--%1 takes a date, e.g. 2026-03-01").arg(option->names().first()));
    }
    return LedgerReport::write(ledger, wanted);
}

int verify(KeyLedger& ledger)
{
    const JournalCheck check = ledger.verify();
    if (check.status == JournalCheck::Unreadable)
        return unreachable(check.detail);
    QTextStream(stdout) << LedgerJournal::describe(check) << '\n';
    return check.status == JournalCheck::Intact ? int(ExitOk) : int(ExitJournalChanged);
}

std::optional<KekFile> readKek(const QString& given, int* status)
{
    const QString path = KekFile::chosenPath(given);
    if (path.isEmpty()) {
        *status = usageError(QStringLiteral("--kek FILE (or %1) is needed: the file of the key-"
                                            "encryption key that seals the ledger's keys")
                                 .arg(QLatin1String(KekFile::EnvironmentVariable)));
        return std::nullopt;
    }
    KekFile kek = KekFile::read(path);
    if (kek.status != KekFile::Read) {
        *status = refused(kek.problem);
        return std::nullopt;
    }
    return kek;
}

int rekey(KeyLedger& ledger, const QString& newKekPath)
{
    int status = ExitOk;
    const std::optional<KekFile> next = readKek(newKekPath, &status);
    if (!next)
        return status;
    if (!ledger.rekey(*next))
        return failed(ledger);
    QTextStream(stdout) << "ledger sealed again under " << next->path
                        << ": every key and the journal\n";
    return ExitOk;
}

int seal(KeyLedger& ledger)
{
    if (!ledger.seal())
        return failed(ledger);
    QTextStream(stdout) << "ledger sealed: its keys and its journal\n";
    return ExitOk;
}

} // namespace

void setUrl(const QString& url)
{
    urlBeforeCommand = url;
}

QString stationName(const QString& given)
{
    return given.isEmpty() ? QSysInfo::machineHostName() : given;
}

int run(const QStringList& args)
{
    Request request;
    QCommandLineParser& parser = request.parser;
    if (!parser.parse(QStringList{QStringLiteral("quelt-cli")} + args))
        return usageError(parser.errorText());
    QStringList words = parser.positionalArguments();
    if (words.isEmpty())
        return usageError(QStringLiteral("which ledger command?"));
    const QString command = words.takeFirst();
    if (command == QLatin1String("kek-new"))
        return words.size() == 1 ? makeKek(words.first())
                                 : usageError(QStringLiteral("kek-new takes one file"));
    const Command* known = std::find_if(std::begin(Commands), std::end(Commands),
                                        [&](const Command& one) { return command == one.name; });
    if (known == std::end(Commands))
        return usageError(QStringLiteral("unknown ledger command ") + command);
    if (words.size() != known->files)
        return usageError(known->files == 1 ? QStringLiteral("import takes one keys file")
                                            : QStringLiteral("unexpected words: ") +
                                                  words.join(QLatin1Char(' ')));
    const QString urlText =
        parser.isSet(request.ledger) ? parser.value(request.ledger) : urlBeforeCommand;
    if (urlText.isEmpty())
        return usageError(QStringLiteral("--ledger URL is needed"));
    QString error;
    const std::optional<LedgerUrl> url = LedgerUrl::parse(urlText, &error);
    if (!url)
        return usageError(error);
    if (command == QLatin1String("release") && !parser.isSet(request.mcuId))
        return usageError(QStringLiteral("release needs --mcu-id"));
    if (command == QLatin1String("report") && parser.value(request.output).isEmpty())
        return usageError(QStringLiteral("report needs --output FILE"));
    if (command == QLatin1String("export") && !parser.isSet(request.format))
        return usageError(QStringLiteral("export needs --format"));
    const bool withKeys = command == QLatin1String("export") && parser.isSet(request.withKeys);
    if (withKeys && !parser.isSet(request.output))
        return usageError(QStringLiteral("--with-keys writes keys only to a file: give --output "
                                         "FILE"));
    if (command == QLatin1String("rekey") && !parser.isSet(request.newKek))
        return usageError(QStringLiteral("rekey needs --new-kek FILE"));

    std::optional<KekFile> kek;
    if (known->needsKek || withKeys) {
        int status = ExitOk;
        kek = readKek(parser.value(request.kek), &status);
        if (!kek)
            return status;
    }
    KeyLedger ledger(stationName(parser.value(request.station)));
    const bool opened =
        known->makes ? ledger.create(*url, *kek) : ledger.open(*url, kek ? &*kek : nullptr);
    if (!ledger.warning().isEmpty())
        QTextStream(stderr) << "quelt-cli ledger: warning: " << ledger.warning() << '\n';
    if (!opened)
        return failed(ledger);
    if (command == QLatin1String("init")) {
        QTextStream(stdout) << "ledger ready: " << url->display() << '\n';
        return ExitOk;
    }
    if (command == QLatin1String("import"))
        return importFile(ledger, words.first());
    if (command == QLatin1String("seal"))
        return seal(ledger);
    if (command == QLatin1String("rekey"))
        return rekey(ledger, parser.value(request.newKek));
    if (command == QLatin1String("status"))
        return printStatus(ledger);
    if (command == QLatin1String("release"))
        return release(ledger, parser.value(request.mcuId));
    if (command == QLatin1String("export"))
        return exportRecords(ledger, request);
    if (command == QLatin1String("report"))
        return report(ledger, request);
    return verify(ledger);
}

} // namespace LedgerCommand
