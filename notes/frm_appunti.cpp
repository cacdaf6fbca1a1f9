#include "notes/frm_appunti.h"

#include "cornice/cornice.h"
#include "notes/appunti_recenti.h"
#include "platform/file/file_interi.h"
#include "platform/servizio/collega.h"
#include "platform/servizio/messaggi.h"
#include "ui_frmAppunti.h"

#include <QFileInfo>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

TfrmAppunti::TfrmAppunti(Cornice& frmRubrica)
    : ui(*this), frmRubrica(frmRubrica),
      registro(frmRubrica.giornali, [this] { return ui->memAppunti->toPlainText(); }) {
    proteggi(frmRubrica.servizio, [this] { FormCreate(); });
}

TfrmAppunti::~TfrmAppunti() = default;

void TfrmAppunti::formaFatta() {
    // Enter in the memo inserts a line break; "Salva" is reached by click or Alt+S.
    ui->btnOK->setAutoDefault(false);
    ui->btnOK->setDefault(false);
    ui->btnCancel->setAutoDefault(false);
    collega(ui->btnOK, &QPushButton::clicked, frmRubrica.servizio, this, &TfrmAppunti::btnOKClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->memAppunti->document(), &QTextDocument::contentsChange, this,
            &TfrmAppunti::testoCambiato);
    connect(&frmRubrica.osservatoreFile, &OsservatoreFile::forseCambiato, this,
            [this](const QString& percorso) {
                proteggi(frmRubrica.servizio, [&] { notaForseCambiata(percorso); });
            });
}

// Opens the first list windows: the default lists when any are recorded, else a new one.
void TfrmAppunti::FormCreate() {
    if (frmRubrica.stato().slPredefiniti.isEmpty())
        frmRubrica.invoca(Cornice::Voce::FNElenco);
    else
        frmRubrica.invoca(Cornice::Voce::FPRichiama);
}

void TfrmAppunti::apri(const QString& percorso, bool puoMancare) {
    // Taken before the reading: a change made meanwhile shows as another version.
    const IdentitaFile identita = IdentitaFile::di(percorso);
    const Appunto appunto =
        puoMancare && !identita.esiste ? Appunto{} : FileAppunti::leggi(percorso);
    notaLetta = identita;
    testoLetto = appunto.testo;
    mostra(percorso, appunto, nullptr);
}

void TfrmAppunti::ripristina(const AppuntoDaRipristinare& appunto) {
    // The file as it is now is what a save would replace.
    notaLetta = IdentitaFile::di(appunto.percorso);
    try {
        testoLetto = notaLetta.esiste ? FileAppunti::leggi(appunto.percorso).testo : QString();
    } catch (const ErroreVelmora&) {
        notaLetta = {};
    }
    mostra(appunto.percorso, Appunto{appunto.testo, appunto.codifica}, &appunto);
}

void TfrmAppunti::mostra(const QString& percorso, const Appunto& appunto,
                         const AppuntoDaRipristinare* ripristinato) {
    // From here the keys are the pad's: the recent notes written on the way tell of a
    // failure once it has closed.
    const Cornice::InDialogo dialogo(frmRubrica);
    {
        const QScopedValueRollback carica(caricamento, true);
        ui->memAppunti->setPlainText(appunto.testo);
    }
    const QString testo = ui->memAppunti->toPlainText();
    lunghezza = testo.size();
    ui->memAppunti->document()->setModified(ripristinato != nullptr);
    codifica = appunto.codifica;
    if (!ripristinato) {
        registro.nuovaBase(percorso, codifica, testo);
    } else {
        registro.riprendi(*ripristinato);
        // The memo may hold a text a little otherwise than given: the journal follows it.
        if (testo != ripristinato->testo)
            registro.testo(testo);
    }
    setWindowTitle(QStringLiteral("Blocco Appunti - ") + QFileInfo(percorso).fileName());
    ui->lblAppunti->setText(percorso);
    AppuntiRecenti::registra(frmRubrica.stato().slRecenti, percorso);
    frmRubrica.registraImpostazioni();
    osservata = percorso;
    frmRubrica.osservatoreFile.osserva(percorso);
    frmRubrica.servizio.eseguiModale(this);
    frmRubrica.osservatoreFile.smetti(percorso);
    osservata.clear();
}

