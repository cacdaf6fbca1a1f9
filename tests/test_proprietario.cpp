#include "platform/servizio/proprietario.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTest>

// Who owns a new box: the top modal window even when another window is the active one,
// else the active window, else the frame while it is shown, else nobody.
class TestProprietario : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void proprietario_data() {
        QTest::addColumn<bool>("cornice");   // the frame is shown
        QTest::addColumn<int>("modali");     // modal windows shown, each over the one before
        QTest::addColumn<bool>("attiva");    // a window that is not modal is the active one
        QTest::addColumn<QString>("atteso"); // objectName of the owner, empty for none
        QTest::newRow("una modale, un'altra finestra attiva") << true << 1 << true << "modale1";
        QTest::newRow("due modali: quella in cima") << true << 2 << true << "modale2";
        QTest::newRow("una modale, nessuna finestra attiva") << true << 1 << false << "modale1";
        QTest::newRow("nessuna modale: l'attiva") << true << 0 << true << "altra";
        QTest::newRow("nessuna attiva: la cornice") << true << 0 << false << "cornice";
        QTest::newRow("cornice nascosta, nessuna attiva") << false << 0 << false << "";
    }
    void proprietario() {
        QFETCH(bool, cornice);
        QFETCH(int, modali);
        QFETCH(bool, attiva);
        QFETCH(QString, atteso);
        QMainWindow principale;
        principale.setObjectName(QStringLiteral("cornice"));
        if (cornice) {
            principale.show();
            QVERIFY(QTest::qWaitForWindowExposed(&principale));
        }
        QWidget* sopra = &principale;
        for (int k = 1; k <= modali; ++k) {
            // Modal to the window below it only, so that another window can still be
            // active; each goes with the one below it.
            auto* modale = new QDialog(sopra);
            modale->setObjectName(QStringLiteral("modale%1").arg(k));
            modale->setWindowModality(Qt::WindowModal);
            modale->show();
            QVERIFY(QTest::qWaitForWindowExposed(modale));
            sopra = modale;
        }
        QWidget altra;
        altra.setObjectName(QStringLiteral("altra"));
        altra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&altra));
        altra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&altra));
        if (!attiva) {
            altra.hide();
            QTRY_VERIFY(QApplication::activeWindow() == nullptr);
        }
        QWidget* proprietario = proprietarioDialoghi();
        QCOMPARE(proprietario ? proprietario->objectName() : QString(), atteso);
    }
};

QTEST_MAIN(TestProprietario)
#include "test_proprietario.moc"
