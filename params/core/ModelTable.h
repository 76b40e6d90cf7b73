#pragma once

#include <QVector>
#include <cstdint>
#include <vector>

// The window page that shows a model's settings. Page 0 and 1 are common to all
// models; the numbers are the indexes of the main window's page area.
enum class SettingsPage : int
{
    None = -1,
    DeviceInfo = 0,
    LoRaWAN = 1,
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
    Hub = 15,
    SM10 = 16,
    LX9 = 17,
    TK70 = 18,
    HT10 = 19,
    DLX1 = 20,
    ProductionTests = 21,
    MU10 = 22,
};
constexpr int SettingsPageCount = 23;

// Everything that differs between models outside their parameter lists: one row
// per model the configurator handles, so no caller needs its own model `if`.
struct ModelRow
{
    uint8_t code;
    SettingsPage page;
    // Set on the page button when models share a page; nullptr keeps the form's text.
    const char* pageButtonText;
    // The model chooser shows this model under another code (the second-generation
    // gas-meter sensor as the first one).
    uint8_t chooserCode;
    int lineSpeed;         // baud
    bool echoesLine;       // the device's line returns every byte it receives
    bool namedPort;        // not found by USB identifiers: the user names the port
    int statePollPeriodMs; // slower models are polled less often
    // Commands go out behind command 14, each state read ends with command 15, and
    // a command waits for the state poll instead of going out at once.
    bool framedCommands;
    // The gas-meter sensors' own production path: two keys labels instead of the
    // front and device information labels, and no label after a passed self test.
    bool keysLabelsOnly;
};

// Two settings of a model whose low value must stay below the high one.
struct OrderedLimits
{
    uint16_t low;
    uint16_t high;
    bool isSigned;
    // Only a firmware with a version number (major above 0) has them.
    bool versionedFirmwareOnly;
};

// A setting of a model that no field of its pages edits, with the reason: it is
// sent back as it was read.
struct UnboundSetting
{
    uint16_t id;
    const char* reason;
};

// The row of a model code; a row with page None and the common rules for any other code.
ModelRow modelRow(uint8_t code);

// The first model shown on the page, whose rules its fields follow; 0 for the
// pages every model shares.
uint8_t modelShownOn(SettingsPage page);

// Whether this version reads and writes the model's settings: it knows which
// settings the model carries. A model it does not know is still shown and polled.
bool modelSettingsSupported(uint8_t code);

// The limits of the model that are checked before its settings are written.
std::vector<OrderedLimits> orderedLimits(uint8_t code);

// The settings of the model that no field edits: those every model edits in the
// keys and plan dialogs, then its own.
QVector<UnboundSetting> unboundSettings(uint8_t deviceCode);
