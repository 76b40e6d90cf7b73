#include "production/labels/LabelModelTable.h"

#include "params/core/DeviceCatalogue.h"

#include <QCoreApplication>
#include <algorithm>
#include <initializer_list>

namespace LabelModelTable {
namespace {

// The DW10's Orba label has a code of its own that no device reports.
constexpr int DW10OrbaLabel = 17;

bool isOneOf(int model, std::initializer_list<int> models)
{
    return std::find(models.begin(), models.end(), model) != models.end();
}

bool wideModel(int model)
{
    return isOneOf(model, {MR61, TK60, LX9, TH31, TK70, TK50_ZENT, TH32, TH35});
}

bool sensorModel(int model)
{
    return isOneOf(model, {DW10, AC10, IR10, SM10, TK80, GZE1, DW10OrbaLabel, GX4, TK84, HT10, GX3,
                           MU10, GZE1_V2});
}

struct ArtworkRow
{
    int model;
    Artwork artwork;
};

// The "_en" paths are translatable texts: the Russian catalogue maps each to "_ru".
const ArtworkRow artworkRows[] = {
    {PK20, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_PK20_en.png"), true}},
    {PK24, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_PK24_en.png"), true}},
    {PK28_232, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_PK28_232_en.png"), true}},
    {PK28_485, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_PK28_485_en.png"), true}},
    {PK40, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_PK40_en.png"), true}},
    {PK44, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_PK44_en.png"), true}},
    {HB6, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_HB6_en.png"), true}},
    {DLX1, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_DLX1_en.png"), true}},
    {TK50, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_TK50_en.png"), true}},
    {EMBX, {":/labels/MainLabel_EMBX_ru.png", false}},
    {EMBX_MERCURY206, {":/labels/EMBXlabels/MainLabel_EMBX_Mercury206.png", false}},
    {EMBX_MERCURY20002, {":/labels/EMBXlabels/MainLabel_EMBX_Mercury20002.png", false}},
    {EMBX_TOPAZ10X, {":/labels/EMBXlabels/MainLabel_EMBX_topaz10x.png", false}},
    {EMBX_MERCURY208, {":/labels/EMBXlabels/MainLabel_EMBX_Mercury208.png", false}},
    {EMBX_MERCURY238, {":/labels/EMBXlabels/MainLabel_EMBX_Mercury238.png", false}},
    {EMBX_SPBZIP272X, {":/labels/EMBXlabels/MainLabel_EMBX_SPBZIP272x.png", false}},
    {MR62, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_MR_62_en.png"), true}},
    {MR61, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_MR_61_en.png"), true}},
    {TK60, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_TK_60_en.png"), true}},
    {TK70, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_TK_70_en.png"), true}},
    {TH31, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_TH_31_en.png"), true}},
    {TH32, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_TH_31_en.png"), true}},
    {TH35, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_TH_32_en.png"), true}},
    {TK50_ZENT, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_TK_ZENT_en.png"), true}},
    {LX9, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_LX9_en.png"), true}},
    {DW10, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_DW10_en.png"), true}},
    {AC10, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_AC10_en.png"), true}},
    {IR10, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_IR10_en.png"), true}},
    {SM10, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_SM10_en.png"), true}},
    {TK80, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_TK80_en.png"), true}},
    {TK84, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_TK84_en.png"), true}},
    {DW10OrbaLabel,
     {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_DW10_ru_orba.png"), true}},
    {GX3, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_GX3_en.png"), true}},
    {GX4, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_GX4_en.png"), true}},
    {HT10, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_HT10_en.png"), true}},
    {MU10, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_multisensor_en.png"), true}},
    {PK20_RX, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_PK20_RX_ru.png"), true}},
    {PK20_ORBA, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_PK20_Orba_ru.png"), true}},
};

} // namespace

QSizeF labelSize(int model)
{
    if (wideModel(model))
        return {42, 14};
    if (sensorModel(model))
        return {29, 20};
    if (model == MR62)
        return {49, 29};
    return {31, 31};
}

LabelPrinterSettings onLabelPaper(LabelPrinterSettings settings, int model)
{
    settings.paperSize = labelSize(model);
    return settings;
}

QSizeF setupPaperSize(int model)
{
    if (isOneOf(model, {DW10, AC10, IR10, SM10, TK80, DW10OrbaLabel, HT10, MU10}))
        return {29, 20};
    if (isOneOf(model, {MR61, TK60}))
        return {42, 14};
    if (model == MR62)
        return {49, 29};
    return {31, 31};
}

FrontLayout frontLayout(int model)
{
    if (isOneOf(model, {PK20_RX, PK20_ORBA}))
        return FrontLayout::Barcode;
    if (wideModel(model))
        return FrontLayout::Wide;
    if (sensorModel(model))
        return FrontLayout::Sensor;
    if (model == MR62)
        return FrontLayout::Gateway;
    return FrontLayout::Square;
}

QSizeF frontCanvas(int model)
{
    switch (frontLayout(model)) {
    case FrontLayout::Barcode:
        return {30, 32};
    case FrontLayout::Wide:
        return {42, 14};
    case FrontLayout::Sensor:
        return {29, 20};
    case FrontLayout::Gateway:
        return {49, 29};
    case FrontLayout::Square:
        break;
    }
    return {30, 30};
}

FrontCode frontCode(int model)
{
    switch (frontLayout(model)) {
    case FrontLayout::Square:
    case FrontLayout::Gateway:
    case FrontLayout::Sensor:
        break;
    case FrontLayout::Barcode:
        return FrontCode::BarcodeDevEui;
    case FrontLayout::Wide:
        // The meter boards of the heat and water line carry their Russian text and
        // no QR code on the front.
        if (isOneOf(model, {TH31, TK50_ZENT, TH32, TH35}))
            return FrontCode::None;
        break;
    }
    return FrontCode::QrText;
}

Artwork frontArtwork(int model)
{
    for (const ArtworkRow& row : artworkRows) {
        if (row.model == model)
            return row.artwork;
    }
    return {};
}

QStringList allArtworkPaths()
{
    QStringList paths;
    for (const ArtworkRow& row : artworkRows) {
        const QString path = QString::fromLatin1(row.artwork.path);
        if (!paths.contains(path))
            paths << path;
    }
    return paths;
}

} // namespace LabelModelTable
