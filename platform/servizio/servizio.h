#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QObject;
class QWidget;

// Everything through which the program waits for the user or the world: message and
// input boxes, file dialogs, modal windows, the standard exception box, sounds, the
// shell and the clock. The real one uses Qt; the tests' one answers from a script.
class Servizio {
public:
    enum class Icona { Nessuna, Informazione, Domanda, Errore };
    enum class Pulsanti { Ok, OkAnnulla, SiNo, SiNoAnnulla };
    enum class Risposta { Ok, Annulla, Si, No };
    enum class Segnale { Domanda, Informazione, Campanello };

    struct Dialogo {
        QString titolo;
        QStringList filtri;    // "Descrizione (*.est)", ...
        int indiceFiltro = 1;  // 1-based, as the filter index of a file dialog
        QString estensione;    // default suffix without dot: "lst"
        QString cartella;      // initial folder
        QString nomeFile;      // proposed file name
        bool multipli = false; // open dialog: several files may be chosen
    };

    virtual ~Servizio() = default;

    virtual Risposta messaggio(const QString& testo, const QString& titolo, Icona icona,
                               Pulsanti pulsanti) = 0;
    virtual std::optional<QString> inputBox(const QString& titolo, const QString& richiesta,
                                            const QString& iniziale) = 0;
    // An alert at its time: an input box like the others, brought to the user even while
    // another program is active, and told to the desktop's notifications.
    struct Avviso {
        QString titolo;
        QString richiesta;
        QString messaggio;
        QString nota;        // added to the notification after the message, when given
        QString altraScelta; // a third button after OK and Cancel, when given
    };
    enum class EsitoAvviso { Confermato, Annullato, AltraScelta };
    virtual EsitoAvviso avvisoInPrimoPiano(const Avviso& avviso) = 0;
    // Chosen files, full paths; empty when the dialog was cancelled.
    virtual QStringList apriFile(const Dialogo& dialogo) = 0;
    virtual QString salvaFile(const Dialogo& dialogo) = 0;
    // Shows a window modally; returns its result code.
    virtual int eseguiModale(QWidget* finestra) = 0;
    virtual void mostraEccezione(const QString& messaggio) = 0;

    virtual void suonaFile(const QString& percorso) = 0;
    virtual void segnale(Segnale tipo) = 0;
    // The desktop opens the file, or the web address; when it cannot, `nonAperto` runs in
    // the event loop, as long as `contesto` lives.
    virtual void apriFileConShell(const QString& percorso, QObject* contesto,
                                  std::function<void()> nonAperto) = 0;
    virtual void apriIndirizzo(const QString& indirizzo, QObject* contesto,
                               std::function<void()> nonAperto) = 0;

    virtual QDateTime adesso() const = 0;
};
