#pragma once

#include "lists/formati_esterni.h"

// vCard files, versions 2.1, 3.0 and 4.0, as phones, web mail and address books export
// them.
namespace VCard {

// Each card gives one line, in file order: the family name, the given and additional
// names (the components of N; without them, the display name FN), then each telephone
// number (TEL) as written, one blank between the parts (see FormatiEsterni::Composizione).
// A TEL only of kind FAX is no telephone; one written as a URI loses its "tel:". A card of
// Velmora's own (X-VELMORA-RIGA) gives back the line it was written from, blanks and all.
//
// Lines end at CR LF, LF or CR; a line that begins with a blank or a tab continues the one
// before (without that blank, but for vCard 2.1, where it stays), and in quoted-printable
// values an "=" at the end of a line joins the next one, unless that begins or ends a
// card. Names of properties and parameters in any letter case; groups ("item1.TEL")
// ignored; CHARSET UTF-8, ISO-8859-1 or Windows-1252 (both read as Windows-1252), any
// other as UTF-8; base64 values decoded for the properties read, skipped for the others
// (PHOTO). A file that is not valid UTF-8 as a whole is Windows-1252 where no CHARSET
// says otherwise; a value that claims UTF-8 and is not is Windows-1252 too.
//
// Damaged cards are read as far as they go: a card without END:VCARD ends where the next
// begins or the file ends, a broken quoted-printable sequence stays as it is written.
// `codifica` is the encoding all the cards name in X-VELMORA-CODIFICA, Windows-1252 when
// they do not agree. More than `massime` cards are refused with an error naming
// `percorso`. A file of more than 100 kB is read in two halves by two threads at once.
Importazione leggi(QByteArrayView byte, const QString& percorso,
                   qsizetype massime = FileElenchi::righeMassime);

// Whether the bytes, after a byte-order mark and blank lines, begin with a card.
bool inizia(QByteArrayView byte);

// vCard 3.0 in UTF-8 without byte-order mark, CR LF, lines folded at 75 bytes between
// characters. One card for each line that is not empty: FN the name part (see
// FormatiEsterni::parti), N its first word as family name and the rest as given names, a
// TEL;TYPE=VOICE for each number, and the line itself in X-VELMORA-RIGA with the list's
// `codifica` in X-VELMORA-CODIFICA, so that reading the file gives back the same lines
// and the list is saved again in the same bytes.
QByteArray scrivi(const RigheContatti& righe, Codifica codifica);

} // namespace VCard
