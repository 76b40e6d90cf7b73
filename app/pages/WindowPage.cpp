#include "app/pages/WindowPage.h"

#include "params/widgets/SharedValidators.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

void WindowPage::showBatteryAndTemperature(const QString& battery, const QString& temperature) const
{
    if (batteryLabel != nullptr)
        batteryLabel->setText(battery);
    if (temperatureLabel != nullptr)
        temperatureLabel->setText(temperature);
}

void WindowPage::showsBatteryAndTemperatureIn(QLabel* battery, QLabel* temperature)
{
    batteryLabel = battery;
    temperatureLabel = temperature;
}

QSize WindowPage::sizeHint() const
{
    return isHidden() ? QSize() : QWidget::sizeHint();
}

QSize WindowPage::minimumSizeHint() const
{
    return isHidden() ? QSize() : QWidget::minimumSizeHint();
}

void WindowPage::sendsCommand(QAbstractButton* button, uint8_t command)
{
    connect(button, &QAbstractButton::clicked, this,
            [this, command] { emit commandRequested(command); });
    needsDevice(button);
}

void WindowPage::needsDevice(QAbstractButton* button)
{
    deviceButtons.append(button);
}

void WindowPage::enableDeviceButtons(bool connected) const
{
    for (QAbstractButton* button : deviceButtons)
        button->setEnabled(connected);
}

void WindowPage::appendAtEnd(QPlainTextEdit* pane, const QString& text)
{
    pane->moveCursor(QTextCursor::End);
    pane->insertPlainText(text);
    pane->moveCursor(QTextCursor::End);
}

void WindowPage::acceptsOnly(QLineEdit* edit, const char* pattern)
{
    edit->setValidator(sharedPatternValidator(QString::fromLatin1(pattern)));
}
