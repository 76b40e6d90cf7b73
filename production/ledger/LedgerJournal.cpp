#include "production/ledger/LedgerJournal.h"

#include "production/ledger/LedgerConnection.h"
#include "production/ledger/LedgerCrypto.h"
#include "production/ledger/LedgerTime.h"

#include <QCryptographicHash>
#include <QList>
#include <QStringList>

namespace {

const QString ClearColumns =
    QStringLiteral("station, at, model, variant, mcu_id, dev_eui, verdict, labels");
const QString Columns = ClearColumns + QStringLiteral(", started, label_check");

bool isPlain(const LedgerJournal::Chain& chain)
{
    return chain.key.isEmpty();
}

// The fields joined by the unit separator, which no field may hold, so no two
// different rows give the same text. A clear journal's rows had no start or
// label check.
QByteArray content(qint64 seq, const QString& at, const LedgerRun& run, bool plain)
{
    QStringList fields{
        QString::number(seq),         run.station, at,         QString::number(run.model),
        QString::number(run.variant), run.mcuId,   run.devEui, run.verdict,
        QString::number(run.labels)};
    if (!plain)
        fields << (run.started.isValid() ? ledgerTimestamp(run.started) : QString())
               << run.labelCheck;
    return fields.join(QChar(0x1F)).toUtf8();
}

QString linkOf(const LedgerJournal::Chain& chain, const QString& previous,
               const QByteArray& rowContent)
{
    if (isPlain(chain)) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(previous.toLatin1());
        hash.addData(rowContent);
        return QString::fromLatin1(hash.result().toHex());
    }
    const std::optional<QByteArray> mac =
        LedgerCrypto::hmacSha256(chain.key, previous.toLatin1() + '\x1F' + rowContent);
    return mac ? QString::fromLatin1(mac->toHex()) : QString();
}

// Every column is NOT NULL: a run without an identifier (the plain flow) stores "".
QString stored(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QVariant storedOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

struct StoredRow
{
    qint64 seq = 0;
    QString at;
    LedgerRun run;
    QString link;
};

std::optional<QList<StoredRow>> readRows(LedgerConnection& connection, bool plain)
{
    const std::optional<LedgerRows> rows =
        connection.run(QStringLiteral("SELECT seq, %1, hash FROM runs ORDER BY seq")
                           .arg(plain ? ClearColumns : Columns));
    if (!rows)
        return std::nullopt;
    QList<StoredRow> read;
    read.reserve(rows->rows.size());
    for (const QVariantList& row : rows->rows) {
        StoredRow one;
        one.seq = row.at(0).toLongLong();
        one.run.station = row.at(1).toString();
        one.at = row.at(2).toString();
        one.run.model = row.at(3).toInt();
        one.run.variant = row.at(4).toInt();
        one.run.mcuId = row.at(5).toString();
        one.run.devEui = row.at(6).toString();
        one.run.verdict = row.at(7).toString();
        one.run.labels = row.at(8).toInt();
        if (!plain) {
            const QString started = row.at(9).toString();
            if (!started.isEmpty())
                one.run.started = ledgerTime(started);
            one.run.labelCheck = row.at(10).toString();
        }
        one.link = row.last().toString();
        read.append(one);
    }
    return read;
}

// The check of rows read, with the head's count and link; the links each row
// should carry go to *links.
JournalCheck check(const QList<StoredRow>& rows, qint64 headSeq, const QString& headLink,
                   const LedgerJournal::Chain& chain, QStringList* links)
{
    JournalCheck check;
    // The chain goes on from the links recomputed, never from the ones
    // stored: a row changed together with its link breaks the next row's.
    QString previous = chain.origin;
    qint64 expected = 1;
    for (const StoredRow& row : rows) {
        if (row.seq != expected) {
            check.status = JournalCheck::Missing;
            check.row = expected;
            return check;
        }
        previous = linkOf(chain, previous, content(row.seq, row.at, row.run, isPlain(chain)));
        if (!LedgerCrypto::sameBytes(row.link.toLatin1(), previous.toLatin1())) {
            check.status = JournalCheck::Changed;
            check.row = row.seq;
            return check;
        }
        if (links)
            links->append(previous);
        ++expected;
    }
    if (headSeq < expected - 1) {
        check.status = JournalCheck::Changed;
        check.row = headSeq + 1;
        return check;
    }
    // Rows removed from the end, with the head's count lowered to match,
    // leave the head's link naming a row that is not there.
    if (headSeq >= expected || headLink != previous) {
        check.status = JournalCheck::Missing;
        check.row = expected;
        return check;
    }
    check.rows = expected - 1;
    return check;
}

} // namespace

