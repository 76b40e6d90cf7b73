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
      kekPath(new QLineEdit(this)), warnBelow(new QSpinBox(this))
{
    setObjectName(QStringLiteral("KeySourceGroup"));
    keysFile->setObjectName(QStringLiteral("KeysFileChoice"));
    ledger->setObjectName(QStringLiteral("LedgerChoice"));
    ledgerUrl->setObjectName(QStringLiteral("LedgerUrl"));
    kekPath->setObjectName(QStringLiteral("LedgerKek"));
    warnBelow->setObjectName(QStringLiteral("KeysWarnBelow"));
    ledgerUrl->setPlaceholderText(tr("postgresql://user@host/database or sqlite:PATH"));
    ledgerUrl->setToolTip(tr("The password comes from PGPASSWORD or ~/.pgpass, never from here"));
    kekPath->setPlaceholderText(tr("/path/to/ledger.kek"));
    kekPath->setToolTip(tr("The file of the key-encryption key that opens the ledger's keys: "
                           "64 hexadecimal digits, readable by its owner only"));
    warnBelow->setRange(0, MaxWarnBelow);

    auto* layout = new QFormLayout(this);
    layout->addRow(keysFile);
    layout->addRow(ledger, ledgerUrl);
    layout->addRow(tr("Key-&encryption key file"), kekPath);
    layout->addRow(tr("&Warn when fewer keys are left than"), warnBelow);
    connect(ledger, &QRadioButton::toggled, ledgerUrl, &QWidget::setEnabled);
    connect(ledger, &QRadioButton::toggled, kekPath, &QWidget::setEnabled);
    setChoice(KeySourceChoice());
}

void KeySourceBox::setChoice(const KeySourceChoice& choice)
{
    (choice.ledger ? ledger : keysFile)->setChecked(true);
    ledgerUrl->setEnabled(choice.ledger);
    ledgerUrl->setText(choice.ledgerUrl);
    kekPath->setEnabled(choice.ledger);
    kekPath->setText(choice.kekPath);
    warnBelow->setValue(choice.warnBelow);
}

KeySourceChoice KeySourceBox::choice() const
{
    return {ledger->isChecked(), ledgerUrl->text().trimmed(), warnBelow->value(),
            kekPath->text().trimmed()};
}

QString KeySourceBox::problem() const
{
    if (!ledger->isChecked())
        return QString();
    QString error;
    if (!LedgerUrl::parse(ledgerUrl->text().trimmed(), &error))
        return tr("The key ledger is named postgresql://[user@]host[:port]/database or "
                  "sqlite:PATH, without a password");
    if (kekPath->text().trimmed().isEmpty())
        return tr("The key ledger needs the file of its key-encryption key");
    return QString();
}
