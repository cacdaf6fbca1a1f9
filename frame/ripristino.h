#pragma once

#include "lists/registro_elenco.h"
#include "notes/registro_appunti.h"

// What the recovery journals of an earlier run hold, read at start before anything opens.
// A journal that cannot be read as one is set aside under another name, so that it is
// reported once and the start goes on.
class Ripristino {
public:
    // The journals of this computer, in the folder of `giornali`.
    explicit Ripristino(const Giornali& giornali);

    QList<ElencoDaRipristinare> elenchi; // in the order they were made
    std::optional<AppuntoDaRipristinare> appunto;
    QStringList scartati; // the journals set aside, as they are now named

    bool vuoto() const { return elenchi.isEmpty() && !appunto; }
    // The question of the box: the lists' titles and the note's name follow it.
    QString domanda() const;
    // The message about the journals set aside; empty when there are none.
    QString avvisoScartati() const;
    // The highest n of the titles "NuovoElenco<n>.lst" of the lists never saved, 0 if none.
    int nuoviElenchi() const;
    // The answer was No: the journals go.
    void rinuncia();
    // Sì: what was recovered is in the windows, the journals of older notes go.
    void accetta();

private:
    QString cartella;
    QStringList superati; // journals of the pad older than the one recovered
};
