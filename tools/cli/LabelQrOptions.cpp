#include "tools/cli/LabelQrOptions.h"

#include <QCommandLineParser>

std::optional<LabelQrForm> LabelQrOptions::chosen(const QCommandLineParser& parser,
                                                  QString* error) const
{
    LabelQrForm chosenForm;
    const QString kind = parser.value(form);
    if (kind == QLatin1String("tr005")) {
        chosenForm.kind = LabelQrForm::Tr005;
    } else if (kind != QLatin1String("identity")) {
        *error = QStringLiteral("--label-qr takes identity or tr005");
        return std::nullopt;
    }
    if (parser.isSet(profileId) && chosenForm.kind != LabelQrForm::Tr005) {
        *error = QStringLiteral("--profile-id goes with --label-qr tr005");
        return std::nullopt;
    }
    chosenForm.profileId = parser.value(profileId).toUpper();
    if (!LabelQrText::isProfileId(chosenForm.profileId)) {
        *error = QStringLiteral("--profile-id takes 8 hexadecimal digits (the vendor id and "
                                "the vendor's profile id)");
        return std::nullopt;
    }
    chosenForm.keysOnLabels = !parser.isSet(noKeys);
    return chosenForm;
}
