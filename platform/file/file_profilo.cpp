/*
 * Reads and edits a text of sections and "key=value" lines, keeping comments, blank lines and the
 * order of what it does not touch. Loading splits the text into sections, found by case-folded
 * name; each section gets an index of its keys when first needed. Outside a group, each read loads
 * the file again, and each edit loads it, changes the lines and saves the whole text. Inside a
 * group they share one content in memory, which conferma() writes once. The indexes hold line
 * positions, so an edit that moves lines must update or drop them.
 */
#include "platform/file/file_profilo.h"

#include "platform/file/file_interi.h"
#include "platform/file/una_riga.h"
#include "platform/servizio/errore.h"

#include <QFileInfo>
#include <optional>

namespace {

// The name ends at the first "]" and what follows is ignored: "[Rete] ; nota" gives "Rete". "[]"
// is a header too, with an empty name, which differs from no result.
std::optional<QString> nomeSezione(const QString& riga) {
    const QStringView t = QStringView(riga).trimmed();
    const qsizetype chiusa = t.indexOf(QLatin1Char(']'));
    if (!t.startsWith(QLatin1Char('[')) || chiusa < 0)
        return std::nullopt;
    return t.mid(1, chiusa - 1).trimmed().toString();
}

using Voce = FileProfilo::Voce;

// The key of a line "key=value", without blanks at its ends; none for a comment, a
// header, a line without "=" or with an empty key.
std::optional<QStringView> chiaveDi(QStringView riga) {
    const QStringView t = riga.trimmed();
    if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // The first "=" divides the line, so a value may hold others: "a=b=c" is key "a" with value
    // "b=c".
    const qsizetype uguale = riga.indexOf(QLatin1Char('='));
    if (uguale < 0)
        return std::nullopt;
    const QStringView chiave = riga.first(uguale).trimmed();
    if (chiave.isEmpty())
        return std::nullopt;
    return chiave;
}

std::optional<Voce> voce(const QString& riga) {
    const auto chiave = chiaveDi(riga);
    if (!chiave)
        return std::nullopt;
    QString valore = riga.mid(riga.indexOf(QLatin1Char('=')) + 1).trimmed();
    // One pair of quotes is removed and the blanks inside it stay. The length test keeps a value
    // that is a single quote mark from counting as both ends of a pair.
    if (valore.size() >= 2 && valore.startsWith(QLatin1Char('"')) &&
        valore.endsWith(QLatin1Char('"')))
        valore = valore.mid(1, valore.size() - 2);
    return Voce{chiave->toString(), valore};
}

// A value that the reading would change (blanks at its ends, a pair of quotes around
// it) is written between quotes, so it reads back exactly as given.
QString rigaVoce(const QString& chiave, const QString& valore) {
    const bool tra_virgolette =
        valore != valore.trimmed() || (valore.size() >= 2 && valore.startsWith(QLatin1Char('"')) &&
                                       valore.endsWith(QLatin1Char('"')));
    return chiave + QLatin1Char('=') +
           (tra_virgolette ? QLatin1Char('"') + valore + QLatin1Char('"') : valore);
}

// Names compare without regard to case: two equal names fold to the same text.
QString piegato(QStringView nome) {
    return nome.trimmed().toString().toCaseFolded();
}

// An entry is one line of the file: a line break inside it would read back as a second line.
void controllaTesto(const QString& testo) {
    if (!UnaRiga::valida(testo))
        throw ErroreVelmora(QStringLiteral(
            "Un valore del file delle impostazioni non può contenere interruzioni di riga."));
}

// The lines of a text ended by CR LF, CR or LF; the end of the last line may be missing.
QStringList righeDi(const QString& testo) {
    QStringList righe;
    qsizetype inizio = 0;
    for (qsizetype n = 0; n < testo.size(); ++n) {
        const QChar c = testo[n];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        righe << testo.sliced(inizio, n - inizio);
        // CR LF is one line end: without this skip "a\r\nb" would give an empty line between "a"
        // and "b".
        if (c == QLatin1Char('\r') && n + 1 < testo.size() && testo[n + 1] == QLatin1Char('\n'))
            ++n;
        inizio = n + 1;
    }
    // Text that ends with a line break gets no extra empty line; otherwise each load and save
    // would add one to the file.
    if (inizio < testo.size())
        righe << testo.sliced(inizio);
    return righe;
}

QString intestazione(const QString& sezione) {
    return QLatin1Char('[') + sezione + QLatin1Char(']');
}

} // namespace

