#include "production/widgets/KeysLeftLabel.h"

#include "production/ledger/StationKeys.h"

#include <QEvent>

KeysLeftLabel::KeysLeftLabel(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("KeysLeft"));
    setWordWrap(true);
    hide();
}

void KeysLeftLabel::refresh(const KeySourceChoice& choice)
{
    shown = choice;
    if (!choice.ledger) {
        warning = false;
        hide();
        return;
    }
    QString error;
    const std::optional<qint64> left = StationKeys::keysLeft(choice.ledgerUrl, &error);
    if (!left)
        showText(tr("The key ledger cannot be reached: %1").arg(error), true);
    else if (*left < choice.warnBelow)
        showText(tr("Warning: only %n key(s) left in the ledger", nullptr, int(*left)), true);
    else
        showText(tr("Keys left in the ledger: %1").arg(*left), false);
    show();
}

void KeysLeftLabel::showText(const QString& text, bool warn)
{
    warning = warn;
    setText(text);
    setStyleSheet(warn ? QStringLiteral("color: #b00000; font-weight: bold") : QString());
}

// The count is shown again in the new language.
void KeysLeftLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        refresh(shown);
    QLabel::changeEvent(event);
}
