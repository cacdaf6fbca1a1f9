/*
 * Keeps a list's lines, selection, file, title and modified flag in step, and tells listeners by
 * signals. Opening, importing and recovering first fill the lines, then show them through
 * mostraLetto(), which sets encoding, file, title and selection in that order. The file watch
 * follows NomeFile: prendiFile() moves it and chiudi() ends it together with the journal.
 */
#include "lists/elenco_aperto.h"

#include "lists/annulla_elenco.h"
#include "lists/modello_contatti.h"
#include "lists/ordine_contatti.h"
#include "lists/ricerca.h"
#include "platform/file/osservatore_file.h"

#include <QFileInfo>
#include <QItemSelectionModel>

ElencoAperto::ElencoAperto(Giornali* giornali, OsservatoreFile& osservatore, QObject* genitore)
    : QObject(genitore), contatti(new ModelloContatti(this)),
      selezione(new QItemSelectionModel(contatti, this)),
      registro(std::make_unique<RegistroElenco>(
          giornali, *contatti,
          [this] {
              // Built at each call, so the journal gets the name, title and encoding of that
              // moment, not those of construction.
              return RegistroElenco::Stato{NomeFile, titoloElenco, codifica};
          })),
      annulla(std::make_unique<AnnullaElenco>(*contatti)), osservatore(osservatore) {
    for (auto segnale : {&ModelloContatti::rowsInserted, &ModelloContatti::rowsRemoved})
        connect(contatti, segnale, this, &ElencoAperto::conteggioCambiato);
    // A reset replaces the lines without emitting the row signals above, so it needs its own
    // connection.
    connect(contatti, &ModelloContatti::modelReset, this, &ElencoAperto::conteggioCambiato);
}

ElencoAperto::~ElencoAperto() = default;

void ElencoAperto::impostaTitolo(const QString& titolo) {
    titoloElenco = titolo;
    Q_EMIT titoloCambiato(titolo);
}

void ElencoAperto::prendiFile(const QString& percorso) {
    // The old watch ends before the new one starts, even for the same path, so that watches do not
    // pile up.
    if (!NomeFile.isEmpty())
        osservatore.smetti(NomeFile);
    // NomeFile changes before any signal goes out: who hears titoloCambiato() already reads the
    // new file.
    const QString prima = std::exchange(NomeFile, percorso);
    if (!percorso.isEmpty()) {
        impostaTitolo(QFileInfo(percorso).fileName());
        osservatore.osserva(percorso);
    }
    if (prima != percorso)
        Q_EMIT fileCambiato(prima, percorso);
}

void ElencoAperto::chiudi() {
    chiusura = true;
    registro->chiudi();
    if (!NomeFile.isEmpty())
        osservatore.smetti(NomeFile);
}

void ElencoAperto::marcaModificato() {
    impostaModificato(true);
}

void ElencoAperto::marcaSalvato() {
    impostaModificato(false);
}

void ElencoAperto::impostaModificato(bool valore) {
    flagModificato = valore;
    Q_EMIT marcato(valore);
}

void ElencoAperto::comeIlFile() {
    annulla->riparti();
    marcaSalvato();
}

qsizetype ElencoAperto::selezionata() const {
    const QModelIndexList scelte = selezione->selectedIndexes();
    return scelte.isEmpty() ? -1 : scelte.first().row();
}

void ElencoAperto::seleziona(qsizetype riga) {
    if (riga < 0) {
        selezione->clear();
        return;
    }
    const QModelIndex indice = contatti->index(static_cast<int>(riga));
    selezione->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect);
    Q_EMIT rigaSelezionata(indice);
}

QString ElencoAperto::testoSelezionato() const {
    const qsizetype riga = selezionata();
    return riga < 0 ? QString() : contatti->righe()[riga].toString();
}

void ElencoAperto::selezionaTesto(const QString& testo) {
    const RigheContatti& righe = contatti->righe();
    // A null text, which testoSelezionato() gives when nothing is selected, skips the lookup and
    // ends on the first line.
    qsizetype riga = testo.isNull() ? -1 : contatti->rigaUguale(testo);
    for (qsizetype i = riga; i >= 0 && i < righe.size() && OrdineContatti::uguali(righe[i], testo);
         ++i)
        if (righe[i] == testo) {
            riga = i;
            break;
        }
    seleziona(riga >= 0 ? riga : righe.isEmpty() ? -1 : 0);
}

bool ElencoAperto::apriFile(const QString& percorso, LetturaBase lettura,
                            std::optional<FileElenco> letto) {
    const FileElenchi::Lettura letta = registro->leggiBase(percorso, lettura, std::move(letto));
    // Leaves before mostraLetto(), so the list takes no file and no title.
    if (lettura == LetturaBase::Filtrata && letta.conteggi.aggiunte == 0)
        return false;
    mostraLetto(letta.codifica, percorso, {}, false);
    return true;
}

FormatiEsterni::Lettura ElencoAperto::importa(Importazione importazione, const QString& titolo) {
    // Copied first, because the import is moved away below.
    const Codifica codificaLetta = importazione.codifica;
    const FormatiEsterni::Lettura letta =
        FormatiEsterni::letturaFiltrata(std::move(importazione), *contatti);
    if (letta.conteggi.aggiunte > 0)
        mostraLetto(codificaLetta, {}, titolo, true);
    return letta;
}

QString ElencoAperto::ripristina(const ElencoDaRipristinare& voce, const QString& titoloSenzaBase) {
    const QString errore = registro->ripristina(voce);
    if (errore.isEmpty())
        mostraLetto(voce.codifica, voce.nomeFile, voce.titolo, true);
    else
        mostraLetto(voce.codifica, {}, titoloSenzaBase, true);
    return errore;
}

void ElencoAperto::mostraLetto(Codifica codificaLetta, const QString& file, const QString& titolo,
                               bool modificatoDaSalvare) {
    codifica = codificaLetta;
    prendiFile(file);
    // After prendiFile(), whose file name would otherwise replace a recovered list's own title.
    if (!titolo.isEmpty())
        impostaTitolo(titolo);
    seleziona(contatti->conta() > 0 ? 0 : -1);
    if (modificatoDaSalvare)
        marcaModificato();
}

bool ElencoAperto::trovaDaCapo(const QString& testo) {
    const qsizetype riga = Ricerca::trova(contatti->righe(), testo);
    seleziona(riga >= 0 ? riga : contatti->conta() > 0 ? 0 : -1);
    // Kept even when nothing is found, so successivo() does not ask for it.
    TestoCercato = testo;
    return riga >= 0;
}
