#pragma once

#include <QString>
#include <QTemporaryDir>

// A pseudo-terminal named as a plugged USB port is: by a link of its own that
// goes when the device is pulled and never comes back. The pseudo-terminal's
// own number is handed to the next one opened (another test's, when tests run
// side by side), so a reopen after a pull could reach some other device, and a
// port's lock file named after the number could make that one look busy; the
// link's path is unique, and so is the lock file named after it.
class PluggedName
{
public:
    explicit PluggedName(const QString& terminal);

    // The link, or the terminal itself when no link could be made.
    QString path() const { return link.isEmpty() ? terminal : link; }
    // The device is pulled: the name goes.
    void pull();

private:
    QTemporaryDir folder;
    QString terminal;
    QString link;
};
