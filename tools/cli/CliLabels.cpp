#include "CliLabels.h"

namespace {

// This build carries no label composer: every order fails with the reason.
class NoComposerSink : public CliLabelSink
{
public:
    bool print(const LabelRequest&) override
    {
        failure = QStringLiteral("labels cannot be made: this build has no label composer");
        return false;
    }
};

} // namespace

std::unique_ptr<CliLabelSink> makeCliLabelSink(const QString&, const QString&)
{
    return std::make_unique<NoComposerSink>();
}
