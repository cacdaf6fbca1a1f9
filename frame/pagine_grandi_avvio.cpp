/*
 * Adds up the sizes of the default lists named in the settings file and tells whether the sum
 * reaches the threshold for huge pages.
 */
#include "frame/pagine_grandi_avvio.h"

#include "frame/cartella_programma.h"
#include "frame/passi_impostazioni.h"
#include "platform/errore.h"
#include "platform/file_profilo.h"

#include <QDir>
#include <QFileInfo>

namespace PagineGrandiAvvio {

qint64 byteDaRichiamare(const CartellaProgramma& cartella) {
    const QDir dir(cartella.percorso());
    QStringList percorsi;
    try {
        FileProfilo impostazioni(cartella.fileImpostazioni());
        // One reading of the file for all the look-ups; never confirmed, so nothing is
        // written.
        const GruppoProfilo lettura(impostazioni);
        percorsi = PassiImpostazioni::predefiniti(impostazioni, dir);
    } catch (const ErroreVelmora&) {
        return 0;
    }
    qint64 byte = 0;
    // A relative path is resolved in the program folder, as predefiniti did when it checked the
    // file; a file gone since then adds 0.
    for (const QString& percorso : std::as_const(percorsi))
        byte += QFileInfo(dir, percorso).size();
    return byte;
}

bool convengono(const CartellaProgramma& cartella) {
    return byteDaRichiamare(cartella) >= soglia;
}

} // namespace PagineGrandiAvvio
