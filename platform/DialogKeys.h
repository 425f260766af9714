// The keyboard of a dialog as a desktop user expects it, around what the
// dialog's own controls do with a key:
//   - Esc that no control takes presses Cancel, or, in a window without
//     one (a list, a table whose OK is the only thing that builds), closes
//     the window as its close box does;
//   - Enter (Return or the keypad's) that no control takes and that did
//     not move the focus (a box whose Enter moves on to the next box keeps
//     that) presses the push button that has the focus, or else OK;
//   - a text box or editable list entered other than by the mouse has its
//     whole text selected, so that typing replaces it.
// A date box reads a date typed whole itself (DateBox.h).
// Table windows keep Esc for their cell edit: the grid takes it first.
#pragma once

class QPushButton;
class QWidget;

// `ok` or `cancel` may be null where the window has no such button (no
// `cancel`: Esc closes the window).  The keys work while the dialog stands.
void UseDialogKeys(QWidget* dialog, QPushButton* ok, QPushButton* cancel);
