// Saving a list window to its file and merging another list file into it.
#include "frame/frm_rubrica.h"
#include "lists/annulla_elenco.h"
#include "lists/file_elenco.h"
#include "lists/frm_elenchi.h"
#include "lists/modello_contatti.h"
#include "lists/ordine_contatti.h"
#include "lists/registro_elenco.h"
#include "platform/guardia.h"
#include "platform/messaggi.h"
#include "ui_frmElenchi.h"

#include <QApplication>
#include <QFileInfo>

// The file chosen in the window's save dialog, empty when cancelled.
QString TfrmElenchi::sceltaDlgSalva(bool nuovoNome) {
    if (NomeFile.isEmpty()) {
        dlgSalva.cartella = frmRubrica.cartella.dentro(QStringLiteral("Elenchi"));
        dlgSalva.nomeFile = dlgSalva.cartella + QLatin1Char('/') + windowTitle();
    } else if (nuovoNome && dlgSalva.cartella.isEmpty()) {
        // Given no folder, the dialog opens where the list's own file is.
        dlgSalva.cartella = QFileInfo(NomeFile).absolutePath();
    }
    dlgSalva.titolo = QStringLiteral("Salva Elenco");
    dlgSalva.filtri = FileElenchi::filtri();
    dlgSalva.indiceFiltro = 1;
    dlgSalva.estensione = QStringLiteral("lst");
    const QString scelto = frmRubrica.servizio.salvaFile(dlgSalva);
    frmRubrica.cartella.rendiCorrente();
    return scelto;
}

// The window takes the chosen file as its own: title, NomeFile and the record of open files.
void TfrmElenchi::adottaFile(const QString& percorso) {
    if (!NomeFile.isEmpty())
        frmRubrica.stato().slAperti.rimuovi(NomeFile);
    frmRubrica.stato().slAperti << percorso;
    prendiFile(percorso);
    dlgSalva.nomeFile = percorso;
    registro->rinominato();
}

void TfrmElenchi::prendiFile(const QString& percorso) {
    OsservatoreFile& osservatore = frmRubrica.osservatoreFile;
    if (!NomeFile.isEmpty())
        osservatore.smetti(NomeFile);
    NomeFile = percorso;
    if (percorso.isEmpty())
        return;
    setWindowTitle(QFileInfo(percorso).fileName());
    osservatore.osserva(percorso);
}

void TfrmElenchi::FSalvaClick() {
    if (NomeFile.isEmpty()) {
        const QString scelto = sceltaDlgSalva(false);
        if (scelto.isEmpty())
            return;
        adottaFile(scelto);
    }
    scriviFile();
}

// The list goes to its file. When another program changed the file since it was read or
// last written, what it did there is kept: its new lines join the list and the lines it
// removed leave it, around the user's own changes, and the window shows the result.
void TfrmElenchi::scriviFile() {
    std::optional<RigheContatti> disco = registro->righeCambiate(NomeFile);
    if (!disco) {
        registro->salvato(NomeFile, FileElenchi::scrivi(NomeFile, contatti->righe(), codifica,
                                                        &frmRubrica.versioni));
        comeIlFile();
        return;
    }
    const UnioneElenco unione = UnioneElenchi::unisci(*disco, contatti->righe(), registro->base());
    const IdentitaFile scritto =
        FileElenchi::scrivi(NomeFile, unione.righe, codifica, &frmRubrica.versioni);
    const QString scelto = testoSelezionato();
    registro->sostituisci(unione.righe);
    registro->salvato(NomeFile, scritto);
    comeIlFile();
    selezionaTesto(scelto);
    if (frmRubrica.attiva() == this)
        mostraConteggio();
    if (unione.dalDisco > 0)
        Messaggi::informazione(
            frmRubrica.servizio,
            QStringLiteral("Il file \"%1\" era stato cambiato da un altro programma: %2 "
                           "contatti scritti nel file sono stati aggiunti all'elenco.")
                .arg(windowTitle())
                .arg(unione.dalDisco));
}

