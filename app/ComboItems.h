#pragma once

#include "params/core/ValueLists.h"

class QComboBox;

// Adds the items to the end of the box in one insertion, so the box and its list hear
// of the new rows once instead of once per item (the window fills some 160 boxes at
// its start and on every language change).
void appendItems(QComboBox* box, const ValueList& items);
