#pragma once

#include "lists/formati_esterni.h"

// CSV files with a header line, as spreadsheets, Outlook and Google export contacts.
namespace Csv {

// Whether the file's first line (after a UTF-8 byte-order mark, decoded by itself) is a
// header of contacts: a name column among at least two columns separated by commas or
// semicolons (whichever gives a name column and more columns).
// Column names in Italian or English, letter case and blanks around them ignored:
//   name:        name, nome, display name, nome visualizzato, full name, nome completo,
//                nominativo
//   given name:  first name, given name, and "nome" where a family-name column exists
//                (Outlook's Nome and Cognome)
//   family name: last name, family name, surname, cognome
//   middle name: middle name, secondo nome, additional name
//   telephones:  phone, telefono, tel, mobile, cellulare, cell, home, work, business,
//                other, primary and car phones in both languages (casa, ufficio, lavoro,
//                telefono abitazione, altro telefono...), with a number after them
//                ("Home Phone 2"), and Google's "Phone 1 - Value"; never a fax column,
//                nor Google's "Phone 1 - Type"
// A name column alone (no family, given or display name) is not enough.
bool intestazione(QByteArrayView byte);

// The first line is the header, read as intestazione() reads it; the rows follow in file
// order. Fields are separated by the header's separator and may be quoted with double
// quotes, holding separators, doubled quotes and line breaks. UTF-8 with or without
// byte-order mark, Windows-1252 when the file is not valid UTF-8.
//
// Each row gives one line: the family, given and middle names when any of them is
// written, else the display name (so a contact is filed by family name, as in a list),
// then each telephone column in column order (Google's "a ::: b" as two numbers), each
// part without blanks around it, one blank between them. Velmora's own header, exactly
// "Nome;Telefono", reads each row as written: Nome, a blank, Telefono, blanks kept, so
// that a list saved as CSV reads back the same. A row with no name and no number is left
// out and counted; so is a row whose quote stays open to the end of the file, after the
// rows before it are read. An empty line is no row. More than `massime` rows are refused
// with an error naming `percorso`.
Importazione leggi(QByteArrayView byte, const QString& percorso,
                   qsizetype massime = FileElenchi::righeMassime);

// Header "Nome;Telefono", UTF-8 with its byte-order mark, CR LF. Each line that is not
// empty is a row of its name part and its numbers as written (FormatiEsterni::parti), or,
// when those two and a blank between them would not give back the line exactly, the
// whole line as Nome and no Telefono. A field is quoted, its quotes doubled, only when it
// holds a semicolon, a quote or a line break, or begins or ends with a blank.
QByteArray scrivi(const RigheContatti& righe);

} // namespace Csv