void TfrmElenchi::fileForseCambiato(const QString& percorso) {
    if (percorso == NomeFile)
        seguiFileSulDisco();
}

// Another program changed the list's file. A list without changes of its own shows the
// file as it is now; one with changes keeps what the user sees, and its save joins the
// two. A file deleted leaves the list to be saved again.
void TfrmElenchi::seguiFileSulDisco() {
    if (chiusura || !registro->fileCambiato())
        return;
    // A command waiting for the user's answer must find the lines it left.
    if (QApplication::activeModalWidget()) {
        fileDaRivedere.start();
        return;
    }
    if (registro->fileSparito()) {
        if (!modificato())
            marcaModificato();
        return;
    }
    if (modificato())
        return;
    const QString scelto = testoSelezionato();
    try {
        codifica = registro->ricarica().codifica;
        annulla->riparti();
    } catch (const ErroreVelmora&) {
        // Perhaps still being written: the next change of the file is heard again.
        return;
    }
    selezionaTesto(scelto);
    if (frmRubrica.attiva() == this)
        mostraConteggio();
}

QString TfrmElenchi::testoSelezionato() const {
    const qsizetype riga = selezionata();
    return riga < 0 ? QString() : contatti->righe()[riga].toString();
}

// The line of that text selected again where it still is, else the first line.
void TfrmElenchi::selezionaTesto(const QString& testo) {
    const RigheContatti& righe = contatti->righe();
    qsizetype riga = testo.isNull() ? -1 : contatti->rigaUguale(testo);
    for (qsizetype i = riga; i >= 0 && i < righe.size() && OrdineContatti::uguali(righe[i], testo);
         ++i)
        if (righe[i] == testo) {
            riga = i;
            break;
        }
    seleziona(riga >= 0 ? riga : righe.isEmpty() ? -1 : 0);
}

void TfrmElenchi::FSalvaConNomeClick() {
    const QString scelto = sceltaDlgSalva(true);
    if (scelto.isEmpty())
        return;
    adottaFile(scelto);
    ui->FSalva->setEnabled(true);
    FSalvaClick();
}

// Yes to the close question: a cancelled save dialog lets the window close, but a write
// that failed keeps it open, so the changes are not lost.
bool TfrmElenchi::salvaPrimaDiChiudere() {
    return riuscito(frmRubrica.servizio, [this] { FSalvaClick(); });
}

void TfrmElenchi::FIncorporaClick() {
    const PassoAnnullabile passo(*annulla);
    const QStringList scelti =
        frmRubrica.sceltaDlgApri(QStringLiteral("Incorpora Elenco"), QStringLiteral("Elenchi"),
                                 FileElenchi::filtri(), QStringLiteral("lst"));
    if (scelti.isEmpty())
        return;
    const qsizetype aggiunte =
        FileElenchi::letturaFiltrataDaFile(scelti.first(), *contatti).conteggi.aggiunte;
    if (aggiunte > 0) {
        Messaggi::informazione(
            frmRubrica.servizio,
            QStringLiteral("%1 nuovi contatti aggiunti all'elenco.").arg(aggiunte));
        marcaModificato();
    } else {
        Messaggi::informazione(frmRubrica.servizio,
                               QStringLiteral("Nessun nuovo contatto aggiunto all'elenco."));
    }
    seleziona(contatti->conta() > 0 ? 0 : -1);
    mostraConteggio();
}

void TfrmElenchi::FPConfigurazioneClick() {
    if (Messaggi::domanda(
            frmRubrica.servizio,
            QStringLiteral("Salvare gli elenchi correnti come predefiniti?\nAd ogni avvio "
                           "l'applicazione aprirà automaticamente gli elenchi attualmente in "
                           "uso.")) != Servizio::Risposta::Si)
        return;
    // The frame's item is hidden; enabled for the call, it runs whatever its state.
    frmRubrica.invocaComunque(TfrmRubrica::Voce::FPConfigurazione);
}
