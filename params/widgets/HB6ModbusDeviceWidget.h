#pragma once

#include "params/core/ModbusRequests.h"

#include <QStringList>
#include <QWidget>
#include <memory>

namespace Ui {
class HB6ModbusDeviceWidget;
}

// One of the HB-6's ten Modbus poll entries: function and address, and the
// value the hub last read for it.
class HB6ModbusDeviceWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HB6ModbusDeviceWidget(QWidget* parent = nullptr);
    ~HB6ModbusDeviceWidget() override;

    // Shows an entry read from the device, without the checks of an edit.
    void showEntry(const ModbusRequests::PollEntry& entry);
    // The entry as edited; its second byte is the one read.
    ModbusRequests::PollEntry entry() const;

    // What the user sees of the entry: function, address (and count).
    QStringList shownFields() const;

    void showReadData(const QString& text);
    QString readData() const;

signals:
    void ModBusUserDataChanged();

protected:
    void changeEvent(QEvent* event) override;

public slots:
    void CheckAddrInput();

private:
    std::unique_ptr<Ui::HB6ModbusDeviceWidget> ui;
    ModbusRequests::PollEntry read;
};
