#pragma once

#include "params/core/ModelTable.h"

#include <QVector>
#include <array>
#include <cstdint>

class FieldCodec;
class QComboBox;
class QWidget;

// Which widget of a settings page edits which parameter, and how.
struct FieldBinding
{
    QWidget* widget;
    uint16_t id;
    const FieldCodec* codec;
};

// The fields of one page, in the order they are filled; of every page, in page order.
using PageBindings = QVector<FieldBinding>;
using SettingsPagesBindings = std::array<PageBindings, SettingsPageCount>;

// The transmission period, collection period and time zone boxes of a device's page,
// first in its fill order; a page without one of them passes nullptr.
PageBindings periodBoxes(QComboBox* transmission, QComboBox* collection, QComboBox* timeZone);

// The two pulse inputs of the PK-28 and the hubs: their modes and guard triggers.
PageBindings twoInputs(QComboBox* mode1, QComboBox* mode2, QComboBox* guard1, QComboBox* guard2);

// The line to the Modbus slaves, on the PK-28 and hub pages.
struct ModbusLineBoxes
{
    QComboBox* speed;
    QComboBox* dataBits;
    QComboBox* stopBits;
    QComboBox* parity;
    QComboBox* answerTimeout;
};
PageBindings modbusLine(const ModbusLineBoxes& line);