bool LedgerJournal::append(LedgerConnection& connection, const LedgerRun& run, const Chain& chain)
{
    if (isPlain(chain))
        return connection.fail(QStringLiteral("the journal of a ledger with keys in the clear "
                                              "takes no rows: seal the ledger first"));
    const std::optional<LedgerRows> head =
        connection.run(QStringLiteral("SELECT last_seq, last_hash FROM journal_head WHERE id = 1") +
                       connection.forUpdate());
    if (!head || head->isEmpty())
        return connection.fail(QStringLiteral("the journal's head row is missing"));
    const qint64 seq = head->first().at(0).toLongLong() + 1;
    const QString link = linkOf(chain, head->first().at(1).toString(),
                                content(seq, ledgerTimestamp(run.time), run, false));
    if (link.isEmpty())
        return connection.fail(QStringLiteral("the journal's link could not be computed"));
    return connection
               .run(QStringLiteral("INSERT INTO runs (seq, %1, hash) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                        .arg(Columns),
                    {seq, stored(run.station), ledgerTimestamp(run.time), run.model, run.variant,
                     stored(run.mcuId), stored(run.devEui), stored(run.verdict), run.labels,
                     run.started.isValid() ? QVariant(ledgerTimestamp(run.started)) : QVariant(),
                     storedOrNull(run.labelCheck), link})
               .has_value() &&
           connection
               .run(QStringLiteral(
                        "UPDATE journal_head SET last_seq = ?, last_hash = ? WHERE id = 1"),
                    {seq, link})
               .has_value();
}

JournalCheck LedgerJournal::verify(LedgerConnection& connection, const Chain& chain)
{
    const std::optional<QList<StoredRow>> rows = readRows(connection, isPlain(chain));
    const std::optional<LedgerRows> head =
        connection.run(QStringLiteral("SELECT last_seq, last_hash FROM journal_head WHERE id = 1"));
    if (!rows || !head || head->isEmpty()) {
        JournalCheck unreadable;
        unreadable.status = JournalCheck::Unreadable;
        unreadable.detail = connection.error();
        return unreadable;
    }
    return check(*rows, head->first().at(0).toLongLong(), head->first().at(1).toString(), chain,
                 nullptr);
}

bool LedgerJournal::relink(LedgerConnection& connection, const Chain& from, const Chain& to)
{
    const std::optional<QList<StoredRow>> rows = readRows(connection, isPlain(from));
    const std::optional<LedgerRows> head =
        connection.run(QStringLiteral("SELECT last_seq, last_hash FROM journal_head WHERE id = 1") +
                       connection.forUpdate());
    if (!rows || !head || head->isEmpty())
        return false;
    const JournalCheck before = check(*rows, head->first().at(0).toLongLong(),
                                      head->first().at(1).toString(), from, nullptr);
    if (before.status != JournalCheck::Intact)
        return connection.fail(describe(before) +
                               QStringLiteral(": a journal that does not hold is not re-linked"));
    QString previous = to.origin;
    for (const StoredRow& row : *rows) {
        // The rows of a clear journal have no start or label check yet: they link as empty.
        previous = linkOf(to, previous, content(row.seq, row.at, row.run, isPlain(to)));
        if (!connection.run(QStringLiteral("UPDATE runs SET hash = ? WHERE seq = ?"),
                            {previous, row.seq}))
            return false;
    }
    return connection
        .run(QStringLiteral("UPDATE journal_head SET last_hash = ? WHERE id = 1"), {previous})
        .has_value();
}

QString LedgerJournal::describe(const JournalCheck& check)
{
    switch (check.status) {
    case JournalCheck::Intact:
        return QStringLiteral("journal intact: %1 rows").arg(check.rows);
    case JournalCheck::Changed:
        return QStringLiteral("journal row %1 was changed").arg(check.row);
    case JournalCheck::Missing:
        return QStringLiteral("journal row %1 is missing").arg(check.row);
    case JournalCheck::Unreadable:
        break;
    }
    return check.detail;
}

std::optional<QVector<LedgerRun>> LedgerJournal::rows(LedgerConnection& connection, bool sealed)
{
    const std::optional<QList<StoredRow>> stored = readRows(connection, !sealed);
    if (!stored)
        return std::nullopt;
    QVector<LedgerRun> runs;
    runs.reserve(stored->size());
    for (const StoredRow& row : *stored) {
        runs.append(row.run);
        runs.last().time = ledgerTime(row.at);
    }
    return runs;
}
