#include "lists/frm_elenchi.h"

#include "cornice/cornice.h"
#include "lists/annulla_elenco.h"
#include "lists/comandi_contatti.h"
#include "lists/comandi_file.h"
#include "lists/comandi_ricerca.h"
#include "lists/elenco_aperto.h"
#include "lists/modello_contatti.h"
#include "notes/voci_recenti.h"
#include "platform/servizio/collega.h"
#include "platform/servizio/messaggi.h"
#include "ui_frmElenchi.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QShortcut>

TfrmElenchi::TfrmElenchi(Cornice& frmRubrica)
    : elenco(new ElencoAperto(frmRubrica.giornali, frmRubrica.osservatoreFile, this)),
      ui(std::make_unique<Ui::frmElenchi>()), frmRubrica(frmRubrica),
      comandiContatti(std::make_unique<ComandiContatti>(*elenco, frmRubrica)),
      comandiFile(std::make_unique<ComandiFile>(*elenco, frmRubrica)),
      comandiRicerca(std::make_unique<ComandiRicerca>(*elenco, frmRubrica)) {
    auto* contenuto = new QWidget(this);
    ui->setupUi(contenuto);
    setWidget(contenuto);
    setAttribute(Qt::WA_DeleteOnClose);
    for (QMenu* menu : contenuto->findChildren<QMenu*>())
        menu->menuAction()->setObjectName(menu->objectName());
    creaVociRecenti(ui->FRecenti);
    frmRubrica.collegaRecenti(ui->FRecenti);

    // The list box shows the list and its selection, and brings the selected line into view.
    QListView* lista = ui->lsbContatti;
    lista->setModel(elenco->contatti);
    QItemSelectionModel* propria = lista->selectionModel();
    lista->setSelectionModel(elenco->selezione);
    delete propria;
    connect(elenco, &ElencoAperto::rigaSelezionata, lista,
            [lista](const QModelIndex& riga) { lista->scrollTo(riga); });
    connect(elenco, &ElencoAperto::titoloCambiato, this, &QWidget::setWindowTitle);
    // A screen reader names the list box after its list.
    connect(this, &QWidget::windowTitleChanged, lista, &QWidget::setAccessibleName);
    QPalette colori = lista->palette();
    colori.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    colori.setColor(QPalette::Text, Qt::darkBlue);
    lista->setPalette(colori);

    // Qt's own close shortcut of MDI children (Ctrl+W) would make "Esci" ambiguous.
    for (QAction* voce : systemMenu()->actions())
        voce->setShortcuts({});

    // A right click selects the line under the mouse, then opens the pop-up menu.
    lista->viewport()->installEventFilter(this);
    connect(lista, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        proteggi(this->frmRubrica.servizio, [&] { pmMenuPopup(p); });
    });

    Servizio& s = frmRubrica.servizio;
    collega(ui->MenuModifica, &QMenu::aboutToShow, s, this, &TfrmElenchi::MenuModificaClick);
    collega(ui->FChiudi, &QAction::triggered, s, this, &TfrmElenchi::FChiudiClick);
    collega(ui->MAnnulla, &QAction::triggered, s, this, &TfrmElenchi::MAnnullaClick);
    collega(ui->FNContatto, &QAction::triggered, s, this, &TfrmElenchi::FNContattoClick);
    // The pop-up items run the same commands as the "Modifica" items of the same caption.
    for (QAction* voce : {ui->MModifica, ui->CModifica})
        collega(voce, &QAction::triggered, s, this, &TfrmElenchi::MModificaClick);
    for (QAction* voce : {ui->MTaglia, ui->CTaglia})
        collega(voce, &QAction::triggered, s, this, &TfrmElenchi::MTagliaClick);
    for (QAction* voce : {ui->MCopia, ui->CCopia})
        collega(voce, &QAction::triggered, s, this, &TfrmElenchi::MCopiaClick);
    for (QAction* voce : {ui->MIncolla, ui->CIncolla})
        collega(voce, &QAction::triggered, s, this, &TfrmElenchi::MIncollaClick);
    for (QAction* voce : {ui->MCancella, ui->CCancella})
        collega(voce, &QAction::triggered, s, this, &TfrmElenchi::MCancellaClick);
    collega(ui->MCancellaTutti, &QAction::triggered, s, this, &TfrmElenchi::MCancellaTuttiClick);
    collega(ui->MCopiaTutti, &QAction::triggered, s, this, &TfrmElenchi::MCopiaTuttiClick);
    collega(ui->FSalva, &QAction::triggered, s, this, &TfrmElenchi::FSalvaClick);
    collega(ui->FSalvaConNome, &QAction::triggered, s, this, &TfrmElenchi::FSalvaConNomeClick);
    collega(ui->FIncorpora, &QAction::triggered, s, this, &TfrmElenchi::FIncorporaClick);
    collega(ui->FPConfigurazione, &QAction::triggered, s, this,
            &TfrmElenchi::FPConfigurazioneClick);
    collega(ui->MTrova, &QAction::triggered, s, this, &TfrmElenchi::MTrovaClick);
    collega(ui->MSuccessivo, &QAction::triggered, s, this, &TfrmElenchi::MSuccessivoClick);
    // These items run the frame's item of the same name, exactly as if it had been chosen
    // there; "Trova in più elenchi" runs the frame's hidden "Trova tutti".
    using Voce = Cornice::Voce;
    const std::pair<QAction*, Voce> inoltrate[] = {
        {ui->FNElenco, Voce::FNElenco},         {ui->FNAppunto, Voce::FNAppunto},
        {ui->FNPromemoria, Voce::FNPromemoria}, {ui->FApriElenco, Voce::FApriElenco},
        {ui->FApriAppunti, Voce::FApriAppunti}, {ui->FSalvaTutti, Voce::FSalvaTutti},
        {ui->FPRichiama, Voce::FPRichiama},     {ui->FPGestisci, Voce::FPGestisci},
        {ui->FChiudiTutti, Voce::FChiudiTutti}, {ui->FEsci, Voce::FEsci},
        {ui->MTrovaTutti, Voce::FTrovaTutti}};
    for (const auto& [voce, dellaCornice] : inoltrate)
        connect(voce, &QAction::triggered, this,
                [this, v = dellaCornice] { this->frmRubrica.invoca(v); });

    // The enabling rule follows the list and the clipboard at every change; the modified
    // flag lives in the list, and the window shows it.
    connect(elenco, &ElencoAperto::conteggioCambiato, this, &TfrmElenchi::aggiornaVoci);
    connect(elenco->contatti, &ModelloContatti::layoutChanged, this, &TfrmElenchi::aggiornaVoci);
    connect(elenco, &ElencoAperto::marcato, this, &TfrmElenchi::mostraModificato);
    aggiornaVoci();

    // Shift+F10 opens the pop-up menu as the Menu key does, at the selected line.
    auto* menuDaTastiera = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), lista);
    menuDaTastiera->setContext(Qt::WidgetShortcut);
    connect(menuDaTastiera, &QShortcut::activated, this, [lista] {
        const QRect riga = lista->visualRect(lista->currentIndex());
        Q_EMIT lista->customContextMenuRequested(riga.isValid() ? riga.center() : QPoint(0, 0));
    });

    proteggi(s, [this] { FormCreate(); });
}

