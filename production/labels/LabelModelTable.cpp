#include "production/labels/LabelModelTable.h"

#include <QCoreApplication>
#include <algorithm>
#include <initializer_list>

namespace LabelModelTable {
namespace {

bool isOneOf(int model, std::initializer_list<int> models)
{
    return std::find(models.begin(), models.end(), model) != models.end();
}

bool wideModel(int model)
{
    return isOneOf(model, {6, 9, 19, 23, 24, 31, 36, 47});
}

bool sensorModel(int model)
{
    return isOneOf(model, {8, 11, 12, 13, 15, 16, 17, 18, 25, 27, 28, 37, 50});
}

struct ArtworkRow
{
    int model;
    Artwork artwork;
};

// The "_en" paths are translatable texts: the Russian catalogue maps each to "_ru".
const ArtworkRow artworkRows[] = {
    {1, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_PK20_en.png"), true}},
    {2, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_PK24_en.png"), true}},
    {3, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_PK28_232_en.png"), true}},
    {4, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_PK28_485_en.png"), true}},
    {10, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_PK40_en.png"), true}},
    {26, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_PK44_en.png"), true}},
    {29, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_HB6_en.png"), true}},
    {30, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_DLX1_en.png"), true}},
    {7, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_TK50_en.png"), true}},
    {20, {":/labels/MainLabel_EMBX_ru.png", false}},
    {40, {":/labels/EMBXlabels/MainLabel_EMBX_Mercury206.png", false}},
    {41, {":/labels/EMBXlabels/MainLabel_EMBX_Mercury20002.png", false}},
    {42, {":/labels/EMBXlabels/MainLabel_EMBX_topaz10x.png", false}},
    {43, {":/labels/EMBXlabels/MainLabel_EMBX_Mercury208.png", false}},
    {44, {":/labels/EMBXlabels/MainLabel_EMBX_Mercury238.png", false}},
    {45, {":/labels/EMBXlabels/MainLabel_EMBX_SPBZIP272x.png", false}},
    {14, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_MR_62_en.png"), true}},
    {6, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_MR_61_en.png"), true}},
    {9, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_TK_60_en.png"), true}},
    {24, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_TK_70_en.png"), true}},
    {23, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_TH_31_en.png"), true}},
    {36, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_TH_31_en.png"), true}},
    {47, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_TH_32_en.png"), true}},
    {31, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_TK_ZENT_en.png"), true}},
    {19, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_LX9_en.png"), true}},
    {8, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_DW10_en.png"), true}},
    {11, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_AC10_en.png"), true}},
    {12, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_IR10_en.png"), true}},
    {13, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_SM10_en.png"), true}},
    {15, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_TK80_en.png"), true}},
    {25, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_TK84_en.png"), true}},
    {17, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_DW10_ru_orba.png"), true}},
    {28, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_GX3_en.png"), true}},
    {18, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_GX4_en.png"), true}},
    {27, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_HT10_en.png"), true}},
    {37, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_multisensor_en.png"), true}},
    {5, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_PK20_RX_ru.png"), true}},
    {46, {QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_PK20_Orba_ru.png"), true}},
};

} // namespace

QSizeF labelSize(int model)
{
    if (wideModel(model))
        return {42, 14};
    if (sensorModel(model))
        return {29, 20};
    if (model == 14)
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
    if (isOneOf(model, {8, 11, 12, 13, 15, 17, 27, 37}))
        return {29, 20};
    if (isOneOf(model, {6, 9}))
        return {42, 14};
    if (model == 14)
        return {49, 29};
    return {31, 31};
}

FrontLayout frontLayout(int model)
{
    if (isOneOf(model, {5, 46}))
        return FrontLayout::Barcode;
    if (wideModel(model))
        return FrontLayout::Wide;
    if (sensorModel(model))
        return FrontLayout::Sensor;
    if (model == 14)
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
