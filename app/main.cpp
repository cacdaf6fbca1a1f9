#include "cornice/cartella_programma.h"
#include "frame/avvio.h"
#include "frame/elenchi_da_richiamare.h"
#include "frame/frm_rubrica.h"
#include "lists/letture_anticipate.h"
#include "platform/processo/applicazione.h"
#include "platform/processo/bus_di_sessione.h"
#include "platform/processo/istanza_unica.h"
#include "platform/processo/segnali_uscita.h"
#include "platform/processo/traduzione.h"
#include "platform/servizio/guardia.h"
#include "platform/servizio/primo_piano.h"
#include "platform/servizio/servizio_qt.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLocale>
#include <QPointer>
#include <QThread>
#include <QTranslator>
#include <unistd.h>

int main(int argc, char* argv[]) {
    // Before the threads below and before Qt, which reaches for the session bus at start.
    BusDiSessione::nonAvviarne();
    // Before the application object, the program's file is the one the system started.
    const CartellaProgramma cartella(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    // The first thread that asks Qt for its thread becomes Qt's main thread: this one,
    // before the readings' and the lock's threads do, or the application and its windows
    // would live in a thread that Qt takes for another.
    QThread::currentThread();
    // The default lists are read from here on, in other threads, while Qt starts and the
    // windows are built; the program folder is the current directory, as the recall
    // expects. A second copy, which ends soon, waits for them before it ends.
    cartella.rendiCorrente();
    LettureAnticipate anticipate;
    anticipate.avvia(ElenchiDaRichiamare::leggi(cartella));
    // Taken while Qt starts: the lock file waits for the disk.
    auto blocco = IstanzaUnica::prendiBloccoInAnticipo(cartella.percorso());
    // The icon lives in the windows library, a static one: its resources need a call.
    Q_INIT_RESOURCE(risorse);
    // Outlives the instance lock, whose requests bring the frame to the front.
    QPointer<TfrmRubrica> cornice;
    Applicazione applicazione(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    // Before anything is read or written: a second copy on the same folder would overwrite
    // what the first one records.
    const IstanzaUnica istanza(cartella.percorso(), ::getuid(), blocco.get());
    if (!istanza.prima())
        return 0;
    FineSenzaDomande fine;
    SegnaliUscita segnali;
    QObject::connect(&segnali, &SegnaliUscita::uscitaRichiesta, [&fine] { fine.richiedi(); });
    const auto fineInUso = applicazione.finitaDa(fine);
    // Every window's icon, the frame's too: an icon of its own would be read again for the
    // window manager. Drawn once from data/velmora.svg in the sizes the window manager is
    // given, so that the start loads no SVG plugin and draws nothing.
    QIcon icona;
    for (const int lato : {16, 32, 64, 128})
        icona.addFile(QStringLiteral(":/velmora/velmora-%1.png").arg(lato), QSize(lato, lato));
    QApplication::setWindowIcon(icona);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));

    QTranslator traduzione;
    installaTraduzioneItaliana(traduzione);

    ServizioQt servizio;
    const auto servizioInUso = applicazione.servitaDa(servizio);
    // Heard from the start on: a question of the start-up comes to the front too.
    QObject::connect(&istanza, &IstanzaUnica::primoPianoRichiesto,
                     [&cornice] { portaInPrimoPiano(cornice); });
    proteggi(servizio, [&] {
        AvvioVelmora finestre(servizio, cartella, std::move(anticipate));
        cornice = finestre.frmRubrica.get();
        cornice->show();
        fine.esegui();
    });
    return 0;
}
