#pragma once

#include "platform/servizio/servizio.h"

#include <QList>
#include <functional>

// The tests' service: answers from queues filled by the test and records every
// question, in order. A question with no answer left gets the cancelling answer and
// is counted in senzaRisposta, so a test sees what it forgot to script.
class ServizioCopione : public Servizio {
public:
    enum class Tipo {
        Messaggio,
        Input,
        Apri,
        Salva,
        Modale,
        Eccezione,
        Suono,
        Segnale,
        Shell,
        Indirizzo
    };
    struct Domanda {
        Tipo tipo;
        QString titolo;
        QString testo;
        Icona icona = Icona::Nessuna;
        Pulsanti pulsanti = Pulsanti::Ok;
        Dialogo dialogo;
    };

    QList<Risposta> risposte;
    QList<std::optional<QString>> testi;
    QList<EsitoAvviso> esitiAvviso;
    QList<Avviso> avvisi;
    QList<QStringList> fileDaAprire;
    QList<QString> fileDaSalvare;
    // Called when a window is shown modally, with the window; returns its result.
    std::function<int(QWidget*)> alMostrare;
    // Called with each question before it is answered, so a test can act meanwhile (a
    // timer tick under an open box, say).
    std::function<void(const Domanda&)> allaDomanda;
    QDateTime ora = QDateTime(QDate(2006, 6, 16), QTime(9, 5));
    // A desktop that can open neither the guide nor a web address.
    bool desktopSenzaVisualizzatore = false;

    QList<Domanda> domande;
    int senzaRisposta = 0;

    QList<Domanda> domandeDi(Tipo tipo) const;
    QStringList eccezioni() const;

    Risposta messaggio(const QString& testo, const QString& titolo, Icona icona,
                       Pulsanti pulsanti) override;
    std::optional<QString> inputBox(const QString& titolo, const QString& richiesta,
                                    const QString& iniziale) override;
    // Recorded in avvisi and asked like an input box; answered from esitiAvviso, else
    // from testi (a text confirms, none cancels).
    EsitoAvviso avvisoInPrimoPiano(const Avviso& avviso) override;
    QStringList apriFile(const Dialogo& dialogo) override;
    QString salvaFile(const Dialogo& dialogo) override;
    int eseguiModale(QWidget* finestra) override;
    void mostraEccezione(const QString& messaggio) override;

    void suonaFile(const QString& percorso) override;
    void segnale(Segnale tipo) override;
    // Opened by the desktop unless desktopSenzaVisualizzatore: then it cannot.
    void apriFileConShell(const QString& percorso, QObject* contesto,
                          std::function<void()> nonAperto) override;
    void apriIndirizzo(const QString& indirizzo, QObject* contesto,
                       std::function<void()> nonAperto) override;

    QDateTime adesso() const override { return ora; }

private:
    void registra(const Domanda& domanda);
};
