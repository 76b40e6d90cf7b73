#include "production/labels/LabelComposition.h"

#include "production/labels/LabelComposer.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex& compositionLock()
{
    static QMutex lock;
    return lock;
}

std::shared_ptr<const LabelComposition>& inUse()
{
    static std::shared_ptr<const LabelComposition> composition =
        std::make_shared<LabelComposition>();
    return composition;
}

} // namespace

QImage LabelComposition::front(const QString& devEui, const QString& qrText, int dpi,
                               int model) const
{
    return LabelComposer::frontLabel(devEui, qrText, dpi, model);
}

QImage LabelComposition::devInfo(const QString& qrText, int dpi, int model,
                                 const QString& caption) const
{
    return LabelComposer::devInfoLabel(qrText, dpi, model, caption);
}

QImage LabelComposition::keys(const QString& qrText, int dpi, const QString& caption) const
{
    return LabelComposer::keysLabel(qrText, dpi, caption);
}

std::shared_ptr<const LabelComposition> LabelComposition::current()
{
    QMutexLocker locker(&compositionLock());
    return inUse();
}

void LabelComposition::replace(std::shared_ptr<const LabelComposition> composition)
{
    QMutexLocker locker(&compositionLock());
    inUse() = composition ? std::move(composition) : std::make_shared<LabelComposition>();
}
