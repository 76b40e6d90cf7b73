#include "app/DeviceReadingSign.h"

#include <QEvent>

DeviceReadingSign::DeviceReadingSign(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("DeviceReadingSign"));
    setMargin(6);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette notice = palette();
    notice.setColor(QPalette::Window, QColor(0xE3, 0xF0, 0xFF));
    notice.setColor(QPalette::WindowText, Qt::black);
    setPalette(notice);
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
