/*
 * Reads and edits a text file of sections and key=value entries, held as a list of lines. A call
 * loads the whole list, finds the range of its section and works inside it; an edit touches only
 * the lines it has to and passes the list to salva(), so comments, blank lines and other sections
 * stay. While a group is open, loading and saving use a copy in memory, and the disk is written
 * only when the group is confirmed and something was saved in it.
 */
#include "platform/file_profilo.h"

#include "platform/errore.h"
#include "platform/file_interi.h"

#include <QFileInfo>
#include <optional>

namespace {

// Text after the bracket is ignored, so "[ a ] x" names the section "a". "[]" is still a header,
// with an empty name.
std::optional<QString> nomeSezione(const QString& riga) {
    const QStringView t = QStringView(riga).trimmed();
    const qsizetype chiusa = t.indexOf(QLatin1Char(']'));
    if (!t.startsWith(QLatin1Char('[')) || chiusa < 0)
        return std::nullopt;
    return t.mid(1, chiusa - 1).trimmed().toString();
}

using Voce = FileProfilo::Voce;

// A line starting with ; or [ is no entry even if it holds an equals sign. The split is at the
// first one: "a=b=c" gives the key "a" and the value "b=c".
std::optional<Voce> voce(const QString& riga) {
    const QString t = riga.trimmed();
    if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype uguale = riga.indexOf(QLatin1Char('='));
    if (uguale < 0)
        return std::nullopt;
    const QString chiave = riga.left(uguale).trimmed();
    if (chiave.isEmpty())
        return std::nullopt;
    QString valore = riga.mid(uguale + 1).trimmed();
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (valore.size() >= 2 && valore.startsWith(QLatin1Char('"')) &&
        valore.endsWith(QLatin1Char('"')))
        valore = valore.mid(1, valore.size() - 2);
    return Voce{chiave, valore};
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

bool stesso(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The lines of one section: from the line after its first header to the next header.
struct Intervallo {
    // Stays -1 when the section is not found; otherwise `fine` is one past its last line.
    qsizetype intestazione = -1;
    qsizetype fine = -1;
};

// Only the first section of that name counts, since the next header ends the search whatever its
// name. For the lines "[A]", "x=1", "[B]", section A has its header at 0 and its end at 2.
Intervallo trova(const QStringList& righe, const QString& sezione) {
    Intervallo i;
    for (qsizetype n = 0; n < righe.size(); ++n) {
        const auto nome = nomeSezione(righe[n]);
        if (!nome)
            continue;
        if (i.intestazione >= 0) {
            i.fine = n;
            return i;
        }
        if (stesso(*nome, sezione.trimmed()))
            i.intestazione = n;
    }
    if (i.intestazione >= 0)
        i.fine = righe.size();
    return i;
}

// A line break inside a value would be read back as a separate line, so callers check before they
// load or change anything.
void controllaTesto(const QString& testo) {
    for (const QChar c : testo)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.isNull())
            throw ErroreVelmora(QStringLiteral(
                "Un valore del file delle impostazioni non può contenere interruzioni di riga."));
}

} // namespace

FileProfilo::FileProfilo(QString percorso) : file(std::move(percorso)) {}

// A missing file gives empty contents, so a first write creates it.
FileProfilo::Contenuto FileProfilo::carica(bool perScrivere) const {
    if (gruppo)
        return *gruppo;
    Contenuto c;
    if (!QFileInfo::exists(file))
        return c;
    QByteArray byte;
    try {
        byte = FileInteri::leggi(file);
    } catch (const ErroreVelmora&) {
        // Reading never fails; a write must not replace a file it could not read.
        if (perScrivere)
            throw;
        return c;
    }
    const TestoDecodificato testo = CodificaTesto::decodifica(byte);
    c.codifica = testo.codifica;
    QString t = testo.testo;
    // The pairs go first: replacing single carriage returns before them would turn each pair into
    // two line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    c.righe = t.split(QLatin1Char('\n'));
    // A final line break leaves an empty last piece. Kept, it would add one blank line to the file
    // at every save.
    if (!c.righe.isEmpty() && c.righe.last().isEmpty())
        c.righe.removeLast();
    return c;
}

void FileProfilo::salva(const Contenuto& contenuto) {
    if (gruppo) {
        gruppo = contenuto;
        gruppoCambiato = true;
        return;
    }
    scriviSuDisco(contenuto);
}

// Loads as for writing, so an unreadable file raises its error here, before any edit of the group.
void FileProfilo::inizioGruppo() {
    gruppo = carica(true);
    gruppoCambiato = false;
}

// Needs an open group. The group is closed before the write, so a write that throws does not leave
// later calls working on the old copy.
void FileProfilo::fineGruppo() {
    const Contenuto contenuto = *gruppo;
    gruppo.reset();
    if (gruppoCambiato)
        scriviSuDisco(contenuto);
}

// Leaving the scope unconfirmed, as when an exception passes, drops the group's edits and the disk
// keeps what it had.
GruppoProfilo::~GruppoProfilo() {
    if (!confermato)
        file.gruppo.reset();
}

void GruppoProfilo::conferma() {
    confermato = true;
    file.fineGruppo();
}

// Every line ends in CR LF, whatever the file used before; the encoding is the one found on
// loading.
void FileProfilo::scriviSuDisco(const Contenuto& contenuto) const {
    QString testo;
    for (const QString& riga : contenuto.righe)
        testo += riga + QStringLiteral("\r\n");
    FileInteri::scrivi(file, CodificaTesto::codifica(testo, contenuto.codifica));
}

// With a repeated key the first entry wins. Nothing found gives a null string.
QString FileProfilo::leggi(const QString& sezione, const QString& chiave) const {
    const Contenuto c = carica(false);
    const Intervallo i = trova(c.righe, sezione);
    for (qsizetype n = i.intestazione + 1; i.intestazione >= 0 && n < i.fine; ++n)
        if (const auto v = voce(c.righe[n]); v && stesso(v->chiave, chiave.trimmed()))
            return v->valore.left(lunghezzaMassimaValore);
    return {};
}

QStringList FileProfilo::chiavi(const QString& sezione) const {
    QStringList risultato;
    // Cutting at the first equals sign gives the whole key, since voce() never leaves one in a
    // key.
    for (const QString& riga : righe(sezione))
        risultato << riga.left(riga.indexOf(QLatin1Char('=')));
    return risultato;
}

QStringList FileProfilo::righe(const QString& sezione) const {
    const Contenuto c = carica(false);
    const Intervallo i = trova(c.righe, sezione);
    QStringList risultato;
    for (qsizetype n = i.intestazione + 1; i.intestazione >= 0 && n < i.fine; ++n)
        if (const auto v = voce(c.righe[n]))
            risultato << v->chiave + QLatin1Char('=') + v->valore.left(lunghezzaMassimaValore);
    return risultato;
}

void FileProfilo::scrivi(const QString& sezione, const QString& chiave, const QString& valore) {
    controllaTesto(sezione + chiave + valore);
    Contenuto c = carica(true);
    const Intervallo i = trova(c.righe, sezione);
    if (i.intestazione < 0) {
        c.righe << QLatin1Char('[') + sezione + QLatin1Char(']') << rigaVoce(chiave, valore);
        salva(c);
        return;
    }
    // A new key goes right after the last entry, ahead of trailing blanks or comments: with the
    // header at 3, entries at 4 and 5 and a blank at 6, it is inserted at 6.
    qsizetype dopoUltima = i.intestazione + 1;
    for (qsizetype n = i.intestazione + 1; n < i.fine; ++n) {
        const auto v = voce(c.righe[n]);
        if (!v)
            continue;
        if (stesso(v->chiave, chiave.trimmed())) {
            // The key keeps the spelling it has in the file; only the value changes.
            c.righe[n] = rigaVoce(v->chiave, valore);
            salva(c);
            return;
        }
        dopoUltima = n + 1;
    }
    c.righe.insert(dopoUltima, rigaVoce(chiave, valore));
    salva(c);
}

// Removes the first match only, and writes nothing when there is none.
void FileProfilo::elimina(const QString& sezione, const QString& chiave) {
    Contenuto c = carica(true);
    const Intervallo i = trova(c.righe, sezione);
    for (qsizetype n = i.intestazione + 1; i.intestazione >= 0 && n < i.fine; ++n)
        if (const auto v = voce(c.righe[n]); v && stesso(v->chiave, chiave.trimmed())) {
            c.righe.removeAt(n);
            salva(c);
            return;
        }
}

// The new entries go straight under the header, followed by the section's other lines in their old
// order: "[S]", ";c", "a=1" given b=2 becomes "[S]", "b=2", ";c".
void FileProfilo::sostituisciVoci(const QString& sezione, const QList<Voce>& voci) {
    QStringList nuove;
    nuove.reserve(voci.size());
    for (const Voce& v : voci) {
        controllaTesto(v.chiave + v.valore);
        nuove << rigaVoce(v.chiave, v.valore);
    }
    Contenuto c = carica(true);
    const Intervallo i = trova(c.righe, sezione);
    if (i.intestazione < 0) {
        // No entries for a section that does not exist: the file is not even rewritten.
        if (nuove.isEmpty())
            return;
        c.righe << QLatin1Char('[') + sezione + QLatin1Char(']') << nuove;
        salva(c);
        return;
    }
    QStringList righe = c.righe.first(i.intestazione + 1);
    righe << nuove;
    for (qsizetype n = i.intestazione + 1; n < i.fine; ++n)
        if (!voce(c.righe[n]))
            righe << c.righe[n];
    righe << c.righe.sliced(i.fine);
    c.righe = std::move(righe);
    salva(c);
}
