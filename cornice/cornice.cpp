/*
 * Runs the shared open dialog and holds back background notices while the user is in a dialog.
 * Each InDialogo raises a counter for as long as it lives; above zero, avvisaInDisparte() queues
 * what it is given, and the release that brings the counter to zero shows the queue in order.
 */
#include "cornice/cornice.h"

#include "platform/servizio/messaggi.h"
#include "platform/servizio/servizio.h"

Cornice::Cornice(Servizio& servizio, const CartellaProgramma& cartella, Giornali* giornali,
                 Risposte risposte)
    : servizio(servizio), cartella(cartella), giornali(giornali),
      versioni(cartella.dentro(QStringLiteral("Versioni")), cartella.percorso(),
               [&servizio] { return servizio.adesso(); }),
      risposte(std::move(risposte)) {}

Cornice::~Cornice() = default;

QStringList Cornice::sceltaDlgApri(const QString& titolo, const QString& sottocartella,
                                   const QStringList& filtri, const QString& estensione) {
    Servizio::Dialogo dlgApri;
    dlgApri.titolo = titolo;
    dlgApri.cartella = cartella.dentro(sottocartella);
    dlgApri.filtri = filtri;
    dlgApri.indiceFiltro = 1;
    dlgApri.estensione = estensione;
    dlgApri.multipli = true;
    const QStringList scelti = servizio.apriFile(dlgApri);
    // The dialog may have moved the current directory, so this runs after a cancel too.
    cartella.rendiCorrente();
    return scelti;
}

Cornice::InDialogo::InDialogo(Cornice& cornice) : cornice(cornice) {
    ++cornice.dialoghiAperti;
}

Cornice::InDialogo::~InDialogo() {
    if (--cornice.dialoghiAperti > 0)
        return;
    // The queue is emptied before the first box opens: a notice arriving meanwhile goes into a
    // fresh list, not the one being walked.
    for (const auto& [testo, errore] : std::exchange(cornice.rimandati, {}))
        cornice.avvisaInDisparte(testo, errore);
}

void Cornice::avvisaInDisparte(const QString& testo, bool errore) {
    if (dialoghiAperti > 0) {
        rimandati.append({testo, errore});
        return;
    }
    if (errore)
        servizio.mostraEccezione(testo);
    else
        Messaggi::avviso(servizio, testo);
}
