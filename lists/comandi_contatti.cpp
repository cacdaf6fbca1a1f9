// The contact editing commands of a list window.
#include "frame/frm_rubrica.h"
#include "lists/frm_elenchi.h"
#include "lists/modello_contatti.h"
#include "lists/regole_contatti.h"
#include "platform/servizio.h"
#include "ui_frmElenchi.h"

#include <QSet>

namespace {

const QString titoloAttenzione = QStringLiteral("Attenzione!");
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
    frmRubrica.servizio.messaggio(
        QStringLiteral("Contatto già presente nell'elenco: operazione annullata."),
        titoloAttenzione, Servizio::Icona::Informazione, Servizio::Pulsanti::Ok);
}

// A typed text that is one line and equals no other line, as typed or as stored.
bool TfrmElenchi::testoAccettabile(const QString& testo, qsizetype rigaModificata) {
    if (!RegoleContatti::testoValido(testo)) {
        frmRubrica.servizio.messaggio(
            QStringLiteral(
                "Un contatto è una sola riga: il testo inserito contiene un'interruzione "
                "di riga e non è stato accettato."),
            titoloAttenzione, Servizio::Icona::Informazione, Servizio::Pulsanti::Ok);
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
        frmRubrica.servizio.messaggio(
            QStringLiteral("Il testo inserito supera la dimensione massima consentita ed è stato "
                           "ridotto a 120 caratteri."),
            QStringLiteral("Informazione"), Servizio::Icona::Informazione, Servizio::Pulsanti::Ok);
    return RegoleContatti::taglia(testo);
}

void TfrmElenchi::FNContattoClick() {
    const QString testo =
        frmRubrica.servizio.inputBox(QStringLiteral("Nuovo contatto"), richiesta, QString())
            .value_or(QString());
    if (testo.isEmpty() || !testoAccettabile(testo, -1))
        return;
    seleziona(contatti->aggiungi(tagliaConAvviso(testo)));
    cambiato();
}

void TfrmElenchi::MModificaClick() {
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
    frmRubrica.slCopiati.clear();
    if (const qsizetype riga = selezionata(); riga >= 0) {
        frmRubrica.slCopiati << contatti->righe().at(riga).toString();
        contatti->rimuovi(riga);
        seleziona(RegoleContatti::selezioneDopoRimozione(riga, contatti->conta()));
    }
    frmRubrica.copiatiCambiati();
    cambiato();
}

void TfrmElenchi::MCopiaClick() {
    frmRubrica.slCopiati.clear();
    if (const qsizetype riga = selezionata(); riga >= 0)
        frmRubrica.slCopiati << contatti->righe().at(riga).toString();
    frmRubrica.copiatiCambiati();
}

void TfrmElenchi::MIncollaClick() {
    QStringList nuove;
    QSet<QString> giaIncollate;
    for (const QString& riga : std::as_const(frmRubrica.slCopiati)) {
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
    const qsizetype riga = selezionata();
    if (riga < 0)
        return;
    if (frmRubrica.servizio.messaggio(QStringLiteral("Eliminare il contatto selezionato?"),
                                      titoloAttenzione, Servizio::Icona::Domanda,
                                      Servizio::Pulsanti::SiNoAnnulla) != Servizio::Risposta::Si)
        return;
    contatti->rimuovi(riga);
    seleziona(RegoleContatti::selezioneDopoRimozione(riga, contatti->conta()));
    cambiato();
}

void TfrmElenchi::MCancellaTuttiClick() {
    if (frmRubrica.servizio.messaggio(QStringLiteral("Eliminare tutti i contatti presenti in "
                                                     "elenco?"),
                                      titoloAttenzione, Servizio::Icona::Domanda,
                                      Servizio::Pulsanti::SiNoAnnulla) != Servizio::Risposta::Si)
        return;
    contatti->svuota();
    cambiato();
}

void TfrmElenchi::MCopiaTuttiClick() {
    frmRubrica.slCopiati = contatti->righe().comeLista();
    frmRubrica.copiatiCambiati();
}
