#pragma once

#include <QString>

class Cornice;
class ElencoAperto;

// The commands that edit the contacts of a list window: each asks what it needs, changes
// the list as one step that "Annulla" takes back, and marks it modified.
class ComandiContatti {
public:
    ComandiContatti(ElencoAperto& elenco, Cornice& cornice);

    void nuovo();
    void modifica();
    void taglia();
    // True when nothing is left to take back and the list is its file's again.
    bool annullaUltimo();
    void copia();
    void incolla();
    void cancella();
    void cancellaTutti();
    void copiaTutti();

private:
    bool testoAccettabile(const QString& testo, qsizetype rigaModificata);
    QString tagliaConAvviso(const QString& testo);
    void avvisaDuplicato();

    ElencoAperto& elenco;
    Cornice& cornice;
};
