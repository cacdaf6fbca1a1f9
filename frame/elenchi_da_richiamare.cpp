#include "frame/elenchi_da_richiamare.h"

#include "cornice/cartella_programma.h"
#include "frame/passi_impostazioni.h"
#include "platform/file/file_profilo.h"
#include "platform/servizio/errore.h"

#include <QDir>

namespace ElenchiDaRichiamare {

QStringList leggi(const CartellaProgramma& cartella) {
    try {
        FileProfilo impostazioni(cartella.fileImpostazioni());
        // One reading of the file for all the look-ups; never confirmed, so nothing is
        // written.
        const GruppoProfilo lettura(impostazioni);
        return PassiImpostazioni::predefiniti(impostazioni, QDir(cartella.percorso()));
    } catch (const ErroreVelmora&) {
        return {};
    }
}

} // namespace ElenchiDaRichiamare
