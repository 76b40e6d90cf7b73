// The settings document of quelt-cli and the window's profiles: whatever a
// file holds must come out as settings of the model or as a named problem.
// The first byte picks the reader and the model, the rest is the document.
#include "params/core/DeviceCatalogue.h"
#include "params/core/DeviceValues.h"
#include "params/core/ParameterJson.h"
#include "params/core/SettingsProfile.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QTemporaryFile>

namespace {

const uint8_t models[] = {PK20, PK28_232, GZE1, GX3, HB6, MU10, TK80, GZE1_V2};

// Where accepted documents are stored, as the window and quelt-cli store them.
DeviceValues& storedValues()
{
    static DeviceValues values;
    return values;
}

} // namespace

// Qt 5's JSON parser loses a few bytes on an object that repeats a key (found
// here; not in the project's code). Qt is built without frame pointers, so
// such a stack ends inside Qt: leaks allocated by Qt itself are ignored. The
// settings code owns no memory of its own, and what it allocates directly
// still counts.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt5Core.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray json = FuzzSupport::bytes(data + 1, size - 1);
    const uint8_t model = models[data[0] & 7];
    switch ((data[0] >> 3) & 3) {
    case 0: { // a profile loaded in the window
        SettingsProfile::Refusal refusal;
        if (const auto profile = SettingsProfile::load(json, model, &refusal))
            ParameterJson::store(storedValues(), profile->settings);
        else if (refusal.problem)
            ParameterJson::describe(*refusal.problem);
        break;
    }
    case 1: { // quelt-cli settings set before the device is known
        ParameterJson::Problem problem;
        if (!ParameterJson::parseSettings(json, std::nullopt, &problem))
            ParameterJson::describe(problem);
        break;
    }
    default: { // quelt-cli settings set for a known model
        ParameterJson::Problem problem;
        if (const auto settings = ParameterJson::parseSettings(json, model, &problem))
            ParameterJson::store(storedValues(), *settings);
        else
            ParameterJson::describe(problem);
        break;
    }
    }
    return 0;
}
