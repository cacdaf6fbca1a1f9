#pragma once

class QDialog;

// A dialog box of the program: fixed size, no minimise or maximise, always on top.
void impostaFinestraDialogo(QDialog* dialogo);
