#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class FirmwareUpdWindow;
}

// The small window that follows a firmware update: the link's status text, a
// progress bar and an OK button that is offered once the update has ended.
class FirmwareUpdWindow : public QWidget
{
    Q_OBJECT

public:
    explicit FirmwareUpdWindow(QWidget* parent = nullptr);
    ~FirmwareUpdWindow() override;

public slots:
    void SetText(QString text);
    void SetPercentage(int percentage);

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::FirmwareUpdWindow> ui;
};
