#pragma once

class QWidget;

// Sets the Tab order of a window's controls to follow the form as it is laid
// out: each layout in its own order (rows of a grid or form top to bottom,
// each row left to right, box layouts in their direction), group boxes and
// other containers in their place. Controls the operator never reaches with
// Tab (hidden, disabled for good, without Tab focus) keep their place but do
// not matter. Call it once the window's layouts are complete.
void tabOrderAsLaidOut(QWidget *window);
