#pragma once

#include <QStringList>

// quelt-devsim --scanner: plays a hand-held serial scanner on a pseudo-terminal.
bool scannerRequested(const QStringList& arguments);
int runScanner(const QStringList& arguments);
