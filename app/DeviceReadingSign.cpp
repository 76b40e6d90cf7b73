#include "app/DeviceReadingSign.h"

#include "app/SettingsStateBanner.h"

#include <QEvent>

DeviceReadingSign::DeviceReadingSign(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("DeviceReadingSign"));
    showAsNotice(this, QColor(0xE3, 0xF0, 0xFF));
    showText();
    hide();
}

void DeviceReadingSign::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        showText();
    QLabel::changeEvent(event);
}

void DeviceReadingSign::showText()
{
    setText(tr("Reading the device…"));
    setAccessibleName(text());
}
