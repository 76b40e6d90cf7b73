#pragma once

#include "params/core/DeviceHistory.h"

#include <QDialog>
#include <functional>
#include <optional>

class QPushButton;
class QTableWidget;

// A device's history, newest first: when each backup was made and which
// settings the write after it changed. "Restore" closes the dialog with the
// chosen entry; the window then writes it back through the usual review.
class DeviceHistoryDialog : public QDialog
{
    Q_OBJECT

public:
    using CaptionOf = std::function<QString(uint16_t id)>;

    DeviceHistoryDialog(const QString& devEui, QVector<DeviceHistory::Entry> entries,
                        const CaptionOf& captionOf, QWidget* parent = nullptr);

    // The entry to restore, once the user has pressed "Restore".
    std::optional<DeviceHistory::Entry> chosen() const;

private:
    QVector<DeviceHistory::Entry> newestFirst;
    QTableWidget* list;
    QPushButton* restore;
};
