#pragma once

#include "lists/modello_contatti.h"

#include <vector>

// What takes back the changes of a list's lines, one command at a time, back to the list
// as it was read or last saved. Each command of the user that changes lines is one step,
// recorded between inizio() and fine(); changes made outside a step (a reading, a save that
// joins another program's lines) are no step, and the one who makes them starts anew.
class AnnullaElenco final : public ModelloContatti::Osservatore {
public:
    explicit AnnullaElenco(ModelloContatti& elenco);
    ~AnnullaElenco();
    AnnullaElenco(const AnnullaElenco&) = delete;
    AnnullaElenco& operator=(const AnnullaElenco&) = delete;

    // The list is now as its file: nothing is left to take back.
    void riparti() { passi.clear(); }
    bool puoAnnullare() const { return !passi.empty(); }

    // A step that records no change leaves nothing to take back.
    void inizio();
    void fine();
    // Takes back the last step. The first line that came back, or none.
    QString annulla();

    void aggiunte(const RigheContatti& righe) override;
    void rimossa(QStringView riga) override;
    void rimosse(const RigheContatti& righe) override;
    void svuotato() override;

private:
    struct Cambio {
        bool aggiunta; // else the lines were removed
        RigheContatti righe;
    };
    using Passo = std::vector<Cambio>;
    void registra(bool aggiunta, const RigheContatti& righe);

    ModelloContatti& elenco;
    std::vector<Passo> passi;
    bool inPasso = false;
    bool passoAperto = false; // the step begun has a change, so a place in passi
    bool annullando = false;
};

// One command of the user as one step: the changes it makes are taken back together.
class PassoAnnullabile {
public:
    explicit PassoAnnullabile(AnnullaElenco& annulla) : annulla(annulla) { annulla.inizio(); }
    ~PassoAnnullabile() { annulla.fine(); }
    PassoAnnullabile(const PassoAnnullabile&) = delete;
    PassoAnnullabile& operator=(const PassoAnnullabile&) = delete;

private:
    AnnullaElenco& annulla;
};
