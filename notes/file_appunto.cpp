/*
 * Turns the bytes of a note file into pad text and back. On reading, the bytes are decoded and
 * their line breaks reduced to line feeds; the encoding found travels with the text in Appunto, so
 * that writing goes the same way in reverse. The limits are checked on raw bytes in both
 * directions, and on writing before the file is replaced. The names built here depend on the date,
 * and for a conflict also on which files exist.
 */
#include "notes/file_appunto.h"

#include "platform/file/errore_file.h"
#include "platform/file/file_interi.h"
#include "platform/servizio/formati_italiani.h"

#include <QDir>
#include <QFileInfo>

namespace FileAppunti {

namespace {

// CR LF and a lone CR become LF, in one pass: replace() moves the rest of a text once for
// every few thousand breaks, which takes a minute on 50 MB of short lines.
QString conLf(QString testo) {
    // The text is compacted in place: scritti never passes i, so no character is overwritten
    // before it is read. "a\r\nb\rc" becomes "a\nb\nc", six characters to five.
    QChar* const c = testo.data();
    const qsizetype n = testo.size();
    qsizetype scritti = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (c[i] != QLatin1Char('\r')) {
            c[scritti++] = c[i];
            continue;
        }
        c[scritti++] = QLatin1Char('\n');
        if (i + 1 < n && c[i + 1] == QLatin1Char('\n'))
            ++i;
    }
    // Cuts off the old characters left behind the last one written.
    testo.truncate(scritti);
    return testo;
}

// Expects plain line feeds: a "\r\n" already there would come out as "\r\r\n".
QString conCrLf(QStringView testo) {
    QString risultato;
    risultato.reserve(testo.size() + testo.count(QLatin1Char('\n')));
    qsizetype inizio = 0;
    for (qsizetype a; (a = testo.indexOf(QLatin1Char('\n'), inizio)) >= 0; inizio = a + 1)
        risultato.append(testo.sliced(inizio, a - inizio)).append(QStringLiteral("\r\n"));
    // What follows the last break: the whole text when there is none, nothing when the text ends
    // with one.
    risultato.append(testo.sliced(inizio));
    return risultato;
}

} // namespace

Appunto daByte(QByteArrayView byte) {
    TestoDecodificato d = CodificaTesto::decodifica(byte);
    return {conLf(std::move(d.testo)), d.codifica};
}

Appunto leggi(const QString& percorso, qint64 massimo) {
    const QByteArray byte = FileInteri::leggi(percorso, massimo);
    if (byte.contains('\0'))
        throw ErroreVelmora(
            QStringLiteral("Il file \"%1\" non è un file di testo e non può essere aperto nel "
                           "blocco appunti.")
                .arg(QDir::toNativeSeparators(QFileInfo(percorso).absoluteFilePath())));
    return daByte(byte);
}

QByteArray byte(const Appunto& appunto) {
    return CodificaTesto::codifica(conCrLf(appunto.testo), appunto.codifica);
}

IdentitaFile scrivi(const QString& percorso, const Appunto& appunto, ArchivioVersioni* versioni,
                    qint64 massimo) {
    if (appunto.testo.contains(QChar(0)))
        ErroreFile::fallita(ErroreFile::Operazione::Scrittura, percorso,
                            QStringLiteral("L'appunto contiene un carattere NUL, che il blocco "
                                           "appunti non potrebbe riaprire."));
    // The limit counts encoded bytes with CR LF, so a note can exceed it although its text in the
    // pad is shorter.
    const QByteArray contenuto = byte(appunto);
    if (contenuto.size() > massimo)
        ErroreFile::troppoGrande(ErroreFile::Operazione::Scrittura, percorso, contenuto.size(),
                                 massimo);
    return FileInteri::scrivi(percorso, contenuto, versioni);
}

QString nomeConflitto(const QString& percorso, const QDateTime& quando) {
    const QFileInfo nota(percorso);
    const QString estensione =
        nota.suffix().isEmpty() ? QString() : QLatin1Char('.') + nota.suffix();
    const QString data = quando.toString(QStringLiteral("dd-MM-yyyy"));
    const QString minuto = quando.toString(QStringLiteral("HH.mm"));
    const auto nome = [&](const QString& aggiunta) {
        return nota.dir().filePath(QStringLiteral("%1 (conflitto %2 %3)%4")
                                       .arg(nota.completeBaseName(), data, aggiunta, estensione));
    };
    for (const QString& quale : {minuto, minuto + quando.toString(QStringLiteral(".ss"))})
        if (!QFileInfo::exists(nome(quale)))
            return nome(quale);
    const QString secondi = minuto + quando.toString(QStringLiteral(".ss"));
    // Reached when the names with minute and with seconds are both taken; counting starts at 2, as
    // in "17dic26 (conflitto 17-12-2026 15.02.07 2).txt".
    for (int n = 2;; ++n)
        if (const QString altro = nome(QStringLiteral("%1 %2").arg(secondi).arg(n));
            !QFileInfo::exists(altro))
            return altro;
}

QString nomeDelGiorno(QDate oggi) {
    return QStringLiteral("Appunti/") + FormatiItaliani::nomeAppuntoDelGiorno(oggi) +
           QStringLiteral(".txt");
}

} // namespace FileAppunti
