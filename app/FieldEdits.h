#pragma once

#include <functional>

class QObject;
class QWidget;

// Calls `edited` whenever the field's value changes: a box's chosen item, an edit's
// text, a check box's state, a spin box's value. Fields of other kinds say their
// edits themselves (WindowPage::fieldEdited).
void onFieldEdited(QWidget* field, QObject* context, const std::function<void()>& edited);
