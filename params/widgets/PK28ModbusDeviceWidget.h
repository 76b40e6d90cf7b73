#pragma once

#include "params/core/ModbusRequests.h"

#include <QStringList>
#include <QWidget>
#include <memory>

namespace Ui {
class PK28ModbusDeviceWidget;
}

// One of the PK-28's six Modbus register requests: function, first address and
// count, the data the device read for it, and how many more items the 45-byte
// budget leaves ("N max").
class PK28ModbusDeviceWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PK28ModbusDeviceWidget(QWidget* parent = nullptr);
    ~PK28ModbusDeviceWidget() override;

    // Shows a request read from the device, without the checks of an edit.
    void showRequest(const ModbusRequests::RegisterRequest& request);
    ModbusRequests::RegisterRequest request() const;

    int function() const;
    // What the user sees of the entry: function, address (and count).
    QStringList shownFields() const;

    void showReadData(const QString& text);
    QString readData() const;
    QString maximumText() const;

    // The largest count this request may hold while the others keep theirs.
    void setCountLimit(int limit);

signals:
    void ModBusUserDataChanged();

protected:
    void changeEvent(QEvent* event) override;

public slots:
    void CheckAddrInput();
    void CheckCountInput();
    void CheckFcType();
    void ResetFields();
    // Shows how many more items `remaining` budget bytes allow; 1 when none.
    int ChangeAvReg(int remaining);

private:
    std::unique_ptr<Ui::PK28ModbusDeviceWidget> ui;
    int maximum = 0;
    int countLimit = 0;
    uint8_t readFunction = 0;
};
