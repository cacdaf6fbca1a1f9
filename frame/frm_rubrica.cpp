#include "frame/frm_rubrica.h"

#include "frame/geometria_cornice.h"
#include "frame/passi_impostazioni.h"
#include "lists/file_elenco.h"
#include "lists/formati_esterni.h"
#include "lists/frm_elenchi.h"
#include "lists/modello_contatti.h"
#include "lists/registro_elenco.h"
#include "lists/ricerca.h"
#include "notes/appunti_recenti.h"
#include "notes/file_appunto.h"
#include "notes/frm_appunti.h"
#include "notes/voci_recenti.h"
#include "platform/collega.h"
#include "platform/elenco_testi.h"
#include "platform/file_profilo.h"
#include "platform/finestra_guida.h"
#include "platform/messaggi.h"
#include "platform/stile_barra_menu.h"
#include "reminders/frm_gestione.h"
#include "reminders/frm_messaggi.h"
#include "ui_frmElenchi.h"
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
                         LettureAnticipate anticipate)
    : servizio(servizio), cartella(cartella), giornali(giornali),
      versioni(cartella.dentro(QStringLiteral("Versioni")), cartella.percorso(),
               [&servizio] { return servizio.adesso(); }),
      ui(std::make_unique<Ui::frmRubrica>()), anticipate(std::move(anticipate)),
      pannelloStato(new QLabel(this)) {
    // FormCreate touches no widget: the settings are read, and on a first start written
    // and waited for on the disk, while the window is built.
    auto creazione = std::async(std::launch::async, [this] { FormCreate(); });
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

    ui->mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    connect(ui->mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* s) {
        proteggi(this->servizio, [&] { sottofinestraAttivata(s); });
    });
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

    proteggi(servizio, [&creazione] { creazione.get(); });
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
    // state or title may reach it meanwhile.
    ui->mdiArea->disconnect(this);
    for (QMdiSubWindow* sottofinestra : ui->mdiArea->subWindowList())
        sottofinestra->disconnect(this);
}

void TfrmRubrica::FormCreate() {
    cartella.prepara();
    FileProfilo impostazioni(cartella.fileImpostazioni(), &versioni);
    PassiImpostazioni::lettura(impostazioni, condiviso, &baseImpostazioni);
    impostazioniLette = impostazioni.identita();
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
        GiornaleImpostazioni::conserva(*giornali, condiviso.slPromemoria, condiviso.slRecenti);
}

