#pragma once

#include <QLoggingCategory>

// The window's trace: model changes, state reads, label and firmware steps. Switch it
// off with QT_LOGGING_RULES="quelt.app.debug=false"; it goes to the Qt message
// handler, never to standard output.
Q_DECLARE_LOGGING_CATEGORY(appLog)
