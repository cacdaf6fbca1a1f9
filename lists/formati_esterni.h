#pragma once

#include "lists/file_elenco.h"
#include "lists/righe_contatti.h"
#include "platform/file/codifica_testo.h"

#include <QList>
#include <QString>

// Contacts from and to the files of other programs: vCard files (phones, web mail,
// address books) and CSV files (spreadsheets, Outlook, Google). A contact stays one line
// of free text; a card or a row becomes such a line, and a line becomes a card or a row.
enum class FormatoFile { Elenco, VCard, Csv };

// The lines read from a file, in file order, not yet through the entry rules.
//
// Opening and merging pass `righe` to FileElenchi::letturaFiltrata, which counts the lines
// added and those it excluded (empty or repeated; a long one is cut, not excluded). Opening
// refuses the file when none was added, and the contacts the user did not get are
// `lasciate` (cards or rows that gave no line) plus the excluded lines; merging reports
// the added lines.
struct Importazione {
    FormatoFile formato = FormatoFile::Elenco;
    RigheContatti righe;
    // Cards or rows with neither a name nor a number, and a CSV row broken by a quote
    // left open at the end of the file.
    qsizetype lasciate = 0;
    // The encoding the list is later saved in as a list file: for a list file the one it
    // was read in; for a vCard file written by Velmora the one its list had; otherwise
    // Windows-1252, which FileElenchi::scrivi turns into UTF-8 when a line needs it, as
    // for a new list.
    Codifica codifica = Codifica::Windows1252;
};

namespace FormatiEsterni {

// The kind of a file by its content, whatever its name. A NUL byte among the first
// `byteEsaminati` makes it a list file (binary files are no vCard or CSV). A file whose
// first line, after an optional UTF-8 byte-order mark and blank lines, is BEGIN:VCARD (any
// letter case) is a vCard file; one whose very first line, after the mark, is a CSV
// header with a name column (see csv.h) a CSV file; anything else is a list file.
inline constexpr qsizetype byteEsaminati = 8192;
FormatoFile formato(QByteArrayView byte);

// The kind of the file at `percorso`, by its first bytes alone.
FormatoFile formatoDelFile(const QString& percorso);

// The filters of the dialogs that open, merge and save lists: the list file's own kinds,
// then vCard and CSV.
QStringList filtri();

// The kind to save in, by the name the user gave: ".vcf" or ".vcard" a vCard file, ".csv"
// a CSV file, any other name a list file (letter case ignored).
FormatoFile formatoDalNome(QStringView percorso);

// Reads the file whole (FileInteri::leggi: regular files only, within its size limit) and
// its lines by its kind; a list file as FileElenchi::leggi reads it. A file of more than
// FileElenchi::righeMassime lines, cards or rows is refused with an error that names it.
Importazione leggi(const QString& percorso);

// What merging reads, of any kind: the lines through the entry rules into `elenco`.
struct Lettura {
    FileElenchi::Conteggi conteggi;
    qsizetype lasciate = 0; // cards or rows that gave no line
    qsizetype ridotte = 0;  // lines added cut to 120 characters
};
Lettura letturaFiltrata(Importazione importazione, ModelloContatti& elenco);

// Writes the list in the given kind, replacing the file in one atomic step: a list file as
// FileElenchi::scrivi does, a vCard with `codifica` kept for reading back, a CSV file. A
// vCard or CSV file larger than the program could open again is refused, naming the file,
// and nothing is written. Given `versioni`, the content replaced, when it differs, is kept
// there first. The identity of the file written.
IdentitaFile scrivi(const QString& percorso, const RigheContatti& righe, Codifica codifica,
                    FormatoFile formato, ArchivioVersioni* versioni = nullptr);

// A line split into its name and its numbers, for writing cards and rows.
//
// The numbers are the run of characters at the end of the line made of digits, "+", "(",
// ")", "/", "-", "." and blanks, if it holds at least one digit, taken from its first
// digit, "+" or "("; the name is what comes before, without blanks around it. So
// "Rossi Mario 347 1234567" is "Rossi Mario" and "347 1234567", "Bar (centro) 06 123" is
// "Bar (centro)" and "06 123", "Rossi (02) 555" is "Rossi" and "(02) 555", "Agenzia 3 Mari
// 0541 12345" is "Agenzia 3 Mari" and "0541 12345", "347 1234567" has no name, and
// "Rossi Mario" and "Rossi 333 (casa)" have no numbers (the run after them holds no
// digit).
struct Parti {
    QStringView nome;
    QStringView numeri;
};
Parti parti(QStringView riga);

// The numbers of a line one by one: split where a "/" with a blank on either side, or two
// or more blanks in a row, stand between them. A "/" between two digits is the one of a
// prefix written as Italians do, part of the number. "347 1234567 / 06 5551234" and
// "347 1234567  06 5551234" are two numbers; "02/1234567" and "347 12 34 567" are one.
QList<QStringView> numeri(QStringView numeri);

// The line made of parts, for the readers of both kinds: inside each part a run of line
// breaks and every tab become one blank, any other control character (below U+0020, and
// U+007F) goes; then, unless its blanks are Tenuti, the blanks around it go. Parts left
// empty are left out, and one blank goes between the others. The characters of
// Windows-1252's five undefined bytes (U+0081 and the like) stay, since a list file read
// in that encoding holds them.
class Composizione {
public:
    enum class Spazi { Tolti, Tenuti };
    void aggiungi(QStringView parte, Spazi spazi = Spazi::Tolti);
    bool vuota() const { return testo.isEmpty(); }
    QStringView riga() const { return testo; }
    // Ready for the next line, keeping the room.
    void svuota() { testo.resize(0); }

private:
    QString testo;
};

// Refuses a file of more cards or rows than `massimo`, naming it: `motivo` says why, with
// %1 for the limit written the Italian way ("10.000.000").
[[noreturn]] void troppi(const QString& percorso, qsizetype massimo, const QString& motivo);

} // namespace FormatiEsterni
