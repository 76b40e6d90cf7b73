#include "tests/support/PlantedComposition.h"

#include "production/labels/LabelComposer.h"

#include <memory>

const QString PlantedComposition::OtherDevEui = QStringLiteral("0080E1150000ABCD");

QString PlantedComposition::changed(const QString& text) const
{
    if (fault == Fault::OtherDevEui)
        return text;
    const QChar last = text.isEmpty() ? QChar() : text.back();
    return text.left(text.size() - 1) +
           (last == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A'));
}

QImage PlantedComposition::front(const QString& devEui, const QString& qrText, int dpi,
                                 int model) const
{
    if (fault == Fault::OtherDevEui)
        return LabelComposer::frontLabel(OtherDevEui, OtherDevEui, dpi, model);
    return LabelComposer::frontLabel(changed(devEui), changed(qrText), dpi, model);
}

QImage PlantedComposition::devInfo(const QString& qrText, int dpi, int model,
                                   const QString& caption) const
{
    return LabelComposer::devInfoLabel(changed(qrText), dpi, model, caption);
}

QImage PlantedComposition::keys(const QString& qrText, int dpi, const QString& caption) const
{
    return LabelComposer::keysLabel(changed(qrText), dpi, caption);
}

void PlantedComposition::plantFromEnvironment()
{
    const QByteArray planted = qgetenv("QUELT_PLANTED_LABEL");
    if (planted == "qr-text")
        replace(std::make_shared<PlantedComposition>(Fault::QrTextChanged));
    else if (planted == "other-deveui")
        replace(std::make_shared<PlantedComposition>(Fault::OtherDevEui));
}

PlantedLabels::PlantedLabels(PlantedComposition::Fault fault)
{
    LabelComposition::replace(std::make_shared<PlantedComposition>(fault));
}

PlantedLabels::~PlantedLabels()
{
    LabelComposition::replace(nullptr);
}
