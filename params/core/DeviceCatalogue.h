#pragma once

#include "params/core/ModelCodes.h"
#include "params/core/Models.h"

#include <array>
#include <cstdint>

// One entry of a model list. The name is an untranslated source text of the
// "MainWindow" context; translate it with QCoreApplication::translate.
struct DeviceModelEntry
{
    EDeviceType code;
    const char* name;
};

// The model choosers' lists, in the order they show them, made from the models'
// entries: the configuration's, the production line's and the meters an EMBX reads.
extern const ConstList<DeviceModelEntry> ConfigurationModelList;
extern const ConstList<DeviceModelEntry> ProductionModelList;
extern const ConstList<DeviceModelEntry> MeterVariantList;

// The catalogue name of a model (configuration list first, then production
// list, then meter variants); nullptr for a code no list holds.
const char* DeviceModelName(EDeviceType code);

// Whether a number is one of the model codes above.
bool IsDeviceTypeCode(int code);
