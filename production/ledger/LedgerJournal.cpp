#include "production/ledger/LedgerJournal.h"

#include "production/ledger/LedgerConnection.h"
#include "production/ledger/LedgerTime.h"

#include <QCryptographicHash>
#include <QStringList>

namespace {

const QString Columns =
    QStringLiteral("station, at, model, variant, mcu_id, dev_eui, verdict, labels");

// The fields joined by the unit separator, which no field may hold, so no two
// different rows give the same text.
QByteArray content(qint64 seq, const QString& at, const LedgerRun& run)
{
    const QStringList fields{
        QString::number(seq),         run.station, at,         QString::number(run.model),
        QString::number(run.variant), run.mcuId,   run.devEui, run.verdict,
        QString::number(run.labels)};
    return fields.join(QChar(0x1F)).toUtf8();
}

// Every column is NOT NULL: a run without an identifier (the plain flow) stores "".
QString stored(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// A row of "SELECT seq, <Columns>": the run as it was written.
LedgerRun runOf(const QVariantList& row)
{
    LedgerRun run;
    run.station = row.at(1).toString();
    run.time = ledgerTime(row.at(2).toString());
    run.model = row.at(3).toInt();
    run.variant = row.at(4).toInt();
    run.mcuId = row.at(5).toString();
    run.devEui = row.at(6).toString();
    run.verdict = row.at(7).toString();
    run.labels = row.at(8).toInt();
    return run;
}

QString hashOf(const QString& previousHash, const QByteArray& rowContent)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(previousHash.toLatin1());
    hash.addData(rowContent);
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

QString LedgerJournal::rowHash(const QString& previousHash, qint64 seq, const LedgerRun& run)
{
    return hashOf(previousHash, content(seq, ledgerTimestamp(run.time), run));
}

bool LedgerJournal::append(LedgerConnection& connection, const LedgerRun& run)
{
    const std::optional<LedgerRows> head =
        connection.run(QStringLiteral("SELECT last_seq, last_hash FROM journal_head WHERE id = 1") +
                       connection.forUpdate());
    if (!head || head->isEmpty())
        return connection.fail(QStringLiteral("the journal's head row is missing"));
    const qint64 seq = head->first().at(0).toLongLong() + 1;
    const QString hash = rowHash(head->first().at(1).toString(), seq, run);
    return connection
               .run(QStringLiteral("INSERT INTO runs (seq, %1, hash) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                        .arg(Columns),
                    {seq, stored(run.station), ledgerTimestamp(run.time), run.model, run.variant,
                     stored(run.mcuId), stored(run.devEui), stored(run.verdict), run.labels, hash})
               .has_value() &&
           connection
               .run(QStringLiteral(
                        "UPDATE journal_head SET last_seq = ?, last_hash = ? WHERE id = 1"),
                    {seq, hash})
               .has_value();
}

JournalCheck LedgerJournal::verify(LedgerConnection& connection)
{
    JournalCheck check;
    const std::optional<LedgerRows> rows =
        connection.run(QStringLiteral("SELECT seq, %1, hash FROM runs ORDER BY seq").arg(Columns));
    const std::optional<LedgerRows> head =
        connection.run(QStringLiteral("SELECT last_seq FROM journal_head WHERE id = 1"));
    if (!rows || !head || head->isEmpty()) {
        check.status = JournalCheck::Unreadable;
        check.detail = connection.error();
        return check;
    }
    QString previous;
    qint64 expected = 1;
    for (const QVariantList& row : rows->rows) {
        const qint64 seq = row.at(0).toLongLong();
        if (seq != expected) {
            check.status = JournalCheck::Missing;
            check.row = expected;
            return check;
        }
        const LedgerRun run = runOf(row);
        // The chain goes on from the hashes recomputed, never from the ones
        // stored: a row changed together with its hash breaks the next row's.
        previous = hashOf(previous, content(seq, row.at(2).toString(), run));
        if (row.at(9).toString() != previous) {
            check.status = JournalCheck::Changed;
            check.row = seq;
            return check;
        }
        ++expected;
    }
    const qint64 last = head->first().at(0).toLongLong();
    if (last >= expected) {
        check.status = JournalCheck::Missing;
        check.row = expected;
        return check;
    }
    check.rows = expected - 1;
    return check;
}

std::optional<QVector<LedgerRun>> LedgerJournal::rows(LedgerConnection& connection)
{
    // Without the hashes: a report of many rows reads no more than it shows.
    const std::optional<LedgerRows> stored =
        connection.run(QStringLiteral("SELECT seq, %1 FROM runs ORDER BY seq").arg(Columns));
    if (!stored)
        return std::nullopt;
    QVector<LedgerRun> runs;
    runs.reserve(stored->rows.size());
    for (const QVariantList& row : stored->rows)
        runs.append(runOf(row));
    return runs;
}
