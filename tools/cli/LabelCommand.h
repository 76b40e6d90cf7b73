#pragma once

#include <QStringList>

// The usage line of the command, for the tool's help.
extern const char LabelUsage[];

namespace LabelCommand {

// The model given before the command word (quelt-cli --model CODE label ...);
// --model after it wins.
void setModel(int model);

// Composes the front label (or, with --info, the device information label) and
// prints it on a queue or writes it as a PDF page or a PNG picture.
int run(const QStringList& args);

} // namespace LabelCommand
