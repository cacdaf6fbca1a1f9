/*
 * Sorts the recovery journals of one folder into lists, settings and a note to restore, journals
 * superseded by a newer note, and files set aside. The constructor does all the reading; domanda,
 * avvisoScartati and nuoviElenchi only look at what it gathered. The user's answer ends in
 * accetta, directly or through rinuncia, which first deletes the journals of the lists and the
 * note.
 */
#include "frame/ripristino.h"

#include "platform/file/file_interi.h"
#include "platform/servizio/errore.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// "elenco-12.giornale": the kind and the number, so that 12 comes after 9.
std::pair<QString, int> ordine(const QString& nome) {
    // A name without a dash keeps its whole base as the kind, and text that is no number counts as
    // 0.
    const QString base = QFileInfo(nome).completeBaseName();
    const qsizetype trattino = base.lastIndexOf(QLatin1Char('-'));
    return {base.left(trattino), base.mid(trattino + 1).toInt()};
}

QString rinomina(const QString& percorso) {
    const QString nuovo = percorso + QStringLiteral(".danneggiato");
    // QFile::rename does not overwrite, so an earlier file of the new name goes first. When the
    // rename fails the old path is returned, so the message still names the file where it is.
    QFile::remove(nuovo);
    return QFile::rename(percorso, nuovo) ? nuovo : percorso;
}

} // namespace

Ripristino::Ripristino(const Giornali& giornali) : cartella(giornali.cartella()) {
    QStringList nomi = QDir(cartella).entryList({QStringLiteral("*") + Giornali::estensione()},
                                                QDir::Files | QDir::System | QDir::Hidden);
    std::sort(nomi.begin(), nomi.end(),
              [](const QString& a, const QString& b) { return ordine(a) < ordine(b); });
    for (const QString& nome : std::as_const(nomi)) {
        const QString percorso = QDir(cartella).filePath(nome);
        Giornale::Lettura lettura;
        try {
            lettura = Giornale::leggi(FileInteri::leggi(percorso));
        } catch (const ErroreVelmora&) {
            scartati << rinomina(percorso);
            continue;
        }
        // Made just before a power cut, and nothing in it reached the disk.
        if (lettura.esito == Giornale::Lettura::Esito::Vuoto) {
            QFile::remove(percorso);
            continue;
        }
        if (auto elenco = GiornaleElenco::interpreta(percorso, lettura, giornali)) {
            elenchi << std::move(*elenco);
        } else if (auto scritte = GiornaleImpostazioni::interpreta(percorso, lettura)) {
            impostazioni = std::move(scritte);
        } else if (auto nota = GiornaleAppunti::interpreta(percorso, lettura, giornali)) {
            // Names come sorted, so among notes of one kind the higher number arrives later and
            // wins. The journal it replaces stays on disk until accetta.
            if (appunto)
                superati << appunto->giornale;
            appunto = std::move(nota);
        } else {
            scartati << rinomina(percorso);
        }
    }
}

QString Ripristino::domanda() const {
    QString testo =
        QStringLiteral("Velmora non è stato chiuso correttamente. Ripristinare le modifiche non "
                       "salvate?\n");
    for (const ElencoDaRipristinare& e : elenchi)
        testo += QLatin1Char('\n') + e.titolo;
    if (appunto)
        testo += QStringLiteral("\nBlocco Appunti - ") + QFileInfo(appunto->percorso).fileName();
    return testo;
}

QString Ripristino::avvisoScartati() const {
    if (scartati.isEmpty())
        return {};
    QString testo = QStringLiteral("Alcuni file di ripristino sono danneggiati o non sono di "
                                   "Velmora e sono stati ignorati:\n");
    for (const QString& s : scartati)
        testo += QLatin1Char('\n') + QDir::toNativeSeparators(s);
    return testo;
}

int Ripristino::nuoviElenchi() const {
    static const QRegularExpression nuovo(QStringLiteral("^NuovoElenco(\\d+)\\.lst$"));
    int massimo = 0;
    // Only lists without a file name count: NuovoElenco2.lst and NuovoElenco5.lst, both never
    // saved, give 5, while a saved file with such a title is passed over.
    for (const ElencoDaRipristinare& e : elenchi)
        if (const auto m = nuovo.match(e.titolo); e.nomeFile.isEmpty() && m.hasMatch())
            massimo = std::max(massimo, m.captured(1).toInt());
    return massimo;
}

void Ripristino::rinuncia() {
    for (const ElencoDaRipristinare& e : std::as_const(elenchi))
        QFile::remove(e.giornale);
    if (appunto)
        QFile::remove(appunto->giornale);
    // Comes last, because the folder can be removed only once these journals are gone.
    accetta();
}

// The journals of the recovered lists and note are not deleted here; while one of them or a file
// set aside remains, the folder stays.
void Ripristino::accetta() {
    for (const QString& s : std::as_const(superati))
        QFile::remove(s);
    // Only when empty: another computer's journals stay.
    if (QDir().rmdir(cartella))
        QDir().rmdir(QFileInfo(cartella).absolutePath());
}