FileProfilo::FileProfilo(QString percorso, ArchivioVersioni* versioni)
    : file(std::move(percorso)), versioni(versioni) {}

FileProfilo::Contenuto FileProfilo::analizza(const QStringList& righe, Codifica codifica) {
    Contenuto c;
    c.codifica = codifica;
    // Holds the lines above the first header. Its header is null and it is not in perNome, so no
    // look-up by name reaches it, yet its lines are written back. It also makes last() valid from
    // the first line on.
    c.sezioni.append(Sezione{});
    for (const QString& riga : righe) {
        if (nomeSezione(riga))
            aggiungiSezione(c, Sezione{riga, {}, {}});
        else
            c.sezioni.last().righe.append(riga);
    }
    return c;
}

void FileProfilo::aggiungiSezione(Contenuto& contenuto, Sezione sezione) {
    // The header must be one that nomeSezione() accepts, since the result is used without a test.
    const QString nome = piegato(*nomeSezione(sezione.intestazione));
    // Of two sections with the same name the first is the one found; the second stays in the file.
    // The position stored is the one the section takes in the append below, which may move the
    // others in memory: a Sezione* obtained earlier must not be used afterwards.
    if (!contenuto.perNome.contains(nome))
        contenuto.perNome.insert(nome, contenuto.sezioni.size());
    contenuto.sezioni.append(std::move(sezione));
}

QStringList FileProfilo::tutteLeRighe(const Contenuto& contenuto) {
    QStringList righe;
    for (const Sezione& s : contenuto.sezioni) {
        if (!s.intestazione.isNull())
            righe << s.intestazione;
        righe << s.righe;
    }
    return righe;
}

FileProfilo::Sezione* FileProfilo::sezioneDi(Contenuto& contenuto, const QString& nome) {
    const auto n = contenuto.perNome.constFind(piegato(nome));
    return n == contenuto.perNome.cend() ? nullptr : &contenuto.sezioni[*n];
}

// Built on first use and kept until an edit resets it. A repeated key maps to its first line,
// while dopoUltima passes the last key line of all: "; nota", "a=1", "A=2" and a blank line give
// "a" at 1 and dopoUltima 3.
const FileProfilo::Indice& FileProfilo::indice(Sezione& sezione) {
    if (!sezione.indice) {
        Indice i;
        for (qsizetype n = 0; n < sezione.righe.size(); ++n)
            if (const auto k = chiaveDi(sezione.righe[n])) {
                const QString chiave = piegato(*k);
                if (!i.righe.contains(chiave))
                    i.righe.insert(chiave, n);
                i.dopoUltima = n + 1;
            }
        sezione.indice = std::move(i);
    }
    return *sezione.indice;
}

FileProfilo::Contenuto FileProfilo::carica(bool perScrivere) const {
    // Before the reading: a change made meanwhile shows as another version.
    ultima = IdentitaFile::di(file);
    // A missing file is an empty content whose `letti` stays null, so the first save is not
    // skipped as unchanged.
    if (!QFileInfo::exists(file))
        return analizza({}, Codifica::Windows1252);
    QByteArray byte;
    try {
        byte = FileInteri::leggi(file);
    } catch (const ErroreVelmora&) {
        // Reading never fails; a write must not replace a file it could not read.
        if (perScrivere)
            throw;
        return analizza({}, Codifica::Windows1252);
    }
    const TestoDecodificato testo = CodificaTesto::decodifica(byte);
    Contenuto c = analizza(righeDi(testo.testo), testo.codifica);
    c.letti = std::move(byte);
    return c;
}

// `letto` is the caller's storage for a content loaded just for this call, and must live as long
// as the reference is used. In a group it stays empty and the shared content is returned.
FileProfilo::Contenuto& FileProfilo::contenuto(std::optional<Contenuto>& letto,
                                               bool perScrivere) const {
    if (gruppo)
        return *gruppo;
    return letto.emplace(carica(perScrivere));
}

