#include "notes/frm_appunti.h"

#include "frame/frm_rubrica.h"
#include "notes/appunti_recenti.h"
#include "platform/collega.h"
#include "platform/finestra_dialogo.h"
#include "ui_frmAppunti.h"
#include "ui_frmRubrica.h"

#include <QFileInfo>

TfrmAppunti::TfrmAppunti(TfrmRubrica& frmRubrica)
    : ui(std::make_unique<Ui::frmAppunti>()), frmRubrica(frmRubrica) {
    ui->setupUi(this);
    impostaFinestraDialogo(this);
    // Enter in the memo inserts a line break; "Salva" is reached by click or Alt+S.
    ui->btnOK->setAutoDefault(false);
    ui->btnOK->setDefault(false);
    ui->btnCancel->setAutoDefault(false);
    collega(ui->btnOK, &QPushButton::clicked, frmRubrica.servizio, this, &TfrmAppunti::btnOKClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    proteggi(frmRubrica.servizio, [this] { FormCreate(); });
}

TfrmAppunti::~TfrmAppunti() = default;

// Opens the first list windows: the default lists when any are recorded, else a new one.
void TfrmAppunti::FormCreate() {
    if (frmRubrica.slPredefiniti.isEmpty())
        frmRubrica.ui->FNElenco->trigger();
    else
        frmRubrica.ui->FPRichiama->trigger();
}

void TfrmAppunti::apri(const QString& percorso, bool puoMancare) {
    const Appunto appunto =
        puoMancare && !QFileInfo::exists(percorso) ? Appunto{} : FileAppunti::leggi(percorso);
    ui->memAppunti->setPlainText(appunto.testo);
    ui->memAppunti->document()->setModified(false);
    codifica = appunto.codifica;
    setWindowTitle(QStringLiteral("Blocco Appunti - ") + QFileInfo(percorso).fileName());
    ui->lblAppunti->setText(percorso);
    AppuntiRecenti::registra(frmRubrica.slRecenti, percorso);
    frmRubrica.registraImpostazioni();
    frmRubrica.servizio.eseguiModale(this);
}

void TfrmAppunti::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (parentWidget() == nullptr && frmRubrica.isVisible())
        move(frmRubrica.geometry().center() - rect().center());
    proteggi(frmRubrica.servizio, [this] { FormShow(); });
}

void TfrmAppunti::FormShow() {
    ui->memAppunti->setFocus();
    ui->memAppunti->moveCursor(QTextCursor::End);
}

// The text is written with a line break at its end, which the memo shows too.
void TfrmAppunti::salva() {
    QString testo = ui->memAppunti->toPlainText();
    if (!testo.isEmpty() && !testo.endsWith(QLatin1Char('\n'))) {
        testo += QLatin1Char('\n');
        QTextCursor fine(ui->memAppunti->document());
        fine.movePosition(QTextCursor::End);
        fine.insertText(QStringLiteral("\n"));
    }
    FileAppunti::scrivi(ui->lblAppunti->text(), Appunto{testo, codifica});
    ui->memAppunti->document()->setModified(false);
}

void TfrmAppunti::btnOKClick() {
    if (ui->memAppunti->document()->isModified())
        salva();
}

bool TfrmAppunti::FormClose() {
    if (!ui->memAppunti->document()->isModified())
        return true;
    const auto risposta = frmRubrica.servizio.messaggio(
        QStringLiteral("Salvare le modifiche apportate all'appunto corrente?"),
        QStringLiteral("Blocco Appunti"), Servizio::Icona::Domanda,
        Servizio::Pulsanti::SiNoAnnulla);
    if (risposta == Servizio::Risposta::No)
        return true;
    // Yes and Cancel save; only a save that fails keeps the pad open.
    return riuscito(frmRubrica.servizio, [this] { salva(); });
}

// Every way of closing the pad passes here: "Chiudi", Escape, "Salva", the close box.
void TfrmAppunti::done(int risultato) {
    bool chiudi = false;
    proteggi(frmRubrica.servizio, [&] { chiudi = FormClose(); });
    if (chiudi)
        QDialog::done(risultato);
}
