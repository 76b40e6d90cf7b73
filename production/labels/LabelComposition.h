#pragma once

#include <QImage>
#include <QString>
#include <memory>

// How the labels that go to a printer are drawn: by LabelComposer, unless a test
// puts a faulty drawing in its place to prove that a label which does not read
// back as what it was made from never reaches a printer.
class LabelComposition
{
public:
    virtual ~LabelComposition() = default;

    virtual QImage front(const QString& devEui, const QString& qrText, int dpi, int model) const;
    virtual QImage devInfo(const QString& qrText, int dpi, int model, const QString& caption) const;
    virtual QImage keys(const QString& qrText, int dpi, const QString& caption) const;

    // The drawing in use in this process; safe to call from a printing thread.
    static std::shared_ptr<const LabelComposition> current();
    // Null puts the standard drawing back.
    static void replace(std::shared_ptr<const LabelComposition> composition);
};
