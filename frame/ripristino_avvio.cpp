#include "frame/ripristino_avvio.h"

#include "frame/frm_rubrica.h"
#include "lists/elenco_aperto.h"
#include "lists/frm_elenchi.h"
#include "notes/frm_appunti.h"
#include "platform/servizio/guardia.h"
#include "platform/servizio/messaggi.h"

#include <QFileInfo>
#include <QTimer>

namespace {

// The title of the changes of a list whose file could not be read: a new list, which says
// what it holds and is never saved over that file unasked.
QString titoloSoloModifiche(const QString& titolo) {
    return QFileInfo(titolo).completeBaseName() + QStringLiteral(" (modifiche recuperate).lst");
}

void riapriElenco(TfrmRubrica& frmRubrica, const ElencoDaRipristinare& voce) {
    // A default list just opened from the same file gives way to the one with the changes.
    if (!voce.nomeFile.isEmpty()) {
        for (TfrmElenchi* f : frmRubrica.figli()) {
            if (FileAperti({f->elenco->nomeFile()}).contiene(voce.nomeFile) &&
                !f->elenco->modificato()) {
                f->close();
                break;
            }
        }
    }
    TfrmElenchi* finestra = frmRubrica.creaElenco();
    const QString errore = finestra->elenco->ripristina(voce, titoloSoloModifiche(voce.titolo));
    if (!errore.isEmpty())
        Messaggi::avviso(frmRubrica.servizio,
                         QStringLiteral("%1\nLe modifiche recuperate senza il file sono nel nuovo "
                                        "elenco \"%2\", che non sostituisce \"%3\".")
                             .arg(errore, finestra->windowTitle(), voce.titolo));
}

} // namespace

namespace RipristinoAvvio {

std::optional<Ripristino> chiedi(TfrmRubrica& frmRubrica) {
    Servizio& servizio = frmRubrica.servizio;
    Ripristino ripristino(*frmRubrica.giornali);
    if (const QString avviso = ripristino.avvisoScartati(); !avviso.isEmpty())
        Messaggi::avviso(servizio, avviso);
    if (ripristino.impostazioni)
        frmRubrica.riprendiImpostazioni(*ripristino.impostazioni);
    if (ripristino.vuoto()) {
        // A folder left empty by a crash goes too.
        ripristino.rinuncia();
        return std::nullopt;
    }
    if (!Messaggi::domandaSiNo(servizio, ripristino.domanda())) {
        ripristino.rinuncia();
        return std::nullopt;
    }
    ripristino.accetta();
    // The start's new list does not take the title of one recovered.
    int& nuovi = frmRubrica.stato().NuoviElenchi;
    nuovi = std::max(nuovi, ripristino.nuoviElenchi());
    return ripristino;
}

void riapri(TfrmRubrica& frmRubrica, TfrmAppunti& frmAppunti, const Ripristino& ripristino) {
    Servizio& servizio = frmRubrica.servizio;
    for (const ElencoDaRipristinare& voce : ripristino.elenchi)
        proteggi(servizio, [&] { riapriElenco(frmRubrica, voce); });
    if (ripristino.appunto)
        QTimer::singleShot(0, &frmAppunti, [&frmAppunti, &servizio, a = *ripristino.appunto] {
            proteggi(servizio, [&] { frmAppunti.ripristina(a); });
        });
}

} // namespace RipristinoAvvio