void FileProfilo::salva(const Contenuto& contenuto) {
    // The edit is already in the shared content, which contenuto() gave by reference; only the
    // need to write is noted.
    if (gruppo) {
        gruppoCambiato = true;
        return;
    }
    scriviSuDisco(contenuto);
}

void FileProfilo::inizioGruppo() {
    // Loaded as for writing, so an unreadable file raises its error here, before any edit, and no
    // group is opened.
    gruppo = carica(true);
    gruppoCambiato = false;
}

void FileProfilo::fineGruppo() {
    // The group is closed before the write: if that throws, later calls read the disk again
    // instead of edits that were not saved.
    const Contenuto contenuto = std::move(*gruppo);
    gruppo.reset();
    if (gruppoCambiato)
        scriviSuDisco(contenuto);
}

// A group left without conferma(), as when an exception passes, drops its edits and the file stays
// as it was.
GruppoProfilo::~GruppoProfilo() {
    if (!confermato)
        file.gruppo.reset();
}

void GruppoProfilo::conferma() {
    // Set before the write, which may throw: fineGruppo() closes the group itself and the
    // destructor has nothing left to drop.
    confermato = true;
    file.fineGruppo();
}

void FileProfilo::scriviSuDisco(const Contenuto& contenuto) {
    const QStringList righe = tutteLeRighe(contenuto);
    qsizetype lunghezza = 0;
    for (const QString& riga : righe)
        lunghezza += riga.size() + 2;
    QString testo;
    testo.reserve(lunghezza);
    // Each line gets CR LF, whatever ended it when read. A file with LF ends therefore differs
    // from `letti` and is rewritten at its first save.
    for (const QString& riga : righe)
        testo += riga + QStringLiteral("\r\n");
    const QByteArray byte = CodificaTesto::codifica(testo, contenuto.codifica);
    // A pass that changes nothing writes nothing: a folder that cannot be written is then
    // no error, and a sync tool sees no change.
    if (!contenuto.letti.isNull() && byte == contenuto.letti)
        return;
    ultima = FileInteri::scrivi(file, byte, versioni);
}

QString FileProfilo::leggi(const QString& sezione, const QString& chiave) const {
    std::optional<Contenuto> letto;
    Sezione* s = sezioneDi(contenuto(letto, false), sezione);
    if (!s)
        return {};
    const Indice& i = indice(*s);
    const auto n = i.righe.constFind(piegato(chiave));
    if (n == i.righe.cend())
        return {};
    // The index holds only lines that chiaveDi() accepts, so voce() has a result here. Longer
    // values are cut on reading, not in the file.
    return voce(s->righe[*n])->valore.left(lunghezzaMassimaValore);
}

// Keys as spelled in the file and in its order, repeated ones included; a missing section gives an
// empty list.
QStringList FileProfilo::chiavi(const QString& sezione) const {
    std::optional<Contenuto> letto;
    const Sezione* s = sezioneDi(contenuto(letto, false), sezione);
    QStringList risultato;
    for (qsizetype n = 0; s && n < s->righe.size(); ++n)
        if (const auto k = chiaveDi(s->righe[n]))
            risultato << k->toString();
    return risultato;
}

QStringList FileProfilo::righe(const QString& sezione) const {
    std::optional<Contenuto> letto;
    const Sezione* s = sezioneDi(contenuto(letto, false), sezione);
    QStringList risultato;
    if (!s)
        return risultato;
    // Entries are rebuilt, not copied: the line a = "x" comes out as a=x, and comments are left
    // out.
    for (const QString& riga : s->righe)
        if (const auto v = voce(riga))
            risultato << v->chiave + QLatin1Char('=') + v->valore.left(lunghezzaMassimaValore);
    return risultato;
}

