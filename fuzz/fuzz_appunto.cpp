// The note file: the bytes the loader accepts are written back by the saver as the same
// bytes, every line break made CR LF, in the encoding they were read in; a file that is
// not text or is too large is refused with a message that names it.
//
// The input is the file.

#include "notes/file_appunto.h"
#include "platform/servizio/errore.h"
#include "verifica.h"

#include <cstdint>

using namespace Verifica;

namespace {

// CR LF, CR alone and LF alone each become CR LF; every other byte stays.
QByteArray conCrLf(QByteArrayView byte) {
    QByteArray r;
    for (qsizetype i = 0; i < byte.size(); ++i) {
        if (byte[i] == '\r' || byte[i] == '\n') {
            if (byte[i] == '\r' && i + 1 < byte.size() && byte[i + 1] == '\n')
                ++i;
            r += "\r\n";
        } else {
            r += byte[i];
        }
    }
    return r;
}

void verificaRifiuto(const QString& percorso, const char* promessa) {
    try {
        FileAppunti::leggi(percorso);
    } catch (const ErroreVelmora& e) {
        verifica(e.messaggio().contains(QDir::toNativeSeparators(percorso)),
                 "il rifiuto nomina il file", e.messaggio());
        return;
    }
    guasto(promessa);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const QByteArrayView byte(dati, static_cast<qsizetype>(n));
    const Appunto appunto = FileAppunti::daByte(byte);
    verifica(appunto.codifica == CodificaTesto::rileva(byte), "la codifica è quella rilevata");
    verifica(!appunto.testo.contains(QLatin1Char('\r')), "nel blocco le righe finiscono con LF",
             mostra(appunto.testo));
    const QByteArray scritti = FileAppunti::byte(appunto);
    uguali(scritti, conCrLf(byte), "l'appunto si riscrive con gli stessi byte");
    const Appunto riletto = FileAppunti::daByte(scritti);
    verifica(riletto.testo == appunto.testo && riletto.codifica == appunto.codifica,
             "l'appunto riscritto si rilegge uguale", mostra(riletto.testo));
    // The UTF-8 mark is the file's, not a character of the note: the text holds a U+FEFF
    // for each EF BB BF after it.
    if (appunto.codifica == Codifica::Utf8ConMarca)
        verifica(appunto.testo.count(QChar(0xFEFF)) ==
                     byte.sliced(3).toByteArray().count("\xef\xbb\xbf"),
                 "la marca UTF-8 non è nel testo", mostra(appunto.testo));
    // Whatever is typed, what is saved reads back as it was: a text that begins with
    // U+FEFF too, which without a mark before it would be taken for the mark.
    const Appunto conU_FEFF{QChar(0xFEFF) + appunto.testo, appunto.codifica};
    const Appunto rilettoConU_FEFF = FileAppunti::daByte(FileAppunti::byte(conU_FEFF));
    verifica(rilettoConU_FEFF.testo == conU_FEFF.testo, "un U+FEFF in testa resta nel testo",
             mostra(rilettoConU_FEFF.testo));

    const QString nota = percorso(QStringLiteral("nota.txt"));
    scriviGrezzo(nota, byte);
    if (byte.contains('\0')) {
        verificaRifiuto(nota, "un file con un NUL non è testo");
    } else {
        const Appunto letto = FileAppunti::leggi(nota);
        verifica(letto.testo == appunto.testo && letto.codifica == appunto.codifica,
                 "il file si legge come i suoi byte", mostra(letto.testo));
        const QString copia = percorso(QStringLiteral("copia.txt"));
        FileAppunti::scrivi(copia, letto);
        uguali(contenuto(copia), scritti, "l'appunto salvato ha i byte attesi");
    }

    // The same bytes at the head of a file just over the limit, the rest a hole that
    // takes no room.
    QFile grande(nota);
    if (!grande.resize(FileAppunti::dimensioneMassima + 1 + static_cast<qint64>(n)))
        guasto("file di prova oltre il limite", grande.errorString());
    verificaRifiuto(nota, "un file di più di 50 MB è rifiutato");
    return 0;
}
