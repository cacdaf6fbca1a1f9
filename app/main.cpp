#include "frame/avvio.h"
#include "frame/cartella_programma.h"
#include "frame/frm_rubrica.h"
#include "platform/guardia.h"
#include "platform/pagine_grandi.h"
#include "platform/servizio_qt.h"
#include "platform/traduzione.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QTranslator>

namespace {

// Last line of defence: an error that a handler did not catch is shown, and the
// event loop goes on.
class Applicazione : public QApplication {
public:
    using QApplication::QApplication;
    Servizio* servizio = nullptr;

    bool notify(QObject* destinatario, QEvent* evento) override {
        bool esito = false;
        if (!servizio)
            return QApplication::notify(destinatario, evento);
        proteggi(*servizio, [&] { esito = QApplication::notify(destinatario, evento); });
        return esito;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    riavviaConPagineGrandi(argv);
    // The icon lives in the windows library, a static one: its resources need a call.
    Q_INIT_RESOURCE(risorse);
    Applicazione applicazione(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/velmora/velmora.svg")));
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));

    QTranslator traduzione;
    installaTraduzioneItaliana(traduzione);

    ServizioQt servizio;
    applicazione.servizio = &servizio;
    proteggi(servizio, [&] {
        const CartellaProgramma cartella(QCoreApplication::applicationFilePath());
        AvvioVelmora finestre(servizio, cartella);
        finestre.frmRubrica->show();
        QApplication::exec();
    });
    return 0;
}
