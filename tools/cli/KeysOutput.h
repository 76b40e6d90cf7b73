#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Where a command puts keys it was asked for with --with-keys: only into the
// file --output names, replaced at once and readable by its owner alone; never
// onto standard output, where a terminal's scrollback, a pipe or a log keeps
// them. Every command that can hand out keys follows this one rule.
namespace KeysOutput {

struct Request
{
    bool withKeys = false;
    QString path; // --output FILE; empty: standard output
};

// Takes --with-keys and --output FILE (or --output=FILE) out of `args`. False,
// with the reason in *error, when --output lacks its file.
bool take(QStringList& args, Request* request, QString* error);

// ExitOk, or ExitUsage with the reason on standard error when keys are asked
// for without a file to hold them. `command` names the command in the message.
int refuseKeysWithoutFile(bool withKeys, const QString& path, const QString& command);

// Replaces `path` with `bytes` in one step: the file is made beside it, owner-
// only from the moment it exists, and renamed over it once complete, so a
// reader sees the old file or the new one and never a part of either.
bool writeOwnerOnly(const QString& path, const QByteArray& bytes, QString* error);

// The command's result: to the file the request names, else to standard output.
int deliver(const Request& request, const QByteArray& bytes);

} // namespace KeysOutput
