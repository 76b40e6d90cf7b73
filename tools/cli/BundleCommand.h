#pragma once

#include <QStringList>

// quelt-cli bundle: the device's support bundle, for a support engineer to
// look at and to replay with quelt-devsim --from-bundle.
namespace BundleCommand {

extern const char* const Usage;

int run(const QStringList& args);

} // namespace BundleCommand
