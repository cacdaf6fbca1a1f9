#pragma once

#include "lists/righe_contatti.h"
#include "platform/file/codifica_testo.h"
#include "platform/file/identita_file.h"

class ArchivioVersioni;
class ModelloContatti;

// A list file: one contact per line, each line ended by CR LF.
struct FileElenco {
    RigheContatti righe;
    Codifica codifica = Codifica::Windows1252;
};

namespace FileElenchi {

// The filters of the list file dialogs, "*.lst" first.
QStringList filtri();

// The most lines a list file may have: as many as the largest file holds of real
// contacts. A file of more, as short lines, would take minutes and gigabytes to open.
inline constexpr qsizetype righeMassime = 10'000'000;

// Lines end at CR LF, CR alone or LF alone; a last line without a break is a line; a
// break at the very end makes no empty line; the text ends at the first NUL byte. A UTF-8
// byte-order mark at the start is the file's encoding mark, part of no line.
FileElenco righe(QByteArrayView byte);
// Refuses, with the file's name, a file over FileInteri::dimensioneMassima or righeMassime.
FileElenco leggi(const QString& percorso);

// Replaces the file in one atomic step; a failure leaves the old file as it was. A file
// read with its byte-order mark gets it back at its start. The identity of the file written.
// Given `versioni`, the content replaced, when it differs, is kept there first.
IdentitaFile scrivi(const QString& percorso, const RigheContatti& righe, Codifica codifica,
                    ArchivioVersioni* versioni = nullptr);

struct Conteggi {
    qsizetype aggiunte = 0;
    qsizetype escluse = 0;
};

// Adds each line that passes the entry rules: not empty, no equal line in the list
// (neither as read nor as it will be stored), cut to 120 characters. Of lines of one
// file equal without regard to case, the first is added.
Conteggi letturaFiltrata(RigheContatti righe, ModelloContatti& elenco);
// The file read and filtered into the list in one go: what opening and merging do. The
// decoded text becomes the list's own, so a file of a million lines opens in half the time
// a sort of it takes.
struct Lettura {
    Conteggi conteggi;
    Codifica codifica;
};
Lettura letturaFiltrataDaFile(const QString& percorso, ModelloContatti& elenco);
// The plain reading of a file, as the recall of the default lists does it.
Codifica letturaSempliceDaFile(const QString& percorso, ModelloContatti& elenco);

// Adds every line unchanged.
void letturaSemplice(RigheContatti righe, ModelloContatti& elenco);

} // namespace FileElenchi
