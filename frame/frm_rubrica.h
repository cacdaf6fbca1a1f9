#pragma once

#include "frame/affiancamento.h"
#include "frame/cartella_programma.h"
#include "frame/giornale_impostazioni.h"
#include "frame/ordine_finestre.h"
#include "frame/stato_condiviso.h"
#include "frame/unione_impostazioni.h"
#include "lists/letture_anticipate.h"
#include "platform/archivio_versioni.h"
#include "platform/osservatore_file.h"

#include <QMainWindow>
#include <memory>
#include <optional>

class FinestraGuida;
class Giornali;
class QActionGroup;
class QLabel;
class QMdiSubWindow;
class Servizio;
class TfrmAppunti;
class TfrmElenchi;
class TfrmGestione;
class TfrmMessaggi;
namespace Ui {
class frmRubrica;
}

// The frame: the MDI parent of the list windows, its menus and status bar, the state
// all windows share, and the frame's own commands. The other windows reach it only
// through the members below: its items by name, the shared state, the status text and
// the caption, the list windows.
class TfrmRubrica : public QMainWindow {
    Q_OBJECT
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

    // `giornali`: the recovery journals of the list windows and of the notes pad; they
    // outlive the frame. `anticipate`: the readings of the default lists, begun before,
    // that the recall at start takes.
    TfrmRubrica(Servizio& servizio, const CartellaProgramma& cartella, Giornali* giornali,
                LettureAnticipate anticipate = {});
    ~TfrmRubrica() override;

    Servizio& servizio;
    const CartellaProgramma cartella;
    Giornali* const giornali;
    // Hears other programs change the files the windows show. The windows that watch a
    // file stop when they close; at the end of the run they go after it.
    OsservatoreFile osservatoreFile;
    // Every save that replaces a file keeps what it replaces here ("Versioni").
    ArchivioVersioni versioni;

    // The long-lived dialogs that the frame's commands show, created after the frame.
    void collegaDialoghi(TfrmAppunti& appunti, TfrmMessaggi& messaggi, TfrmGestione& gestione);

    // Runs the frame's item as if it had been chosen there: while it is enabled, shown or
    // hidden; a disabled item does nothing.
    void invoca(Voce voce);
    // Runs the item whatever its state: enabled for the call, then disabled again.
    void invocaComunque(Voce voce);

    StatoCondiviso& stato() { return condiviso; }
    const StatoCondiviso& stato() const { return condiviso; }
    // After every change of slCopiati: each list window's "Incolla" follows it.
    void copiatiCambiati();
    // While one lives, the user works in one of the program's dialogs (the notes pad, the
    // reminder editor, the manager): what a write in the background has to tell waits for
    // the last of them to close, so that a box never takes the keys typed for the dialog.
    class InDialogo {
    public:
        explicit InDialogo(TfrmRubrica& cornice);
        ~InDialogo();
        InDialogo(const InDialogo&) = delete;
        InDialogo& operator=(const InDialogo&) = delete;

    private:
        TfrmRubrica& cornice;
    };
    // Tells of a failure that no command of the user's met (a journal, the settings written
    // on the side): at once, or once the dialog the user works in has closed. `errore`: in
    // the standard exception box, else as a notice.
    void avvisaInDisparte(const QString& testo, bool errore);

    // Writes the reminders and the recent notes at once, as the exit does, so that a run
    // that does not end normally loses nothing. What another writer changed in the file
    // meanwhile is kept, and joins the schedule and the recent notes.
    void registraImpostazioni();

    // The reminders and recent notes that the end of an earlier run could not write join
    // this run's, and go to the settings file; their journal goes once they are there.
    void riprendiImpostazioni(const ImpostazioniDaRipristinare& impostazioni);

    // The text of the status bar's one panel.
    QString testoStato() const;
    void impostaStato(const QString& testo);
    // The frame's own caption; a maximised list window adds its title to what is shown.
    void impostaDidascalia(const QString& testo);
    const QString& didascalia() const { return didascaliaCornice; }

