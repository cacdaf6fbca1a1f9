#include "appunti_di_prova.h"
#include "confronto_righe.h"
#include "frame/giornale_impostazioni.h"
#include "frame/ripristino.h"
#include "lists/registro_elenco.h"
#include "notes/frm_appunti.h"
#include "programma_di_prova.h"
#include "sola_lettura.h"
#include "ui_frmAppunti.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QRandomGenerator>

#include <csignal>
#include <sys/resource.h>

using Tipo = ServizioCopione::Tipo;
using R = Servizio::Risposta;

namespace {

const QString domandaRipristino = QStringLiteral(
    "Velmora non è stato chiuso correttamente. Ripristinare le modifiche non salvate?\n");

QStringList giornaliIn(const QString& cartella) {
    return nomiIn(cartella, {QStringLiteral("*.giornale")});
}

// A list and its journal, outside any window: what the list windows do.
struct ElencoRegistrato {
    ModelloContatti elenco;
    RegistroElenco::Stato stato{{}, "NuovoElenco1.lst", Codifica::Windows1252};
    RegistroElenco registro;

    explicit ElencoRegistrato(Giornali& giornali)
        : registro(&giornali, elenco, [this] { return stato; }) {}
};

// The one list that the journals give back, rebuilt in a list of its own.
QStringList ripristinato(Giornali& giornali, QString* titolo = nullptr) {
    const Ripristino r(giornali);
    if (r.elenchi.size() != 1 || !r.scartati.isEmpty())
        return {"<giornali inattesi>"};
    ElencoRegistrato copia(giornali);
    copia.registro.ripristina(r.elenchi.first());
    if (titolo)
        *titolo = r.elenchi.first().titolo;
    return copia.elenco.righe().comeLista();
}

// A random contact, sometimes one that differs from another only in case or that is
// longer than a contact may be, as lists read plainly hold them.
QString testoCasuale(QRandomGenerator& caso) {
    static const QStringList nomi{"Rossi", "rossi", "Bianchi", "Èlia", "élia", "Zeta", "Ånna", ""};
    QString t = nomi[caso.bounded(nomi.size())] + QString::number(caso.bounded(40));
    if (caso.bounded(20) == 0)
        t += QString(130, QChar(u'x'));
    return t;
}

// A list file of random lines, some equal without regard to case, some empty or long.
QString fileCasuale(const QString& percorso, QRandomGenerator& caso) {
    QStringList righe;
    for (int i = caso.bounded(30); i > 0; --i)
        righe << testoCasuale(caso);
    righe << "Primo 1";
    FileElenchi::scrivi(percorso, righe, Codifica::Utf8);
    return percorso;
}

// One change as the list window's commands make it: never a line equal to one there.
void modificaCasuale(ElencoRegistrato& e, QRandomGenerator& caso, const QString& cartella) {
    ModelloContatti& l = e.elenco;
    const auto nuova = [&] {
        QString t = testoCasuale(caso).left(120);
        return t.isEmpty() || l.contiene(t) ? QString() : t;
    };
    switch (caso.bounded(9)) {
    case 0:
    case 1:
    case 2:
        if (const QString t = nuova(); !t.isEmpty())
            l.aggiungi(t);
        break;
    case 3:
        if (l.conta() > 0)
            l.rimuovi(caso.bounded(l.conta()));
        break;
    case 4:
        // "Modifica": the line goes and the new text comes.
        if (const QString t = nuova(); l.conta() > 0 && !t.isEmpty()) {
            l.rimuovi(caso.bounded(l.conta()));
            l.aggiungi(t);
        }
        break;
    case 5: {
        // "Incolla" of few or many lines.
        QStringList incollate;
        QSet<QString> chiavi;
        for (int i = caso.bounded(40); i > 0; --i)
            if (const QString t = nuova(); !t.isEmpty() && !chiavi.contains(t.toCaseFolded())) {
                chiavi.insert(t.toCaseFolded());
                incollate << t;
            }
        l.aggiungiMolte(incollate);
        break;
    }
    case 6:
        // "Incorpora".
        FileElenchi::letturaFiltrataDaFile(fileCasuale(cartella + "/incorpora.lst", caso), l);
        break;
    case 7:
        if (caso.bounded(6) == 0)
            l.svuota();
        break;
    case 8:
        if (caso.bounded(4) == 0) {
            // A save under a new name, once written, is the new base.
            e.stato.nomeFile = cartella + QStringLiteral("/salvato%1.lst").arg(caso.bounded(3));
            e.stato.titolo = QFileInfo(e.stato.nomeFile).fileName();
            e.registro.rinominato();
            FileElenchi::scrivi(e.stato.nomeFile, l.righe(), e.stato.codifica);
            e.registro.salvato(e.stato.nomeFile, IdentitaFile::di(e.stato.nomeFile));
        }
        break;
    }
}

} // namespace

