/*
 * Sorts files into plain lists, vCards and CSV, and hands reading and writing to the code for each
 * kind. Reading goes by content: the first bytes choose the path, and a file not taken for a list
 * is read whole and judged again. The other functions work on a single line: parti and numeri
 * split it into views of the caller's text, which must outlive them, and Composizione gathers one
 * from parts until svuota.
 */
#include "lists/formati_esterni.h"

#include "lists/csv.h"
#include "lists/modello_contatti.h"
#include "lists/regole_contatti.h"
#include "lists/vcard.h"
#include "platform/file/errore_file.h"
#include "platform/file/file_interi.h"

#include <QLocale>

#include <algorithm>

namespace FormatiEsterni {

FormatoFile formato(QByteArrayView byte) {
    // The NUL test stops at byteEsaminati even when given the whole file, so a NUL further on does
    // not change the verdict when `leggi` judges the full content.
    if (byte.first(std::min(byte.size(), byteEsaminati)).contains('\0'))
        return FormatoFile::Elenco;
    if (VCard::inizia(byte))
        return FormatoFile::VCard;
    if (Csv::intestazione(byte))
        return FormatoFile::Csv;
    return FormatoFile::Elenco;
}

FormatoFile formatoDelFile(const QString& percorso) {
    return formato(FileInteri::leggiInizio(percorso, byteEsaminati));
}

QStringList filtri() {
    return FileElenchi::filtri() << QStringLiteral("Rubrica vCard (*.vcf)")
                                 << QStringLiteral("Valori separati da virgola (*.csv)");
}

FormatoFile formatoDalNome(QStringView percorso) {
    const auto finisce = [&](QStringView estensione) {
        return percorso.endsWith(estensione, Qt::CaseInsensitive);
    };
    if (finisce(u".vcf") || finisce(u".vcard"))
        return FormatoFile::VCard;
    if (finisce(u".csv"))
        return FormatoFile::Csv;
    return FormatoFile::Elenco;
}

Importazione leggi(const QString& percorso) {
    if (formatoDelFile(percorso) == FormatoFile::Elenco) {
        FileElenco file = FileElenchi::leggi(percorso);
        return {FormatoFile::Elenco, std::move(file.righe), 0, file.codifica};
    }
    const QByteArray byte = FileInteri::leggi(percorso);
    // Changed between the two readings: read as what it is now.
    switch (formato(byte)) {
    case FormatoFile::VCard:
        return VCard::leggi(byte, percorso);
    case FormatoFile::Csv:
        return Csv::leggi(byte, percorso);
    case FormatoFile::Elenco:
        break;
    }
    FileElenco file = FileElenchi::righe(byte);
    return {FormatoFile::Elenco, std::move(file.righe), 0, file.codifica};
}

Lettura letturaFiltrata(Importazione importazione, ModelloContatti& elenco) {
    Lettura lettura;
    lettura.lasciate = importazione.lasciate;
    // Long lines are counted first, because the call below moves the lines away and changes the
    // list. The count is then capped at the list's growth: three equal long lines, none present
    // before, count 3, but if the list grows by 1 the result is 1.
    const qsizetype primaDelTaglio = elenco.conta();
    for (const RigaContatto riga : importazione.righe)
        if (riga.size() > RegoleContatti::lunghezzaMassima && !elenco.contiene(riga))
            ++lettura.ridotte;
    lettura.conteggi = FileElenchi::letturaFiltrata(std::move(importazione.righe), elenco);
    lettura.ridotte = std::min(lettura.ridotte, elenco.conta() - primaDelTaglio);
    return lettura;
}

IdentitaFile scrivi(const QString& percorso, const RigheContatti& righe, Codifica codifica,
                    FormatoFile formato, ArchivioVersioni* versioni) {
    // A list file returns from within the switch; the other two kinds are built whole in memory,
    // so their size is known before the old file is touched.
    QByteArray byte;
    switch (formato) {
    case FormatoFile::Elenco:
        return FileElenchi::scrivi(percorso, righe, codifica, versioni);
    case FormatoFile::VCard:
        byte = VCard::scrivi(righe, codifica);
        break;
    case FormatoFile::Csv:
        byte = Csv::scrivi(righe);
        break;
    }
    // A file the program could not open again is not written, as for a note.
    if (byte.size() > FileInteri::dimensioneMassima)
        ErroreFile::troppoGrande(ErroreFile::Operazione::Scrittura, percorso, byte.size(),
                                 FileInteri::dimensioneMassima);
    return FileInteri::scrivi(percorso, byte, versioni);
}

namespace {

bool bianco(QChar c) {
    return c == u' ' || c == u'\t';
}

// ASCII digits only: a line ending in digits of another script is all name.
bool cifra(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool diNumero(QChar c) {
    return cifra(c) || bianco(c) || c == u'+' || c == u'(' || c == u')' || c == u'/' || c == u'-' ||
           c == u'.';
}

} // namespace

Parti parti(QStringView riga) {
    // Walks back from the end over the number characters, noting whether a digit was met. That
    // digit also stops the forward skip below, which has no bounds check. In "Anna - 333 12" the
    // run starts at index 4 and the skip ends at 7, giving "Anna -" and "333 12".
    qsizetype inizio = riga.size();
    bool conCifre = false;
    while (inizio > 0 && diNumero(riga[inizio - 1]))
        conCifre |= cifra(riga[--inizio]);
    if (!conCifre)
        return {riga.trimmed(), {}};
    // The run may begin with what ends the name, as the ")" of "Bar (centro) 06 123".
    while (!cifra(riga[inizio]) && riga[inizio] != u'+' && riga[inizio] != u'(')
        ++inizio;
    return {riga.first(inizio).trimmed(), riga.sliced(inizio).trimmed()};
}

QList<QStringView> numeri(QStringView testo) {
    QList<QStringView> divisi;
    qsizetype inizio = 0;
    // Ends the current number at `fine` and starts the next at `prossimo`. Empty pieces are
    // dropped, so "1  /  2", which is cut at both blank runs and at the slash, still gives just
    // "1" and "2".
    const auto chiudi = [&](qsizetype fine, qsizetype prossimo) {
        const QStringView numero = testo.sliced(inizio, fine - inizio).trimmed();
        if (!numero.isEmpty())
            divisi << numero;
        inizio = prossimo;
    };
    for (qsizetype i = 0; i < testo.size();) {
        if (testo[i] == u'/') {
            if ((i > 0 && bianco(testo[i - 1])) || (i + 1 < testo.size() && bianco(testo[i + 1])))
                chiudi(i, i + 1);
            ++i;
        } else if (bianco(testo[i])) {
            qsizetype fine = i;
            while (fine < testo.size() && bianco(testo[fine]))
                ++fine;
            if (fine - i >= 2)
                chiudi(i, fine);
            i = fine;
        } else {
            ++i;
        }
    }
    chiudi(testo.size(), testo.size());
    return divisi;
}

namespace {

bool controllo(char16_t c) {
    return c < 0x20 || c == 0x7F;
}

} // namespace

void Composizione::aggiungi(QStringView parte, Spazi spazi) {
    if (spazi == Spazi::Tolti)
        parte = parte.trimmed();
    // The separating blank goes in before the part is known to leave anything; `prima` lets the
    // last step take it back.
    const qsizetype prima = testo.size();
    if (prima > 0)
        testo += u' ';
    const qsizetype inizio = testo.size();
    // Most parts hold no control character and go in whole.
    if (std::none_of(parte.begin(), parte.end(), [](QChar c) { return controllo(c.unicode()); })) {
        testo += parte;
    } else {
        // `aCapo` makes CR LF a single blank: the LF after a CR fails the first test and is
        // dropped as a control character. Tabs are tested before that, being control characters
        // too.
        bool aCapo = false;
        for (const QChar c : parte) {
            const char16_t u = c.unicode();
            const bool interruzione = u == u'\r' || u == u'\n';
            if (interruzione && !aCapo)
                testo += u' ';
            else if (u == u'\t')
                testo += u' ';
            else if (!controllo(u))
                testo += c;
            aCapo = interruzione;
        }
        // What was a line break at either end is now a blank there.
        if (spazi == Spazi::Tolti) {
            // Trimming stops at `inizio`, so the separator and the earlier parts stay as they are.
            qsizetype fine = testo.size();
            while (fine > inizio && testo[fine - 1].isSpace())
                --fine;
            testo.truncate(fine);
            qsizetype primo = inizio;
            while (primo < testo.size() && testo[primo].isSpace())
                ++primo;
            testo.remove(inizio, primo - inizio);
        }
    }
    if (testo.size() == inizio)
        testo.truncate(prima);
}

// Declared noreturn, so it relies on ErroreFile::fallita never returning.
void troppi(const QString& percorso, qsizetype massimo, const QString& motivo) {
    ErroreFile::fallita(ErroreFile::Operazione::Lettura, percorso,
                        motivo.arg(QLocale(QLocale::Italian, QLocale::Italy).toString(massimo)));
}

} // namespace FormatiEsterni