    // The list windows front to back, the active one first: the frame's child order.
    const QList<TfrmElenchi*>& figli() const { return ordine.elenco(); }
    TfrmElenchi* attiva() const { return ordine.davanti(); }
    void finestraSuccessiva();
    void finestraPrecedente();
    void attiva(TfrmElenchi* finestra);
    // The list window created last.
    TfrmElenchi* frmElenchi() const { return ultimoElenco; }
    // Creates a list window owned by the frame, shown and active.
    TfrmElenchi* creaElenco();
    // Called by a list window whose close goes ahead.
    void elencoChiuso(TfrmElenchi* finestra);

    // Shows the shared open dialog set up for one command; the chosen files, none when
    // cancelled. The program folder is the current directory again afterwards.
    QStringList sceltaDlgApri(const QString& titolo, const QString& sottocartella,
                              const QStringList& filtri, const QString& estensione);
    // The recent-notes submenus, the frame's and each list window's: captioned when
    // they open, and the note chosen in them reopened.
    void collegaRecenti(QMenu* sottomenu);

protected:
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    QAction* azione(Voce voce) const;
    // What the title bar shows: the caption, then the title of the list window in front
    // when it is maximised.
    QString titoloAtteso() const;
    void aggiornaTitolo();

    void FormCreate();
    void FormDestroy();
    // The error of the write, when it failed.
    std::optional<QString> scriviImpostazioni();
    void impostazioniForseCambiate(const QString& percorso);
    // Where the frame stood at the last end, kept in the settings file's section of its own.
    void posizionaCornice();
    void registraGeometria();
    void sottofinestraAttivata(QMdiSubWindow* sottofinestra);
    void aggiornaMenu();
    void MenuFinestraPopup();
    void affianca();

    void FNElencoClick();
    void FApriElencoClick();
    void FSalvaTuttiClick();
    void FTrovaTuttiClick();
    void FPConfigurazioneClick();
    void FPRichiamaClick();
    void FNAppuntoClick();
    void FNPromemoriaClick();
    void FPGestisciClick();
    void FApriAppuntiClick();
    void FRecentiClick(QMenu* sottomenu);
    void MRUClick(const QAction* voce);
    void FChiudiTuttiClick();
    void FEsciClick();
    void NSovrapponiClick();
    void NAOrizzontaleClick();
    void NAVerticaleClick();
    void AGuidaClick();
    void AVisitaClick();
    void AInformazioniClick();
    void mostraGuida(const QString& guida);

    void apriElenco(const QString& percorso);
    void importaElenco(const QString& percorso);
    void avvisaNessunContatto();
    void mostraElencoDaFile(TfrmElenchi* finestra, const QString& percorso);
    void scartaElenco(TfrmElenchi* finestra, const QString& percorso);

    const std::unique_ptr<Ui::frmRubrica> ui;
    StatoCondiviso condiviso;
    BaseImpostazioni baseImpostazioni;
    int dialoghiAperti = 0;
    // The user chose to leave though the settings could not be written: not tried again.
    bool uscitaSenzaImpostazioni = false;
    bool chiusuraChiesta = false;              // the exit went through the windows' questions
    QList<std::pair<QString, bool>> rimandati; // what avvisaInDisparte() keeps for later
    IdentitaFile impostazioniLette;            // of the settings file as last read or written
    // The default lists, read while the windows are built, for the recall at start.
    LettureAnticipate anticipate;
    TfrmAppunti* frmAppunti = nullptr;
    TfrmMessaggi* frmMessaggi = nullptr;
    TfrmGestione* frmGestione = nullptr;
    FinestraGuida* frmGuida = nullptr; // made when the desktop first cannot open the guide
    TfrmElenchi* ultimoElenco = nullptr;
    OrdineFinestre<TfrmElenchi> ordine;
    ModoAffiancamento modoAffianca = ModoAffiancamento::Orizzontale;
    QLabel* pannelloStato;
    QString didascaliaCornice = QStringLiteral("Velmora");
    QActionGroup* gruppoFinestre = nullptr; // the list windows' items of "Fi&nestra"
};
