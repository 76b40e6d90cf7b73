#pragma once

#include "production/labels/LabelComposition.h"

#include <QString>

// Label drawings that do not match what the labels are made from, as a faulty
// composer would draw them: the check before printing must refuse each one.
class PlantedComposition : public LabelComposition
{
public:
    enum class Fault
    {
        QrTextChanged, // every QR code holds its text with the last character changed
        OtherDevEui    // the front label is drawn for another DevEUI, bars included
    };

    static const QString OtherDevEui;

    explicit PlantedComposition(Fault planted) : fault(planted) {}

    QImage front(const QString& devEui, const QString& qrText, int dpi, int model) const override;
    QImage devInfo(const QString& qrText, int dpi, int model,
                   const QString& caption) const override;
    QImage keys(const QString& qrText, int dpi, const QString& caption) const override;

    // For the test programs: QUELT_PLANTED_LABEL=qr-text or other-deveui puts that
    // fault in place for the whole process; unset, the drawing stays as it is.
    static void plantFromEnvironment();

private:
    QString changed(const QString& text) const;

    Fault fault;
};

// Puts a planted drawing in place for as long as it lives.
class PlantedLabels
{
public:
    explicit PlantedLabels(PlantedComposition::Fault fault);
    ~PlantedLabels();
    PlantedLabels(const PlantedLabels&) = delete;
    PlantedLabels& operator=(const PlantedLabels&) = delete;
};
