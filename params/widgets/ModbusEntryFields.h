#pragma once

#include <cstdint>

class QComboBox;
class QLineEdit;
class QString;

// What the PK-28 and HB-6 Modbus entry widgets share: the function chooser,
// the address edit and its rule.
namespace ModbusEntryFields {

// (Re)fills the function chooser in the current language, keeping the choice.
void fillFunctions(QComboBox* box);

// Shows a function read from the device; one the list lacks shows no choice.
void showFunction(QComboBox* box, uint8_t function);

// The chosen function, or the one read from the device while none is chosen.
uint8_t chosenFunction(const QComboBox* box, uint8_t read);

// Decimal texts only, up to `digits` digits with no leading sign.
void acceptDigits(QLineEdit* edit, int digits);

// Puts `text` into the edit unless it already holds it.
void replaceText(QLineEdit* edit, const QString& text);

// The edit's value as a 16-bit number (0 when empty).
uint16_t value16(const QLineEdit* edit);

} // namespace ModbusEntryFields