// Another program changed the note while the pad shows it: without changes of its own the
// pad shows the note as it is now; with them, its save keeps both.
void TfrmAppunti::notaForseCambiata(const QString& percorso) {
    if (percorso != osservata || ui->memAppunti->document()->isModified())
        return;
    const IdentitaFile ora = IdentitaFile::di(percorso);
    if (!ora.esiste || ora == notaLetta)
        return;
    Appunto appunto;
    try {
        appunto = FileAppunti::leggi(percorso);
    } catch (const ErroreVelmora&) {
        // Perhaps still being written: the next change is heard again.
        return;
    }
    const int cursore = ui->memAppunti->textCursor().position();
    {
        const QScopedValueRollback carica(caricamento, true);
        ui->memAppunti->setPlainText(appunto.testo);
    }
    const QString testo = ui->memAppunti->toPlainText();
    lunghezza = testo.size();
    ui->memAppunti->document()->setModified(false);
    QTextCursor posto(ui->memAppunti->document());
    posto.setPosition(std::min<int>(cursore, static_cast<int>(testo.size())));
    ui->memAppunti->setTextCursor(posto);
    codifica = appunto.codifica;
    notaLetta = ora;
    testoLetto = appunto.testo;
    registro.nuovaBase(percorso, codifica, testo);
}

void TfrmAppunti::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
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
    const QString percorso = ui->lblAppunti->text();
    const IdentitaFile ora = IdentitaFile::di(percorso);
    const QString conservata =
        ora.esiste && ora != notaLetta ? conservaAltraVersione(percorso) : QString();
    notaLetta = FileAppunti::scrivi(percorso, Appunto{testo, codifica}, &frmRubrica.versioni);
    testoLetto = testo;
    ui->memAppunti->document()->setModified(false);
    registro.nuovaBase(percorso, codifica, testo);
    if (!conservata.isEmpty())
        Messaggi::informazione(
            frmRubrica.servizio,
            QStringLiteral("L'appunto \"%1\" era stato cambiato da un altro programma. Il testo "
                           "del blocco appunti è stato salvato nell'appunto; l'altra versione è "
                           "conservata accanto, in \"%2\".")
                .arg(QFileInfo(percorso).fileName(), QFileInfo(conservata).fileName()));
}

// The note as another program left it, kept byte for byte beside it before the pad's text
// replaces it; nothing when it still holds what the pad read. Its path.
QString TfrmAppunti::conservaAltraVersione(const QString& percorso) {
    const QByteArray byte = FileInteri::leggi(percorso, FileAppunti::dimensioneMassima);
    if (FileAppunti::daByte(byte).testo == testoLetto)
        return {};
    const QString copia = FileAppunti::nomeConflitto(percorso, frmRubrica.servizio.adesso());
    FileInteri::scrivi(copia, byte);
    return copia;
}

void TfrmAppunti::btnOKClick() {
    if (ui->memAppunti->document()->isModified())
        salva();
}

bool TfrmAppunti::FormClose() {
    if (!ui->memAppunti->document()->isModified()) {
        registro.chiudi();
        return true;
    }
    const auto risposta = Messaggi::domanda(
        frmRubrica.servizio, QStringLiteral("Salvare le modifiche apportate all'appunto corrente?"),
        QStringLiteral("Blocco Appunti"));
    if (risposta == Servizio::Risposta::No) {
        registro.chiudi();
        return true;
    }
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

// Each change of the memo goes to the journal as the characters it replaced and the new
// ones. Qt may count the end of the last paragraph in both numbers; a change that still
// does not add up to the memo's length is written as the whole text.
void TfrmAppunti::testoCambiato(int posizione, int rimossi, int aggiunti) {
    if (caricamento)
        return;
    QTextDocument* documento = ui->memAppunti->document();
    const qsizetype nuova = documento->characterCount() - 1;
    const qsizetype oltre = std::max<qsizetype>(0, posizione + aggiunti - nuova);
    const qsizetype tolti = rimossi - oltre;
    const qsizetype messi = aggiunti - oltre;
    if (tolti < 0 || messi < 0 || posizione + tolti > lunghezza ||
        lunghezza - tolti + messi != nuova) {
        registro.testo(ui->memAppunti->toPlainText());
    } else {
        QTextCursor cursore(documento);
        cursore.setPosition(posizione);
        cursore.setPosition(static_cast<int>(posizione + messi), QTextCursor::KeepAnchor);
        // As toPlainText() gives it: paragraph ends as line feeds, no-break spaces as spaces.
        QString testo = cursore.selectedText();
        testo.replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
            .replace(QChar::LineSeparator, QLatin1Char('\n'))
            .replace(QChar::Nbsp, QLatin1Char(' '));
        registro.modifica(posizione, tolti, testo);
    }
    lunghezza = nuova;
}
