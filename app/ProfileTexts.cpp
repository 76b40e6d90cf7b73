#include "app/ProfileTexts.h"

#include "params/core/DeviceCatalogue.h"

#include <QCoreApplication>

namespace ProfileTexts {

// The window has said these from the start: they keep its translation context.
QString modelName(uint8_t code)
{
    const char* name = DeviceModelName(EDeviceType(code));
    return name ? QCoreApplication::translate("MainWindow", name)
                : QCoreApplication::translate("MainWindow", "model %1").arg(code);
}

QString refusal(const SettingsProfile::Refusal& refusal, uint8_t model)
{
    using Problem = ParameterJson::Problem;
    if (!refusal.problem)
        return QCoreApplication::translate("MainWindow", "the file holds settings of %1, not of %2")
            .arg(modelName(refusal.otherModel), modelName(model));
    const Problem& problem = *refusal.problem;
    switch (problem.kind) {
    case Problem::NotJson:
        return QCoreApplication::translate("MainWindow", "the file is not JSON (%1)")
            .arg(problem.detail);
    case Problem::TooLarge:
        return QCoreApplication::translate("MainWindow",
                                           "the file is far larger than any settings file");
    case Problem::NotSettings:
    case Problem::BadModel:
        return QCoreApplication::translate("MainWindow", "the file is not a settings file");
    case Problem::NotASetting:
    case Problem::NotAnId:
        return QCoreApplication::translate("MainWindow", "%1 is not a setting of %2")
            .arg(problem.detail, modelName(model));
    case Problem::WrongValue:
        return QCoreApplication::translate("MainWindow",
                                           "the value of setting %1 is not %2 bytes long")
            .arg(problem.id)
            .arg(problem.size);
    }
    return {};
}

} // namespace ProfileTexts