class TestRipristino : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Any run of changes from any base, journal replayed on the base: the same list. Then
    // the recovered list goes on in the same journal, and is recovered again.
    void ripercorreLeModifiche_data() {
        QTest::addColumn<int>("base");
        QTest::newRow("nuovo elenco") << int(LetturaBase::Nessuna);
        QTest::newRow("elenco predefinito") << int(LetturaBase::Semplice);
        QTest::newRow("elenco aperto") << int(LetturaBase::Filtrata);
    }
    void ripercorreLeModifiche() {
        QFETCH(int, base);
        QTemporaryDir dir;
        const QString cartella = dir.filePath("Ripristino");
        int avvisi = 0;
        Giornali giornali(cartella, [&](const QString&) { ++avvisi; });
        QRandomGenerator caso(2006 + base);
        for (int giro = 0; giro < 40; ++giro) {
            auto e = std::make_unique<ElencoRegistrato>(giornali);
            if (base != int(LetturaBase::Nessuna)) {
                e->stato.nomeFile = fileCasuale(dir.filePath("base.lst"), caso);
                e->stato.titolo = "base.lst";
                e->registro.leggiBase(e->stato.nomeFile, LetturaBase(base));
            }
            for (int volta = 0; volta < 2; ++volta) {
                // A save as the last change leaves nothing to recover: one more change.
                for (int i = caso.bounded(1, 60); i > 0; --i)
                    modificaCasuale(*e, caso, dir.path());
                e->elenco.aggiungi(QStringLiteral("Ultimo %1-%2").arg(giro).arg(volta));
                const QStringList attese = e->elenco.righe().comeLista();
                const QString titoloAtteso = e->stato.titolo;
                // The window goes as a crash takes it: the journal stays.
                e.reset();
                QString titolo;
                e = std::make_unique<ElencoRegistrato>(giornali);
                const Ripristino r(giornali);
                QCOMPARE(r.elenchi.size(), 1);
                e->registro.ripristina(r.elenchi.first());
                e->stato = {r.elenchi.first().nomeFile, r.elenchi.first().titolo,
                            r.elenchi.first().codifica};
                QCOMPARE(e->elenco.righe(), attese);
                QCOMPARE(ripristinato(giornali, &titolo), attese);
                QCOMPARE(titolo, titoloAtteso);
            }
            e->registro.chiudi();
            QCOMPARE(giornaliIn(cartella), QStringList());
        }
        QCOMPARE(avvisi, 0);
    }

    // Adding one contact to a big list writes that contact, not the list.
    void registraLeModificheNonLElenco() {
        QTemporaryDir dir;
        Giornali giornali(dir.filePath("Ripristino"), [](const QString&) {});
        QStringList righe;
        for (int i = 0; i < 10000; ++i)
            righe << QStringLiteral("Contatto numero %1 06 %2").arg(i).arg(i * 7919);
        FileElenchi::scrivi(dir.filePath("grande.lst"), righe, Codifica::Windows1252);
        ElencoRegistrato e(giornali);
        e.registro.leggiBase(dir.filePath("grande.lst"), LetturaBase::Filtrata);
        QVERIFY(giornaliIn(dir.filePath("Ripristino")).isEmpty());
        e.elenco.aggiungi("Nuovo contatto 06 1234567");
        const QStringList g = giornaliIn(dir.filePath("Ripristino"));
        QCOMPARE(g.size(), 1);
        QVERIFY2(QFileInfo(dir.filePath("Ripristino/" + g.first())).size() < 200,
                 "il giornale contiene più della modifica");
    }

    // The settings that an end without questions could not write come back from their
    // journal, the repetitions of reminders with them; a journal without repetitions, as
    // earlier versions wrote it, reads as before.
    void impostazioniConservate_data() {
        QTest::addColumn<QStringList>("ripetizioni");
        QTest::newRow("senza ripetizioni") << QStringList{};
        QTest::newRow("con ripetizioni")
            << QStringList{"17/12/2026 9.00=anno 17/12/2025 9.00 Compleanno di Anna"};
    }
    void impostazioniConservate() {
        QFETCH(QStringList, ripetizioni);
        QTemporaryDir dir;
        const QString cartella = dir.filePath("Ripristino");
        Giornali giornali(cartella, [](const QString&) {});
        const QStringList promemoria{"17/12/2026 9.00=Compleanno di Anna", "18/12/2026 8.00=Posta"};
        const QStringList recenti{"/a/oggi.txt", QString()};
        QVERIFY(GiornaleImpostazioni::conserva(giornali, promemoria, recenti, ripetizioni));
        const QStringList g = giornaliIn(cartella);
        QCOMPARE(g.size(), 1);
        const QString percorso = cartella + QLatin1Char('/') + g.first();
        const auto letto =
            GiornaleImpostazioni::interpreta(percorso, Giornale::leggi(contenuto(percorso)));
        QVERIFY(letto);
        QCOMPARE(letto->promemoria, promemoria);
        QCOMPARE(letto->recenti, recenti);
        QCOMPARE(letto->ripetizioni, ripetizioni);
    }

    // A record cut anywhere by a crash is left out; the ones before it are kept, and the
    // journal goes on after them.
    void ultimoRecordStrappato() {
        QTemporaryDir dir;
        const QString cartella = dir.filePath("Ripristino");
        Giornali giornali(cartella, [](const QString&) {});
        QString giornale;
        qint64 primaDellUltimo = 0;
        {
            ElencoRegistrato e(giornali);
            e.elenco.aggiungi("Anna 1");
            e.elenco.aggiungi("Bruno 2");
            giornale = e.registro.giornale()->percorso();
            primaDellUltimo = QFileInfo(giornale).size();
            e.elenco.aggiungi("Carla 3 con un testo abbastanza lungo");
        }
        const QByteArray intero = contenuto(giornale);
        for (qint64 taglio = primaDellUltimo + 1; taglio < intero.size(); ++taglio) {
            QVERIFY(scriviGrezzo(giornale, intero.left(taglio)));
            const Ripristino r(giornali);
            QCOMPARE(r.elenchi.size(), 1);
            QVERIFY(r.scartati.isEmpty());
            ElencoRegistrato ripreso(giornali);
            ripreso.registro.ripristina(r.elenchi.first());
            QCOMPARE(ripreso.elenco.righe(), (QStringList{"Anna 1", "Bruno 2"}));
            // The torn bytes are cut away, so the next change is read after the others.
            ripreso.elenco.aggiungi("Dario 4");
            QCOMPARE(QFileInfo(giornale).size(), primaDellUltimo + 9 + 4 + 4 + 7);
            QCOMPARE(ripristinato(giornali), (QStringList{"Anna 1", "Bruno 2", "Dario 4"}));
        }
    }

    // A write cut short (a full disk, the size limit of a file): told once; the journal
    // keeps the changes before it and none after, so it still rebuilds a list as it was.
    void scritturaInterrotta() {
        QTemporaryDir dir;
        const QString cartella = dir.filePath("Ripristino");
        QStringList avvisi;
        Giornali giornali(cartella, [&](const QString& testo) { avvisi << testo; });
        ElencoRegistrato e(giornali);
        e.elenco.aggiungi("Anna 1");
        e.elenco.aggiungi("Bruno 2");
        const QString giornale = e.registro.giornale()->percorso();
        const qint64 prima = QFileInfo(giornale).size();
        const QStringList attese = e.elenco.righe().comeLista();
        rlimit vecchio{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &vecchio), 0);
        const auto segnale = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = vecchio;
        limite.rlim_cur = static_cast<rlim_t>(prima + 10);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
        e.elenco.aggiungi("Carla 3 con un testo lungo abbastanza");
        e.elenco.aggiungi("Dario 4");
        e.elenco.rimuovi(0);
        setrlimit(RLIMIT_FSIZE, &vecchio);
        std::signal(SIGXFSZ, segnale);
        QCOMPARE(avvisi.size(), 1);
        QVERIFY2(avvisi[0].contains(giornale), qPrintable(avvisi[0]));
        QCOMPARE(QFileInfo(giornale).size(), prima + 10);
        QCOMPARE(ripristinato(giornali), attese);
        // With room again, the next change starts a journal anew, every line in it, in
        // place of the one that failed.
        e.elenco.aggiungi("Elena 5");
        QCOMPARE(giornaliIn(cartella).size(), 1);
        QVERIFY(!QFileInfo::exists(giornale));
        QCOMPARE(ripristinato(giornali), e.elenco.righe().comeLista());
        QCOMPARE(avvisi.size(), 1);
    }

    // A file of the journals' folder that is no journal: told, set aside, and the start
    // goes on as usual.
    void giornaleEstraneo_data() {
        QTest::addColumn<QByteArray>("byte");
        const QByteArray testa = Giornale::intestazione(Giornale::Genere::Elenco);
        const auto intestazione = Giornale::record(1, Giornale::Pacco()
                                                          .testo(QString())
                                                          .byte(0)
                                                          .testo(QString())
                                                          .testo(u"NuovoElenco1.lst")
                                                          .byte(0)
                                                          .dati());
        QTest::newRow("altro file") << QByteArray("Rossi Mario 06 1234567\r\n");
        QByteArray versione = testa;
        versione[8] = 2;
        QTest::newRow("versione sconosciuta") << versione + intestazione;
        QTest::newRow("senza intestazione") << testa + Giornale::record(4, {});
        QTest::newRow("record sconosciuto") << testa + intestazione + Giornale::record(9, {});
        QTest::newRow("record senza i suoi dati")
            << testa + intestazione + Giornale::record(2, Giornale::Pacco().numero(3).dati());
        QTest::newRow("codifica sconosciuta")
            << testa + Giornale::record(1, Giornale::Pacco()
                                               .testo(QString())
                                               .byte(0)
                                               .testo(QString())
                                               .testo(u"NuovoElenco1.lst")
                                               .byte(7)
                                               .dati());
    }
    void giornaleEstraneo() {
        QFETCH(QByteArray, byte);
        ProgrammaDiProva p;
        QVERIFY(QDir().mkpath(p.giornali()));
        const QString file = p.giornali() + "/elenco-1.giornale";
        QVERIFY(scriviGrezzo(file, byte));
        p.avvia();
        const auto messaggi = p.servizio.domandeDi(Tipo::Messaggio);
        QCOMPARE(messaggi.size(), 1);
        QVERIFY2(messaggi[0].testo.contains(file + ".danneggiato"), qPrintable(messaggi[0].testo));
        QCOMPARE(messaggi[0].pulsanti, Servizio::Pulsanti::Ok);
        QCOMPARE(contenuto(file + ".danneggiato"), byte);
        QVERIFY(!QFileInfo::exists(file));
        QCOMPARE(p.titoli(), QStringList{"NuovoElenco1.lst"});
        QVERIFY(p.servizio.eccezioni().isEmpty());
        // Told once: the next start finds nothing to say.
        QVERIFY(p.cornice().close());
        p.termina();
        p.servizio.domande.clear();
        p.avvia();
        QVERIFY(p.servizio.domandeDi(Tipo::Messaggio).isEmpty());
    }

    // Ended without questions (a signal) with a settings file that cannot be written: the
    // reminders and recent notes wait in a journal, and join the settings at the next start.
    void impostazioniNonScritteAllaFine() {
        ProgrammaDiProva p;
        p.avvia();
        const QString ini = p.percorso("velmora.ini");
        p.cornice().stato().slPromemoria << "17/06/2036 9.00=Dentista";
        p.cornice().stato().slRecenti[0] = p.percorso("Appunti/nota.txt");
        {
            const SolaLettura blocco(ini);
            if (!blocco.attivo())
                QSKIP("impossibile rendere il file di sola lettura");
            p.termina();
        }
        QCOMPARE(p.servizio.eccezioni(), QStringList());
        QVERIFY(!contenuto(ini).contains("Dentista"));
        const QStringList giornali = giornaliIn(p.giornali());
        QCOMPARE(giornali.size(), 1);
        QVERIFY(giornali.first().startsWith("impostazioni-"));
        p.avvia();
        // Nothing to ask: the reminder is scheduled again, and in the file.
        QVERIFY(p.servizio.domandeDi(Tipo::Messaggio).isEmpty());
        QCOMPARE(p.cornice().stato().slPromemoria, QStringList{"17/06/2036 9.00=Dentista"});
        QCOMPARE(p.cornice().stato().slRecenti.first(), p.percorso("Appunti/nota.txt"));
        QVERIFY(contenuto(ini).contains("17/06/2036 9.00=Dentista"));
        QCOMPARE(p.cornice().didascalia(), QStringLiteral("Velmora - 1 promemoria in esecuzione"));
        QCOMPARE(giornaliIn(p.giornali()), QStringList());
    }

    // A journal made just before a power cut, of which nothing reached the disk: removed
    // without a word, as there is nothing in it to give back.
    void giornaleMaiArrivato_data() {
        QTest::addColumn<QByteArray>("byte");
        QTest::newRow("vuoto") << QByteArray();
        QTest::newRow("intestazione tagliata")
            << Giornale::intestazione(Giornale::Genere::Elenco).left(10);
        QTest::newRow("solo zeri") << QByteArray(40, '\0');
    }
    void giornaleMaiArrivato() {
        QFETCH(QByteArray, byte);
        ProgrammaDiProva p;
        QVERIFY(QDir().mkpath(p.giornali()));
        const QString file = p.giornali() + "/elenco-1.giornale";
        QVERIFY(scriviGrezzo(file, byte));
        p.avvia();
        QVERIFY(p.servizio.domandeDi(Tipo::Messaggio).isEmpty());
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(!QFileInfo::exists(file + ".danneggiato"));
        QCOMPARE(p.titoli(), QStringList{"NuovoElenco1.lst"});
    }

    // A journal that cannot be written is told once, whatever asks for one, and the
    // program goes on.
    void giornaleNonScrivibile_data() {
        QTest::addColumn<bool>("cartellaDiSolaLettura");
        QTest::newRow("un file al posto della cartella") << false;
        QTest::newRow("cartella del programma di sola lettura") << true;
    }
    void giornaleNonScrivibile() {
        QFETCH(bool, cartellaDiSolaLettura);
        ProgrammaDiProva p;
        if (!cartellaDiSolaLettura)
            QVERIFY(scriviGrezzo(p.percorso("Ripristino"), "occupato"));
        p.avvia();
        std::unique_ptr<SolaLettura> blocco;
        if (cartellaDiSolaLettura) {
            blocco = std::make_unique<SolaLettura>(p.cartella.path());
            if (!blocco->attivo())
                QSKIP("impossibile rendere la cartella di sola lettura");
        }
        TfrmElenchi* primo = p.cornice().attiva();
        p.servizio.testi << QString("Rossi 1") << QString("Verdi 2");
        azione(primo, "FNContatto")->trigger();
        p.voce("FNElenco")->trigger();
        azione(p.cornice().attiva(), "FNContatto")->trigger();
        quandoSiApre(p, [](TfrmAppunti& b) { QTest::keyClicks(b.ui->memAppunti, "Nota"); });
        p.voce("FNAppunto")->trigger();
        QTest::qWait(10);
        const QStringList messaggi = testiMessaggi(p.servizio);
        QCOMPARE(messaggi.size(), 1);
        QVERIFY2(messaggi[0].contains(p.percorso("Ripristino")), qPrintable(messaggi[0]));
        QVERIFY(messaggi[0].contains("Il giornale di ripristino non può essere scritto"));
        QCOMPARE(primo->elenco->contatti->righe(), QStringList{"Rossi 1"});
        QCOMPARE(p.cornice().attiva()->elenco->contatti->righe(), QStringList{"Verdi 2"});
        // A folder that cannot be written is also said of the settings file.
        if (!cartellaDiSolaLettura)
            QVERIFY(p.servizio.eccezioni().isEmpty());
    }

    // Whatever is typed, pasted, deleted or undone in the pad, the journal gives its text.
    void appuntoRipercorso() {
        ProgrammaDiProva p;
        p.avvia();
        QVERIFY(scriviGrezzo(p.percorso("Appunti/16giu06.txt"), "Prima riga\r\nseconda\r\n"));
        QString atteso;
        quandoSiApre(p, [&](TfrmAppunti& b) {
            QPlainTextEdit* m = b.ui->memAppunti;
            QRandomGenerator caso(16);
            for (int i = 0; i < 300; ++i) {
                QTextCursor c = m->textCursor();
                const int fine = m->document()->characterCount() - 1;
                c.setPosition(caso.bounded(fine + 1));
                if (caso.bounded(3) == 0)
                    c.setPosition(caso.bounded(fine + 1), QTextCursor::KeepAnchor);
                m->setTextCursor(c);
                switch (caso.bounded(8)) {
                case 0:
                    QTest::keyClicks(m, "abc d");
                    break;
                case 1:
                    QTest::keyClick(m, Qt::Key_Return);
                    break;
                case 2:
                    QTest::keyClick(m, Qt::Key_Backspace);
                    break;
                case 3:
                    QTest::keyClick(m, Qt::Key_Delete);
                    break;
                case 4:
                    m->insertPlainText(QStringLiteral("incollato è\r\ndue\u00a0righe\u2029e\n"));
                    break;
                case 5:
                    m->undo();
                    break;
                case 6:
                    m->redo();
                    break;
                case 7:
                    if (caso.bounded(10) == 0)
                        m->selectAll(), QTest::keyClick(m, Qt::Key_Delete);
                    break;
                }
            }
            atteso = m->toPlainText();
        });
        p.voce("FNAppunto")->trigger();
        QCOMPARE(p.servizio.domandeDi(Tipo::Modale).size(), 1);
        const Ripristino r(*p.cornice().giornali);
        QVERIFY(r.appunto);
        QCOMPARE(r.appunto->percorso, p.percorso("Appunti/16giu06.txt"));
        QCOMPARE(r.appunto->testo, atteso);
    }

    // Saved or closed with No, a window's journal goes; a window destroyed keeps it.
    void soloIPercorsiEspliciti() {
        ProgrammaDiProva p;
        p.avvia();
        const QString cartella = p.giornali();
        TfrmElenchi* f = p.cornice().attiva();
        f->elenco->contatti->aggiungi("Rossi 1");
        f->elenco->marcaModificato();
        QCOMPARE(giornaliIn(cartella).size(), 1);
        p.servizio.fileDaSalvare << p.percorso("Elenchi/Amici.lst");
        azione(f, "FSalva")->trigger();
        QCOMPARE(giornaliIn(cartella), QStringList());
        f->elenco->contatti->aggiungi("Verdi 2");
        f->elenco->marcaModificato();
        QCOMPARE(giornaliIn(cartella).size(), 1);
        p.servizio.risposte << R::Annulla << R::No;
        f->close();
        QCOMPARE(giornaliIn(cartella).size(), 1);
        f->close();
        QCOMPARE(giornaliIn(cartella), QStringList());
        QCOMPARE(p.titoli(), QStringList());
        // An unchanged window closes and leaves nothing.
        p.voce("FNElenco")->trigger();
        p.cornice().attiva()->close();
        QVERIFY(!QFileInfo::exists(cartella) || giornaliIn(cartella).isEmpty());

        p.voce("FNElenco")->trigger();
        p.cornice().attiva()->elenco->contatti->aggiungi("Bianchi 3");
        p.termina();
        QCOMPARE(giornaliIn(cartella).size(), 1);
    }

    // A list whose file cannot be read at the recovery comes back as its changes alone, in
    // a new list that says what it holds and is never saved over that file unasked.
    void fileSparito() {
        ProgrammaDiProva p;
        const QString amici = p.percorso("Elenchi/Amici.lst");
        QVERIFY(QDir().mkpath(p.percorso("Elenchi")));
        QVERIFY(scriviGrezzo(amici, "Anna 1\r\n"));
        p.avvia();
        apri(p, amici)->elenco->contatti->aggiungi("Bruno 2");
        p.termina();
        QVERIFY(QFile::rename(amici, amici + ".altrove"));
        p.servizio.risposte << R::Si;
        p.avvia();
        QVERIFY(!p.finestra("Amici.lst"));
        TfrmElenchi* f = p.finestra("Amici (modifiche recuperate).lst");
        QVERIFY(f);
        QCOMPARE(f->elenco->contatti->righe(), QStringList{"Bruno 2"});
        QVERIFY(f->elenco->modificato());
        QCOMPARE(f->elenco->nomeFile(), QString());
        QVERIFY(p.cornice().stato().slAperti.isEmpty());
        const QStringList messaggi = testiMessaggi(p.servizio);
        QCOMPARE(messaggi.size(), 2);
        QVERIFY2(messaggi[1].contains(amici), qPrintable(messaggi[1]));
        QVERIFY2(messaggi[1].contains("Amici (modifiche recuperate).lst"), qPrintable(messaggi[1]));
        QVERIFY(p.servizio.eccezioni().isEmpty());
        // Its file is back: the first save asks where, proposing the new list's own name.
        QVERIFY(QFile::rename(amici + ".altrove", amici));
        p.servizio.fileDaSalvare << p.percorso("Elenchi/Amici (modifiche recuperate).lst");
        f->findChild<QAction*>("FSalva")->trigger();
        QCOMPARE(p.servizio.domandeDi(Tipo::Salva).first().dialogo.nomeFile,
                 p.percorso("Elenchi/Amici (modifiche recuperate).lst"));
        QCOMPARE(contenuto(amici), QByteArray("Anna 1\r\n"));
        QCOMPARE(contenuto(p.percorso("Elenchi/Amici (modifiche recuperate).lst")),
                 QByteArray("Bruno 2\r\n"));
        QCOMPARE(giornaliIn(p.giornali()), QStringList());
    }

    // The journals of a run ended by a crash, then the next start: Sì gives back each list
    // as it was, modified, and the note in the pad; No deletes them. A clean end after
    // either leaves nothing, and the start after it asks nothing.
    void riavvio_data() {
        QTest::addColumn<bool>("si");
        QTest::newRow("Sì") << true;
        QTest::newRow("No") << false;
    }
    void riavvio() {
        QFETCH(bool, si);
        ProgrammaDiProva p;
        const QString amici = p.percorso("Elenchi/Amici.lst");
        const QString predefinito = p.percorso("Elenchi/Casa.lst");
        const QString nota = p.percorso("Appunti/16giu06.txt");
        QVERIFY(QDir().mkpath(p.percorso("Elenchi")));
        QVERIFY(scriviGrezzo(amici, "Anna 1\r\nBruno 2\r\n"));
        QVERIFY(scriviGrezzo(predefinito, "zia 5\r\nZia 5\r\n"));
        QVERIFY(scriviGrezzo(p.percorso("velmora.ini"),
                             "[Elenchi]\r\nFile1=" + predefinito.toUtf8() + "\r\n"));
        p.avvia();
        TfrmElenchi* casa = p.finestra("Casa.lst");
        QVERIFY(casa);
        casa->elenco->contatti->rimuovi(1);
        casa->elenco->marcaModificato();
        const QStringList casaPrima = casa->elenco->contatti->righe().comeLista();
        apri(p, amici)->elenco->contatti->aggiungi("Carla 3");
        p.voce("FNElenco")->trigger();
        p.servizio.testi << QString("Dario 4");
        azione(p.cornice().attiva(), "FNContatto")->trigger();
        quandoSiApre(p, [](TfrmAppunti& b) { QTest::keyClicks(b.ui->memAppunti, "Chiamare"); });
        p.voce("FNAppunto")->trigger();
        p.termina();
        QCOMPARE(giornaliIn(p.giornali()).size(), 4);

        p.servizio.domande.clear();
        p.servizio.risposte << (si ? R::Si : R::No);
        QString testoNota;
        bool notaModificata = false;
        p.servizio.alMostrare = [&](QWidget*) {
            const TfrmAppunti& b = *p.finestre->frmAppunti;
            testoNota = b.ui->memAppunti->toPlainText();
            notaModificata = b.ui->memAppunti->document()->isModified();
            return 0;
        };
        p.avvia();
        QTest::qWait(10);
        const auto messaggi = p.servizio.domandeDi(Tipo::Messaggio);
        QCOMPARE(messaggi.size(), 1);
        QCOMPARE(messaggi[0].testo, domandaRipristino + "\nCasa.lst\nAmici.lst\nNuovoElenco1.lst"
                                                        "\nBlocco Appunti - 16giu06.txt");
        QCOMPARE(messaggi[0].titolo, QStringLiteral("Velmora"));
        QCOMPARE(messaggi[0].pulsanti, Servizio::Pulsanti::SiNo);
        QCOMPARE(p.servizio.senzaRisposta, 0);
        if (si) {
            // The start's own lists first, the recovered ones in front of them.
            // The default list, reopened by the start, gives way to the recovered one.
            QCOMPARE(p.titoli(), (QStringList{"NuovoElenco1.lst", "Amici.lst", "Casa.lst"}));
            QCOMPARE(p.finestra("Casa.lst")->elenco->contatti->righe(), casaPrima);
            QCOMPARE(p.finestra("Amici.lst")->elenco->contatti->righe(),
                     (QStringList{"Anna 1", "Bruno 2", "Carla 3"}));
            QCOMPARE(p.finestra("NuovoElenco1.lst")->elenco->contatti->righe(),
                     QStringList{"Dario 4"});
            for (const QString t : {"Casa.lst", "Amici.lst", "NuovoElenco1.lst"}) {
                QVERIFY2(p.finestra(t)->elenco->modificato(), qPrintable(t));
                QVERIFY(azione(p.finestra(t), "FSalva")->isEnabled());
            }
            QCOMPARE(p.finestra("Amici.lst")->elenco->nomeFile(), amici);
            QCOMPARE(p.cornice().stato().slAperti.percorsi(), (QStringList{predefinito, amici}));
            QCOMPARE(p.servizio.domandeDi(Tipo::Modale).size(), 1);
            QCOMPARE(testoNota, QStringLiteral("Chiamare"));
            QVERIFY(notaModificata);
            QCOMPARE(p.finestre->frmAppunti->ui->lblAppunti->text(), nota);
            // The recovered lists go on in their journals.
            QCOMPARE(giornaliIn(p.giornali()).size(), 4);
            // Saved, a recovered list writes its file with the changes.
            azione(p.finestra("Amici.lst"), "FSalva")->trigger();
            QCOMPARE(contenuto(amici), QByteArray("Anna 1\r\nBruno 2\r\nCarla 3\r\n"));
        } else {
            QCOMPARE(p.titoli(), QStringList{"Casa.lst"});
            QCOMPARE(p.finestra("Casa.lst")->elenco->contatti->conta(), 2);
            QVERIFY(!p.cornice().attiva()->elenco->modificato());
            QVERIFY(p.servizio.domandeDi(Tipo::Modale).isEmpty());
            QVERIFY(!QFileInfo::exists(p.percorso("Ripristino")));
        }
        QVERIFY(p.servizio.eccezioni().isEmpty());

        p.servizio.risposte << R::No << R::No << R::No;
        QVERIFY(p.cornice().close());
        p.termina();
        QVERIFY(!QFileInfo::exists(p.percorso("Ripristino")));
        p.servizio.domande.clear();
        p.avvia();
        QVERIFY(p.servizio.domandeDi(Tipo::Messaggio).isEmpty());
    }
};

QTEST_MAIN(TestRipristino)
#include "test_ripristino.moc"
