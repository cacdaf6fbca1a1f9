#pragma once

#include <QString>

class Cornice;
class FinestreElenchi;
class LettureAnticipate;

// The frame's commands on the list windows: new, open (or import), save all, search all,
// record and recall the default lists, close all.
class ComandiElenchi {
public:
    // `anticipate`: the readings of the default lists begun at start, for the first recall.
    ComandiElenchi(Cornice& cornice, FinestreElenchi& finestre, LettureAnticipate& anticipate);

    void nuovoElenco();
    void apriElenchi();
    // Visits every list window once, saving the modified ones; a failed write ends the
    // command at that window.
    void salvaElenchi();
    void trovaNegliElenchi();
    // Records the open lists, in the order of the previous-window steps from the active one.
    void scegliPredefiniti();
    void richiamaPredefiniti();
    void chiudiElenchi();

private:
    void apriElenco(const QString& percorso);
    void importaElenco(const QString& percorso);
    void avvisaNessunContatto();

    Cornice& cornice;
    FinestreElenchi& finestre;
    LettureAnticipate& anticipate;
};
