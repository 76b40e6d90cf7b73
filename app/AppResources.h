#pragma once

// Registers the pictures and the translation catalogue compiled into the
// quelt_app library (a static library's resources are not registered by themselves).
void initAppResources();
