#include "production/labels/LabelQrForm.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

bool isEui(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{16}$"));
    return hex.match(text).hasMatch();
}

bool tr005Possible(const LabelQrForm& form, const LabelDevice& device)
{
    return form.kind == LabelQrForm::Tr005 && isEui(device.joinEui) && isEui(device.devEui);
}

} // namespace

QString LabelQrText::tr005(const QString& joinEui, const QString& devEui, const QString& profileId,
                           const QString& mcuId)
{
    QString text = QStringLiteral("LW:D0:%1:%2:%3").arg(joinEui, devEui, profileId).toUpper();
    if (!mcuId.isEmpty())
        text += QStringLiteral(":S") + mcuId.toUpper();
    return text;
}

QString LabelQrText::withoutAppKey(const QString& identityText)
{
    static const QRegularExpression appKeyLine(QStringLiteral("^\\s*AppKey\\s*[:=]"),
                                               QRegularExpression::CaseInsensitiveOption);
    QStringList kept;
    const QStringList lines = identityText.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (!appKeyLine.match(line).hasMatch())
            kept.append(line);
    }
    return kept.join(QLatin1Char('\n'));
}

QString LabelQrText::deviceInfo(const LabelQrForm& form, const LabelDevice& device)
{
    if (tr005Possible(form, device))
        return tr005(device.joinEui, device.devEui, form.profileId, device.mcuId);
    if (form.kind == LabelQrForm::Tr005 || !form.keysOnLabels)
        return withoutAppKey(device.identityText);
    return device.identityText;
}

QString LabelQrText::front(const LabelQrForm& form, const LabelDevice& device)
{
    if (tr005Possible(form, device))
        return tr005(device.joinEui, device.devEui, form.profileId, device.mcuId);
    return device.devEui;
}

bool LabelQrText::isProfileId(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{8}$"));
    return hex.match(text).hasMatch();
}
