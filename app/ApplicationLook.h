#pragma once

class QApplication;

// The windows draw with the processor alone. No widget of the program draws with
// OpenGL, yet a window that might host one has the system's OpenGL stack loaded when
// it is first shown (with Qt 5 on X11 the largest share of the start). Call it before
// the QApplication is made.
void useRasterDrawing();

// The program's look: the "Fusion" style with white windows and blue selections.
void applyApplicationLook(QApplication& app);
