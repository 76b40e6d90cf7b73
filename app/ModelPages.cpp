#include "ModelPages.h"

#include "DeviceCatalogue.h"

#include <QtGlobal>

namespace ModelPages {

namespace {

struct PageRow
{
    EDeviceType code;
    ModelPage page;
};

// Models that share a page set its button's text.
constexpr PageRow PageRows[] = {
    {EDeviceType::PK20, {Page::PK20, nullptr}},
    {EDeviceType::PK24, {Page::PK24, nullptr}},
    {EDeviceType::PK28_232, {Page::PK28, nullptr}},
    {EDeviceType::PK28_485, {Page::PK28, nullptr}},
    {EDeviceType::MR61, {Page::MR61, nullptr}},
    {EDeviceType::TK50, {Page::TK50, nullptr}},
    {EDeviceType::DW10, {Page::DW10, nullptr}},
    {EDeviceType::TK60, {Page::TK60, nullptr}},
    {EDeviceType::PK40, {Page::PK40, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-40")}},
    {EDeviceType::PK44, {Page::PK40, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-44")}},
    {EDeviceType::AC10, {Page::AC10, nullptr}},
    {EDeviceType::IR10, {Page::IR10, nullptr}},
    {EDeviceType::MR62, {Page::MR62, nullptr}},
    {EDeviceType::GZE1, {Page::GZE1, nullptr}},
    {EDeviceType::GZE1_V2, {Page::GZE1, nullptr}},
    {EDeviceType::GX4, {Page::GX4, nullptr}},
    {EDeviceType::HB5, {Page::HB5, QT_TRANSLATE_NOOP("MainWindow", "Quelt HB-5")}},
    {EDeviceType::HB6, {Page::HB5, QT_TRANSLATE_NOOP("MainWindow", "Quelt HB-6")}},
    {EDeviceType::SM10, {Page::SM10, nullptr}},
    {EDeviceType::LX9, {Page::LX9, nullptr}},
    {EDeviceType::TK70, {Page::TK70, nullptr}},
    {EDeviceType::HT10, {Page::HT10, nullptr}},
    {EDeviceType::DLX1, {Page::DLX1, nullptr}},
    {EDeviceType::MU10, {Page::Multisensor, nullptr}},
};

} // namespace

std::optional<ModelPage> pageOf(uint8_t deviceType)
{
    for (const PageRow& row : PageRows) {
        if (row.code == deviceType)
            return row.page;
    }
    return std::nullopt;
}

bool usesPortChooser(uint8_t deviceType)
{
    return deviceType == EDeviceType::GZE1 || deviceType == EDeviceType::GX3 ||
           deviceType == EDeviceType::GZE1_V2;
}

int statePollPeriodMs(uint8_t deviceType)
{
    return deviceType == EDeviceType::GZE1 || deviceType == EDeviceType::GZE1_V2 ? 3000 : 2000;
}

uint8_t chooserCode(uint8_t reportedDeviceType)
{
    return reportedDeviceType == EDeviceType::GZE1_V2 ? uint8_t(EDeviceType::GZE1)
                                                      : reportedDeviceType;
}

} // namespace ModelPages
