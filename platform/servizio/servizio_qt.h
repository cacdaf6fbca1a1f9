/*
 * Declares the service that answers the program's requests with real windows, sounds and time.
 * Callers hold it as a Servizio, so they need nothing of Qt's dialogs or of the sound library.
 */
#pragma once

#include "platform/servizio/servizio.h"

#include <memory>

// The real service: Qt's dialogs, libcanberra's sounds, the desktop's shell, the clock.
class Suoni;

class ServizioQt : public Servizio {
public:
    ServizioQt();
    // Defined in the source file, where Suoni is a complete type; an inline one would not compile
    // here.
    ~ServizioQt() override;

    Risposta messaggio(const QString& testo, const QString& titolo, Icona icona,
                       Pulsanti pulsanti) override;
    std::optional<QString> inputBox(const QString& titolo, const QString& richiesta,
                                    const QString& iniziale) override;
    EsitoAvviso avvisoInPrimoPiano(const Avviso& avviso) override;
    QStringList apriFile(const Dialogo& dialogo) override;
    QString salvaFile(const Dialogo& dialogo) override;
    int eseguiModale(QWidget* finestra) override;
    void mostraEccezione(const QString& testo) override;

    void suonaFile(const QString& percorso) override;
    void segnale(Segnale tipo) override;
    void apriFileConShell(const QString& percorso, QObject* contesto,
                          std::function<void()> nonAperto) override;
    void apriIndirizzo(const QString& indirizzo, QObject* contesto,
                       std::function<void()> nonAperto) override;

    QDateTime adesso() const override;

private:
    // Owned by the service and made with it, so successive sounds share one context.
    std::unique_ptr<Suoni> suoni;
};
