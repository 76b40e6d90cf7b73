// Linked into quelt-cli-planted beside quelt-cli's own entry point: the drawing
// named by QUELT_PLANTED_LABEL is in place before the tool starts, so the tests
// can show that the tool itself refuses a label that does not read back.
#include "tests/support/PlantedComposition.h"

namespace {

const bool planted = (PlantedComposition::plantFromEnvironment(), true);

} // namespace
