#include "platform/processo/applicazione.h"
#include "platform/servizio/errore.h"
#include "tests/servizio_copione.h"

#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace {

Applicazione& applicazione() {
    return *static_cast<Applicazione*>(QCoreApplication::instance());
}

// A window whose handler fails, as a command with an error that nobody caught.
class FinestraCheFallisce : public QWidget {
protected:
    bool event(QEvent* evento) override {
        if (evento->type() == QEvent::User)
            throw ErroreVelmora(QStringLiteral("Errore del comando"));
        return QWidget::event(evento);
    }
};

// A window that counts its closings.
class FinestraContata : public QWidget {
public:
    int chiusure = 0;

protected:
    void closeEvent(QCloseEvent* evento) override {
        ++chiusure;
        QWidget::closeEvent(evento);
    }
};

} // namespace

class ProvaApplicazione : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void erroreMostratoDalServizio() {
        ServizioCopione servizio;
        const auto inUso = applicazione().servitaDa(servizio);
        FinestraCheFallisce finestra;
        QEvent evento(QEvent::User);
        QCoreApplication::sendEvent(&finestra, &evento);
        QCOMPARE(servizio.eccezioni(), QStringList{QStringLiteral("Errore del comando")});
    }

    // The teardown of main destroys the service before the application, which still
    // delivers events: an error then must not reach the service that is gone.
    void erroreDopoIlServizio() {
        auto servizio = std::make_unique<ServizioCopione>();
        { const auto inUso = applicazione().servitaDa(*servizio); }
        servizio.reset();
        FinestraCheFallisce finestra;
        QEvent evento(QEvent::User);
        QVERIFY_THROWS_EXCEPTION(ErroreVelmora, QCoreApplication::sendEvent(&finestra, &evento));
    }

    void quitSenzaDomande() {
        FinestraContata finestra;
        finestra.show();
        FineSenzaDomande fine;
        const auto inUso = applicazione().finitaDa(fine);
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(&applicazione(), &quit);
        QCOMPARE(finestra.chiusure, 0);
        // Asked for before the loop: the loop does not start.
        bool ciclo = false;
        QTimer::singleShot(0, [&ciclo] {
            ciclo = true;
            QCoreApplication::exit(0);
        });
        fine.esegui();
        QVERIFY(!ciclo);
    }

    void quitDopoLaFine() {
        FinestraContata finestra;
        finestra.show();
        {
            auto fine = std::make_unique<FineSenzaDomande>();
            const auto inUso = applicazione().finitaDa(*fine);
        }
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(&applicazione(), &quit);
        QCOMPARE(finestra.chiusure, 1);
    }
};

int main(int argc, char* argv[]) {
    Applicazione applicazione(argc, argv);
    ProvaApplicazione prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "test_applicazione.moc"
