#pragma once

#include <QString>

class QWidget;

// A field that a rule turns off says why in its tooltip, so a greyed field is
// never a riddle; once the rule lets it be used again, its own tooltip is back.
namespace GreyedField {

void enable(QWidget* field, bool enabled, const QString& whyOff);

} // namespace GreyedField
