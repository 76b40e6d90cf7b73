#include "production/ledger/LedgerUrl.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

std::optional<LedgerUrl> refuse(QString* error, const QString& why)
{
    *error = why;
    return std::nullopt;
}

std::optional<LedgerUrl> parsePostgreSql(const QString& text, QString* error)
{
    // Parsed by hand: QUrl would accept a password and hide where it went.
    static const QRegularExpression form(QStringLiteral(
        "^postgresql://(?:([^@/:]*)(:[^@/]*)?@)?([^/:]*)(?::([0-9]{1,5}))?/([^/?#]+)$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return refuse(error, QStringLiteral("a PostgreSQL ledger is named "
                                            "postgresql://[user@]host[:port]/database"));
    if (!match.captured(2).isEmpty())
        return refuse(error, QStringLiteral("a password is never given on the command line: "
                                            "set PGPASSWORD or use ~/.pgpass"));
    LedgerUrl url;
    url.kind = LedgerUrl::PostgreSql;
    url.user = QUrl::fromPercentEncoding(match.captured(1).toUtf8());
    url.host = QUrl::fromPercentEncoding(match.captured(3).toUtf8());
    url.database = QUrl::fromPercentEncoding(match.captured(5).toUtf8());
    if (url.host.isEmpty())
        return refuse(error, QStringLiteral("the PostgreSQL ledger's host is missing"));
    if (!match.captured(4).isEmpty()) {
        url.port = match.captured(4).toInt();
        if (url.port < 1 || url.port > 65535)
            return refuse(error, QStringLiteral("the port is a number from 1 to 65535"));
    }
    return url;
}

} // namespace

std::optional<LedgerUrl> LedgerUrl::parse(const QString& text, QString* error)
{
    if (text.startsWith(QLatin1String("postgresql://")))
        return parsePostgreSql(text, error);
    if (text.startsWith(QLatin1String("sqlite:")) && text.size() > 7) {
        LedgerUrl url;
        url.database = text.mid(7);
        return url;
    }
    return refuse(error,
                  QStringLiteral("a ledger is named postgresql://[user@]host[:port]/database "
                                 "or sqlite:PATH"));
}

QString LedgerUrl::display() const
{
    if (kind == Sqlite)
        return QStringLiteral("sqlite:") + database;
    const QString who = user.isEmpty() ? QString() : user + QLatin1Char('@');
    return QStringLiteral("postgresql://%1%2:%3/%4").arg(who, host).arg(port).arg(database);
}
