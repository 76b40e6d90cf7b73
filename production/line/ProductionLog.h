#pragma once

#include <QLoggingCategory>

// Tracing of the production line's dialogue with the test firmware.
Q_DECLARE_LOGGING_CATEGORY(lcProduction)