TfrmElenchi::~TfrmElenchi() = default;

void TfrmElenchi::FormCreate() {
    elenco->impostaTitolo(QStringLiteral("NuovoElenco%1.lst").arg(frmRubrica.stato().NuoviElenchi));
}

QList<QAction*> TfrmElenchi::menuDaUnire() const {
    return {ui->MenuFile->menuAction(), ui->MenuModifica->menuAction()};
}

void TfrmElenchi::FormActivate() {
    showMaximized();
    ui->lsbContatti->setFocus();
}

void TfrmElenchi::mostraModificato(bool modificato) {
    ui->CModificato->setEnabled(modificato);
    ui->FSalva->setEnabled(modificato);
    // Every command that changes lines ends here: "Annulla" follows what it left.
    aggiornaVoci();
}

// "Modifica" and the pop-up menu depend on two facts only: whether the list has lines and
// whether the program's clipboard holds any. Kept current at every change of either, so
// that no way of reaching an item (its menu, the pop-up, its shortcut) meets a stale state.
void TfrmElenchi::aggiornaVoci() {
    const bool righe = elenco->contatti->conta() > 0;
    for (QAction* voce : {ui->MTaglia, ui->MCopia, ui->MCancella, ui->MCancellaTutti, ui->MTrova,
                          ui->MSuccessivo, ui->MTrovaTutti, ui->MModifica, ui->MCopiaTutti,
                          ui->CTaglia, ui->CCopia, ui->CCancella, ui->CModifica})
        voce->setEnabled(righe);
    const bool copiati = !frmRubrica.stato().slCopiati.isEmpty();
    for (QAction* voce : {ui->MIncolla, ui->CIncolla})
        voce->setEnabled(copiati);
    ui->MAnnulla->setEnabled(elenco->annulla->puoAnnullare());
}

