#pragma once

#include <functional>

class QLineEdit;
class QWidget;
class Query;

// Keyboard habits the windows share.

// Up and Down move the query's current row to the previous or next row
// wherever the focus is inside the window (the list follows), as the old
// windows did with their key preview. The key goes no further. With
// `active`, only while it says so: otherwise the keys do what the focused
// control does with them (a panel over the list that edits one row).
void arrowsMoveList(QWidget *window, Query *query, std::function<bool()> active = {});

// A read-only box that is never typed into: any key pressed in it (except
// Tab, Shift+Tab, Esc and modifier keys alone) runs `open`, which usually
// opens a lookup dialog.
void openOnAnyKey(QLineEdit *box, std::function<void()> open);

// Runs `left` when the focus moves from the control to another control of
// the same window (not when the window itself loses the focus).
void onLeave(QWidget *control, std::function<void()> left);
// Runs `entered` when the focus moves into the control from another control
// of the window (or is put there by the program).
void onEnter(QWidget *control, std::function<void()> entered);
// Runs `pressed` when a mouse button is pressed on the control, before the
// control handles the press.
void onPress(QWidget *control, std::function<void()> pressed);
