#include "lists/comandi_file.h"

#include "cornice/cornice.h"
#include "lists/annulla_elenco.h"
#include "lists/elenco_aperto.h"
#include "lists/file_elenco.h"
#include "lists/formati_esterni.h"
#include "lists/modello_contatti.h"
#include "lists/unione_elenco.h"
#include "platform/servizio/guardia.h"
#include "platform/servizio/messaggi.h"

#include <QApplication>
#include <QFileInfo>

ComandiFile::ComandiFile(ElencoAperto& elenco, Cornice& cornice)
    : elenco(elenco), cornice(cornice) {
    connect(&cornice.osservatoreFile, &OsservatoreFile::forseCambiato, this,
            [this](const QString& percorso) {
                proteggi(this->cornice.servizio, [&] { fileForseCambiato(percorso); });
            });
    fileDaRivedere.setSingleShot(true);
    fileDaRivedere.setInterval(500);
    connect(&fileDaRivedere, &QTimer::timeout, this,
            [this] { proteggi(this->cornice.servizio, [this] { seguiFileSulDisco(); }); });
}

// The file chosen in the window's save dialog, empty when cancelled.
QString ComandiFile::sceltaDlgSalva(bool nuovoNome) {
    if (elenco.nomeFile().isEmpty()) {
        dlgSalva.cartella = cornice.cartella.dentro(QStringLiteral("Elenchi"));
        dlgSalva.nomeFile = dlgSalva.cartella + QLatin1Char('/') + elenco.titolo();
    } else if (nuovoNome && dlgSalva.cartella.isEmpty()) {
        // Given no folder, the dialog opens where the list's own file is.
        dlgSalva.cartella = QFileInfo(elenco.nomeFile()).absolutePath();
    }
    dlgSalva.titolo = QStringLiteral("Salva Elenco");
    dlgSalva.filtri = FormatiEsterni::filtri();
    dlgSalva.indiceFiltro = 1;
    dlgSalva.estensione = QStringLiteral("lst");
    const QString scelto = cornice.servizio.salvaFile(dlgSalva);
    cornice.cartella.rendiCorrente();
    return scelto;
}

// The list takes the chosen file as its own: title, NomeFile and its journal.
void ComandiFile::adottaFile(const QString& percorso) {
    elenco.prendiFile(percorso);
    dlgSalva.nomeFile = percorso;
    elenco.registro->rinominato();
}

void ComandiFile::salva() {
    if (elenco.nomeFile().isEmpty()) {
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
void ComandiFile::scriviFile() {
    std::optional<RigheContatti> disco = elenco.registro->righeCambiate(elenco.nomeFile());
    if (!disco) {
        elenco.registro->salvato(elenco.nomeFile(),
                                 FileElenchi::scrivi(elenco.nomeFile(), elenco.contatti->righe(),
                                                     elenco.codifica, &cornice.versioni));
        elenco.comeIlFile();
        return;
    }
    const UnioneElenco unione =
        UnioneElenchi::unisci(*disco, elenco.contatti->righe(), elenco.registro->base());
    const IdentitaFile scritto =
        FileElenchi::scrivi(elenco.nomeFile(), unione.righe, elenco.codifica, &cornice.versioni);
    const QString scelto = elenco.testoSelezionato();
    elenco.registro->sostituisci(unione.righe);
    elenco.registro->salvato(elenco.nomeFile(), scritto);
    elenco.comeIlFile();
    elenco.selezionaTesto(scelto);
    if (unione.dalDisco > 0)
        Messaggi::informazione(
            cornice.servizio,
            QStringLiteral("Il file \"%1\" era stato cambiato da un altro programma: %2 "
                           "contatti scritti nel file sono stati aggiunti all'elenco.")
                .arg(elenco.titolo())
                .arg(unione.dalDisco));
}

void ComandiFile::fileForseCambiato(const QString& percorso) {
    if (percorso == elenco.nomeFile())
        seguiFileSulDisco();
}

void ComandiFile::seguiFileSulDisco() {
    if (elenco.chiuso() || !elenco.registro->fileCambiato())
        return;
    // A command waiting for the user's answer must find the lines it left.
    if (QApplication::activeModalWidget()) {
        fileDaRivedere.start();
        return;
    }
    if (elenco.registro->fileSparito()) {
        if (!elenco.modificato())
            elenco.marcaModificato();
        return;
    }
    if (elenco.modificato())
        return;
    const QString scelto = elenco.testoSelezionato();
    try {
        elenco.codifica = elenco.registro->ricarica().codifica;
        elenco.annulla->riparti();
    } catch (const ErroreVelmora&) {
        // Perhaps still being written: the next change of the file is heard again.
        return;
    }
    elenco.selezionaTesto(scelto);
}

void ComandiFile::salvaConNome() {
    const QString scelto = sceltaDlgSalva(true);
    if (scelto.isEmpty())
        return;
    // A vCard or CSV file is a copy for other programs: the list stays its own file's,
    // modified or not as it was.
    if (const FormatoFile formato = FormatiEsterni::formatoDalNome(scelto);
        formato != FormatoFile::Elenco) {
        FormatiEsterni::scrivi(scelto, elenco.contatti->righe(), elenco.codifica, formato,
                               &cornice.versioni);
        return;
    }
    adottaFile(scelto);
    // Until it is written, the new file lacks the list.
    elenco.marcaModificato();
    salva();
}

bool ComandiFile::salvaPrimaDiChiudere() {
    return riuscito(cornice.servizio, [this] { salva(); });
}

void ComandiFile::incorpora() {
    const PassoAnnullabile passo(*elenco.annulla);
    const QStringList scelti =
        cornice.sceltaDlgApri(QStringLiteral("Incorpora Elenco"), QStringLiteral("Elenchi"),
                              FormatiEsterni::filtri(), QStringLiteral("lst"));
    if (scelti.isEmpty())
        return;
    const qsizetype aggiunte =
        FormatiEsterni::letturaFiltrata(FormatiEsterni::leggi(scelti.first()), *elenco.contatti)
            .conteggi.aggiunte;
    if (aggiunte > 0) {
        Messaggi::informazione(
            cornice.servizio,
            QStringLiteral("%1 nuovi contatti aggiunti all'elenco.").arg(aggiunte));
        elenco.marcaModificato();
    } else {
        Messaggi::informazione(cornice.servizio,
                               QStringLiteral("Nessun nuovo contatto aggiunto all'elenco."));
    }
    elenco.seleziona(elenco.contatti->conta() > 0 ? 0 : -1);
}

void ComandiFile::predefiniti() {
    if (Messaggi::domanda(
            cornice.servizio,
            QStringLiteral("Salvare gli elenchi correnti come predefiniti?\nAd ogni avvio "
                           "l'applicazione aprirà automaticamente gli elenchi attualmente in "
                           "uso.")) != Servizio::Risposta::Si)
        return;
    // The frame's item is hidden; enabled for the call, it runs whatever its state.
    cornice.invocaComunque(Cornice::Voce::FPConfigurazione);
}
