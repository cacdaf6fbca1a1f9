#pragma once

#include "platform/file/codifica_testo.h"
#include "platform/file/identita_file.h"

#include <QDateTime>

class ArchivioVersioni;
#include <QString>

// A note file: plain text with CR LF line breaks, written back in the encoding it was
// read in. In the pad the text holds plain line feeds.
struct Appunto {
    QString testo;
    Codifica codifica = Codifica::Windows1252;
};

namespace FileAppunti {

inline constexpr qint64 dimensioneMassima = 50 * 1024 * 1024;

// Refuses, with a message naming the file, a file too large for the pad or one that
// is not text (it holds NUL bytes).
Appunto leggi(const QString& percorso, qint64 massimo = dimensioneMassima);
Appunto daByte(QByteArrayView byte);
QByteArray byte(const Appunto& appunto);
// Refuses, before touching the file, a note that leggi() would refuse, so the pad never
// saves what it could not open again.
// The identity of the file written. Given `versioni`, the content replaced, when it
// differs, is kept there first.
IdentitaFile scrivi(const QString& percorso, const Appunto& appunto,
                    ArchivioVersioni* versioni = nullptr, qint64 massimo = dimensioneMassima);

// "Appunti/16giu06.txt" in the program folder for 16 June 2006.
QString nomeDelGiorno(QDate oggi);

// Where, beside the note, another program's version of it goes when the pad saves over it:
// "17dic26 (conflitto 17-12-2026 15.02).txt", with the seconds and then a number when
// that name is taken. Never a file that exists.
QString nomeConflitto(const QString& percorso, const QDateTime& quando);

} // namespace FileAppunti
