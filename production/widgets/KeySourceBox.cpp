#include "production/widgets/KeySourceBox.h"

#include "production/ledger/LedgerUrl.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace {

constexpr int MaxWarnBelow = 1000000;

} // namespace

KeySourceBox::KeySourceBox(QWidget* parent)
    : QGroupBox(tr("Keys"), parent), keysFile(new QRadioButton(tr("&Keys file"), this)),
      ledger(new QRadioButton(tr("Key &ledger"), this)), ledgerUrl(new QLineEdit(this)),
      warnBelow(new QSpinBox(this))
{
    setObjectName(QStringLiteral("KeySourceGroup"));
    keysFile->setObjectName(QStringLiteral("KeysFileChoice"));
    ledger->setObjectName(QStringLiteral("LedgerChoice"));
    ledgerUrl->setObjectName(QStringLiteral("LedgerUrl"));
    warnBelow->setObjectName(QStringLiteral("KeysWarnBelow"));
    ledgerUrl->setPlaceholderText(tr("postgresql://user@host/database or sqlite:PATH"));
    ledgerUrl->setToolTip(tr("The password comes from PGPASSWORD or ~/.pgpass, never from here"));
    warnBelow->setRange(0, MaxWarnBelow);

    auto* layout = new QFormLayout(this);
    layout->addRow(keysFile);
    layout->addRow(ledger, ledgerUrl);
    layout->addRow(tr("&Warn when fewer keys are left than"), warnBelow);
    connect(ledger, &QRadioButton::toggled, ledgerUrl, &QWidget::setEnabled);
    setChoice(KeySourceChoice());
}

void KeySourceBox::setChoice(const KeySourceChoice& choice)
{
    (choice.ledger ? ledger : keysFile)->setChecked(true);
    ledgerUrl->setEnabled(choice.ledger);
    ledgerUrl->setText(choice.ledgerUrl);
    warnBelow->setValue(choice.warnBelow);
}

KeySourceChoice KeySourceBox::choice() const
{
    return {ledger->isChecked(), ledgerUrl->text().trimmed(), warnBelow->value()};
}

QString KeySourceBox::problem() const
{
    if (!ledger->isChecked())
        return QString();
    QString error;
    if (LedgerUrl::parse(ledgerUrl->text().trimmed(), &error))
        return QString();
    return tr("The key ledger is named postgresql://[user@]host[:port]/database or "
              "sqlite:PATH, without a password");
}
