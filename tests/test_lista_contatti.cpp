#include "lists/lista_contatti.h"
#include "lists/modello_contatti.h"

#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>

namespace {

// Lines "Riga 0000000"... in the list's order, row r holding number r; made once for each
// length.
const RigheContatti& righeNumerate(int n) {
    static std::map<int, RigheContatti> fatte;
    auto [posto, nuove] = fatte.try_emplace(n);
    if (nuove) {
        QStringList testi;
        testi.reserve(n);
        for (int r = 0; r < n; ++r)
            testi << QStringLiteral("Riga %1").arg(r, 7, 10, QLatin1Char('0'));
        posto->second = RigheContatti(testi);
    }
    return posto->second;
}

// A view set up as a list window's, shown, with `n` rows.
struct Vista {
    explicit Vista(int n, QListView* vista = new ListaContatti) : lista(vista) {
        lista->resize(300, 200);
        lista->setFont(QFont(QStringLiteral("Arial"), 8));
        lista->setUniformItemSizes(true);
        lista->setSelectionMode(QAbstractItemView::SingleSelection);
        lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
        modello.aggiungiOrdinate(righeNumerate(n));
        lista->setModel(&modello);
        lista->show();
        QVERIFY(QTest::qWaitForWindowExposed(lista.get()));
        lista->setFocus();
    }
    int attuale() const { return lista->currentIndex().row(); }
    // Rows wholly inside the view.
    bool inVista(int riga) const {
        return lista->viewport()->rect().contains(lista->visualRect(modello.index(riga)));
    }
    ModelloContatti modello;
    std::unique_ptr<QListView> lista;
};

} // namespace

