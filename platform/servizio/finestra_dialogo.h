#pragma once

class QDialog;
class QWidget;
class QMessageBox;
class QString;

// A dialog box of the program: no minimise or maximise, always on top; once its controls
// are in place, fissaDimensioneDialogo gives it the fixed size they need.
void impostaFinestraDialogo(QDialog* dialogo);
void fissaDimensioneDialogo(QDialog* dialogo);

// Places the window at the centre of the program's main window, when that is on show.
void centraSullaCornice(QWidget* finestra);

// A message or input box: fixed size, no minimise or maximise, and on top when its
// owner is.
void impostaBox(QDialog& box);

// The width a window needs to show its whole caption.
int larghezzaPerTitolo(const QString& titolo);
// Widens a message box to its whole caption.
void allargaPerTitolo(QMessageBox& box);
