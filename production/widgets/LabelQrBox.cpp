#include "production/widgets/LabelQrBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

LabelQrBox::LabelQrBox(QWidget* parent)
    : QGroupBox(tr("Label QR codes"), parent), form(new QComboBox(this)),
      profileId(new QLineEdit(this)), noKeys(new QCheckBox(tr("Leave the &AppKey off"), this))
{
    setObjectName(QStringLiteral("LabelQrGroup"));
    form->setObjectName(QStringLiteral("LabelQrForm"));
    profileId->setObjectName(QStringLiteral("LabelQrProfileId"));
    noKeys->setObjectName(QStringLiteral("LabelQrNoKeys"));
    form->addItem(tr("Device information"), int(LabelQrForm::Identity));
    form->addItem(tr("LoRaWAN TR005 (no keys)"), int(LabelQrForm::Tr005));
    profileId->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,8}")), profileId));
    profileId->setToolTip(tr("8 hexadecimal digits: the vendor id and the vendor's profile id"));
    noKeys->setToolTip(tr("The device information label keeps its text without the AppKey line"));

    auto* layout = new QFormLayout(this);
    layout->addRow(tr("QR &code carries"), form);
    layout->addRow(tr("&Profile id"), profileId);
    layout->addRow(noKeys);
    connect(form, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        enableFields();
        emit changed();
    });
    connect(profileId, &QLineEdit::textChanged, this, &LabelQrBox::changed);
    connect(noKeys, &QCheckBox::toggled, this, &LabelQrBox::changed);
    setChoice(LabelQrForm());
}

void LabelQrBox::setChoice(const LabelQrForm& choice)
{
    const QSignalBlocker blockForm(form);
    const QSignalBlocker blockProfile(profileId);
    const QSignalBlocker blockKeys(noKeys);
    form->setCurrentIndex(form->findData(int(choice.kind)));
    profileId->setText(choice.profileId);
    noKeys->setChecked(!choice.keysOnLabels);
    enableFields();
}

LabelQrForm LabelQrBox::choice() const
{
    LabelQrForm chosen;
    chosen.kind = LabelQrForm::Kind(form->currentData().toInt());
    chosen.profileId = profileId->text().toUpper();
    chosen.keysOnLabels = !noKeys->isChecked();
    return chosen;
}

QString LabelQrBox::problem() const
{
    if (choice().kind != LabelQrForm::Tr005 || LabelQrText::isProfileId(profileId->text()))
        return QString();
    return tr("The TR005 profile id is 8 hexadecimal digits");
}

void LabelQrBox::enableFields()
{
    const bool tr005 = form->currentData().toInt() == LabelQrForm::Tr005;
    profileId->setEnabled(tr005);
    noKeys->setEnabled(!tr005);
}
