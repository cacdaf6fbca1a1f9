#include "frame/passi_impostazioni.h"

#include "frame/nomi_impostazioni.h"
#include "notes/appunti_recenti.h"
#include "platform/file/file_profilo.h"
#include "platform/file/una_riga.h"
#include "platform/servizio/errore.h"
#include "reminders/ripetizioni.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

using namespace NomiImpostazioni;

// The entries a pass left out, each as the user knows it.
class Esclusi {
public:
    void aggiungi(const QString& genere, const QString& testo) {
        QString visibile = testo;
        visibile.replace(QStringLiteral("\r\n"), QStringLiteral("↵"))
            .replace(QLatin1Char('\r'), QStringLiteral("↵"))
            .replace(QLatin1Char('\n'), QStringLiteral("↵"))
            .replace(QChar(), QStringLiteral("␀"));
        voci << QStringLiteral("%1 \"%2\"").arg(genere, visibile);
    }
    // Raised once the pass has done all the rest.
    void segnala(const FileProfilo& file, const QString& fatto) const {
        if (voci.isEmpty())
            return;
        throw ErroreVelmora(
            QStringLiteral("Nel file delle impostazioni %1 è stato %2 tutto tranne:\n%3\n"
                           "Un valore del file non può contenere interruzioni di riga né "
                           "caratteri nulli.")
                .arg(file.percorso(), fatto, voci.join(QLatin1Char('\n'))));
    }

private:
    QStringList voci;
};

const QString genereRecente = QStringLiteral("l'appunto recente");
const QString generePromemoria = QStringLiteral("il promemoria");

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
    // A header without keys is written and stays without keys.
    if (file.chiavi(elenchi).isEmpty())
        lasciaIntestazione(file, elenchi, chiaveFile(1));
    // The program folder is the current directory.
    stato.slPredefiniti << PassiImpostazioni::predefiniti(file, QDir());
}

void leggiPromemoria(FileProfilo& file, StatoCondiviso& stato, Esclusi& esclusi) {
    if (file.chiavi(promemoria).isEmpty())
        lasciaIntestazione(file, promemoria, primoEvento);
    for (const QString& riga : file.righe(promemoria)) {
        if (UnaRiga::valida(riga))
            stato.slPromemoria << riga;
        else
            esclusi.aggiungi(generePromemoria, riga);
    }
}

// Only lines that the file can hold back; the section is never added by a reading.
void leggiRipetizioni(const FileProfilo& file, StatoCondiviso& stato) {
    for (const QString& riga : file.righe(ripetizioni))
        if (UnaRiga::valida(riga))
            stato.slRipetizioni << riga;
}

void leggiRecenti(FileProfilo& file, StatoCondiviso& stato, Esclusi& esclusi) {
    if (file.chiavi(recenti).isEmpty())
        for (int k = 1; k <= AppuntiRecenti::numero; ++k)
            file.scrivi(recenti, chiaveFile(k), QString());
    for (int k = 1; k <= AppuntiRecenti::numero; ++k) {
        const QString percorso = file.leggi(recenti, chiaveFile(k));
        if (UnaRiga::valida(percorso)) {
            stato.slRecenti << percorso;
        } else {
            esclusi.aggiungi(genereRecente, percorso);
            stato.slRecenti << QString();
        }
    }
}

// Reminders of one minute share its key, their messages joined by "; ", as long as the
// value reads back whole; one that would not fit starts a further line with the same
// key, which reads back as a reminder of its own. So does a reminder that repeats, so
// that its repetition still names its line when the file is read again.
QList<FileProfilo::Voce> vociPromemoria(const QStringList& righe, const QSet<QString>& ripetuti,
                                        Esclusi& esclusi) {
    QList<FileProfilo::Voce> voci;
    QHash<QString, qsizetype> ultimaDellaChiave;
    const auto separatore = QStringLiteral("; ");
    for (const QString& riga : righe) {
        if (!UnaRiga::valida(riga)) {
            esclusi.aggiungi(generePromemoria, riga);
            continue;
        }
        const qsizetype uguale = riga.indexOf(QLatin1Char('='));
        const QString chiave = uguale < 0 ? riga : riga.left(uguale);
        const QString valore = uguale < 0 ? QString() : riga.mid(uguale + 1);
        if (ripetuti.contains(riga)) {
            voci.append({chiave, valore});
            continue;
        }
        const QString nome = chiave.trimmed().toCaseFolded();
        const auto ultima = ultimaDellaChiave.constFind(nome);
        if (ultima != ultimaDellaChiave.cend() &&
            voci[*ultima].valore.size() + separatore.size() + valore.size() <=
                FileProfilo::lunghezzaMassimaValore) {
            voci[*ultima].valore += separatore + valore;
            continue;
        }
        ultimaDellaChiave.insert(nome, voci.size());
        voci.append({chiave, valore});
    }
    return voci;
}

