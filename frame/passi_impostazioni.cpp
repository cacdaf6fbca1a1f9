#include "frame/passi_impostazioni.h"

#include "platform/errore.h"
#include "platform/file_profilo.h"

#include <QFileInfo>
#include <QHash>

namespace {

const QString elenchi = QStringLiteral("Elenchi");
const QString promemoria = QStringLiteral("Promemoria");
const QString recenti = QStringLiteral("Recenti");

QString chiaveFile(int k) {
    return QStringLiteral("File%1").arg(k);
}

// A failed deletion of a key is not reported.
void eliminaInSilenzio(FileProfilo& file, const QString& sezione, const QString& chiave) {
    try {
        file.elimina(sezione, chiave);
    } catch (const ErroreVelmora&) {
    }
}

// Writing a key and deleting it again leaves the section's header with no key under it.
void lasciaIntestazione(FileProfilo& file, const QString& sezione, const QString& chiave) {
    file.scrivi(sezione, chiave, QString());
    eliminaInSilenzio(file, sezione, chiave);
}

void leggiElenchi(FileProfilo& file, StatoCondiviso& stato) {
    if (file.chiavi(elenchi).isEmpty())
        lasciaIntestazione(file, elenchi, chiaveFile(1));
    const auto n = static_cast<int>(file.chiavi(elenchi).size());
    for (int k = 1; k <= n; ++k) {
        const QString percorso = file.leggi(elenchi, chiaveFile(k));
        const QFileInfo info(percorso);
        if (!percorso.isEmpty() && info.exists() && !info.isDir())
            stato.slPredefiniti << percorso;
    }
}

void leggiPromemoria(FileProfilo& file, StatoCondiviso& stato) {
    if (file.chiavi(promemoria).isEmpty())
        lasciaIntestazione(file, promemoria, QStringLiteral("Evento1"));
    stato.slPromemoria = file.righe(promemoria);
}

void leggiRecenti(FileProfilo& file, StatoCondiviso& stato) {
    if (file.chiavi(recenti).isEmpty())
        for (int k = 1; k <= PassiImpostazioni::numeroRecenti; ++k)
            file.scrivi(recenti, chiaveFile(k), QString());
    for (int k = 1; k <= PassiImpostazioni::numeroRecenti; ++k)
        stato.slRecenti << file.leggi(recenti, chiaveFile(k));
}

} // namespace

namespace PassiImpostazioni {

void lettura(FileProfilo& file, StatoCondiviso& stato) {
    try {
        GruppoProfilo gruppo(file);
        leggiElenchi(file, stato);
        leggiPromemoria(file, stato);
        leggiRecenti(file, stato);
        gruppo.conferma();
    } catch (...) {
        while (stato.slRecenti.size() < numeroRecenti)
            stato.slRecenti << QString();
        throw;
    }
}

void scrittura(FileProfilo& file, const StatoCondiviso& stato) {
    GruppoProfilo gruppo(file);
    // Reminders of one minute share its key, their messages joined by "; ", as long as the
    // value reads back whole; one that would not fit starts a further line with the same
    // key, which reads back as a reminder of its own.
    QList<FileProfilo::Voce> voci;
    QHash<QString, qsizetype> ultimaDellaChiave;
    for (const QString& riga : stato.slPromemoria) {
        const qsizetype uguale = riga.indexOf(QLatin1Char('='));
        const QString chiave = uguale < 0 ? riga : riga.left(uguale);
        const QString valore = uguale < 0 ? QString() : riga.mid(uguale + 1);
        const QString nome = chiave.trimmed().toCaseFolded();
        const auto ultima = ultimaDellaChiave.constFind(nome);
        const auto separatore = QStringLiteral("; ");
        if (ultima != ultimaDellaChiave.cend() &&
            voci[*ultima].valore.size() + separatore.size() + valore.size() <=
                FileProfilo::lunghezzaMassimaValore) {
            voci[*ultima].valore += separatore + valore;
            continue;
        }
        ultimaDellaChiave.insert(nome, voci.size());
        voci.append({chiave, valore});
    }
    file.sostituisciVoci(promemoria, voci);
    for (int k = 1; k <= numeroRecenti; ++k)
        file.scrivi(recenti, chiaveFile(k), stato.slRecenti.value(k - 1));
    gruppo.conferma();
}

} // namespace PassiImpostazioni
