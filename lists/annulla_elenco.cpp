#include "lists/annulla_elenco.h"

#include <QScopedValueRollback>

AnnullaElenco::AnnullaElenco(ModelloContatti& elenco) : elenco(elenco) {
    elenco.osserva(this);
}

AnnullaElenco::~AnnullaElenco() {
    elenco.smettiDiOsservare(this);
}

void AnnullaElenco::inizio() {
    inPasso = true;
    passoAperto = false;
}

void AnnullaElenco::fine() {
    inPasso = false;
}

// The lines are kept as the list held them: a copy of packed lines shares their text, so
// even all the lines of a large list cost little more than their places.
void AnnullaElenco::registra(bool aggiunta, const RigheContatti& righe) {
    if (!inPasso || annullando)
        return;
    if (!passoAperto)
        passi.emplace_back();
    passoAperto = true;
    Passo& passo = passi.back();
    // Lines added one by one, as a paste adds them, are taken back in one pass.
    if (aggiunta && !passo.empty() && passo.back().aggiunta) {
        for (const RigaContatto riga : righe)
            passo.back().righe.aggiungi(riga);
        return;
    }
    passo.push_back({aggiunta, righe});
}

void AnnullaElenco::aggiunte(const RigheContatti& righe) {
    registra(true, righe);
}

void AnnullaElenco::rimossa(QStringView riga) {
    registra(false, RigheContatti(QStringList{riga.toString()}));
}

void AnnullaElenco::rimosse(const RigheContatti& righe) {
    registra(false, righe);
}

void AnnullaElenco::svuotato() {
    registra(false, elenco.righe());
}

QString AnnullaElenco::annulla() {
    if (passi.empty())
        return {};
    const QScopedValueRollback fermo(annullando, true);
    Passo passo = std::move(passi.back());
    passi.pop_back();
    QString tornata;
    for (auto cambio = passo.rbegin(); cambio != passo.rend(); ++cambio) {
        if (cambio->aggiunta) {
            elenco.rimuoviMolte(cambio->righe);
        } else if (!cambio->righe.isEmpty()) {
            tornata = cambio->righe[0].toString();
            elenco.aggiungiMolte(std::move(cambio->righe));
        }
    }
    return tornata;
}