void TfrmElenchi::MenuModificaClick() {
    aggiornaVoci();
}

void TfrmElenchi::pmMenuPopup(const QPoint& punto) {
    aggiornaVoci();
    ui->pmMenu->popup(ui->lsbContatti->viewport()->mapToGlobal(punto));
}

void TfrmElenchi::FChiudiClick() {
    close();
}

void TfrmElenchi::MAnnullaClick() {
    // Back at the file's state: another program may have changed the file meanwhile.
    if (comandiContatti->annullaUltimo())
        comandiFile->seguiFileSulDisco();
}

void TfrmElenchi::FNContattoClick() {
    comandiContatti->nuovo();
}

void TfrmElenchi::MModificaClick() {
    comandiContatti->modifica();
}

void TfrmElenchi::MTagliaClick() {
    comandiContatti->taglia();
}

void TfrmElenchi::MCopiaClick() {
    comandiContatti->copia();
}

void TfrmElenchi::MIncollaClick() {
    comandiContatti->incolla();
}

void TfrmElenchi::MCancellaClick() {
    comandiContatti->cancella();
}

void TfrmElenchi::MCancellaTuttiClick() {
    comandiContatti->cancellaTutti();
}

void TfrmElenchi::MCopiaTuttiClick() {
    comandiContatti->copiaTutti();
}

void TfrmElenchi::FSalvaClick() {
    comandiFile->salva();
}

void TfrmElenchi::FSalvaConNomeClick() {
    comandiFile->salvaConNome();
}

void TfrmElenchi::FIncorporaClick() {
    comandiFile->incorpora();
}

void TfrmElenchi::FPConfigurazioneClick() {
    comandiFile->predefiniti();
}

void TfrmElenchi::MTrovaClick() {
    comandiRicerca->trova();
}

void TfrmElenchi::MSuccessivoClick() {
    comandiRicerca->successivo();
}

bool TfrmElenchi::FormCloseQuery() {
    if (!elenco->modificato())
        return true;
    const auto risposta = Messaggi::domanda(
        frmRubrica.servizio,
        QStringLiteral("Salvare le modifiche apportate a \"%1\"?").arg(elenco->titolo()));
    if (risposta == Servizio::Risposta::Si)
        return comandiFile->salvaPrimaDiChiudere();
    return risposta == Servizio::Risposta::No;
}

void TfrmElenchi::FormClose() {
    elenco->chiudi();
    Q_EMIT chiusaOra();
}

void TfrmElenchi::closeEvent(QCloseEvent* evento) {
    bool puoChiudere = false;
    proteggi(frmRubrica.servizio, [&] { puoChiudere = FormCloseQuery(); });
    if (!puoChiudere) {
        evento->ignore();
        return;
    }
    proteggi(frmRubrica.servizio, [this] { FormClose(); });
    QMdiSubWindow::closeEvent(evento);
}

// The right button only selects: the list view would also start a drag or change the
// current line on its own terms. Below the last line the selection stays.
bool TfrmElenchi::eventFilter(QObject* oggetto, QEvent* evento) {
    const auto tipo = evento->type();
    if (oggetto != ui->lsbContatti->viewport() ||
        (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonRelease &&
         tipo != QEvent::MouseButtonDblClick))
        return QMdiSubWindow::eventFilter(oggetto, evento);
    const auto* mouse = static_cast<QMouseEvent*>(evento);
    if (mouse->button() != Qt::RightButton)
        return QMdiSubWindow::eventFilter(oggetto, evento);
    if (tipo == QEvent::MouseButtonPress)
        if (const QModelIndex riga = ui->lsbContatti->indexAt(mouse->position().toPoint());
            riga.isValid())
            elenco->seleziona(riga.row());
    return true;
}
