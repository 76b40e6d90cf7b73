#pragma once

#include <QByteArray>
#include <QString>

// The key-encryption key (KEK) that seals a ledger's keys: a file outside the
// database holding 64 hexadecimal digits and at most a line end, readable by
// its owner only.
struct KekFile
{
    enum Status
    {
        Read,
        Unreadable,   // missing, a folder, or the system refused it
        NotOwnerOnly, // group or others may use it
        Malformed     // not 64 hexadecimal digits
    };

    static constexpr const char* EnvironmentVariable = "QUELT_LEDGER_KEK";

    Status status = Unreadable;
    QString path;
    QByteArray key;  // Read: 32 bytes
    QString problem; // otherwise: a sentence naming the file (and its mode)

    static KekFile read(const QString& path);
    // A fresh key from the system's random source in a new file, mode 0600;
    // an existing file is never replaced. False with *error otherwise.
    static bool create(const QString& path, QString* error);
    // The given path, or the one in QUELT_LEDGER_KEK; empty when neither is set.
    static QString chosenPath(const QString& given);

    // Names the KEK in the ledger without giving anything of it away: the
    // first 8 bytes of SHA-256 over it, hexadecimal.
    static QString keyId(const QByteArray& key);
};
