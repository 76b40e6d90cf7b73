#pragma once

#include <cstdint>
#include <optional>

// Which page of the main window belongs to which device model, and the few
// model rules of the window (port chooser, poll period).
namespace ModelPages {

enum Page : int
{
    DeviceInfo = 0,
    LoRaWANSettings = 1,
    PK20 = 2,
    PK24 = 3,
    PK28 = 4,
    MR61 = 5,
    TK50 = 6,
    DW10 = 7,
    TK60 = 8,
    PK40 = 9,
    AC10 = 10,
    IR10 = 11,
    MR62 = 12,
    GZE1 = 13,
    GX4 = 14,
    HB5 = 15,
    SM10 = 16,
    LX9 = 17,
    TK70 = 18,
    HT10 = 19,
    DLX1 = 20,
    ProductionTests = 21,
    Multisensor = 22,
};

struct ModelPage
{
    Page page;
    // Set on the page button when two models share it; nullptr keeps the form's text.
    const char* buttonText;
};

// The page of a model code; none for models that use only the common pages.
std::optional<ModelPage> pageOf(uint8_t deviceType);

// Gas-meter sensors and the GX-3 are not found by USB identifiers: the user names the port.
bool usesPortChooser(uint8_t deviceType);

// The gas-meter sensors answer at 9600 baud: poll them less often.
int statePollPeriodMs(uint8_t deviceType);

// The model chooser shows the second-generation gas-meter sensor (50) as the first one (16).
uint8_t chooserCode(uint8_t reportedDeviceType);

} // namespace ModelPages
