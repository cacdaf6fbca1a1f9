#include "frame/frm_rubrica.h"

#include "frame/comandi_elenchi.h"
#include "frame/geometria_cornice.h"
#include "frame/passi_impostazioni.h"
#include "lists/frm_elenchi.h"
#include "notes/appunti_recenti.h"
#include "notes/file_appunto.h"
#include "notes/frm_appunti.h"
#include "notes/voci_recenti.h"
#include "platform/file/file_profilo.h"
#include "platform/servizio/collega.h"
#include "platform/servizio/finestra_guida.h"
#include "platform/servizio/messaggi.h"
#include "platform/servizio/stile_barra_menu.h"
#include "reminders/frm_gestione.h"
#include "reminders/frm_messaggi.h"
#include "ui_frmRubrica.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <future>

namespace {

QRect schermoPrincipale() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

TfrmRubrica::TfrmRubrica(Servizio& servizio, const CartellaProgramma& cartella, Giornali* giornali,
                         LettureAnticipate letture)
    : Cornice(servizio, cartella, giornali,
              {[this](Voce voce, bool comunque) { eseguiVoce(voce, comunque); },
               [this](const QString& testo) { cambiaDidascalia(testo); }, [this] { registraOra(); },
               [this](QMenu* sottomenu) { seguiRecenti(sottomenu); },
               [this] { finestre->aggiornaIncolla(); }}),
      ui(std::make_unique<Ui::frmRubrica>()), anticipate(std::move(letture)),
      pannelloStato(new QLabel(this)) {
    auto creazione = std::async(std::launch::async, &TfrmRubrica::letturaIniziale,
                                std::cref(this->cartella), &versioni);
    ui->setupUi(this);
    ui->N1->setSeparator(true);
    auto* stileBarra = new StileBarraMenu;
    stileBarra->setParent(ui->mmMenu);
    ui->mmMenu->setStyle(stileBarra);
    for (QMenu* menu : findChildren<QMenu*>())
        menu->menuAction()->setObjectName(menu->objectName());
    creaVociRecenti(ui->FRecenti);

    // One simple panel: a label, so that menu status tips never wipe the count.
    pannelloStato->setObjectName(QStringLiteral("pnlStato"));
    ui->sbStato->addWidget(pannelloStato, 1);
    QPalette colori = palette();
    colori.setColor(QPalette::WindowText, Qt::darkBlue);
    setPalette(colori);

    finestre = new FinestreElenchi(*this, *ui->mdiArea, this);
    connect(finestre, &FinestreElenchi::davantiCambiata, this, [this] {
        aggiornaMenu();
        aggiornaTitolo();
    });
    connect(finestre, &FinestreElenchi::titoloDaRivedere, this, &TfrmRubrica::aggiornaTitolo);
    connect(finestre, &FinestreElenchi::statoDaMostrare, this, &TfrmRubrica::impostaStato);
    comandiElenchi = std::make_unique<ComandiElenchi>(*this, *finestre, anticipate);
    collega(ui->MenuFinestra, &QMenu::aboutToShow, servizio, this, &TfrmRubrica::MenuFinestraPopup);

    collega(ui->FNElenco, &QAction::triggered, servizio, this, &TfrmRubrica::FNElencoClick);
    collega(ui->FApriElenco, &QAction::triggered, servizio, this, &TfrmRubrica::FApriElencoClick);
    collega(ui->FSalvaTutti, &QAction::triggered, servizio, this, &TfrmRubrica::FSalvaTuttiClick);
    collega(ui->FTrovaTutti, &QAction::triggered, servizio, this, &TfrmRubrica::FTrovaTuttiClick);
    collega(ui->FPConfigurazione, &QAction::triggered, servizio, this,
            &TfrmRubrica::FPConfigurazioneClick);
    collega(ui->FPRichiama, &QAction::triggered, servizio, this, &TfrmRubrica::FPRichiamaClick);
    collega(ui->FNAppunto, &QAction::triggered, servizio, this, &TfrmRubrica::FNAppuntoClick);
    collega(ui->FApriAppunti, &QAction::triggered, servizio, this, &TfrmRubrica::FApriAppuntiClick);
    collegaRecenti(ui->FRecenti);
    collega(ui->FNPromemoria, &QAction::triggered, servizio, this, &TfrmRubrica::FNPromemoriaClick);
    collega(ui->FPGestisci, &QAction::triggered, servizio, this, &TfrmRubrica::FPGestisciClick);
    collega(ui->FChiudiTutti, &QAction::triggered, servizio, this, &TfrmRubrica::FChiudiTuttiClick);
    collega(ui->FEsci, &QAction::triggered, servizio, this, &TfrmRubrica::FEsciClick);
    collega(ui->NSovrapponi, &QAction::triggered, servizio, this, &TfrmRubrica::NSovrapponiClick);
    collega(ui->NAOrizzontale, &QAction::triggered, servizio, this,
            &TfrmRubrica::NAOrizzontaleClick);
    collega(ui->NAVerticale, &QAction::triggered, servizio, this, &TfrmRubrica::NAVerticaleClick);
    collega(ui->AGuida, &QAction::triggered, servizio, this, &TfrmRubrica::AGuidaClick);
    collega(ui->AVisita, &QAction::triggered, servizio, this, &TfrmRubrica::AVisitaClick);
    collega(ui->AInformazioni, &QAction::triggered, servizio, this,
            &TfrmRubrica::AInformazioniClick);

    FormCreate(creazione.get());
    posizionaCornice();
    osservatoreFile.osserva(cartella.fileImpostazioni());
    connect(&osservatoreFile, &OsservatoreFile::forseCambiato, this, [this](const QString& p) {
        proteggi(this->servizio, [&] { impostazioniForseCambiate(p); });
    });
}

TfrmRubrica::~TfrmRubrica() {
    proteggi(servizio, [this] { FormDestroy(); });
    registraGeometria();
    // The list windows go with the workspace after this object: no activation, change of
    // state or title may reach what follows them meanwhile.
    delete finestre;
}

// Runs on a thread of its own while the frame is built: it touches nothing but what it
// returns. On a first start the settings are written and waited for on the disk.
TfrmRubrica::ImpostazioniIniziali TfrmRubrica::letturaIniziale(const CartellaProgramma& cartella,
                                                               ArchivioVersioni* versioni) {
    ImpostazioniIniziali lette;
    lette.errore = erroreDi([&] {
        cartella.prepara();
        FileProfilo impostazioni(cartella.fileImpostazioni(), versioni);
        PassiImpostazioni::lettura(impostazioni, lette.stato, &lette.base);
        lette.identita = impostazioni.identita();
    });
    return lette;
}

void TfrmRubrica::FormCreate(ImpostazioniIniziali lette) {
    condiviso = std::move(lette.stato);
    baseImpostazioni = std::move(lette.base);
    impostazioniLette = lette.identita;
    if (lette.errore)
        servizio.mostraEccezione(*lette.errore);
}

// After the exit's questions the settings were written already, or the user chose to go
// without them. Ended without questions (a signal, the session's end), what cannot be
// written goes to a journal of its own, without a box to wait on.
void TfrmRubrica::FormDestroy() {
    if (uscitaSenzaImpostazioni)
        return;
    if (chiusuraChiesta) {
        if (const auto errore = scriviImpostazioni())
            avvisaInDisparte(*errore, true);
        return;
    }
    if (scriviImpostazioni() && giornali)
        GiornaleImpostazioni::conserva(*giornali, condiviso.slPromemoria, condiviso.slRecenti,
                                       condiviso.slRipetizioni);
}

void TfrmRubrica::riprendiImpostazioni(const ImpostazioniDaRipristinare& impostazioni) {
    for (const QString& riga : impostazioni.promemoria)
        if (!condiviso.slPromemoria.contains(riga))
            condiviso.slPromemoria << riga;
    for (const QString& riga : impostazioni.ripetizioni)
        if (!condiviso.slRipetizioni.contains(riga))
            condiviso.slRipetizioni << riga;
    condiviso.slRecenti =
        UnioneImpostazioni::recenti(impostazioni.recenti, {}, condiviso.slRecenti);
    if (const auto errore = scriviImpostazioni())
        avvisaInDisparte(*errore, true);
    else
        QFile::remove(impostazioni.giornale);
}

// The frame's place is a convenience: a settings file that cannot be read or written is told
// by the passes of the reminders and the notes, and the frame then opens where it would
// with nothing recorded.
void TfrmRubrica::posizionaCornice() {
    GeometriaCornice::Geometria geometria = GeometriaCornice::iniziale(schermoPrincipale());
    try {
        if (const auto registrata =
                GeometriaCornice::leggi(FileProfilo(cartella.fileImpostazioni()))) {
            QList<QRect> schermi;
            for (const QScreen* schermo : QGuiApplication::screens())
                schermi << schermo->availableGeometry();
            geometria = {GeometriaCornice::sulloSchermo(registrata->normale, schermi),
                         registrata->ingrandita};
        }
    } catch (const ErroreVelmora&) {
    }
    setGeometry(geometria.normale);
    if (geometria.ingrandita)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmRubrica::registraGeometria() {
    try {
        FileProfilo impostazioni(cartella.fileImpostazioni(), &versioni);
        GeometriaCornice::registra(impostazioni, {normalGeometry(), isMaximized()},
                                   GeometriaCornice::iniziale(schermoPrincipale()));
    } catch (const ErroreVelmora&) {
    }
}

void TfrmRubrica::registraOra() {
    const QStringList prima = condiviso.slPromemoria;
    if (const auto errore = scriviImpostazioni())
        avvisaInDisparte(*errore, true);
    // Reminders another writer added or removed: the caption and the timer follow them.
    if (frmMessaggi && condiviso.slPromemoria != prima)
        frmMessaggi->promemoriaCambiati();
}

std::optional<QString> TfrmRubrica::scriviImpostazioni() {
    return erroreDi([this] {
        FileProfilo impostazioni(cartella.fileImpostazioni(), &versioni);
        PassiImpostazioni::scrittura(impostazioni, condiviso, &baseImpostazioni);
        impostazioniLette = impostazioni.identita();
    });
}

// Another writer may have changed the settings file: its reminders and recent notes join
// this copy's, and the file gets what this copy has that it lacks.
void TfrmRubrica::impostazioniForseCambiate(const QString& percorso) {
    if (percorso != cartella.fileImpostazioni() || IdentitaFile::di(percorso) == impostazioniLette)
        return;
    registraImpostazioni();
}

void TfrmRubrica::collegaDialoghi(TfrmAppunti& appunti, TfrmMessaggi& messaggi,
                                  TfrmGestione& gestione) {
    frmAppunti = &appunti;
    frmMessaggi = &messaggi;
    frmGestione = &gestione;
}

QAction* TfrmRubrica::azione(Voce voce) const {
    switch (voce) {
    case Voce::FNElenco:
        return ui->FNElenco;
    case Voce::FNAppunto:
        return ui->FNAppunto;
    case Voce::FNPromemoria:
        return ui->FNPromemoria;
    case Voce::FApriElenco:
        return ui->FApriElenco;
    case Voce::FApriAppunti:
        return ui->FApriAppunti;
    case Voce::FSalvaTutti:
        return ui->FSalvaTutti;
    case Voce::FTrovaTutti:
        return ui->FTrovaTutti;
    case Voce::FPConfigurazione:
        return ui->FPConfigurazione;
    case Voce::FPRichiama:
        return ui->FPRichiama;
    case Voce::FPGestisci:
        return ui->FPGestisci;
    case Voce::FChiudiTutti:
        return ui->FChiudiTutti;
    case Voce::FEsci:
        return ui->FEsci;
    }
    Q_UNREACHABLE();
    return nullptr;
}

// trigger() runs a hidden item too (Qt reports it disabled, yet runs it) and does nothing
// for an item disabled with setEnabled(false).
void TfrmRubrica::eseguiVoce(Voce voce, bool comunque) {
    QAction* voceCornice = azione(voce);
    if (!comunque) {
        voceCornice->trigger();
        return;
    }
    voceCornice->setEnabled(true);
    voceCornice->trigger();
    voceCornice->setEnabled(false);
}

void TfrmRubrica::seguiRecenti(QMenu* sottomenu) {
    connect(sottomenu, &QMenu::aboutToShow, this,
            [this, sottomenu] { proteggi(servizio, [&] { FRecentiClick(sottomenu); }); });
    connect(sottomenu, &QMenu::triggered, this,
            [this](QAction* voce) { proteggi(servizio, [&] { MRUClick(voce); }); });
}

void TfrmRubrica::FNAppuntoClick() {
    frmAppunti->apri(cartella.dentro(FileAppunti::nomeDelGiorno(servizio.adesso().date())), true);
}

void TfrmRubrica::FApriAppuntiClick() {
    const QStringList scelti = sceltaDlgApri(
        QStringLiteral("Apri Appunti"), QStringLiteral("Appunti"),
        {QStringLiteral("Documento di testo (*.txt)"), QStringLiteral("Tutti i file (*)")},
        QStringLiteral("txt"));
    if (!scelti.isEmpty())
        frmAppunti->apri(scelti.first());
    cartella.rendiCorrente();
}

void TfrmRubrica::FRecentiClick(QMenu* sottomenu) {
    didascalieRecenti(sottomenu, condiviso.slRecenti);
}

void TfrmRubrica::MRUClick(const QAction* voce) {
    const qsizetype i = posizioneRecente(voce);
    const QString percorso = condiviso.slRecenti.value(i);
    if (percorso.isEmpty() || !QFileInfo::exists(percorso)) {
        AppuntiRecenti::rimuovi(condiviso.slRecenti, i);
        registraImpostazioni();
        return;
    }
    frmAppunti->apri(percorso);
}

QString TfrmRubrica::testoStato() const {
    return pannelloStato->text();
}

void TfrmRubrica::impostaStato(const QString& testo) {
    pannelloStato->setText(testo);
}

void TfrmRubrica::cambiaDidascalia(const QString& testo) {
    didascaliaCornice = testo;
    aggiornaTitolo();
}

QString TfrmRubrica::titoloAtteso() const {
    // The frame's caption while the workspace is being built.
    const TfrmElenchi* davanti = finestre ? finestre->davanti() : nullptr;
    if (!davanti || !davanti->isMaximized())
        return didascaliaCornice;
    return QStringLiteral("%1 - [%2]").arg(didascaliaCornice, davanti->windowTitle());
}

// Qt's MDI children write the frame's title themselves when one is maximised, restored or
// activated, each from a caption it remembered at its own maximising, which may be older than
// the reminders' count: whatever they write, the title bar shows the caption of now.
void TfrmRubrica::changeEvent(QEvent* evento) {
    QMainWindow::changeEvent(evento);
    if (evento->type() == QEvent::WindowTitleChange)
        aggiornaTitolo();
}

void TfrmRubrica::aggiornaTitolo() {
    if (const QString titolo = titoloAtteso(); windowTitle() != titolo)
        setWindowTitle(titolo);
}

void TfrmRubrica::FNPromemoriaClick() {
    frmMessaggi->apriNuovo();
}

void TfrmRubrica::FPGestisciClick() {
    const InDialogo dialogo(*this);
    servizio.eseguiModale(frmGestione);
}

// The active list window's "File" and "Modifica" menus stand in place of the frame's
// own "File" menu; "Fi&nestra" and "Aiuto" stay.
void TfrmRubrica::aggiornaMenu() {
    TfrmElenchi* davanti = finestre->davanti();
    QList<QAction*> voci;
    if (davanti)
        voci << davanti->menuDaUnire();
    else
        voci << ui->MenuFile->menuAction();
    voci << ui->MenuFinestra->menuAction() << ui->MenuAiuto->menuAction();
    if (ui->mmMenu->actions() == voci)
        return;
    ui->mmMenu->clear();
    ui->mmMenu->addActions(voci);
}

// Lists the list windows below the separator, the active one marked.
void TfrmRubrica::MenuFinestraPopup() {
    delete gruppoFinestre;
    gruppoFinestre = new QActionGroup(ui->MenuFinestra);
    const QList<QMdiSubWindow*> sottofinestre = ui->mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (qsizetype i = 0; i < sottofinestre.size(); ++i) {
        auto* finestra = qobject_cast<TfrmElenchi*>(sottofinestre[i]);
        if (!finestra || !finestre->inOrdine().contains(finestra))
            continue;
        auto* voce = ui->MenuFinestra->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(finestra->windowTitle()));
        voce->setCheckable(true);
        voce->setChecked(finestra == finestre->davanti());
        voce->setActionGroup(gruppoFinestre);
        voce->setParent(gruppoFinestre);
        connect(voce, &QAction::triggered, this, [this, finestra] {
            proteggi(servizio, [&] { finestre->portaDavanti(finestra); });
        });
    }
}

void TfrmRubrica::FEsciClick() {
    close();
}

void TfrmRubrica::NSovrapponiClick() {
    ui->mdiArea->cascadeSubWindows();
}

void TfrmRubrica::NAOrizzontaleClick() {
    modoAffianca = ModoAffiancamento::Orizzontale;
    affianca();
}

void TfrmRubrica::NAVerticaleClick() {
    modoAffianca = ModoAffiancamento::Verticale;
    affianca();
}

void TfrmRubrica::affianca() {
    const QList<TfrmElenchi*> inOrdine = finestre->inOrdine();
    const QList<QRect> posti =
        ::affianca(ui->mdiArea->viewport()->rect(), inOrdine.size(), modoAffianca);
    for (qsizetype i = 0; i < inOrdine.size(); ++i) {
        inOrdine[i]->showNormal();
        inOrdine[i]->setGeometry(posti[i]);
    }
}

void TfrmRubrica::AGuidaClick() {
    const QString guida = cartella.dentro(QStringLiteral("Velmora.html"));
    if (QFileInfo(guida).isFile())
        servizio.apriFileConShell(guida, this, [this, guida] { mostraGuida(guida); });
    else
        Messaggi::nota(servizio, QStringLiteral("Impossibile trovare il file della guida."));
}

// A desktop that cannot open the guide: the program shows it in a window of its own.
void TfrmRubrica::mostraGuida(const QString& guida) {
    if (!frmGuida)
        frmGuida = new FinestraGuida(this);
    frmGuida->mostra(guida);
}

// A desktop that cannot open the web site: the address is told, to be copied.
void TfrmRubrica::AVisitaClick() {
    const QString indirizzo = QStringLiteral(VELMORA_SITO_WEB);
    servizio.apriIndirizzo(indirizzo, this, [this, indirizzo] {
        Messaggi::informazione(servizio, QStringLiteral("Il sito web dell'autore non si può "
                                                        "aprire su questo desktop. Il suo "
                                                        "indirizzo è:\n%1")
                                             .arg(indirizzo));
    });
}

void TfrmRubrica::AInformazioniClick() {
    Messaggi::nota(servizio,
                   QStringLiteral("Velmora\nVersione %1\nCopyright © 2026 Gli sviluppatori "
                                  "di Velmora\nLicenza: GNU GPL, versione 3 o successiva")
                       .arg(QStringLiteral(VELMORA_VERSIONE)),
                   QStringLiteral("Informazioni su Velmora"));
}

// Shut-down asks every list window in the frame's child order; the first refusal
// keeps the program running.
void TfrmRubrica::closeEvent(QCloseEvent* evento) {
    // The order as it was when the exit began: each question runs a loop of its own, in
    // which an activation reorders the windows and a window may even go.
    const QList<TfrmElenchi*> daChiedere = finestre->inOrdine();
    QList<QPointer<TfrmElenchi>> finestre(daChiedere.cbegin(), daChiedere.cend());
    for (const QPointer<TfrmElenchi>& finestra : std::as_const(finestre)) {
        if (!finestra)
            continue;
        bool puoChiudere = false;
        proteggi(servizio, [&] { puoChiudere = finestra->FormCloseQuery(); });
        if (!puoChiudere) {
            evento->ignore();
            return;
        }
    }
    // Written while the user can still choose to stay, when there is something to lose.
    if (const auto errore = scriviImpostazioni()) {
        const bool daPerdere = !condiviso.slPromemoria.isEmpty() ||
                               std::any_of(condiviso.slRecenti.cbegin(), condiviso.slRecenti.cend(),
                                           [](const QString& r) { return !r.isEmpty(); });
        if (!daPerdere)
            servizio.mostraEccezione(*errore);
        else if (!Messaggi::domandaSiNo(
                     servizio, *errore + QStringLiteral("\nSe Velmora esce ora, i promemoria "
                                                        "andranno persi. Uscire comunque?"))) {
            evento->ignore();
            return;
        }
        uscitaSenzaImpostazioni = true;
    }
    chiusuraChiesta = true;
    // A clean end: nothing is left to recover at the next start.
    if (giornali)
        giornali->chiudiTutti();
    evento->accept();
}

void TfrmRubrica::FNElencoClick() {
    comandiElenchi->nuovoElenco();
}

void TfrmRubrica::FApriElencoClick() {
    comandiElenchi->apriElenchi();
}

void TfrmRubrica::FSalvaTuttiClick() {
    comandiElenchi->salvaElenchi();
}

void TfrmRubrica::FTrovaTuttiClick() {
    comandiElenchi->trovaNegliElenchi();
}

void TfrmRubrica::FPConfigurazioneClick() {
    comandiElenchi->scegliPredefiniti();
}

void TfrmRubrica::FPRichiamaClick() {
    comandiElenchi->richiamaPredefiniti();
}

void TfrmRubrica::FChiudiTuttiClick() {
    comandiElenchi->chiudiElenchi();
}
