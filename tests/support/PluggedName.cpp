#include "tests/support/PluggedName.h"

#include <QFile>

PluggedName::PluggedName(const QString& terminalPath) : terminal(terminalPath)
{
    const QString name = folder.filePath(QStringLiteral("ttyQuelt"));
    if (folder.isValid() && !terminal.isEmpty() && QFile::link(terminal, name))
        link = name;
}

void PluggedName::pull()
{
    if (!link.isEmpty())
        QFile::remove(link);
}