class TestListaContatti : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Painted as Qt's own list view paints the same rows, selected and focused ones too.
    void disegnataComeQListView_data() {
        QTest::addColumn<int>("selezionata");
        QTest::newRow("nessuna") << -1;
        QTest::newRow("la prima") << 0;
        QTest::newRow("in mezzo") << 4;
    }
    void disegnataComeQListView() {
        QFETCH(int, selezionata);
        // One at a time, each the focused window when it is drawn.
        const auto immagine = [selezionata](QListView* vista) {
            Vista v(30, vista);
            v.lista->activateWindow();
            v.lista->setFocus();
            if (selezionata >= 0)
                v.lista->setCurrentIndex(v.modello.index(selezionata));
            return v.lista->grab().toImage();
        };
        const QImage nostra = immagine(new ListaContatti);
        const QImage qt = immagine(new QListView);
        QCOMPARE(nostra, qt);
    }

    // Every row is where the view says, both ways, on a list of a million.
    void postoDelleRighe() {
        Vista v(1'000'000);
        v.lista->scrollTo(v.modello.index(654'321), QAbstractItemView::PositionAtTop);
        for (const int riga : {654'321, 654'322, 654'330}) {
            const QRect posto = v.lista->visualRect(v.modello.index(riga));
            QVERIFY(posto.isValid());
            QCOMPARE(v.lista->indexAt(posto.center()).row(), riga);
            QCOMPARE(v.lista->indexAt(posto.topLeft()).row(), riga);
        }
        QCOMPARE(v.lista->visualRect(v.modello.index(654'321)).top(), 0);
        QVERIFY(!v.lista->indexAt(QPoint(5, -1)).isValid());
    }

    void scorrimentoFinoAllaRiga_data() {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("riga");
        QTest::newRow("visibile, in fondo") << int(QAbstractItemView::EnsureVisible) << 500'000;
        QTest::newRow("visibile, in cima") << int(QAbstractItemView::EnsureVisible) << 0;
        QTest::newRow("in cima") << int(QAbstractItemView::PositionAtTop) << 700'000;
        QTest::newRow("in fondo") << int(QAbstractItemView::PositionAtBottom) << 700'000;
        QTest::newRow("al centro") << int(QAbstractItemView::PositionAtCenter) << 700'000;
        QTest::newRow("l'ultima in cima") << int(QAbstractItemView::PositionAtTop) << 999'999;
    }
    void scorrimentoFinoAllaRiga() {
        QFETCH(int, modo);
        QFETCH(int, riga);
        Vista v(1'000'000);
        v.lista->scrollTo(v.modello.index(300'000), QAbstractItemView::PositionAtCenter);
        v.lista->scrollTo(v.modello.index(riga), QAbstractItemView::ScrollHint(modo));
        QVERIFY(v.inVista(riga));
        const QRect posto = v.lista->visualRect(v.modello.index(riga));
        const int alto = v.lista->viewport()->height();
        switch (QAbstractItemView::ScrollHint(modo)) {
        case QAbstractItemView::PositionAtTop:
            // The last rows cannot go to the top: the list ends with a full view.
            if (riga < 999'000)
                QCOMPARE(posto.top(), 0);
            break;
        case QAbstractItemView::PositionAtBottom:
            QVERIFY(alto - posto.bottom() <= posto.height());
            break;
        case QAbstractItemView::PositionAtCenter:
            QVERIFY(qAbs(posto.center().y() - alto / 2) <= posto.height());
            break;
        case QAbstractItemView::EnsureVisible:
            break;
        }
    }

    // The keys move the current row, which stays in view.
    void tasti_data() {
        QTest::addColumn<int>("da");
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("attesa"); // -1: a page from `da`, up or down
        QTest::newRow("giù") << 10 << int(Qt::Key_Down) << 11;
        QTest::newRow("su") << 10 << int(Qt::Key_Up) << 9;
        QTest::newRow("su dalla prima") << 0 << int(Qt::Key_Up) << 0;
        QTest::newRow("giù dall'ultima") << 99'999 << int(Qt::Key_Down) << 99'999;
        QTest::newRow("fine") << 10 << int(Qt::Key_End) << 99'999;
        QTest::newRow("inizio") << 50'000 << int(Qt::Key_Home) << 0;
        QTest::newRow("pagina giù") << 10 << int(Qt::Key_PageDown) << -1;
        QTest::newRow("pagina su") << 50'000 << int(Qt::Key_PageUp) << -1;
        QTest::newRow("pagina su vicino alla prima") << 2 << int(Qt::Key_PageUp) << 0;
        QTest::newRow("pagina giù vicino all'ultima") << 99'998 << int(Qt::Key_PageDown) << 99'999;
        QTest::newRow("sinistra: resta") << 10 << int(Qt::Key_Left) << 10;
    }
    void tasti() {
        QFETCH(int, da);
        QFETCH(int, tasto);
        QFETCH(int, attesa);
        Vista v(100'000);
        v.lista->setCurrentIndex(v.modello.index(da));
        QTest::keyClick(v.lista.get(), Qt::Key(tasto));
        if (attesa < 0) {
            // A page: the rows in view but one.
            const int pagina =
                v.lista->viewport()->height() / v.lista->visualRect(v.modello.index(da)).height() -
                1;
            attesa = tasto == Qt::Key_PageDown ? da + pagina : da - pagina;
        }
        QCOMPARE(v.attuale(), attesa);
        QVERIFY(v.lista->selectionModel()->isSelected(v.modello.index(attesa)));
        QVERIFY(v.inVista(attesa));
    }

    // A click selects the row under the mouse, after the view was scrolled by the wheel.
    void clicDopoLaRotella() {
        Vista v(1000);
        const QPoint centro = v.lista->viewport()->rect().center();
        QWheelEvent rotella(centro, v.lista->viewport()->mapToGlobal(centro), {}, {0, -120},
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(v.lista->viewport(), &rotella);
        const int prima = v.lista->indexAt(QPoint(5, 1)).row();
        QVERIFY(prima > 0);
        const QRect posto = v.lista->visualRect(v.modello.index(prima + 2));
        QTest::mouseClick(v.lista->viewport(), Qt::LeftButton, {}, posto.center());
        QCOMPARE(v.attuale(), prima + 2);
        QVERIFY(v.lista->selectionModel()->isSelected(v.modello.index(prima + 2)));
    }

    // Lines added or removed move the rows after them and the scroll bar's end at once,
    // with no pass over the rows.
    void righeAggiunteETolte() {
        Vista v(1000);
        QScrollBar* barra = v.lista->verticalScrollBar();
        const int fine = barra->maximum();
        v.lista->scrollTo(v.modello.index(999), QAbstractItemView::EnsureVisible);
        v.modello.aggiungi(QStringLiteral("Riga 0000000 bis"));
        QCoreApplication::processEvents();
        QCOMPARE(barra->maximum(), fine + 1);
        v.lista->scrollTo(v.modello.index(1000), QAbstractItemView::EnsureVisible);
        QVERIFY(v.inVista(1000));
        QCOMPARE(v.lista->indexAt(v.lista->visualRect(v.modello.index(1000)).center()).row(), 1000);
        v.modello.rimuovi(0);
        v.modello.rimuovi(0);
        QCoreApplication::processEvents();
        QCOMPARE(barra->maximum(), fine - 1);
        v.modello.svuota();
        QCoreApplication::processEvents();
        QCOMPARE(barra->maximum(), 0);
        QVERIFY(!v.lista->indexAt(QPoint(5, 5)).isValid());
    }

    // Wider rows than the view scroll sideways; a row brought into view starts at the left.
    void righeLarghe() {
        Vista v(10);
        v.modello.aggiungi(QStringLiteral("Z") + QString(400, QLatin1Char('w')));
        QCoreApplication::processEvents();
        QScrollBar* barra = v.lista->horizontalScrollBar();
        QVERIFY(barra->maximum() > 0);
        barra->setValue(barra->maximum());
        QCOMPARE(v.lista->visualRect(v.modello.index(0)).left(), -barra->maximum());
        v.lista->scrollTo(v.modello.index(3));
        QCOMPARE(barra->value(), 0);
    }
};

QTEST_MAIN(TestListaContatti)
#include "test_lista_contatti.moc"
