#pragma once

#include "production/line/ProductionTestDialogue.h"

#include <QString>

// The word a run's outcome is recorded by in journals and the key ledger
// ("passed", "test failed", ...); English, never translated, as records are
// read by programs too.
QString verdictWord(ProductionTestDialogue::Outcome outcome);
