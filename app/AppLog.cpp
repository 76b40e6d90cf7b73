#include "app/AppLog.h"

Q_LOGGING_CATEGORY(appLog, "quelt.app")
