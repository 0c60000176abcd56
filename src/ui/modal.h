#pragma once

class QDialog;

// Shows `window` modally and destroys it once it has closed, whatever closed
// it. The window is created with its opener as Qt parent and nobody else
// holds or deletes it: should the opener go while the window is up, the
// window goes with it and the wait simply ends (QDialog::Rejected). Every
// window the program opens modally and throws away afterwards goes through
// here. Returns the window's result.
int execModal(QDialog *window);
