#pragma once

#include "cornice/cornice.h"
#include "frame/affiancamento.h"
#include "frame/finestre_elenchi.h"
#include "frame/giornale_impostazioni.h"
#include "frame/unione_impostazioni.h"
#include "lists/letture_anticipate.h"
#include "platform/file/identita_file.h"

#include <QMainWindow>
#include <memory>
#include <optional>

class ComandiElenchi;
class FinestraGuida;
class Giornali;
class QActionGroup;
class QLabel;
class TfrmAppunti;
class TfrmElenchi;
class TfrmGestione;
class TfrmMessaggi;
namespace Ui {
class frmRubrica;
}

// The frame: the MDI parent of the list windows, its menus and status bar, the state
// all windows share, and the frame's own commands. The other windows know it as a Cornice;
// the list windows tell it what changes through their signals.
class TfrmRubrica : public QMainWindow, public Cornice {
    Q_OBJECT
public:
    // `letture`: the readings of the default lists, begun before, that the recall at
    // start takes.
    TfrmRubrica(Servizio& servizio, const CartellaProgramma& cartella, Giornali* giornali,
                LettureAnticipate letture = {});
    ~TfrmRubrica() override;

    // The long-lived dialogs that the frame's commands show, created after the frame.
    void collegaDialoghi(TfrmAppunti& appunti, TfrmMessaggi& messaggi, TfrmGestione& gestione);

    // The reminders and recent notes that the end of an earlier run could not write join
    // this run's, and go to the settings file; their journal goes once they are there.
    void riprendiImpostazioni(const ImpostazioniDaRipristinare& impostazioni);

    // The text of the status bar's one panel.
    QString testoStato() const;
    void impostaStato(const QString& testo);
    const QString& didascalia() const { return didascaliaCornice; }

    // The list windows front to back, the active one first: the frame's child order.
    const QList<TfrmElenchi*>& figli() const { return finestre->inOrdine(); }
    TfrmElenchi* attiva() const { return finestre->davanti(); }
    void finestraSuccessiva() { finestre->avanti(); }
    void finestraPrecedente() { finestre->indietro(); }
    void attiva(TfrmElenchi* finestra) { finestre->portaDavanti(finestra); }
    // The list window created last.
    TfrmElenchi* frmElenchi() const { return finestre->ultimaCreata(); }
    // Creates a list window owned by the frame, shown and active.
    TfrmElenchi* creaElenco() { return finestre->crea(); }

protected:
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    QAction* azione(Voce voce) const;
    // What the frame does for the other windows, as a Cornice.
    void eseguiVoce(Voce voce, bool comunque);
    void cambiaDidascalia(const QString& testo);
    void registraOra();
    void seguiRecenti(QMenu* sottomenu);
    // What the title bar shows: the caption, then the title of the list window in front
    // when it is maximised.
    QString titoloAtteso() const;
    void aggiornaTitolo();

    // What the start reads of the settings file, and the error that stopped the reading:
    // what was read before it stands.
    struct ImpostazioniIniziali {
        StatoCondiviso stato;
        BaseImpostazioni base;
        IdentitaFile identita;
        std::optional<QString> errore;
    };
    static ImpostazioniIniziali letturaIniziale(const CartellaProgramma& cartella,
                                                ArchivioVersioni* versioni);
    void FormCreate(ImpostazioniIniziali lette);
    void FormDestroy();
    // The error of the write, when it failed.
    std::optional<QString> scriviImpostazioni();
    void impostazioniForseCambiate(const QString& percorso);
    // Where the frame stood at the last end, kept in the settings file's section of its own.
    void posizionaCornice();
    void registraGeometria();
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

    const std::unique_ptr<Ui::frmRubrica> ui;
    BaseImpostazioni baseImpostazioni;
    // The user chose to leave though the settings could not be written: not tried again.
    bool uscitaSenzaImpostazioni = false;
    bool chiusuraChiesta = false;   // the exit went through the windows' questions
    IdentitaFile impostazioniLette; // of the settings file as last read or written
    // The default lists, read while the windows are built, for the recall at start.
    LettureAnticipate anticipate;
    TfrmAppunti* frmAppunti = nullptr;
    TfrmMessaggi* frmMessaggi = nullptr;
    TfrmGestione* frmGestione = nullptr;
    FinestraGuida* frmGuida = nullptr;   // made when the desktop first cannot open the guide
    FinestreElenchi* finestre = nullptr; // made once the workspace is
    std::unique_ptr<ComandiElenchi> comandiElenchi;
    ModoAffiancamento modoAffianca = ModoAffiancamento::Orizzontale;
    QLabel* pannelloStato;
    QString didascaliaCornice = QStringLiteral("Velmora");
    QActionGroup* gruppoFinestre = nullptr; // the list windows' items of "Fi&nestra"
};
