/*
 * Helpers shared by the Modbus entry widgets for their function combo box and address line edit.
 * Each function item carries its function code as item data, which showFunction looks up and
 * chosenFunction reads back.
 */
#include "params/widgets/ModbusEntryFields.h"

#include "params/core/ModbusRequests.h"
#include "params/widgets/SharedValidators.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <algorithm>

namespace ModbusEntryFields {

void fillFunctions(QComboBox* box)
{
    const int index = box->currentIndex();
    // Signals are blocked so the refill reports no index changes, and the earlier blocked state is
    // restored rather than forced off.
    const bool blocked = box->blockSignals(true);
    box->clear();
    for (const ModbusRequests::FunctionItem& item : ModbusRequests::FunctionItems)
        box->addItem(QCoreApplication::translate("ModbusRequests", item.text), item.function);
    // The choice is restored by position, so it holds only while FunctionItems keeps its order.
    box->setCurrentIndex(index);
    box->blockSignals(blocked);
}

void showFunction(QComboBox* box, uint8_t function)
{
    // findData returns -1 for an unknown code, which leaves no item chosen.
    box->setCurrentIndex(box->findData(int(function)));
}

uint8_t chosenFunction(const QComboBox* box, uint8_t read)
{
    return box->currentIndex() < 0 ? read : uint8_t(box->currentData().toInt());
}

void acceptDigits(QLineEdit* edit, int digits)
{
    // For example, 5 digits give the pattern [0-9]\d{0,4}, which allows one to five digits.
    edit->setValidator(sharedPatternValidator(QStringLiteral("[0-9]\\d{0,%1}").arg(digits - 1)));
}

void replaceText(QLineEdit* edit, const QString& text)
{
    if (edit->text() != text)
        edit->setText(text);
}

uint16_t value16(const QLineEdit* edit)
{
    // toUInt gives 0 for empty or non-numeric text, and 70000 is capped to 65535.
    return uint16_t(std::min(edit->text().toUInt(), 65535u));
}

} // namespace ModbusEntryFields