// The sections that another writer may change too, as the file (or the pass's group)
// holds them.
BaseImpostazioni baseDi(const FileProfilo& file) {
    BaseImpostazioni base;
    base.letta = true;
    base.promemoria = file.righe(promemoria);
    base.ripetizioni = file.righe(ripetizioni);
    for (int k = 1; k <= AppuntiRecenti::numero; ++k)
        base.recenti << file.leggi(recenti, chiaveFile(k));
    return base;
}

} // namespace

namespace PassiImpostazioni {

QStringList predefiniti(const FileProfilo& file, const QDir& cartella) {
    QStringList percorsi;
    const auto n = file.chiavi(elenchi).size();
    for (qsizetype k = 1; k <= n; ++k) {
        const QString percorso = file.leggi(elenchi, chiaveFile(k));
        const QFileInfo info(cartella, percorso);
        if (!percorso.isEmpty() && info.exists() && !info.isDir())
            percorsi << percorso;
    }
    return percorsi;
}

void lettura(FileProfilo& file, StatoCondiviso& stato, BaseImpostazioni* base) {
    Esclusi esclusi;
    try {
        GruppoProfilo gruppo(file);
        leggiElenchi(file, stato);
        leggiPromemoria(file, stato, esclusi);
        leggiRipetizioni(file, stato);
        leggiRecenti(file, stato, esclusi);
        if (base)
            *base = baseDi(file);
        gruppo.conferma();
    } catch (...) {
        while (stato.slRecenti.size() < AppuntiRecenti::numero)
            stato.slRecenti << QString();
        throw;
    }
    esclusi.segnala(file, QStringLiteral("letto"));
}

void scrittura(FileProfilo& file, StatoCondiviso& stato, BaseImpostazioni* base) {
    Esclusi esclusi;
    GruppoProfilo gruppo(file);
    if (base && base->letta) {
        const BaseImpostazioni loro = baseDi(file);
        stato.slPromemoria =
            UnioneImpostazioni::promemoria(stato.slPromemoria, base->promemoria, loro.promemoria);
        stato.slRecenti = UnioneImpostazioni::recenti(stato.slRecenti, base->recenti, loro.recenti);
        stato.slRipetizioni =
            UnioneImpostazioni::righe(stato.slRipetizioni, base->ripetizioni, loro.ripetizioni);
        // What the file holds now is in the schedule: a write that fails must not bring it
        // in a second time.
        *base = loro;
    }
    // A repetition whose reminder is gone, here or in the other writer's file, goes with it.
    stato.slRipetizioni = Ripetizioni::soloDi(stato.slRipetizioni, stato.slPromemoria);
    file.sostituisciVoci(
        promemoria,
        vociPromemoria(stato.slPromemoria, Ripetizioni::ripetuti(stato.slRipetizioni), esclusi));
    QList<FileProfilo::Voce> vociRipetizioni;
    for (const QString& riga : std::as_const(stato.slRipetizioni))
        vociRipetizioni.append({Promemoria::chiaveDi(riga), Promemoria::messaggioDi(riga)});
    file.sostituisciVoci(ripetizioni, vociRipetizioni);
    for (int k = 1; k <= AppuntiRecenti::numero; ++k) {
        QString percorso = stato.slRecenti.value(k - 1);
        if (!UnaRiga::valida(percorso)) {
            esclusi.aggiungi(genereRecente, percorso);
            percorso.clear();
        }
        file.scrivi(recenti, chiaveFile(k), percorso);
    }
    const BaseImpostazioni scritta = baseDi(file);
    gruppo.conferma();
    if (base)
        *base = scritta;
    esclusi.segnala(file, QStringLiteral("scritto"));
}

void registraPredefiniti(FileProfilo& file, StatoCondiviso& stato, const QStringList& percorsi) {
    Esclusi esclusi;
    GruppoProfilo gruppo(file);
    QStringList vecchie;
    const auto k = file.chiavi(elenchi).size();
    for (qsizetype n = 1; n <= k; ++n)
        vecchie << chiaveFile(n);
    file.eliminaChiavi(elenchi, vecchie);
    QStringList registrati;
    for (const QString& percorso : percorsi) {
        if (!UnaRiga::valida(percorso)) {
            esclusi.aggiungi(QStringLiteral("l'elenco"), percorso);
            continue;
        }
        file.scrivi(elenchi, chiaveFile(registrati.size() + 1), percorso);
        registrati << percorso;
    }
    gruppo.conferma();
    stato.slPredefiniti = registrati;
    esclusi.segnala(file, QStringLiteral("scritto"));
}

} // namespace PassiImpostazioni
