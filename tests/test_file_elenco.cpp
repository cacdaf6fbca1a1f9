/*
 * Checks how contact lists travel between file bytes and a ModelloContatti: splitting into lines,
 * telling the encoding, filtering, sorting and saving. Two ways of loading are set against each
 * other: the filtered one drops empty lines and duplicates and cuts long lines to 120 UTF-16
 * units, while the simple one keeps everything and also serves to fill a model before a filtered
 * reading. The encoding found on reading is passed on to the writer, which turns to UTF-8 by
 * itself when the requested encoding cannot hold the lines or would be read back differently. Bulk
 * paths are compared with plain line-by-line work. The tests share no state: folders, files and
 * models are local to each run.
 */
#include "confronto_righe.h"
#include "lists/file_elenco.h"
#include "lists/letture_anticipate.h"
#include "lists/modello_contatti.h"
#include "lists/regole_contatti.h"
#include "platform/servizio/errore.h"
#include "sola_lettura.h"

#include "file_di_prova.h"
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <QTest>

// Qt Test pairs a slot with the one of the same name ending in _data: the latter fills the table,
// then the test runs once per row and takes its values with QFETCH by column name and type. A
// renamed column or a changed type must therefore be changed in both.
class TestFileElenco : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A break is CR LF, CR or LF, and it ends a line rather than separating two: a final break
    // adds no empty line, and a last line without one still counts. The rows about the mark fix
    // when its three bytes are dropped and when they are text.
    void righe_data() {
        QTest::addColumn<QByteArray>("byte");
        QTest::addColumn<QStringList>("righe");
        QTest::newRow("CR LF") << QByteArray("a 1\r\nb 2\r\nc 3\r\n")
                               << QStringList{"a 1", "b 2", "c 3"};
        QTest::newRow("CR da solo")
            << QByteArray("a 1\rb 2\rc 3\r") << QStringList{"a 1", "b 2", "c 3"};
        QTest::newRow("LF da solo")
            << QByteArray("a 1\nb 2\nc 3\n") << QStringList{"a 1", "b 2", "c 3"};
        QTest::newRow("misti") << QByteArray("a\r\nb\rc\nd") << QStringList{"a", "b", "c", "d"};
        QTest::newRow("ultima senza a capo")
            << QByteArray("a\r\nb\r\nc") << QStringList{"a", "b", "c"};
        QTest::newRow("due a capo: riga vuota")
            << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
        // Only the order CR LF makes a single break. Here LF ends "a" and CR then ends an empty
        // line, which gives three lines in all.
        QTest::newRow("LF CR: due righe") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("solo a capo") << QByteArray("\r\n") << QStringList{""};
        QTest::newRow("vuoto") << QByteArray() << QStringList{};
        // The length must be given, or the array would stop at its own NUL. Ten covers the nine
        // characters and the literal's terminator. The text ends at the first NUL, yet the "b"
        // before it is still a line though no break follows it.
        QTest::newRow("NUL chiude il testo")
            << QByteArray("a\r\nb\0c\r\nd", 10) << QStringList{"a", "b"};
        QTest::newRow("NUL in testa") << QByteArray("\0a\r\n", 4) << QStringList{};
        QTest::newRow("spazi restano")
            << QByteArray("  Bianchi 333 \r\n   \r\n") << QStringList{"  Bianchi 333 ", "   "};
        QTest::newRow("marca UTF-8 in nessuna riga")
            << QByteArray("\xef\xbb\xbfRossi \xc3\xa0\r\n") << QStringList{"Rossi à"};
        QTest::newRow("marca UTF-8 e solo ASCII")
            << QByteArray("\xef\xbb\xbfRossi 1\r\nZeta 9\r\n") << QStringList{"Rossi 1", "Zeta 9"};
        // Only the first mark is taken off; the second becomes U+FEFF in the line. The literal is
        // split because a hexadecimal escape takes in as many hex digits as follow, so \xbf and
        // "a" written together would be one escape too large for a byte.
        QTest::newRow("seconda marca: un carattere della riga")
            << QByteArray("\xef\xbb\xbf\xef\xbb\xbf"
                          "a\r\n")
            << QStringList{QChar(0xFEFF) + QStringLiteral("a")};
        // The byte e9 followed by CR is not valid UTF-8, so the whole file is taken as
        // Windows-1252. The three bytes of the mark are then ordinary characters and stay in the
        // first line.
        QTest::newRow("marca seguita da Windows-1252: testo Windows-1252")
            << QByteArray("\xef\xbb\xbfPerch\xe9\r\n") << QStringList{QStringLiteral("ï»¿Perché")};
        QTest::newRow("marca a metà: un carattere")
            << QByteArray("a\r\n\xef\xbb\xbf"
                          "b\r\n")
            << QStringList{"a", QChar(0xFEFF) + QStringLiteral("b")};
        QTest::newRow("Windows-1252")
            << QByteArray("Perch\xe9 \x80 5\r\n") << QStringList{QStringLiteral("Perché € 5")};
    }
    void righe() {
        QFETCH(QByteArray, byte);
        QFETCH(QStringList, righe);
        QCOMPARE(FileElenchi::righe(byte).righe, righe);
        // The count may be asked for as Windows-1252 even for the UTF-8 rows, since CR and LF are
        // the same single bytes in both. Rows with a NUL are left out: their lines end at the NUL,
        // while the array goes on with further bytes.
        if (!byte.contains('\0'))
            QCOMPARE(RigheContatti::misura(byte, Codifica::Windows1252).righe, righe.size());
    }

    // Lines whose letters all fit in one byte are held in one byte each, the others in
    // UTF-16; either way the same texts. A byte that decides it stands in the eight-byte
    // words counted at once or in the bytes after the last of them.
    void formaDelTesto_data() {
        QTest::addColumn<QByteArray>("byte");
        QTest::addColumn<QStringList>("righe");
        QTest::addColumn<bool>("inUnByte");
        QTest::newRow("Windows-1252, accenti")
            << QByteArray("Citt\xe0 di Niccol\xf2 1\r\nZo\xeb\r\n")
            << QStringList{"Città di Niccolò 1", "Zoë"} << true;
        // The euro byte has index 6, so it falls within the first eight bytes. In the next row
        // "Rossi 12" fills those eight, and the euro at index 10 is among the three bytes left
        // over.
        QTest::newRow("Windows-1252, l'euro in una parola intera")
            << QByteArray("Rossi \x80 12345678\r\n") << QStringList{"Rossi € 12345678"} << false;
        QTest::newRow("Windows-1252, l'euro dopo l'ultima parola")
            << QByteArray("Rossi 12\r\n\x80") << QStringList{"Rossi 12", "€"} << false;
        // U+0081 would fit in one byte, but the expected form is still UTF-16: in a Windows-1252
        // file a byte such as 80 or 81 decides against the one-byte form. The UTF-8 row with
        // U+0080 expects the opposite, because there the decoded character counts.
        QTest::newRow("Windows-1252, byte indefinito")
            << QByteArray("a \x81\r\n") << QStringList{QStringLiteral("a ") + QChar(0x81)} << false;
        QTest::newRow("UTF-8, lettere latine")
            << QByteArray("Citt\xc3\xa0 1\r\n\xc3\xbf\xc3\x80\r\n") << QStringList{"Città 1", "ÿÀ"}
            << true;
        QTest::newRow("UTF-8, un controllo C1")
            << QByteArray("Citt\xc3\xa0\xc2\x80\r\n")
            << QStringList{QStringLiteral("Città") + QChar(0x80)} << true;
        QTest::newRow("UTF-8 con la marca, lettere latine") << QByteArray("\xef\xbb\xbf"
                                                                          "Citt\xc3\xa0\r\nb\r\n")
                                                            << QStringList{"Città", "b"} << true;
        QTest::newRow("UTF-8, una lettera oltre Latin-1")
            << QByteArray("Citt\xc3\xa0\r\n\xc5\x81\xc3\xb3"
                          "d\xc5\xba\r\n")
            << QStringList{"Città", "Łódź"} << false;
        QTest::newRow("UTF-8 con la marca, fuori dal primo piano")
            << QByteArray("\xef\xbb\xbf\xf0\x9f\x98\x80 1\r\n")
            << QStringList{QString::fromUtf8("\xf0\x9f\x98\x80 1")} << false;
        QTest::newRow("solo ASCII") << QByteArray("a\r\nb") << QStringList{"a", "b"} << true;
    }
    // The form is checked on the lines read from disk, the text on both entries, from a file and
    // from bytes in memory. The encoding that was found is reused for the copy, so a wrong guess
    // would show up as different text after the second reading.
    void formaDelTesto() {
        QFETCH(QByteArray, byte);
        QFETCH(QStringList, righe);
        QFETCH(bool, inUnByte);
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath("e.lst");
        QVERIFY(scriviGrezzo(percorso, byte));
        const FileElenco letto = FileElenchi::leggi(percorso);
        QCOMPARE(letto.righe.comeLista(), righe);
        QCOMPARE(letto.righe.inUnByte(), inUnByte);
        QCOMPARE(FileElenchi::righe(byte).righe.comeLista(), righe);
        // Written back in its encoding, it reads back the same.
        FileElenchi::scrivi(cartella.filePath("copia.lst"), letto.righe, letto.codifica);
        QCOMPARE(FileElenchi::leggi(cartella.filePath("copia.lst")).righe.comeLista(), righe);
    }

    // Counted eight bytes at a time: the breaks on either side of a word's edge, and the
    // bytes after the last whole word, against the count of each kind of break.
    void righeContate_data() {
        // Eight-byte words make the position matter. In "1234567\r\n" CR has index 7 and LF index
        // 8, so the pair is split between the first word and the rest; in the row of the second
        // edge the indexes are 15 and 16. Counting the halves separately would give one line too
        // many.
        QTest::addColumn<QByteArray>("byte");
        QTest::newRow("CR LF sul bordo, LF dopo le parole") << QByteArray("1234567\r\n");
        QTest::newRow("CR LF sul bordo tra due parole") << QByteArray("1234567\r\nabcdefg");
        QTest::newRow("CR alla fine della parola, poi testo") << QByteArray("1234567\rx");
        QTest::newRow("LF all'inizio della parola") << QByteArray("12345678\n");
        QTest::newRow("CR LF sul secondo bordo") << QByteArray("abcdefgh1234567\r\nbcdefghz");
        QTest::newRow("CR finale dopo parole intere") << QByteArray("abcdefgh\r");
        QTest::newRow("tutti CR LF") << QByteArray("\r\n").repeated(13);
        QTest::newRow("LF CR") << QByteArray("\n\r").repeated(13);
        // The fixed seed makes the same four arrays on every run, so a failing row can be
        // repeated. The length goes from 1 to 4999 and is never zero, which the expected count in
        // the test relies on.
        QRandomGenerator caso(11);
        for (int prova = 0; prova < 4; ++prova) {
            QByteArray b;
            for (int i = caso.bounded(1, 5000); i > 0; --i)
                b += "ab\r\n"[caso.bounded(4)];
            QTest::newRow(qPrintable(QStringLiteral("a caso %1").arg(prova))) << b;
        }
    }
    void righeContate() {
        QFETCH(QByteArray, byte);
        // True also for an empty array, for which the sum below would give one line instead of
        // none. The table must therefore hold no empty row; the empty file is covered by righe.
        const bool ultimaSenzaACapo = !byte.endsWith('\r') && !byte.endsWith('\n');
        // Each CR LF is counted once as LF and once as CR, so the pairs are taken away once. For
        // thirteen LF CR there are 13 LF, 13 CR and 12 pairs formed across the repetitions: 13 +
        // 13 - 12 = 14 lines, with nothing added because the last byte is a break.
        const qsizetype attese =
            byte.count('\n') + byte.count('\r') - byte.count("\r\n") + ultimaSenzaACapo;
        QCOMPARE(RigheContatti::misura(byte, Codifica::Windows1252).righe, attese);
        QCOMPARE(RigheContatti::daFile(byte, Codifica::Windows1252,
                                       RigheContatti::misura(byte, Codifica::Windows1252))
                     .size(),
                 attese);
    }

    // Duplicates are found ignoring case, and the spelling that came first stays, whether from the
    // list or from the file. The expected lines are in the model's sorted order, not in the order
    // read, and the last column counts only the lines that entered the list.
    void letturaFiltrata_data() {
        QTest::addColumn<QStringList>("presenti");
        QTest::addColumn<QStringList>("lette");
        QTest::addColumn<QStringList>("risultato");
        QTest::addColumn<qsizetype>("aggiunte");
        const QString x120 = lunga(120), x121 = lunga(121);
        QTest::newRow("maiuscole: resta la prima")
            << QStringList{}
            << QStringList{"Rossi Mario 347 12 34 567", "ROSSI MARIO 347 12 34 567"}
            << QStringList{"Rossi Mario 347 12 34 567"} << qsizetype(1);
        QTest::newRow("121 tagliata, 120 intera")
            << QStringList{} << QStringList{lunga(121, 'a'), x120}
            << QStringList{lunga(120, 'a'), x120} << qsizetype(2);
        // The limit is 120 UTF-16 units. After 119 letters the telephone sign takes units 120 and
        // 121, and a cut at 120 would leave half of its surrogate pair; the cut moves back to 119
        // instead.
        QTest::newRow("taglio in mezzo a una coppia surrogata: 119")
            << QStringList{}
            << QStringList{lunga(119, 'b') + QString::fromUtf8("\xf0\x9f\x93\x9e z")}
            << QStringList{lunga(119, 'b')} << qsizetype(1);
        QTest::newRow("spazi distinguono")
            << QStringList{} << QStringList{"Bianchi 333", " Bianchi 333", "   "}
            << QStringList{"   ", " Bianchi 333", "Bianchi 333"} << qsizetype(3);
        QTest::newRow("vuote escluse")
            << QStringList{} << QStringList{"", "a", ""} << QStringList{"a"} << qsizetype(1);
        QTest::newRow("già nell'elenco")
            << QStringList{"Verdi 1"} << QStringList{"VERDI 1", "Neri 2"}
            << QStringList{"Neri 2", "Verdi 1"} << qsizetype(1);
        QTest::newRow("dopo l'ultima dell'elenco, prima uguali")
            << QStringList{"Bianchi 1", "Neri 2"}
            << QStringList{"Verdi 3", "neri 2", "Azzurri 0", "Viola 4", "bianchi 1", "VIOLA 4"}
            << QStringList{"Azzurri 0", "Bianchi 1", "Neri 2", "Verdi 3", "Viola 4"}
            << qsizetype(3);
        // The line is cut before it is looked for a second time: its 125 characters match nothing,
        // but the first 120 are already in the list, so nothing is added.
        QTest::newRow("tagliata uguale a una presente")
            << QStringList{x120} << QStringList{x120 + "yyyyy"} << QStringList{x120}
            << qsizetype(0);
        QTest::newRow("due lunghe con gli stessi 120")
            << QStringList{} << QStringList{x120 + "a", x120.toUpper() + "b"} << QStringList{x120}
            << qsizetype(1);
        // The list can hold lines over the limit, since the simple loading does not cut. The uncut
        // line has to be compared as well: cut to 120 it would differ from the 121 characters
        // present and would be added as a near copy.
        QTest::newRow("lunga presente per intero")
            << QStringList{x121} << QStringList{x121.toUpper()} << QStringList{x121}
            << qsizetype(0);
        QTest::newRow("cinque righe, tre lasciate fuori")
            << QStringList{} << QStringList{"Gialli 5", "Blu 6", "", "gialli 5", "BLU 6"}
            << QStringList{"Blu 6", "Gialli 5"} << qsizetype(2);
    }
    // The lines already present go in through the simple loading, which neither cuts nor drops
    // them; the row with 121 characters present depends on it. A line that is cut and then added
    // counts as added, so the excluded ones are the empty lines and the duplicates.
    void letturaFiltrata() {
        QFETCH(QStringList, presenti);
        QFETCH(QStringList, lette);
        QFETCH(QStringList, risultato);
        QFETCH(qsizetype, aggiunte);
        ModelloContatti elenco;
        FileElenchi::letturaSemplice(presenti, elenco);
        const auto conteggi = FileElenchi::letturaFiltrata(lette, elenco);
        QCOMPARE(elenco.righe(), risultato);
        QCOMPARE(conteggi.aggiunte, aggiunte);
        QCOMPARE(conteggi.escluse, lette.size() - aggiunte);
    }

    void letturaFiltrataMolteRighe() {
        // Many lines, so that the bulk path runs: the same as adding them one by one.
        QStringList lette;
        // Makes 1500 lines: the numbers 0 to 299 with repeats, an empty line each time, and
        // capitals for 0 to 6. For each of those seven numbers the mixed-case form is read before
        // the capitals, so the latter must never win.
        for (int i = 0; i < 500; ++i)
            lette << QStringLiteral("Contatto %1").arg(i % 300) << QString()
                  << QStringLiteral("CONTATTO %1").arg(i % 7);
        ModelloContatti elenco;
        // Present before the reading, so this lower-case spelling must outlive both "Contatto 5"
        // and "CONTATTO 5".
        elenco.aggiungi("contatto 5");
        FileElenchi::letturaFiltrata(lette, elenco);
        ModelloContatti attese;
        attese.aggiungi("contatto 5");
        for (const QString& r : lette)
            if (!r.isEmpty() && !attese.contiene(r))
                attese.aggiungi(r);
        QCOMPARE(elenco.righe(), attese.righe());
    }

    // A Windows-1252 file of many colliding lines, opened and recalled, gives what adding
    // its lines one by one gives: the same lines, in the same order, the same counts.
    void letturaComeRigaPerRiga_data() {
        QTest::addColumn<quint32>("seme");
        for (quint32 seme : {1u, 2u, 3u, 42u, 2006u})
            QTest::addRow("seme %u", seme) << seme;
    }
    void letturaComeRigaPerRiga() {
        QFETCH(quint32, seme);
        QRandomGenerator caso(seme);
        // Few distinct characters, so that lines collide often: letters in both cases,
        // accents, the euro, the undefined bytes, blanks.
        const QByteArray alfabeto(
            "aAbBeE\xe8\xc8\xe9\xc9oO\xf2\xd2sS\xdf \x80\x81\x8d\x9a\x8a\xff\x9f"
            "1");
        QByteArray byte;
        QStringList lette;
        for (int r = 0; r < 3000; ++r) {
            // About three lines in a hundred have 118 to 125 characters, on both sides of the
            // limit of 120. The others have 0 to 5, short enough to repeat often and at times
            // empty.
            const int lunghezza =
                caso.bounded(100) < 3 ? caso.bounded(118, 126) : caso.bounded(0, 6);
            QByteArray riga;
            for (int i = 0; i < lunghezza; ++i)
                riga += alfabeto[caso.bounded(alfabeto.size())];
            // The decoded text is kept beside the bytes, as the input of the line-by-line model.
            // The alphabet has neither CR nor LF, so one generated line is exactly one line of the
            // file.
            lette << CodificaTesto::daWindows1252(riga);
            byte += riga + (caso.bounded(3) == 0 ? "\n" : "\r\n");
        }
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath(QStringLiteral("e.lst"));
        QVERIFY(scriviGrezzo(percorso, byte));

        ModelloContatti aperto;
        const auto lettura = FileElenchi::letturaFiltrataDaFile(percorso, aperto);
        QCOMPARE(lettura.codifica, Codifica::Windows1252);
        ModelloContatti attese;
        // The filter's rule written out plainly: skip the empty line, look for it whole, then look
        // for it cut, and add the cut form. The cut does nothing to lines within the limit.
        for (const QString& r : std::as_const(lette))
            if (!r.isEmpty() && !attese.contiene(r) && !attese.contiene(RegoleContatti::taglia(r)))
                attese.aggiungi(RegoleContatti::taglia(r));
        QCOMPARE(aperto.righe(), attese.righe());
        QCOMPARE(lettura.conteggi.aggiunte, attese.conta());
        QCOMPARE(lettura.conteggi.escluse, lette.size() - attese.conta());
        // Keeps the comparison meaningful: if the generated lines nearly all collided, two almost
        // empty models would agree without proving much.
        QVERIFY(aperto.conta() > 50);

        // The simple loading keeps empty lines, duplicates and long lines, so the model must hold
        // all 3000. Lines equal but for case must also come out in the same order as when added
        // singly.
        ModelloContatti richiamato;
        FileElenchi::letturaSempliceDaFile(percorso, richiamato);
        ModelloContatti tutte;
        for (const QString& r : std::as_const(lette))
            tutte.aggiungi(r);
        QCOMPARE(richiamato.righe(), tutte.righe());
    }

    void letturaFiltrataDaFile_data() {
        QTest::addColumn<QByteArray>("byte");
        QTest::addColumn<QStringList>("presenti");
        QTest::addColumn<QStringList>("attese");
        QTest::addColumn<int>("codifica");
        // The duplicate is recognised through the accented letter too: e0 and c0 are "à" and "À".
        // Of four lines one is empty and one repeated, so two are added.
        QTest::newRow("Windows-1252 in un elenco vuoto")
            << QByteArray("Citt\xe0 1\r\nCITT\xc0 1\r\n\r\nAldo\r\n") << QStringList{}
            << QStringList{"Aldo", "Città 1"} << int(Codifica::Windows1252);
        QTest::newRow("UTF-8 in un elenco vuoto")
            << QByteArray("Citt\xc3\xa0 1\nAldo\n") << QStringList{}
            << QStringList{"Aldo", "Città 1"} << int(Codifica::Utf8);
        // Plain ASCII would be valid in either encoding; without a mark it is reported as
        // Windows-1252.
        QTest::newRow("in un elenco pieno")
            << QByteArray("aldo\r\nBruno\r\n") << QStringList{"Aldo"}
            << QStringList{"Aldo", "Bruno"} << int(Codifica::Windows1252);
        // The mark is no part of the first contact: it sorts and is a duplicate as itself.
        QTest::newRow("marca UTF-8 in un elenco vuoto")
            << QByteArray("\xef\xbb\xbfRossi 1\r\nZeta 9\r\nrossi 1\r\n") << QStringList{}
            << QStringList{"Rossi 1", "Zeta 9"} << int(Codifica::Utf8ConMarca);
        QTest::newRow("marca UTF-8 in un elenco pieno")
            << QByteArray("\xef\xbb\xbfRossi 1\r\nAldo\r\n") << QStringList{"rossi 1"}
            << QStringList{"Aldo", "rossi 1"} << int(Codifica::Utf8ConMarca);
    }
    void letturaFiltrataDaFile() {
        QFETCH(QByteArray, byte);
        QFETCH(QStringList, presenti);
        QFETCH(QStringList, attese);
        QFETCH(int, codifica);
        QTemporaryDir cartella;
        QVERIFY(scriviGrezzo(cartella.filePath("e.lst"), byte));
        ModelloContatti elenco;
        FileElenchi::letturaSemplice(presenti, elenco);
        const auto lettura = FileElenchi::letturaFiltrataDaFile(cartella.filePath("e.lst"), elenco);
        QCOMPARE(elenco.righe(), attese);
        QCOMPARE(int(lettura.codifica), codifica);
        QCOMPARE(lettura.conteggi.aggiunte, attese.size() - presenti.size());
    }

    // The readings begun ahead give what the plain reading gives, once; nothing for a file
    // that is missing or was never asked for; never the old lines of a file changed since.
    void lettureAnticipate() {
        QTemporaryDir cartella;
        const QString casa = cartella.filePath(QStringLiteral("Casa.lst"));
        const QString lavoro = cartella.filePath(QStringLiteral("Lavoro.lst"));
        const QString assente = cartella.filePath(QStringLiteral("Assente.lst"));
        QVERIFY(scriviGrezzo(casa, "Verdi 2\r\nrossi 1\r\nRossi 1\r\n\r\nB\xe8\r\n"));
        QVERIFY(scriviGrezzo(lavoro, "Bianchi 3\r\n"));
        LettureAnticipate anticipate;
        anticipate.avvia({casa, lavoro, assente});

        ModelloContatti atteso;
        // The plain reading is the yardstick. This file has a pair equal but for case, an empty
        // line and an accent, so a reading ahead that filtered or mistook the encoding would
        // differ.
        const Codifica codifica = FileElenchi::letturaSempliceDaFile(casa, atteso);
        const std::optional<FileElenco> letto = anticipate.prendi(casa);
        QVERIFY(letto);
        QCOMPARE(letto->righe, atteso.righe());
        QCOMPARE(letto->codifica, codifica);
        // Taking a reading uses it up: a second request for the same file gets nothing, just like
        // a missing file or one never asked for.
        QVERIFY(!anticipate.prendi(casa));
        QVERIFY(!anticipate.prendi(assente));
        QVERIFY(!anticipate.prendi(cartella.filePath(QStringLiteral("Altro.lst"))));

        QVERIFY(scriviGrezzo(lavoro, "Neri 4\r\nBianchi 3\r\n"));
        // The file was rewritten after its reading had begun, and how far that had got depends on
        // timing. Nothing at all is an accepted answer; if there is one, it must have the new
        // lines, sorted.
        if (const std::optional<FileElenco> cambiato = anticipate.prendi(lavoro))
            QCOMPARE(cambiato->righe, (QStringList{"Bianchi 3", "Neri 4"}));
    }

    void letturaSempliceTieneTutto() {
        ModelloContatti elenco;
        const QStringList lette{"b", "", "B", lunga(130)};
        FileElenchi::letturaSemplice(lette, elenco);
        QCOMPARE(elenco.righe(), (QStringList{"", "B", "b", lunga(130)}));
    }

    void scrittura_data() {
        QTest::addColumn<QStringList>("righe");
        QTest::addColumn<QByteArray>("byte");
        QTest::newRow("ordinate con a capo finale")
            << QStringList{"Aldo 1", "bianchi 2"} << QByteArray("Aldo 1\r\nbianchi 2\r\n");
        QTest::newRow("vuoto") << QStringList{} << QByteArray();
        QTest::newRow("accenti") << QStringList{"àèéìòù €"}
                                 << QByteArray("\xe0\xe8\xe9\xec\xf2\xf9 \x80\r\n");
        QTest::newRow("un carattere fuori da Windows-1252: tutto in UTF-8")
            << QStringList{"Città", "Łódź"}
            << QByteArray("Citt\xc3\xa0\r\n\xc5\x81\xc3\xb3"
                          "d\xc5\xba\r\n");
        // In Windows-1252 "Ã©" is c3 a9, which reads back as "é".
        QTest::newRow("byte Windows-1252 che si rileggerebbero come UTF-8: tutto in UTF-8")
            << QStringList{"Ã©", "Rossi 1"} << QByteArray("\xc3\x83\xc2\xa9\r\nRossi 1\r\n");
        QTest::newRow("una riga non UTF-8 basta: resta Windows-1252")
            << QStringList{"Ã©", "è"} << QByteArray("\xc3\xa9\r\n\xe8\r\n");
        QStringList molte;
        QByteArray moltiByte;
        // Each line takes 32 characters and two for the break, so 60000 lines make 2,040,000
        // bytes. "ù" is f9 in Latin-1 and in Windows-1252 alike, so toLatin1 gives the expected
        // bytes.
        for (int i = 0; i < 60000; ++i) {
            molte << QStringLiteral("Contatto %1 più di un blocco").arg(i, 6, 10, QChar('0'));
            moltiByte += QStringLiteral("Contatto %1 pi\u00f9 di un blocco")
                             .arg(i, 6, 10, QChar('0'))
                             .toLatin1() +
                         "\r\n";
        }
        QTest::newRow("più blocchi") << molte << moltiByte;
        // Found out after the first blocks are written: the file starts again as UTF-8.
        QTest::newRow("più blocchi, l'ultima fuori da Windows-1252")
            << molte + QStringList{"Łódź"}
            << QString::fromLatin1(moltiByte).toUtf8() + "\xc5\x81\xc3\xb3"
                                                         "d\xc5\xba\r\n";
        // Latin-1 has them, Windows-1252 only the five bytes it leaves undefined.
        QTest::newRow("un controllo C1 che Windows-1252 non ha: tutto in UTF-8")
            << QStringList{QStringLiteral("a") + QChar(0x80), "è"}
            << QByteArray("a\xc2\x80\r\n\xc3\xa8\r\n");
        QTest::newRow("un byte indefinito resta Windows-1252")
            << QStringList{QStringLiteral("a") + QChar(0x81), "è"}
            << QByteArray("a\x81\r\n\xe8\r\n");
        // More than a million characters, with the accent at the very end. The list "A", x..., "B"
        // is not in sorted order and is expected back as it stands: the writer keeps the order it
        // is given.
        const QString lunga = QString(1 << 20, QChar('x')) + QStringLiteral("é");
        QTest::newRow("una riga più lunga di un blocco")
            << QStringList{"A", lunga, "B"} << "A\r\n" + lunga.toLatin1() + "\r\nB\r\n";
    }
    void scrittura() {
        QFETCH(QStringList, righe);
        QFETCH(QByteArray, byte);
        QTemporaryDir cartella;
        // Windows-1252 is requested for every row, so the rows expecting UTF-8 show the writer's
        // own choice. The folder is then listed with hidden files too, to prove that no temporary
        // file stays behind.
        FileElenchi::scrivi(cartella.filePath("e.lst"), righe, Codifica::Windows1252);
        QCOMPARE(contenuto(cartella.filePath("e.lst")), byte);
        QCOMPARE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"e.lst"});
    }

    void andataERitorno_data() {
        QTest::addColumn<QByteArray>("byte");
        QTest::addColumn<int>("codifica");
        QTest::newRow("Windows-1252 accenti e euro")
            << QByteArray("Citt\xe0 \x80 1\r\nPerch\xe9 2\r\nZo\xeb 3\r\n")
            << int(Codifica::Windows1252);
        QTest::newRow("UTF-8") << QByteArray("Citt\xc3\xa0 1\r\nNiccol\xc3\xb2 2\r\n")
                               << int(Codifica::Utf8);
        QTest::newRow("byte indefiniti")
            << QByteArray("\x81\x8d 1\r\n\x8f\x90\x9d 2\r\n") << int(Codifica::Windows1252);
        QTest::newRow("marca UTF-8 e solo ASCII")
            << QByteArray("\xef\xbb\xbfRossi 1\r\nZeta 9\r\n") << int(Codifica::Utf8ConMarca);
        QTest::newRow("marca UTF-8 e accenti") << QByteArray("\xef\xbb\xbf"
                                                             "Citt\xc3\xa0 1\r\n")
                                               << int(Codifica::Utf8ConMarca);
        QTest::newRow("solo la marca") << QByteArray("\xef\xbb\xbf") << int(Codifica::Utf8ConMarca);
        QTest::newRow("due marche") << QByteArray("\xef\xbb\xbf\xef\xbb\xbf"
                                                  "a\r\n")
                                    << int(Codifica::Utf8ConMarca);
        QTest::newRow("marca seguita da Windows-1252")
            << QByteArray("\xef\xbb\xbfPerch\xe9\r\n") << int(Codifica::Windows1252);
    }
    // The lines pass through the filtered loading, which sorts them and drops duplicates, and the
    // writer ends them with CR LF. Equal bytes can therefore be expected only of rows that are
    // already sorted, free of duplicates and empty lines, within 120 characters and ended by CR
    // LF.
    void andataERitorno() {
        QFETCH(QByteArray, byte);
        QFETCH(int, codifica);
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath("elenco.lst");
        QVERIFY(scriviGrezzo(percorso, byte));
        const FileElenco letto = FileElenchi::leggi(percorso);
        QCOMPARE(int(letto.codifica), codifica);
        ModelloContatti elenco;
        FileElenchi::letturaFiltrata(letto.righe, elenco);
        const QString copia = cartella.filePath("copia.lst");
        FileElenchi::scrivi(copia, elenco.righe(), letto.codifica);
        QCOMPARE(contenuto(copia), byte);
    }

    // A first contact that begins with U+FEFF gets a mark before it, or it would be read
    // back as the mark and lose its first character.
    void primaRigaConU_FEFF_data() {
        QTest::addColumn<int>("codifica");
        QTest::newRow("Windows-1252") << int(Codifica::Windows1252);
        QTest::newRow("UTF-8") << int(Codifica::Utf8);
        QTest::newRow("UTF-8 con la marca") << int(Codifica::Utf8ConMarca);
    }
    // The result is the same for all three encodings. Windows-1252 has no byte for U+FEFF, so that
    // request becomes UTF-8 as well. Of the two marks written, the reading takes off one and gives
    // the other back as the contact's first character.
    void primaRigaConU_FEFF() {
        QFETCH(int, codifica);
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath("e.lst");
        const QStringList righe{QChar(0xFEFF) + QStringLiteral("a"), "b"};
        FileElenchi::scrivi(percorso, righe, Codifica(codifica));
        QCOMPARE(contenuto(percorso), QByteArray("\xef\xbb\xbf\xef\xbb\xbf"
                                                 "a\r\nb\r\n"));
        QCOMPARE(FileElenchi::leggi(percorso).righe, righe);
    }

    // More lines than a list holds: refused with the exact count, before a line is made.
    void troppeRighe_data() {
        QTest::addColumn<QByteArray>("byte");
        QTest::addColumn<QString>("righe");
        const qsizetype massime = FileElenchi::righeMassime;
        QTest::newRow("LF") << QByteArray(massime + 1, '\n') << "10.000.001";
        QTest::newRow("CR") << QByteArray(massime + 1, '\r') << "10.000.001";
        // The breaks alone make exactly the permitted number of lines, and the unterminated "y" is
        // the one too many. Counting CR and LF separately would report 20.000.001 in the message.
        QTest::newRow("CR LF una volta, ultima senza a capo")
            << "x" + QByteArray("\r\n").repeated(massime) + "y"
            << "10.000.001";
    }
    void troppeRighe() {
        QFETCH(QByteArray, byte);
        QFETCH(QString, righe);
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath("e.lst");
        QVERIFY(scriviGrezzo(percorso, byte));
        const QString atteso = QStringLiteral("Impossibile leggere il file \"%1\". Il file ha %2 "
                                              "righe, più delle 10.000.000 che si possono aprire.")
                                   .arg(percorso, righe);
        QVERIFY_THROWS_EXCEPTION(ErroreVelmora, FileElenchi::leggi(percorso));
        // Both ways of loading into a model must refuse with the same message, and the model must
        // still be empty afterwards: a refusal halfway through would leave part of the file in the
        // list.
        for (const bool filtrata : {true, false}) {
            ModelloContatti elenco;
            try {
                if (filtrata)
                    FileElenchi::letturaFiltrataDaFile(percorso, elenco);
                else
                    FileElenchi::letturaSempliceDaFile(percorso, elenco);
                QFAIL("la lettura doveva essere rifiutata");
            } catch (const ErroreVelmora& e) {
                QCOMPARE(e.messaggio(), atteso);
            }
            QCOMPARE(elenco.conta(), 0);
        }
    }

    void scritturaFallita_data() {
        QTest::addColumn<bool>("cartellaBloccata");
        QTest::newRow("file di sola lettura") << false;
        QTest::newRow("cartella di sola lettura") << true;
    }
    void scritturaFallita() {
        QFETCH(bool, cartellaBloccata);
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath("Amici.lst");
        QVERIFY(scriviGrezzo(percorso, "Vecchio 1\r\n"));
        SolaLettura blocco(cartellaBloccata ? cartella.path() : percorso);
        // Where the permission cannot be taken away the write would succeed and the test would
        // fail for no reason, so it is skipped.
        if (!blocco.attivo())
            QSKIP("impossibile togliere il permesso di scrittura su questa macchina");
        // A failed write must name the file in its message, leave the old bytes as they were and
        // leave nothing else in the folder, hidden files included. This holds whether the file or
        // its folder refuses the writing.
        try {
            FileElenchi::scrivi(percorso, QStringList{"Nuovo 2"}, Codifica::Windows1252);
            QFAIL("la scrittura doveva fallire");
        } catch (const ErroreVelmora& e) {
            QVERIFY2(e.messaggio().contains(percorso), qPrintable(e.messaggio()));
        }
        QCOMPARE(contenuto(percorso), QByteArray("Vecchio 1\r\n"));
        QCOMPARE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Amici.lst"});
    }
};

// Runs with a QCoreApplication and so needs no display. The class with Q_OBJECT is defined in a
// .cpp, which is why its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestFileElenco)
#include "test_file_elenco.moc"
