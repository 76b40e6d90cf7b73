#pragma once

#include <QLoggingCategory>
#include <QString>
#include <vector>

class QWidget;

// Where the program's start spends its time: one line per step with the milliseconds
// it took and the time since the start began, in the category quelt.app.start. It is
// off unless asked for: QT_LOGGING_RULES="quelt.app.start.debug=true".
Q_DECLARE_LOGGING_CATEGORY(appStartLog)

namespace StartTrace {

struct Mark
{
    QString step;
    double ms; // since begin()
};

// Starts the clock; the first call counts.
void begin();
// Ends a step: logs it and keeps it for marks().
void mark(const char* step);
// Marks "first paint" once the window's first paint has been done.
void markFirstPaint(QWidget* window);
// The steps so far, in order.
const std::vector<Mark>& marks();

} // namespace StartTrace
