#pragma once

class QWidget;

// The window that a new box or dialog belongs to: the top modal window, else the active
// window, else the program's main window. The active window alone is not enough: it is
// null for a moment between one box closing and the next opening, and while another
// program has the focus, and a box without an owner can end up under a window that
// stays on top.
QWidget* proprietarioDialoghi();

// The program's main window, or null before it exists.
QWidget* finestraPrincipale();

// A window without a parent widget, about to be shown modally, stands over the window
// that would own a box now, which it returns (null when none, or when the window has a
// parent widget: Qt looks after those).
QWidget* affidaAlProprietario(QWidget* finestra);
