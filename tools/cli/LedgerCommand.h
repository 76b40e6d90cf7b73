#pragma once

#include <QString>
#include <QStringList>

// quelt-cli ledger: the key ledger of a production line, from the office:
// made, filled from keys files, watched, released from, exported and checked.
namespace LedgerCommand {

extern const char* const Usage;

// Exit statuses of the ledger's commands beyond those of every command.
enum LedgerExit
{
    ExitJournalChanged = 1,
    ExitLedgerUnreachable = 4
};

// The station's name in the ledger: the one given, or the machine's host name.
QString stationName(const QString& given);

// --ledger given before the command word.
void setUrl(const QString& url);

int run(const QStringList& args);

} // namespace LedgerCommand
