#include "production/line/ProductionLog.h"

Q_LOGGING_CATEGORY(lcProduction, "quelt.production")
