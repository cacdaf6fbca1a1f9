#pragma once

#include "frame/affiancamento.h"
#include "frame/cartella_programma.h"
#include "frame/ordine_finestre.h"
#include "frame/stato_condiviso.h"

#include <QMainWindow>
#include <memory>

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
// all windows share, and the frame's own commands.
class TfrmRubrica : public QMainWindow, public StatoCondiviso {
    Q_OBJECT
public:
    TfrmRubrica(Servizio& servizio, const CartellaProgramma& cartella);
    ~TfrmRubrica() override;

    const std::unique_ptr<Ui::frmRubrica> ui;
    Servizio& servizio;
    const CartellaProgramma cartella;
    // The recovery journals of the list windows and of the notes pad; set before the
    // first window opens, and it outlives them all.
    Giornali* giornali = nullptr;

    // The long-lived dialogs, created after the frame.
    TfrmAppunti* frmAppunti = nullptr;
    TfrmMessaggi* frmMessaggi = nullptr;
    TfrmGestione* frmGestione = nullptr;

    int NuoviElenchi = 0;              // new lists created in this run
    int ElenchiSenzaRisultato = 0;     // lists without a hit in a running search of all lists
    TfrmElenchi* frmElenchi = nullptr; // the list window created last

    // The list windows front to back, the active one first: the frame's child order.
    const QList<TfrmElenchi*>& figli() const { return ordine.elenco(); }
    TfrmElenchi* attiva() const { return ordine.davanti(); }
    void finestraSuccessiva();
    void finestraPrecedente();
    void attiva(TfrmElenchi* finestra);

    // Shows the shared open dialog set up for one command; the chosen files, none when
    // cancelled. The program folder is the current directory again afterwards.
    QStringList sceltaDlgApri(const QString& titolo, const QString& sottocartella,
                              const QStringList& filtri, const QString& estensione);

    // Creates a list window owned by the frame, shown and active.
    TfrmElenchi* creaElenco();
    // Called by a list window whose close goes ahead.
    void elencoChiuso(TfrmElenchi* finestra);

    // Writes the reminders and the recent notes at once, as the exit does, so that a run
    // that does not end normally loses nothing.
    void registraImpostazioni();

    // The frame's own caption; a maximised list window adds its title to what is shown.
    void impostaDidascalia(const QString& testo);
    const QString& didascalia() const { return didascaliaCornice; }

    // After every change of slCopiati: each list window's "Incolla" follows it.
    void copiatiCambiati();

    QString testoStato() const;
    void impostaStato(const QString& testo);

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
    // The recent-notes submenus, the frame's and each list window's: captioned when
    // they open, and the note chosen in them reopened.
    void collegaRecenti(QMenu* sottomenu);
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

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void FormCreate();
    void FormDestroy();
    void sottofinestraAttivata(QMdiSubWindow* sottofinestra);
    void aggiornaMenu();
    void MenuFinestraPopup();
    void affianca();
    void apriElenco(const QString& percorso);
    void mostraElencoDaFile(TfrmElenchi* finestra, const QString& percorso);
    void scartaElenco(TfrmElenchi* finestra, const QString& percorso);

    OrdineFinestre<TfrmElenchi> ordine;
    ModoAffiancamento modoAffianca = ModoAffiancamento::Orizzontale;
    QLabel* pannelloStato;
    QString didascaliaCornice = QStringLiteral("Velmora");
    QActionGroup* gruppoFinestre = nullptr; // the list windows' items of "Fi&nestra"
};