void TfrmRubrica::riprendiImpostazioni(const ImpostazioniDaRipristinare& impostazioni) {
    for (const QString& riga : impostazioni.promemoria)
        if (!condiviso.slPromemoria.contains(riga))
            condiviso.slPromemoria << riga;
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

void TfrmRubrica::registraImpostazioni() {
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

TfrmRubrica::InDialogo::InDialogo(TfrmRubrica& cornice) : cornice(cornice) {
    ++cornice.dialoghiAperti;
}

TfrmRubrica::InDialogo::~InDialogo() {
    if (--cornice.dialoghiAperti > 0)
        return;
    for (const auto& [testo, errore] : std::exchange(cornice.rimandati, {}))
        cornice.avvisaInDisparte(testo, errore);
}

void TfrmRubrica::avvisaInDisparte(const QString& testo, bool errore) {
    if (dialoghiAperti > 0) {
        rimandati.append({testo, errore});
        return;
    }
    if (errore)
        servizio.mostraEccezione(testo);
    else
        Messaggi::avviso(servizio, testo);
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
void TfrmRubrica::invoca(Voce voce) {
    azione(voce)->trigger();
}

void TfrmRubrica::invocaComunque(Voce voce) {
    QAction* voceCornice = azione(voce);
    voceCornice->setEnabled(true);
    voceCornice->trigger();
    voceCornice->setEnabled(false);
}

void TfrmRubrica::collegaRecenti(QMenu* sottomenu) {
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

void TfrmRubrica::impostaDidascalia(const QString& testo) {
    didascaliaCornice = testo;
    aggiornaTitolo();
}

QString TfrmRubrica::titoloAtteso() const {
    const TfrmElenchi* davanti = ordine.davanti();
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

QStringList TfrmRubrica::sceltaDlgApri(const QString& titolo, const QString& sottocartella,
                                       const QStringList& filtri, const QString& estensione) {
    Servizio::Dialogo dlgApri;
    dlgApri.titolo = titolo;
    dlgApri.cartella = cartella.dentro(sottocartella);
    dlgApri.filtri = filtri;
    dlgApri.indiceFiltro = 1;
    dlgApri.estensione = estensione;
    dlgApri.multipli = true;
    const QStringList scelti = servizio.apriFile(dlgApri);
    cartella.rendiCorrente();
    return scelti;
}

TfrmElenchi* TfrmRubrica::creaElenco() {
    auto* finestra = new TfrmElenchi(*this);
    ui->mdiArea->addSubWindow(finestra);
    // Maximised or restored while the frame is hidden, a child leaves the title to the frame.
    connect(finestra, &QMdiSubWindow::windowStateChanged, this, &TfrmRubrica::aggiornaTitolo);
    connect(finestra, &QWidget::windowTitleChanged, this, &TfrmRubrica::aggiornaTitolo);
    ultimoElenco = finestra;
    finestra->show();
    attiva(finestra);
    return finestra;
}

void TfrmRubrica::attiva(TfrmElenchi* finestra) {
    ui->mdiArea->setActiveSubWindow(finestra);
    // While the frame is hidden QMdiArea activates nothing; the steps run all the same.
    if (ui->mdiArea->activeSubWindow() != finestra)
        sottofinestraAttivata(finestra);
}

void TfrmRubrica::sottofinestraAttivata(QMdiSubWindow* sottofinestra) {
    auto* finestra = qobject_cast<TfrmElenchi*>(sottofinestra);
    if (!finestra || finestra->chiusa())
        return;
    ordine.inPrimoPiano(finestra);
    aggiornaMenu();
    finestra->FormActivate();
    aggiornaTitolo();
}

void TfrmRubrica::elencoChiuso(TfrmElenchi* finestra) {
    const bool eraAttiva = ordine.davanti() == finestra;
    ordine.rimuovi(finestra);
    aggiornaMenu();
    aggiornaTitolo();
    if (ordine.elenco().isEmpty())
        impostaStato(QStringLiteral("Nessun elenco"));
    else if (eraAttiva)
        attiva(ordine.davanti());
}

void TfrmRubrica::finestraSuccessiva() {
    if (ordine.elenco().size() > 1)
        attiva(ordine.successiva());
}

void TfrmRubrica::finestraPrecedente() {
    if (ordine.elenco().size() > 1)
        attiva(ordine.precedente());
}

// The active list window's "File" and "Modifica" menus stand in place of the frame's
// own "File" menu; "Fi&nestra" and "Aiuto" stay.
void TfrmRubrica::aggiornaMenu() {
    TfrmElenchi* davanti = ordine.davanti();
    QList<QAction*> voci;
    if (davanti)
        voci << davanti->ui->MenuFile->menuAction() << davanti->ui->MenuModifica->menuAction();
    else
        voci << ui->MenuFile->menuAction();
    voci << ui->MenuFinestra->menuAction() << ui->MenuAiuto->menuAction();
    if (ui->mmMenu->actions() == voci)
        return;
    ui->mmMenu->clear();
    ui->mmMenu->addActions(voci);
}

void TfrmRubrica::copiatiCambiati() {
    for (TfrmElenchi* finestra : ordine.elenco())
        finestra->aggiornaVoci();
}

// Lists the list windows below the separator, the active one marked.
void TfrmRubrica::MenuFinestraPopup() {
    delete gruppoFinestre;
    gruppoFinestre = new QActionGroup(ui->MenuFinestra);
    const QList<QMdiSubWindow*> sottofinestre = ui->mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (qsizetype i = 0; i < sottofinestre.size(); ++i) {
        auto* finestra = qobject_cast<TfrmElenchi*>(sottofinestre[i]);
        if (!finestra || !ordine.elenco().contains(finestra))
            continue;
        auto* voce = ui->MenuFinestra->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(finestra->windowTitle()));
        voce->setCheckable(true);
        voce->setChecked(finestra == ordine.davanti());
        voce->setActionGroup(gruppoFinestre);
        voce->setParent(gruppoFinestre);
        connect(voce, &QAction::triggered, this,
                [this, finestra] { proteggi(servizio, [&] { attiva(finestra); }); });
    }
}

void TfrmRubrica::FNElencoClick() {
    auto* finestra = creaElenco();
    ++condiviso.NuoviElenchi;
    finestra->setWindowTitle(QStringLiteral("NuovoElenco%1.lst").arg(condiviso.NuoviElenchi));
}

void TfrmRubrica::FApriElencoClick() {
    const QStringList scelti =
        sceltaDlgApri(QStringLiteral("Apri Elenco"), QStringLiteral("Elenchi"),
                      FormatiEsterni::filtri(), QStringLiteral("lst"));
    for (const QString& percorso : scelti)
        apriElenco(percorso);
}

// One chosen file: refused when already open or without a valid contact. A file that
// cannot be read leaves neither its window nor its record behind. A vCard or CSV file from
// another program becomes a new list of its contacts.
void TfrmRubrica::apriElenco(const QString& percorso) {
    if (condiviso.slAperti.contiene(percorso)) {
        Messaggi::attenzione(
            servizio,
            QStringLiteral("Il file \"%1\" è già aperto nell'applicazione.").arg(percorso));
        return;
    }
    if (FormatiEsterni::formatoDelFile(percorso) != FormatoFile::Elenco) {
        importaElenco(percorso);
        return;
    }
    condiviso.slAperti << percorso;
    TfrmElenchi* finestra = creaElenco();
    const auto scarta = [&] { scartaElenco(finestra, percorso); };
    FileElenchi::Lettura lettura;
    try {
        lettura = finestra->registro->leggiBase(percorso, LetturaBase::Filtrata);
    } catch (...) {
        scarta();
        throw;
    }
    if (lettura.conteggi.aggiunte == 0) {
        avvisaNessunContatto();
        scarta();
        return;
    }
    finestra->codifica = lettura.codifica;
    mostraElencoDaFile(finestra, percorso);
}

void TfrmRubrica::avvisaNessunContatto() {
    Messaggi::informazione(
        servizio,
        QStringLiteral("Nessun contatto valido presente nell'elenco: operazione annullata."));
}

// The contacts of another program's file, in a new list named after it, modified: the
// file itself is never saved over unless the user chooses it.
void TfrmRubrica::importaElenco(const QString& percorso) {
    Importazione importazione = FormatiEsterni::leggi(percorso);
    const Codifica codifica = importazione.codifica;
    TfrmElenchi* finestra = creaElenco();
    const FormatiEsterni::Lettura lettura =
        FormatiEsterni::letturaFiltrata(std::move(importazione), *finestra->contatti);
    if (lettura.conteggi.aggiunte == 0) {
        avvisaNessunContatto();
        finestra->close();
        return;
    }
    finestra->codifica = codifica;
    finestra->setWindowTitle(QFileInfo(percorso).completeBaseName() + QStringLiteral(".lst"));
    finestra->seleziona(0);
    finestra->mostraConteggio();
    finestra->marcaModificato();
    QString testo = QStringLiteral("Dal file \"%1\": %2 contatti letti, %3 lasciati fuori.")
                        .arg(QFileInfo(percorso).fileName())
                        .arg(lettura.conteggi.aggiunte)
                        .arg(lettura.lasciate + lettura.conteggi.escluse);
    if (lettura.ridotte > 0)
        testo += QStringLiteral(" %1 contatti superavano la dimensione massima consentita e sono "
                                "stati ridotti a 120 caratteri.")
                     .arg(lettura.ridotte);
    Messaggi::informazione(servizio, testo);
}

// Visits every list window once, saving the modified ones; a failed write ends the
// command at that window.
void TfrmRubrica::FSalvaTuttiClick() {
    const qsizetype finestre = ordine.elenco().size();
    for (qsizetype i = 0; i < finestre; ++i) {
        TfrmElenchi* finestra = attiva();
        if (finestra->ui->FSalva->isEnabled())
            finestra->FSalvaClick();
        finestraPrecedente();
    }
}

void TfrmRubrica::FTrovaTuttiClick() {
    // Both are empty outside the command, whichever way it ends.
    const auto alla = qScopeGuard([this] {
        condiviso.ElenchiSenzaRisultato = 0;
        condiviso.TestoTrovaTutti.clear();
    });
    condiviso.TestoTrovaTutti =
        servizio.inputBox(QStringLiteral("Trova in più elenchi"), QStringLiteral("Testo:"), {})
            .value_or(QString());
    if (condiviso.TestoTrovaTutti.isEmpty())
        return;
    const qsizetype finestre = ordine.elenco().size();
    qsizetype ultimoRisultato = 0;
    finestraSuccessiva();
    for (qsizetype restanti = finestre - 1; restanti >= 0; --restanti) {
        TfrmElenchi* finestra = attiva();
        condiviso.TestoTrovaTutti = Ricerca::minuscolo(condiviso.TestoTrovaTutti);
        const qsizetype riga =
            Ricerca::trova(finestra->contatti->righe(), condiviso.TestoTrovaTutti);
        if (riga >= 0) {
            finestra->seleziona(riga);
            ultimoRisultato = restanti;
        } else {
            finestra->seleziona(finestra->contatti->conta() > 0 ? 0 : -1);
            ++condiviso.ElenchiSenzaRisultato;
        }
        finestra->TestoCercato = condiviso.TestoTrovaTutti;
        finestraSuccessiva();
    }
    if (condiviso.ElenchiSenzaRisultato == finestre) {
        finestraPrecedente();
        Messaggi::avviso(servizio, QStringLiteral("Ricerca completata. L'elemento \"%1\" non è "
                                                  "presente negli elenchi correnti.")
                                       .arg(condiviso.TestoTrovaTutti));
    } else {
        for (qsizetype i = 0; i <= ultimoRisultato; ++i)
            finestraPrecedente();
    }
}

// Records the open lists, in the order of the previous-window steps from the active one.
void TfrmRubrica::FPConfigurazioneClick() {
    condiviso.slPredefiniti.clear();
    QStringList percorsi;
    for (qsizetype i = 0; i < ordine.elenco().size(); ++i) {
        TfrmElenchi* finestra = attiva();
        if (finestra->NomeFile.isEmpty())
            finestra->FSalvaConNomeClick();
        if (!finestra->NomeFile.isEmpty())
            percorsi << finestra->NomeFile;
        finestraPrecedente();
    }
    FileProfilo impostazioni(cartella.fileImpostazioni(), &versioni);
    PassiImpostazioni::registraPredefiniti(impostazioni, condiviso, percorsi);
}

void TfrmRubrica::FPRichiamaClick() {
    if (condiviso.slPredefiniti.isEmpty()) {
        Messaggi::informazioneSenzaIcona(
            servizio, QStringLiteral("Nessuna scelta di elenchi predefiniti effettuata in "
                                     "precedenza: operazione annullata."));
        if (ordine.elenco().isEmpty())
            impostaStato(QStringLiteral("Nessun elenco"));
        return;
    }
    invoca(Voce::FChiudiTutti);
    condiviso.slAperti.clear();
    for (const QString& percorso : std::as_const(condiviso.slPredefiniti)) {
        if (!QFileInfo::exists(percorso))
            continue;
        condiviso.slAperti << percorso;
        TfrmElenchi* finestra = creaElenco();
        // A list that cannot be read is told and leaves nothing behind; the others open.
        if (!riuscito(servizio, [&] {
                finestra->codifica =
                    finestra->registro
                        ->leggiBase(percorso, LetturaBase::Semplice, anticipate.prendi(percorso))
                        .codifica;
            })) {
            scartaElenco(finestra, percorso);
            continue;
        }
        mostraElencoDaFile(finestra, percorso);
    }
    anticipate.scarta();
    finestraPrecedente();
}

// A list window whose file could not be taken: it goes, and so does its record.
void TfrmRubrica::scartaElenco(TfrmElenchi* finestra, const QString& percorso) {
    condiviso.slAperti.rimuovi(percorso);
    // Not modified, so it closes without a question.
    finestra->close();
}

// A list window just filled from its file: named after it, first line selected, counted.
void TfrmRubrica::mostraElencoDaFile(TfrmElenchi* finestra, const QString& percorso) {
    finestra->prendiFile(percorso);
    finestra->seleziona(finestra->contatti->conta() > 0 ? 0 : -1);
    finestra->mostraConteggio();
}

void TfrmRubrica::FChiudiTuttiClick() {
    const QList<TfrmElenchi*> finestre = ordine.elenco();
    for (qsizetype i = finestre.size() - 1; i >= 0; --i)
        finestre[i]->close();
    condiviso.slAperti.clear();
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
    const QList<TfrmElenchi*> finestre = ordine.elenco();
    const QList<QRect> posti =
        ::affianca(ui->mdiArea->viewport()->rect(), finestre.size(), modoAffianca);
    for (qsizetype i = 0; i < finestre.size(); ++i) {
        finestre[i]->showNormal();
        finestre[i]->setGeometry(posti[i]);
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
    const QList<TfrmElenchi*> daChiedere = ordine.elenco();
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
