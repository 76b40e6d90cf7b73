#pragma once

#include <QLabel>

// The line above the pages from " Connect" until the device's first state has
// arrived: the fields are blank because they are being read, not because the
// device has nothing to tell.
class DeviceReadingSign : public QLabel
{
    Q_OBJECT

public:
    explicit DeviceReadingSign(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showText();
};
