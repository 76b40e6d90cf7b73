#include "tools/cli/LedgerCommand.h"

#include "production/ledger/KeyLedger.h"
#include "production/ledger/LedgerExport.h"
#include "production/ledger/LedgerImportFile.h"
#include "production/ledger/LedgerUrl.h"
#include "production/line/KeysFile.h"
#include "tools/cli/CliCommand.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTextStream>

namespace LedgerCommand {

const char* const Usage =
    "ledger init|status|verify --ledger URL\n"
    "  ledger import KEYSFILE --ledger URL\n"
    "  ledger release --mcu-id ID --ledger URL\n"
    "  ledger export --format csv|network-csv [--since TIME] [--profile-id HEX8]\n"
    "         [--with-keys] --ledger URL\n"
    "                             the key ledger of a line: URL is\n"
    "                             postgresql://[user@]host[:port]/db or sqlite:PATH, the\n"
    "                             password only from PGPASSWORD or ~/.pgpass; exit 0 done,\n"
    "                             1 journal changed, 2 usage or refused, 4 ledger unreachable";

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

    Request() { parser.addOptions({ledger, mcuId, format, since, profileId, withKeys, station}); }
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

int importFile(KeyLedger& ledger, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(QStringLiteral("%1: %2").arg(path, file.errorString()));
    const ImportFile keys = readImportFile(file.readAll());
    QTextStream err(stderr);
    if (!keys.problems.isEmpty()) {
        for (const QString& problem : keys.problems)
            err << path << ": " << problem << '\n';
        if (keys.badLayout)
            err << "expected " << KeysRecords::Layout << '\n';
        err.flush();
        return refused(QStringLiteral("nothing imported from %1").arg(path));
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
    return unreachable(outcome.detail);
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
    if (format != QLatin1String("csv") && format != QLatin1String("network-csv"))
        return usageError(QStringLiteral("--format takes csv or network-csv"));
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
    const std::optional<QList<ProgrammedRecord>> records = ledger.programmed(since);
    if (!records)
        return unreachable(ledger.error());
    const bool withKeys = parser.isSet(request.withKeys);
    QTextStream out(stdout);
    out << (format == QLatin1String("csv") ? LedgerExport::plainCsv(*records, withKeys, profileId)
                                           : LedgerExport::networkCsv(*records, withKeys));
    return ExitOk;
}

int verify(KeyLedger& ledger)
{
    const JournalCheck check = ledger.verify();
    switch (check.status) {
    case JournalCheck::Intact:
        QTextStream(stdout) << "journal intact: " << check.rows << " rows\n";
        return ExitOk;
    case JournalCheck::Changed:
        QTextStream(stdout) << "journal row " << check.row << " was changed\n";
        return ExitJournalChanged;
    case JournalCheck::Missing:
        QTextStream(stdout) << "journal row " << check.row << " is missing\n";
        return ExitJournalChanged;
    case JournalCheck::Unreadable:
        break;
    }
    return unreachable(check.detail);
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
    const bool takesFile = command == QLatin1String("import");
    if (words.size() != (takesFile ? 1 : 0))
        return usageError(takesFile ? QStringLiteral("import takes one keys file")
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
    if (command == QLatin1String("export") && !parser.isSet(request.format))
        return usageError(QStringLiteral("export needs --format csv or --format network-csv"));
    static const QStringList known{QStringLiteral("init"),   QStringLiteral("import"),
                                   QStringLiteral("status"), QStringLiteral("release"),
                                   QStringLiteral("export"), QStringLiteral("verify")};
    if (!known.contains(command))
        return usageError(QStringLiteral("unknown ledger command ") + command);

    KeyLedger ledger(stationName(parser.value(request.station)));
    if (!ledger.open(*url, command == QLatin1String("init")))
        return unreachable(ledger.error());
    if (command == QLatin1String("init")) {
        QTextStream(stdout) << "ledger ready: " << url->display() << '\n';
        return ExitOk;
    }
    if (takesFile)
        return importFile(ledger, words.first());
    if (command == QLatin1String("status"))
        return printStatus(ledger);
    if (command == QLatin1String("release"))
        return release(ledger, parser.value(request.mcuId));
    if (command == QLatin1String("export"))
        return exportRecords(ledger, request);
    return verify(ledger);
}

} // namespace LedgerCommand
