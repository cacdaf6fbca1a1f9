#include "servizio_copione.h"

#include <QWidget>

namespace {

template <class T> std::optional<T> prendi(QList<T>& coda, int& senzaRisposta) {
    if (coda.isEmpty()) {
        ++senzaRisposta;
        return std::nullopt;
    }
    return coda.takeFirst();
}

} // namespace

void ServizioCopione::registra(const Domanda& domanda) {
    domande << domanda;
    if (allaDomanda)
        allaDomanda(domanda);
}

QList<ServizioCopione::Domanda> ServizioCopione::domandeDi(Tipo tipo) const {
    QList<Domanda> risultato;
    for (const Domanda& d : domande)
        if (d.tipo == tipo)
            risultato << d;
    return risultato;
}

QStringList ServizioCopione::eccezioni() const {
    QStringList risultato;
    for (const Domanda& d : domandeDi(Tipo::Eccezione))
        risultato << d.testo;
    return risultato;
}

Servizio::Risposta ServizioCopione::messaggio(const QString& testo, const QString& titolo,
                                              Icona icona, Pulsanti pulsanti) {
    registra(Domanda{Tipo::Messaggio, titolo, testo, icona, pulsanti, {}});
    if (pulsanti == Pulsanti::Ok)
        return Risposta::Ok;
    return prendi(risposte, senzaRisposta).value_or(Risposta::Annulla);
}

std::optional<QString> ServizioCopione::inputBox(const QString& titolo, const QString& richiesta,
                                                 const QString& iniziale) {
    Domanda d{Tipo::Input, titolo, richiesta, Icona::Nessuna, Pulsanti::OkAnnulla, {}};
    d.dialogo.nomeFile = iniziale;
    registra(d);
    return prendi(testi, senzaRisposta).value_or(std::nullopt);
}

Servizio::EsitoAvviso ServizioCopione::avvisoInPrimoPiano(const Avviso& avviso) {
    avvisi << avviso;
    if (!esitiAvviso.isEmpty()) {
        Domanda d{Tipo::Input,    avviso.titolo,       avviso.richiesta,
                  Icona::Nessuna, Pulsanti::OkAnnulla, {}};
        d.dialogo.nomeFile = avviso.messaggio;
        registra(d);
        return esitiAvviso.takeFirst();
    }
    return inputBox(avviso.titolo, avviso.richiesta, avviso.messaggio).has_value()
               ? EsitoAvviso::Confermato
               : EsitoAvviso::Annullato;
}

QStringList ServizioCopione::apriFile(const Dialogo& dialogo) {
    registra(Domanda{Tipo::Apri, dialogo.titolo, {}, Icona::Nessuna, Pulsanti::OkAnnulla, dialogo});
    return prendi(fileDaAprire, senzaRisposta).value_or(QStringList());
}

QString ServizioCopione::salvaFile(const Dialogo& dialogo) {
    registra(
        Domanda{Tipo::Salva, dialogo.titolo, {}, Icona::Nessuna, Pulsanti::OkAnnulla, dialogo});
    return prendi(fileDaSalvare, senzaRisposta).value_or(QString());
}

int ServizioCopione::eseguiModale(QWidget* finestra) {
    registra(Domanda{Tipo::Modale,
                     finestra->windowTitle(),
                     finestra->objectName(),
                     Icona::Nessuna,
                     Pulsanti::Ok,
                     {}});
    if (!alMostrare) {
        ++senzaRisposta;
        return 0;
    }
    return alMostrare(finestra);
}

void ServizioCopione::mostraEccezione(const QString& messaggio) {
    registra(Domanda{
        Tipo::Eccezione, QStringLiteral("Velmora"), messaggio, Icona::Errore, Pulsanti::Ok, {}});
}

void ServizioCopione::suonaFile(const QString& percorso) {
    registra(Domanda{Tipo::Suono, {}, percorso, Icona::Nessuna, Pulsanti::Ok, {}});
}

void ServizioCopione::segnale(Segnale tipo) {
    registra(Domanda{Tipo::Segnale,
                     {},
                     QString::number(static_cast<int>(tipo)),
                     Icona::Nessuna,
                     Pulsanti::Ok,
                     {}});
}

void ServizioCopione::apriFileConShell(const QString& percorso, QObject*,
                                       std::function<void()> nonAperto) {
    registra(Domanda{Tipo::Shell, {}, percorso, Icona::Nessuna, Pulsanti::Ok, {}});
    if (desktopSenzaVisualizzatore)
        nonAperto();
}

void ServizioCopione::apriIndirizzo(const QString& indirizzo, QObject*,
                                    std::function<void()> nonAperto) {
    registra(Domanda{Tipo::Indirizzo, {}, indirizzo, Icona::Nessuna, Pulsanti::Ok, {}});
    if (desktopSenzaVisualizzatore)
        nonAperto();
}
