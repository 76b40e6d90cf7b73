#include "app/SettingsStateBanner.h"

#include <QAccessible>
#include <QEvent>

SettingsStateBanner::SettingsStateBanner(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("SettingsStateBanner"));
    setWordWrap(true);
    setMargin(6);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette notice = palette();
    notice.setColor(QPalette::Window, QColor(0xFF, 0xF4, 0xCC));
    notice.setColor(QPalette::WindowText, Qt::black);
    setPalette(notice);
    hide();
}

void SettingsStateBanner::showState(SettingsWriteFlow::PagesState pagesState)
{
    if (pagesState == state)
        return;
    state = pagesState;
    showText();
    setVisible(state != SettingsWriteFlow::PagesState::Editable);
    if (isVisible()) {
        // Screen readers announce the new state of the pages at once.
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void SettingsStateBanner::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        showText();
    QLabel::changeEvent(event);
}

void SettingsStateBanner::showText()
{
    using State = SettingsWriteFlow::PagesState;
    switch (state) {
    case State::NotRead:
        setText(tr("The settings of this device have not been read yet: the fields below do "
                   "not show them. Press \" Get settings\" to read them, or load a settings "
                   "file."));
        break;
    case State::Reading:
        setText(tr("Reading the device's settings… The fields can be edited when the read "
                   "ends."));
        break;
    case State::Writing:
        setText(tr("A write of the settings is under way: the fields can be edited when it ends."));
        break;
    case State::Editable:
        setText(QString());
        break;
    }
    setAccessibleName(text());
}
