#pragma once

#include "platform/servizio/servizio.h"

#include <QObject>
#include <QTimer>

class Cornice;
class ElencoAperto;

// A list window and its file: saving it there, or as a copy in another program's format;
// merging another file into it; following the changes that another program makes to the
// file; recording the open lists as the defaults.
class ComandiFile : public QObject {
    Q_OBJECT
public:
    ComandiFile(ElencoAperto& elenco, Cornice& cornice);

    void salva();
    void salvaConNome();
    // Yes to the close question: a cancelled save dialog lets the window close, but a write
    // that failed keeps it open, so the changes are not lost.
    bool salvaPrimaDiChiudere();
    void incorpora();
    void predefiniti();
    // Another program changed the list's file. A list without changes of its own shows the
    // file as it is now; one with changes keeps what the user sees, and its save joins the
    // two. A file deleted leaves the list to be saved again.
    void seguiFileSulDisco();

private:
    QString sceltaDlgSalva(bool nuovoNome);
    void adottaFile(const QString& percorso);
    void scriviFile();
    void fileForseCambiato(const QString& percorso);

    ElencoAperto& elenco;
    Cornice& cornice;
    Servizio::Dialogo dlgSalva; // keeps what it was last set to between uses
    // Another program's change heard while a box or dialog was open: taken up after it.
    QTimer fileDaRivedere;
};
