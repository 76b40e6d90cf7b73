#include "app/SettingsStateBanner.h"

#include <QAccessible>
#include <QEvent>

void showAsNotice(QLabel* label, const QColor& background)
{
    label->setWordWrap(true);
    label->setMargin(6);
    label->setFrameShape(QFrame::StyledPanel);
    label->setAutoFillBackground(true);
    QPalette notice = label->palette();
    notice.setColor(QPalette::Window, background);
    notice.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(notice);
}

SettingsStateBanner::SettingsStateBanner(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("SettingsStateBanner"));
    showAsNotice(this, QColor(0xFF, 0xF4, 0xCC));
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
