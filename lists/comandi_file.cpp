// Saving a list window to its file and merging another list file into it.
#include "frame/frm_rubrica.h"
#include "lists/file_elenco.h"
#include "lists/frm_elenchi.h"
#include "lists/modello_contatti.h"
#include "lists/registro_elenco.h"
#include "platform/elenco_testi.h"
#include "platform/guardia.h"
#include "platform/messaggi.h"
#include "ui_frmElenchi.h"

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
    setWindowTitle(QFileInfo(percorso).fileName());
    if (!NomeFile.isEmpty())
        ElencoTesti::rimuoviPrimo(frmRubrica.stato().slAperti, NomeFile);
    frmRubrica.stato().slAperti << percorso;
    NomeFile = percorso;
    dlgSalva.nomeFile = percorso;
    registro->rinominato();
}

void TfrmElenchi::FSalvaClick() {
    if (NomeFile.isEmpty()) {
        const QString scelto = sceltaDlgSalva(false);
        if (scelto.isEmpty())
            return;
        adottaFile(scelto);
    }
    FileElenchi::scrivi(NomeFile, contatti->righe(), codifica);
    registro->salvato(NomeFile);
    marcaSalvato();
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
