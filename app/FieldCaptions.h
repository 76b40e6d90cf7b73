#pragma once

#include <QString>
#include <cstdint>

class QWidget;

// The caption the pages show for a setting of the model: the text of the label
// whose buddy is the setting's field in the binding table; empty when no field
// with a caption edits it.
QString fieldCaption(const QWidget* pages, uint8_t model, uint16_t id);
