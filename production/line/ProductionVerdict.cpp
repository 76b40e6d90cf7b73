#include "production/line/ProductionVerdict.h"

QString verdictWord(ProductionTestDialogue::Outcome outcome)
{
    using Outcome = ProductionTestDialogue::Outcome;
    switch (outcome) {
    case Outcome::Passed:
        return QStringLiteral("passed");
    case Outcome::LabelsNotPrinted:
        return QStringLiteral("labels not made");
    case Outcome::LabelUnreadable:
        return QStringLiteral("label unreadable");
    case Outcome::LabelsNotVerified:
        return QStringLiteral("labels not verified");
    case Outcome::TestFailed:
        return QStringLiteral("test failed");
    case Outcome::KeyWriteFailed:
        return QStringLiteral("key write failed");
    case Outcome::BadDeviceAnswer:
        return QStringLiteral("bad device answer");
    case Outcome::KeysUnavailable:
        return QStringLiteral("no usable key");
    case Outcome::AnswerTimeout:
        return QStringLiteral("answer timeout");
    case Outcome::PortNotOpened:
        return QStringLiteral("port not opened");
    case Outcome::Cancelled:
        return QStringLiteral("cancelled");
    case Outcome::NoKeysFile:
    case Outcome::NoPrinter:
    case Outcome::LinkTookOver:
        break;
    }
    return QStringLiteral("not started");
}
