#include "ProductionCommandTest.h"