void FileProfilo::scrivi(const QString& sezione, const QString& chiave, const QString& valore) {
    controllaTesto(sezione + chiave + valore);
    std::optional<Contenuto> letto;
    Contenuto& c = contenuto(letto, true);
    const QString nuova = rigaVoce(chiave, valore);
    Sezione* s = sezioneDi(c, sezione);
    if (!s) {
        aggiungiSezione(c, Sezione{intestazione(sezione), {nuova}, {}});
    } else if (const Indice& i = indice(*s); i.righe.contains(piegato(chiave))) {
        // The line keeps its place, so the index stays valid, and the key keeps the file's
        // spelling: writing "host" over "Host=a" gives "Host=b". Of repeated keys the first
        // changes, the one leggi() returns.
        QString& riga = s->righe[i.righe.value(piegato(chiave))];
        riga = rigaVoce(voce(riga)->chiave, valore);
    } else {
        // After the section's last key: only lines that are no key move.
        const qsizetype dove = i.dopoUltima;
        s->righe.insert(dove, nuova);
        // The index is updated in place, sparing a new scan at each write of a group. It takes the
        // key as the line reads: key "a=b" makes a line whose key is "a", and if "a" is already
        // there its first line must remain the one found.
        if (const auto k = chiaveDi(nuova)) {
            if (!s->indice->righe.contains(piegato(*k)))
                s->indice->righe.insert(piegato(*k), dove);
            s->indice->dopoUltima = dove + 1;
        }
    }
    // A key that reads as a section header starts a section of its own.
    if (nomeSezione(nuova))
        c = analizza(tutteLeRighe(c), c.codifica);
    salva(c);
}

void FileProfilo::elimina(const QString& sezione, const QString& chiave) {
    eliminaChiavi(sezione, {chiave});
}

void FileProfilo::eliminaChiavi(const QString& sezione, const QStringList& chiavi) {
    std::optional<Contenuto> letto;
    Contenuto& c = contenuto(letto, true);
    Sezione* s = sezioneDi(c, sezione);
    if (!s)
        return;
    // How many times each key is still to be deleted: once per naming, its first lines.
    QHash<QString, qsizetype> daTogliere;
    // Naming a key twice removes its first two lines. Naming it once leaves any later duplicate,
    // which leggi() then finds.
    for (const QString& chiave : chiavi)
        ++daTogliere[piegato(chiave)];
    QStringList rimaste;
    rimaste.reserve(s->righe.size());
    for (const QString& riga : std::as_const(s->righe)) {
        if (const auto k = chiaveDi(riga)) {
            const auto n = daTogliere.find(piegato(*k));
            if (n != daTogliere.end() && *n > 0) {
                --*n;
                continue;
            }
        }
        rimaste << riga;
    }
    // Nothing matched: without a save, an open group is not marked as changed.
    if (rimaste.size() == s->righe.size())
        return;
    s->righe = std::move(rimaste);
    s->indice.reset();
    salva(c);
}

void FileProfilo::sostituisciVoci(const QString& sezione, const QList<Voce>& voci) {
    QStringList nuove;
    nuove.reserve(voci.size());
    bool conIntestazioni = false;
    // All entries are checked and built before the content is touched, so a refused one leaves the
    // section whole, in a group too.
    for (const Voce& v : voci) {
        controllaTesto(v.chiave + v.valore);
        nuove << rigaVoce(v.chiave, v.valore);
        conIntestazioni = conIntestazioni || nomeSezione(nuove.last());
    }
    std::optional<Contenuto> letto;
    Contenuto& c = contenuto(letto, true);
    Sezione* s = sezioneDi(c, sezione);
    if (!s) {
        if (nuove.isEmpty())
            return;
        aggiungiSezione(c, Sezione{intestazione(sezione), nuove, {}});
    } else {
        // Comments, blank lines and other lines without a key follow the new entries in their old
        // order: "; nota", "a=1" replaced with b=2 gives "b=2", "; nota".
        for (const QString& riga : std::as_const(s->righe))
            if (!chiaveDi(riga))
                nuove << riga;
        s->righe = std::move(nuove);
        s->indice.reset();
    }
    // An entry that reads as a header must start its own section, as it would on the next load.
    // Splitting again replaces every section, so `s` is invalid from here, and `letti` becomes
    // null, so the save does not compare bytes.
    if (conIntestazioni)
        c = analizza(tutteLeRighe(c), c.codifica);
    salva(c);
}
