// The contact editing commands of a list window.
#include "frame/frm_rubrica.h"
#include "lists/annulla_elenco.h"
#include "lists/frm_elenchi.h"
#include "lists/modello_contatti.h"
#include "lists/registro_elenco.h"
#include "lists/regole_contatti.h"
#include "platform/messaggi.h"
#include "ui_frmElenchi.h"

#include <QSet>

namespace {

const QString richiesta = QStringLiteral("Nominativo e numero:");

} // namespace

qsizetype TfrmElenchi::selezionata() const {
    const QModelIndexList scelte = ui->lsbContatti->selectionModel()->selectedIndexes();
    return scelte.isEmpty() ? -1 : scelte.first().row();
}

void TfrmElenchi::seleziona(qsizetype riga) {
    auto* selezione = ui->lsbContatti->selectionModel();
    if (riga < 0) {
        selezione->clear();
        return;
    }
    const QModelIndex indice = contatti->index(static_cast<int>(riga));
    selezione->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect);
    ui->lsbContatti->scrollTo(indice);
}

void TfrmElenchi::cambiato() {
    marcaModificato();
    mostraConteggio();
}

void TfrmElenchi::avvisaDuplicato() {
    Messaggi::attenzione(
        frmRubrica.servizio,
        QStringLiteral("Contatto già presente nell'elenco: operazione annullata."));
}

// A typed text that is one line and equals no other line, as typed or as stored.
bool TfrmElenchi::testoAccettabile(const QString& testo, qsizetype rigaModificata) {
    if (!RegoleContatti::testoValido(testo)) {
        Messaggi::attenzione(
            frmRubrica.servizio,
            QStringLiteral(
                "Un contatto è una sola riga: il testo inserito contiene un'interruzione "
                "di riga e non è stato accettato."));
        return false;
    }
    if (RegoleContatti::duplicato(*contatti, testo, rigaModificata)) {
        avvisaDuplicato();
        return false;
    }
    return true;
}

QString TfrmElenchi::tagliaConAvviso(const QString& testo) {
    if (testo.size() > RegoleContatti::lunghezzaMassima)
        Messaggi::informazione(
            frmRubrica.servizio,
            QStringLiteral("Il testo inserito supera la dimensione massima consentita ed è stato "
                           "ridotto a 120 caratteri."));
    return RegoleContatti::taglia(testo);
}

void TfrmElenchi::FNContattoClick() {
    const PassoAnnullabile passo(*annulla);
    const QString testo =
        frmRubrica.servizio.inputBox(QStringLiteral("Nuovo contatto"), richiesta, QString())
            .value_or(QString());
    if (testo.isEmpty() || !testoAccettabile(testo, -1))
        return;
    seleziona(contatti->aggiungi(tagliaConAvviso(testo)));
    cambiato();
}

void TfrmElenchi::MModificaClick() {
    const PassoAnnullabile passo(*annulla);
    const qsizetype riga = selezionata();
    if (riga < 0)
        return;
    const auto testo = frmRubrica.servizio.inputBox(QStringLiteral("Modifica contatto"), richiesta,
                                                    contatti->righe().at(riga).toString());
    if (!testo || testo->isEmpty() || !testoAccettabile(*testo, riga))
        return;
    const QString memorizzato = tagliaConAvviso(*testo);
    contatti->rimuovi(riga);
    seleziona(contatti->aggiungi(memorizzato));
    cambiato();
}

void TfrmElenchi::MTagliaClick() {
    const PassoAnnullabile passo(*annulla);
    frmRubrica.stato().slCopiati.clear();
    if (const qsizetype riga = selezionata(); riga >= 0) {
        frmRubrica.stato().slCopiati << contatti->righe().at(riga).toString();
        contatti->rimuovi(riga);
        seleziona(RegoleContatti::selezioneDopoRimozione(riga, contatti->conta()));
    }
    frmRubrica.copiatiCambiati();
    cambiato();
}

// Back to before the last command; with nothing left to take back the list is as its file
// was read or last written, and no longer modified (unless its file is gone).
void TfrmElenchi::MAnnullaClick() {
    if (!annulla->puoAnnullare())
        return;
    const QString scelto = testoSelezionato();
    const QString tornata = annulla->annulla();
    selezionaTesto(tornata.isNull() ? scelto : tornata);
    if (annulla->puoAnnullare() || registro->fileSparito()) {
        marcaModificato();
    } else {
        registro->tornatoAllaBase();
        marcaSalvato();
        // Another program may have changed the file meanwhile: shown now.
        seguiFileSulDisco();
    }
    mostraConteggio();
}

void TfrmElenchi::MCopiaClick() {
    frmRubrica.stato().slCopiati.clear();
    if (const qsizetype riga = selezionata(); riga >= 0)
        frmRubrica.stato().slCopiati << contatti->righe().at(riga).toString();
    frmRubrica.copiatiCambiati();
}

void TfrmElenchi::MIncollaClick() {
    const PassoAnnullabile passo(*annulla);
    QStringList nuove;
    QSet<QString> giaIncollate;
    for (const QString& riga : std::as_const(frmRubrica.stato().slCopiati)) {
        const QString chiave = riga.toCaseFolded();
        if (contatti->contiene(riga) || giaIncollate.contains(chiave)) {
            avvisaDuplicato();
            continue;
        }
        giaIncollate.insert(chiave);
        nuove << riga;
    }
    if (!nuove.isEmpty()) {
        const QString ultima = nuove.last();
        contatti->aggiungiMolte(nuove);
        seleziona(contatti->rigaUguale(ultima));
    }
    cambiato();
}

void TfrmElenchi::MCancellaClick() {
    const PassoAnnullabile passo(*annulla);
    const qsizetype riga = selezionata();
    if (riga < 0)
        return;
    if (!Messaggi::conferma(frmRubrica.servizio,
                            QStringLiteral("Eliminare il contatto selezionato?")))
        return;
    contatti->rimuovi(riga);
    seleziona(RegoleContatti::selezioneDopoRimozione(riga, contatti->conta()));
    cambiato();
}

void TfrmElenchi::MCancellaTuttiClick() {
    const PassoAnnullabile passo(*annulla);
    if (!Messaggi::conferma(frmRubrica.servizio,
                            QStringLiteral("Eliminare tutti i contatti presenti in elenco?")))
        return;
    contatti->svuota();
    cambiato();
}

void TfrmElenchi::MCopiaTuttiClick() {
    frmRubrica.stato().slCopiati = contatti->righe().comeLista();
    frmRubrica.copiatiCambiati();
}
