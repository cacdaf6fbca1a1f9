#pragma once

#include "cornice/cartella_programma.h"
#include "cornice/stato_condiviso.h"
#include "platform/file/archivio_versioni.h"
#include "platform/file/osservatore_file.h"

#include <QList>
#include <QString>
#include <functional>
#include <utility>

class Giornali;
class QMenu;
class Servizio;

// The frame as the other windows know it: its items by name, the state all windows share,
// the caption and the settings it writes, and what it lends them: the service, the program folder,
// the recovery journals, the watch on files and the archive of replaced files. The windows
// reach the frame through this alone; the frame knows the windows.
class Cornice {
public:
    // The frame's items that the other windows invoke, named after them.
    enum class Voce {
        FNElenco,
        FNAppunto,
        FNPromemoria,
        FApriElenco,
        FApriAppunti,
        FSalvaTutti,
        FTrovaTutti,
        FPConfigurazione,
        FPRichiama,
        FPGestisci,
        FChiudiTutti,
        FEsci,
    };

    // What the frame does when a window asks it, given by the frame.
    struct Risposte {
        std::function<void(Voce voce, bool comunque)> voce;
        std::function<void(const QString& testo)> didascalia;
        std::function<void()> impostazioni;
        std::function<void(QMenu* sottomenu)> recenti;
        std::function<void()> copiati;
    };

    // `giornali`: the recovery journals of the list windows and of the notes pad; they
    // outlive the frame.
    Cornice(Servizio& servizio, const CartellaProgramma& cartella, Giornali* giornali,
            Risposte risposte);
    ~Cornice();
    Cornice(const Cornice&) = delete;
    Cornice& operator=(const Cornice&) = delete;

    Servizio& servizio;
    const CartellaProgramma cartella;
    Giornali* const giornali;
    // Hears other programs change the files the windows show. The windows that watch a
    // file stop when they close; at the end of the run they go after it.
    OsservatoreFile osservatoreFile;
    // Every save that replaces a file keeps what it replaces here ("Versioni").
    ArchivioVersioni versioni;

    // Runs the frame's item as if it had been chosen there: while it is enabled, shown or
    // hidden; a disabled item does nothing.
    void invoca(Voce voce) { risposte.voce(voce, false); }
    // Runs the item whatever its state: enabled for the call, then disabled again.
    void invocaComunque(Voce voce) { risposte.voce(voce, true); }

    StatoCondiviso& stato() { return condiviso; }
    const StatoCondiviso& stato() const { return condiviso; }

    // The frame's own caption; a maximised list window adds its title to what is shown.
    void impostaDidascalia(const QString& testo) { risposte.didascalia(testo); }

    // Writes the reminders and the recent notes at once, as the exit does, so that a run
    // that does not end normally loses nothing. What another writer changed in the file
    // meanwhile is kept, and joins the schedule and the recent notes.
    void registraImpostazioni() { risposte.impostazioni(); }

    // The recent-notes submenus, the frame's and each list window's: captioned when
    // they open, and the note chosen in them reopened.
    void collegaRecenti(QMenu* sottomenu) { risposte.recenti(sottomenu); }

    // After every change of slCopiati: each list window's "Incolla" follows it.
    void copiatiCambiati() { risposte.copiati(); }

    // Shows the shared open dialog set up for one command; the chosen files, none when
    // cancelled. The program folder is the current directory again afterwards.
    QStringList sceltaDlgApri(const QString& titolo, const QString& sottocartella,
                              const QStringList& filtri, const QString& estensione);

    // While one lives, the user works in one of the program's dialogs (the notes pad, the
    // reminder editor, the manager): what a write in the background has to tell waits for
    // the last of them to close, so that a box never takes the keys typed for the dialog.
    class InDialogo {
    public:
        explicit InDialogo(Cornice& cornice);
        ~InDialogo();
        InDialogo(const InDialogo&) = delete;
        InDialogo& operator=(const InDialogo&) = delete;

    private:
        Cornice& cornice;
    };
    // Tells of a failure that no command of the user's met (a journal, the settings written
    // on the side): at once, or once the dialog the user works in has closed. `errore`: in
    // the standard exception box, else as a notice.
    void avvisaInDisparte(const QString& testo, bool errore);

protected:
    StatoCondiviso condiviso;

private:
    const Risposte risposte;
    int dialoghiAperti = 0;
    QList<std::pair<QString, bool>> rimandati; // what avvisaInDisparte() keeps for later
};
