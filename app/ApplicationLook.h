#pragma once

class QApplication;

// The program's look: the "Fusion" style with white windows and blue selections.
void applyApplicationLook(QApplication& app);
