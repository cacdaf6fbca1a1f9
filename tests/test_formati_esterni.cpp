/*
 * Checks the passage of contact lists, one text line per contact, to and from vCard and CSV.
 * Tables of small inputs pin down how a format is recognised, how a line is parted into name and
 * numbers, and how each reader and writer treats its special cases. Random lines from a seeded
 * generator then go through real files in a temporary folder and must come back unchanged. A slot
 * ending in _data fills a table, and QTest runs the slot of the same name once for each row,
 * fetching the columns by name.
 */
#include "confronto_righe.h"
#include "file_di_prova.h"
#include "lists/csv.h"
#include "lists/file_elenco.h"
#include "lists/formati_esterni.h"
#include "lists/vcard.h"
#include "platform/file/archivio_versioni.h"
#include "platform/servizio/errore.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <QTest>

// QTest keeps the values of a table by their metatype, so both types are declared here before
// addColumn and QFETCH name them.
Q_DECLARE_METATYPE(FormatoFile)
Q_DECLARE_METATYPE(Codifica)

namespace {

// Random contact lines as users write them: Italian names with accents, numbers written
// in every way, odd blanks, and the characters that vCard and CSV must escape or quote.
// Lines of `altreLettere` hold characters that Windows-1252 lacks, as UTF-8 lists do.
class GeneratoreRighe {
public:
    // The seed fixes the whole sequence of lines, so a row that fails in andataERitorno fails
    // again with the same data on the next run.
    GeneratoreRighe(quint32 seme, bool altreLettere) : caso(seme), altreLettere(altreLettere) {}

    // Builds a line from left to right: perhaps a blank, then words, numbers, a tail and a long
    // run of letters. Each step draws from the same generator, so adding, removing or moving a
    // draw changes the lines that follow for a given seed.
    QString riga() {
        QString r;
        if (percento(5))
            r += scegli({" ", "  ", "\u00a0"});
        // The upper bound is excluded: 0 to 4 words here, 0 to 2 numbers below. With neither, the
        // line may hold just a blank or a tail.
        const int parole = caso.bounded(0, 5);
        for (int i = 0; i < parole; ++i) {
            if (i > 0)
                r += percento(10) ? "  " : " ";
            r += parola();
        }
        const int numeri = caso.bounded(0, 3);
        for (int i = 0; i < numeri; ++i) {
            // The empty separator glues a number to the word or number before it, as in
            // "Rossi333", where the reader must still find the border by itself.
            if (!r.isEmpty())
                r += scegli({" ", " / ", "  ", "/", " - ", ""});
            r += numero();
        }
        // Text such as " (casa)" after a number means that the line no longer ends with it, so the
        // whole line counts as name when it is parted.
        if (percento(8))
            r += scegli({" (casa)", " ufficio", " ", "  ", ".", " =", ";"});
        // A line longer than a vCard line, which the writer folds.
        if (percento(5))
            r += QString(caso.bounded(60, 200), QChar(u'è'));
        // An empty line must not come out: the vCard and CSV writers skip it, as scriviVCard and
        // scriviCsv show, and the lines read back would then be fewer than those saved. A line of
        // blanks alone is still possible, and it is kept.
        return r.isEmpty() ? QStringLiteral("Zeta") : r;
    }

private:
    // bounded(100) gives 0 to 99, so exactly p of the 100 values are below p: percento(5) is true
    // for 0 to 4.
    bool percento(int p) { return caso.bounded(100) < p; }

    // Picks one string with equal chances and decodes it as UTF-8, which the accented literals
    // need. The list must hold at least one string, because the chosen element is dereferenced.
    // The cast selects the int overload of bounded, as size() is a size_t.
    QString scegli(std::initializer_list<const char*> tra) {
        return QString::fromUtf8(*(tra.begin() + caso.bounded(static_cast<int>(tra.size()))));
    }

    // Tries the rarer kinds of word in turn and returns at the first that is drawn, so each later
    // percentage applies to what the earlier ones left: the other letters come up in 20 of the
    // remaining 85 cases out of 100.
    QString parola() {
        // Besides the separators these hold text that a reader could take for syntax: "=C3=B2"
        // looks like quoted-printable, "\\n" is a backslash and an n, and "END:VCARD" or
        // "item1.TEL:" look like lines of a card.
        if (percento(15))
            return scegli({"=", ";", ",", "\"", "\\", "\\n", ":", "a;b", "\"Da Mosè\"", "=C3=B2",
                           "D'Angelo", "S.r.l.", "&", "item1.TEL:", "END:VCARD", "=\\;,"});
        // With altreLettere false no number is drawn here, so the same seed gives different lines
        // for the two settings. Words such as "Łukasz" and "Dvořák" need UTF-8, while "Ørsted",
        // "€" and "Straße" would fit Windows-1252 too.
        if (altreLettere && percento(20))
            return scegli({"Łukasz", "Ørsted", "Dvořák", "😀", "€", "Straße", "Ŝ"});
        // These are the characters of bytes 81, 8D and 9D, which Windows-1252 leaves undefined.
        // They must survive the round trip and not be dropped as control characters.
        if (percento(5))
            return scegli({"\u0081", "\u008d\u009d"});
        QString p = scegli({"Rossi", "Bianchi", "De Luca", "Esposito", "Pirrò",  "Cantù", "Niccolò",
                            "Mosè",  "Zoè",     "Giosuè",  "Ferrari",  "Gallo",  "Maria", "Anna",
                            "José",  "Désirée", "Bar",     "Pizzeria", "Sig.ra", "dott."});
        if (percento(10))
            p = p.toUpper();
        return p;
    }

    // Writes an optional prefix and 1 to 3 groups of 2 to 4 digits, with a separator between
    // groups. Brackets need not match: "(" can open without being closed, and ") " can close what
    // was never opened.
    QString numero() {
        QString n;
        if (percento(20))
            n += scegli({"+39 ", "+39", "(", "0039 "});
        const int gruppi = caso.bounded(1, 4);
        for (int g = 0; g < gruppi; ++g) {
            if (g > 0)
                n += scegli({" ", ".", "-", "/", ") "});
            // The count of digits is drawn once, when the loop starts, and then runs down to zero;
            // bounded(2, 5) gives 2, 3 or 4.
            for (int c = caso.bounded(2, 5); c > 0; --c)
                n += QChar(u'0' + caso.bounded(10));
        }
        return n;
    }

    // The one source of chance for all the methods. Every draw advances it, so the order of the
    // calls is part of what a seed means.
    QRandomGenerator caso;
    bool altreLettere;
};

// One generator serves all the lines; making a new one for each line would repeat the same line,
// since the seed would be the same.
QStringList righeACaso(quint32 seme, bool altreLettere, int quante) {
    GeneratoreRighe generatore(seme, altreLettere);
    QStringList righe;
    for (int i = 0; i < quante; ++i)
        righe << generatore.riga();
    return righe;
}

// The physical lines of a written vCard, and its content lines unfolded as RFC 6350 says:
// each line break followed by a blank goes, with that blank.
QList<QByteArray> righeFisiche(const QByteArray& vcard) {
    QList<QByteArray> righe = vcard.split('\n');
    // The text ends with a line break, after which split gives one more, empty piece. It is not a
    // line and goes.
    if (!righe.isEmpty() && righe.last().isEmpty())
        righe.removeLast();
    // Takes off the CR that split left, so that the size of a line excludes its line break, as the
    // limit of 75 bytes does.
    for (QByteArray& r : righe)
        r.chop(r.endsWith('\r') ? 1 : 0);
    return righe;
}

} // namespace

// Each private slot is a test, save the _data ones, which QTest calls first to fill the table for
// the slot of the same name. Renaming one of a pair without the other leaves the test without its
// rows. The values streamed into a row must follow the order and the types of its addColumn calls.
class TestFormatiEsterni : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The format is judged by the bytes alone. A vCard must open with its BEGIN:VCARD line, a CSV
    // with a header that names contact columns, and whatever is neither counts as a plain list.
    void formato_data() {
        QTest::addColumn<QByteArray>("byte");
        QTest::addColumn<FormatoFile>("formato");
        QTest::newRow("vCard") << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\nEND:VCARD\r\n")
                               << FormatoFile::VCard;
        QTest::newRow("vCard minuscola, LF")
            << QByteArray("begin:vcard\nfn:A\nend:vcard\n") << FormatoFile::VCard;
        QTest::newRow("vCard dopo marca e righe bianche")
            << QByteArray("\xef\xbb\xbf\r\n  \r\n\t\nBEGIN:VCARD\r\nEND:VCARD\r\n")
            << FormatoFile::VCard;
        // The line needs no line break after it, so a file cut short after its first line is still
        // taken for a vCard.
        QTest::newRow("vCard di una riga") << QByteArray("BEGIN:VCARD") << FormatoFile::VCard;
        // A line that begins with a blank continues the one before, so the first content line here
        // is "BEGIN:VCARDX", which opens no card. Comparing the physical line alone would get this
        // wrong.
        QTest::newRow("BEGIN:VCARD piegata in altro: non una scheda")
            << QByteArray("BEGIN:VCARD\r\n X\r\nEND:VCARD\r\n") << FormatoFile::Elenco;
        QTest::newRow("BEGIN:VCARD non in testa")
            << QByteArray("Rossi 333\r\nBEGIN:VCARD\r\nEND:VCARD\r\n") << FormatoFile::Elenco;
        QTest::newRow("BEGIN:VCALENDAR")
            << QByteArray("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n") << FormatoFile::Elenco;
        // The size is given because QByteArray would otherwise stop at the first NUL of the
        // literal, and the test would see no NUL at all.
        QTest::newRow("NUL nei primi kilobyte: binario")
            << QByteArray("BEGIN:VCARD\r\nPHOTO:\0\0\r\nEND:VCARD\r\n", 35) << FormatoFile::Elenco;
        // The literal is split after \xfe because B is a hex digit and would be read as part of
        // the escape. The size is 2 bytes of mark and 11 letters of 2 bytes each, 24 in all.
        QTest::newRow("vCard in UTF-16: binario") << QByteArray("\xff\xfe"
                                                                "B\0E\0G\0I\0N\0:\0V\0C\0A\0R\0D\0",
                                                                24)
                                                  << FormatoFile::Elenco;
        // The NUL stands at offset byteEsaminati + 18, after the 13 bytes of the first line and
        // the 5 of "NOTE:", so it lies past the part that is examined and does not make the file
        // binary.
        QTest::newRow("NUL oltre i primi kilobyte")
            << QByteArray("BEGIN:VCARD\r\nNOTE:") + QByteArray(FormatiEsterni::byteEsaminati, 'x') +
                   QByteArray("\0\r\nEND:VCARD\r\n", 14)
            << FormatoFile::VCard;
        QTest::newRow("elenco") << QByteArray("Rossi Mario 347 1234567\r\nBianchi 06 123\r\n")
                                << FormatoFile::Elenco;
        QTest::newRow("elenco vuoto") << QByteArray() << FormatoFile::Elenco;
        // The type column comes before the value column and both names begin alike; the header is
        // enough, as no row of data follows.
        QTest::newRow("CSV di Google")
            << QByteArray("Name,Given Name,Additional Name,Family Name,Phone 1 - Type,Phone 1 - "
                          "Value\r\n")
            << FormatoFile::Csv;
        QTest::newRow("CSV di Outlook tra virgolette")
            << QByteArray("\"First Name\",\"Middle Name\",\"Last Name\",\"Mobile Phone\"\r\n")
            << FormatoFile::Csv;
        QTest::newRow("CSV di Velmora con marca")
            << QByteArray("\xef\xbb\xbfNome;Telefono\r\n") << FormatoFile::Csv;
        // One mark is dropped, not two. The second stays as a character at the start of the first
        // column, which is then no longer "Nome", and a telephone column alone does not make a
        // CSV.
        QTest::newRow("seconda marca: un carattere del nome di colonna")
            << QByteArray("\xef\xbb\xbf\xef\xbb\xbfNome;Telefono\r\n") << FormatoFile::Elenco;
        QTest::newRow("CSV con spazi e maiuscole")
            << QByteArray("  COGNOME ; Cellulare\n") << FormatoFile::Csv;
        // A telephone column without a name column is not enough, and the next row shows that a
        // middle name does not count as a name either.
        QTest::newRow("colonne senza nome")
            << QByteArray("E-mail,Phone\r\nrossi@example.com,333\r\n") << FormatoFile::Elenco;
        QTest::newRow("solo il secondo nome")
            << QByteArray("Middle Name,Phone\r\n") << FormatoFile::Elenco;
        // A single column is taken for a list: a contact line could consist of just the word
        // "Nome".
        QTest::newRow("una colonna sola") << QByteArray("Nome\r\nRossi\r\n") << FormatoFile::Elenco;
        QTest::newRow("contatto con virgola")
            << QByteArray("Rossi, Mario 347 1234567\r\n") << FormatoFile::Elenco;
        // "Casa" is a telephone column in a CSV header, as a row of csv_data shows, but the second
        // field is a number and no column name, so this stays a contact line.
        QTest::newRow("contatto di parole da colonna")
            << QByteArray("Casa; 06 1234567\r\n") << FormatoFile::Elenco;
        // The header must be on the very first line. For a vCard, instead, blank lines before
        // BEGIN:VCARD are skipped, as the row with the mark and blank lines shows.
        QTest::newRow("intestazione dopo una riga vuota")
            << QByteArray("\r\nNome;Telefono\r\n") << FormatoFile::Elenco;
    }
    void formato() {
        QFETCH(QByteArray, byte);
        QFETCH(FormatoFile, formato);
        QCOMPARE(FormatiEsterni::formato(byte), formato);
    }

    // Here the extension alone decides, in any case of letters. The paths are just text and no
    // such files are made.
    void formatoDalNome_data() {
        QTest::addColumn<QString>("percorso");
        QTest::addColumn<FormatoFile>("formato");
        QTest::newRow("vcf") << "/home/a/Rubrica.vcf" << FormatoFile::VCard;
        QTest::newRow("VCARD") << "Amici.VCARD" << FormatoFile::VCard;
        QTest::newRow("csv") << "/tmp/contatti.Csv" << FormatoFile::Csv;
        QTest::newRow("lst") << "Amici.lst" << FormatoFile::Elenco;
        // The extension is that of the last part of the path, so the dot in the folder's name must
        // not count.
        QTest::newRow("vcf nel nome della cartella")
            << "/home/a/vecchi.vcf/Amici.txt" << FormatoFile::Elenco;
        // A name without a dot has no extension, even if the whole name spells one.
        QTest::newRow("senza estensione") << "csv" << FormatoFile::Elenco;
    }
    void formatoDalNome() {
        QFETCH(QString, percorso);
        QFETCH(FormatoFile, formato);
        QCOMPARE(FormatiEsterni::formatoDalNome(percorso), formato);
    }

    // The numbers are what stands at the end of the line, from the point where only digits and
    // telephone punctuation follow. The column "divisi" then holds that part cut into single
    // numbers.
    void parti_data() {
        QTest::addColumn<QString>("riga");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("numeri");
        QTest::addColumn<QStringList>("divisi");
        QTest::newRow("nome e cellulare") << "Rossi Mario 347 1234567"
                                          << "Rossi Mario"
                                          << "347 1234567" << QStringList{"347 1234567"};
        QTest::newRow("due numeri con la barra")
            << "Rossi Mario 347 1234567 / 06 5551234"
            << "Rossi Mario"
            << "347 1234567 / 06 5551234" << QStringList{"347 1234567", "06 5551234"};
        QTest::newRow("due numeri con due spazi")
            << "Rossi 347 1234567  06 5551234"
            << "Rossi"
            << "347 1234567  06 5551234" << QStringList{"347 1234567", "06 5551234"};
        // A slash with digits on both sides and no blank joins area code and number. A blank
        // beside the slash, as in the next row, is what makes it a separator: "02/1234567
        // /0521/654321" gives two numbers, each with its own slash.
        QTest::newRow("prefisso con la barra: un numero")
            << "Bianchi 02/1234567"
            << "Bianchi"
            << "02/1234567" << QStringList{"02/1234567"};
        QTest::newRow("prefissi con la barra e barra tra i numeri")
            << "Bianchi 02/1234567 /0521/654321"
            << "Bianchi"
            << "02/1234567 /0521/654321" << QStringList{"02/1234567", "0521/654321"};
        // Plus sign, brackets, single blanks and hyphens all belong to one number; a single blank
        // does not part two numbers, while two blanks do.
        QTest::newRow("internazionale")
            << "Müller Hans +49 (0)30 1234-567"
            << "Müller Hans"
            << "+49 (0)30 1234-567" << QStringList{"+49 (0)30 1234-567"};
        // The closing bracket after letters belongs to the name. In the next row the bracket
        // encloses digits, so the numbers begin at the bracket and not at the first digit.
        QTest::newRow("parentesi del nome") << "Bar (centro) 06 123"
                                            << "Bar (centro)"
                                            << "06 123" << QStringList{"06 123"};
        QTest::newRow("prefisso tra parentesi") << "Rossi (02) 555"
                                                << "Rossi"
                                                << "(02) 555" << QStringList{"(02) 555"};
        // The 3 is followed by more letters, so it stays in the name: the numbers begin after the
        // last word, not at the first digit.
        QTest::newRow("cifre nel nome") << "Agenzia 3 Mari 0541 12345"
                                        << "Agenzia 3 Mari"
                                        << "0541 12345" << QStringList{"0541 12345"};
        QTest::newRow("senza numeri") << "Rossi Mario"
                                      << "Rossi Mario"
                                      << "" << QStringList{};
        // Words after the number leave nothing at the end of the line that could be a number, so
        // the whole line is name and no text is lost.
        QTest::newRow("numero poi parole: senza numeri") << "Rossi 333 (casa)"
                                                         << "Rossi 333 (casa)"
                                                         << "" << QStringList{};
        QTest::newRow("solo numero") << "347 1234567"
                                     << ""
                                     << "347 1234567" << QStringList{"347 1234567"};
        QTest::newRow("spazi intorno") << "  Rossi  333  "
                                       << "Rossi"
                                       << "333" << QStringList{"333"};
        // Punctuation without a single digit is no number, and it goes back to the name instead of
        // being cut off.
        QTest::newRow("punti e trattini senza cifre") << "Rossi - ."
                                                      << "Rossi - ."
                                                      << "" << QStringList{};
        // No blank is needed between name and number. A writer that joins the two with a space
        // would not give this line back, which is why the original line has to be kept as well.
        QTest::newRow("attaccato al nome") << "Rossi333"
                                           << "Rossi"
                                           << "333" << QStringList{"333"};
        QTest::newRow("vuota") << ""
                               << ""
                               << "" << QStringList{};
    }
    void parti() {
        QFETCH(QString, riga);
        QFETCH(QString, nome);
        QFETCH(QString, numeri);
        QFETCH(QStringList, divisi);
        // The parts are views and not strings of their own, so the line stays in a named variable
        // for as long as they are read.
        const FormatiEsterni::Parti p = FormatiEsterni::parti(riga);
        QCOMPARE(p.nome.toString(), nome);
        QCOMPARE(p.numeri.toString(), numeri);
        QStringList ottenuti;
        // Takes the numbers out of the part just found, not out of the whole line: the second step
        // relies on the first having removed the name.
        for (const QStringView n : FormatiEsterni::numeri(p.numeri))
            ottenuti << n.toString();
        QCOMPARE(ottenuti, divisi);
    }

    // Covers the joining of several fields into one contact line. Pieces are separated by one
    // space, and a piece that is empty after cleaning adds neither text nor space.
    void composizione_data() {
        QTest::addColumn<QStringList>("parti");
        QTest::addColumn<bool>("tenuti");
        QTest::addColumn<QString>("riga");
        QTest::newRow("spazi intorno tolti, vuote saltate")
            << QStringList{"  Rossi ", "", "   ", "Mario", " 333 "} << false << "Rossi Mario 333";
        // A whole run of line breaks becomes one space: the two CR LF pairs after "Via Roma" do
        // not leave two.
        QTest::newRow("a capo interni: uno spazio")
            << QStringList{"Via Roma\r\n\r\n12", "Mario\nLuigi"} << false
            << "Via Roma 12 Mario Luigi";
        QTest::newRow("a capo ai lati tolti")
            << QStringList{"\r\nRossi\n", "\t333\t"} << false << "Rossi 333";
        // The size 8 keeps the NUL and what follows it inside the string. Control characters
        // vanish without leaving a space, so the pieces of "Rossi" close up, while a tab between
        // letters becomes a space.
        QTest::newRow("controlli via, tabulazioni spazi")
            << QStringList{QString::fromUtf8("Ro\0ss\x01i\x7f", 8), "a\tb"} << false << "Rossi a b";
        QTest::newRow("solo controlli: parte vuota")
            << QStringList{"Rossi", QString::fromUtf8("\x01\x02\0", 3)} << false << "Rossi";
        // With blanks kept, the separator is still added: two blanks after "Rossi", one separator
        // and one blank before "333" make four.
        QTest::newRow("spazi tenuti")
            << QStringList{"  Rossi  ", " 333"} << true << "  Rossi    333";
        // Even with blanks kept a line break cannot stay, as the result must be one line. Each run
        // of them turns into a space, also at the ends.
        QTest::newRow("spazi tenuti, a capo ai lati")
            << QStringList{"\nRossi\r\n"} << true << " Rossi ";
        // Characters from U+0080 to U+009F are control characters for Unicode, but these come from
        // real bytes of Windows-1252 lists, so removing them would change the user's text.
        QTest::newRow("caratteri dei byte indefiniti restano")
            << QStringList{"\u0081\u008d\u009d"} << false << "\u0081\u008d\u009d";
    }
    void composizione() {
        QFETCH(QStringList, parti);
        QFETCH(bool, tenuti);
        QFETCH(QString, riga);
        FormatiEsterni::Composizione c;
        // Filling and emptying the object first proves that it can be used again: neither the old
        // text nor a separator due after it may show up in the line.
        c.aggiungi(QStringLiteral("vecchia"));
        c.svuota();
        for (const QString& p : parti)
            c.aggiungi(p, tenuti ? FormatiEsterni::Composizione::Spazi::Tenuti
                                 : FormatiEsterni::Composizione::Spazi::Tolti);
        QCOMPARE(c.riga().toString(), riga);
    }

    // Each row gives a file's bytes, the lines expected from it and the number of cards left out
    // because they hold neither a name nor a telephone number.
    void vcard_data() {
        QTest::addColumn<QByteArray>("byte");
        QTest::addColumn<QStringList>("righe");
        QTest::addColumn<qsizetype>("lasciate");

        // The two bytes of "ò", C3 and B2, are parted by a soft line break, so lines must be
        // joined and decoded to bytes before the charset is applied. The "TEL:" that follows the
        // soft break in the note is text and not a number. Fax numbers are left out, the surname
        // comes first, and the folded photo must not disturb END:VCARD.
        QTest::newRow("telefono, vCard 2.1 quoted-printable")
            << QByteArray(
                   "BEGIN:VCARD\r\n"
                   "VERSION:2.1\r\n"
                   "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Rossi;Nicol=C3=\r\n"
                   "=B2;;;\r\n"
                   "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Nicol=C3=B2 Rossi\r\n"
                   "TEL;CELL:+39 347 1234567\r\n"
                   "TEL;HOME;VOICE:06 5551234\r\n"
                   "TEL;HOME;FAX:06 5559999\r\n"
                   "NOTE;ENCODING=QUOTED-PRINTABLE:Chiamare dopo=\r\n"
                   "TEL:le 18=0D=0Aanche sabato\r\n"
                   "PHOTO;ENCODING=BASE64;JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAMCAgICAgMC\r\n"
                   "    AgIDAwMDBAYEBAQEBAgGBgUGCQgKCgkICQkKDA8MCgsOCwkJDRENDg8QEBEQCgwS\r\n"
                   "\r\n"
                   "END:VCARD\r\n"
                   "BEGIN:VCARD\r\n"
                   "VERSION:2.1\r\n"
                   "N;QUOTED-PRINTABLE;CHARSET=ISO-8859-1:Cant=F9;Lucia\r\n"
                   "TEL;CELL;VOICE:333 7654321\r\n"
                   "END:VCARD\r\n")
            << QStringList{"Rossi Nicolò +39 347 1234567 06 5551234", "Cantù Lucia 333 7654321"}
            << qsizetype(0);
        // A group such as "item1." before TEL is ignored. The second card has no N, so its FN is
        // used. In the third, the comma between given names becomes a space, the fold inside
        // "Grazia" closes up and the title is dropped. The colon within the quoted TYPE does not
        // end the parameters.
        QTest::newRow("posta web, vCard 3.0")
            << QByteArray("BEGIN:VCARD\r\n"
                          "VERSION:3.0\r\n"
                          "FN:Giulia Bianchi\r\n"
                          "N:Bianchi;Giulia;;;\r\n"
                          "item1.TEL;TYPE=CELL:+39 333 1112222\r\n"
                          "item1.X-ABLabel:Cellulare\r\n"
                          "TEL;TYPE=WORK,VOICE:02 12345678\r\n"
                          "TEL;TYPE=fax:02 87654321\r\n"
                          "EMAIL;TYPE=INTERNET:giulia@example.com\r\n"
                          "END:VCARD\r\n"
                          "BEGIN:VCARD\r\n"
                          "VERSION:3.0\r\n"
                          "FN:Studio Verdi\\, Neri & C.\r\n"
                          "TEL;type=WORK;type=pref:0521 123\r\n"
                          "END:VCARD\r\n"
                          "BEGIN:VCARD\r\n"
                          "VERSION:3.0\r\n"
                          "N:Esposito;Maria,Gra\r\n"
                          " zia;;Dott.;\r\n"
                          "FN:Maria Grazia Esposito\r\n"
                          "NOTE:Una nota lunga\\, piegata su pi\xc3\xb9 righe\\; con TEL:1\r\n"
                          "  e altro\r\n"
                          "TEL;TYPE=\"cell:main\":349 0001112\r\n"
                          "END:VCARD\r\n")
            << QStringList{"Bianchi Giulia +39 333 1112222 02 12345678",
                           "Studio Verdi, Neri & C. 0521 123", "Esposito Maria Grazia 349 0001112"}
            << qsizetype(0);
        // The "tel:" of a URI is not part of the number and goes. TYPE can be a quoted list, in
        // which the reader still has to recognise the kinds.
        QTest::newRow("vCard 4.0, LF")
            << QByteArray("BEGIN:VCARD\n"
                          "VERSION:4.0\n"
                          "FN:Giulia Conti\n"
                          "N:Conti;Giulia;Anna;Dott.;\n"
                          "TEL;VALUE=uri;TYPE=\"voice,cell\";PREF=1:tel:+39-347-1234567\n"
                          "TEL;VALUE=uri;TYPE=fax:tel:+39-06-1234\n"
                          "END:VCARD\n")
            << QStringList{"Conti Giulia Anna +39-347-1234567"} << qsizetype(0);
        QTest::newRow("lettere in ogni maiuscola")
            << QByteArray("begin:vcard\nVersion:3.0\nn:Rossi;Mario\nTel;Type=Cell:333\nEnd:VCard\n")
            << QStringList{"Rossi Mario 333"} << qsizetype(0);
        // The same fold reads differently by version: in 2.1 only the line break goes, so "De" and
        // " Luca" give "De Luca"; in 3.0 the blank goes with it and gives "DeLuca". A tab folds as
        // a space does.
        QTest::newRow("piegatura: 2.1 tiene lo spazio, 3.0 no")
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nN:De\r\n Luca;Anna\r\nEND:VCARD\r\n"
                          "BEGIN:VCARD\r\nVERSION:3.0\r\nN:De\r\n Luca;Anna\r\n\tMaria\r\n"
                          "END:VCARD\r\n")
            << QStringList{"De Luca Anna", "DeLuca AnnaMaria"} << qsizetype(0);
        // CR alone ends a line too. This card states no version and its fold is undone as in 3.0:
        // "22" and "33" close up into "2233".
        QTest::newRow("a capo con CR da solo")
            << QByteArray("BEGIN:VCARD\rN:Gallo;Aldo\rTEL:011 22\r 33\rEND:VCARD\r")
            << QStringList{"Gallo Aldo 011 2233"} << qsizetype(0);
        // A charset given on a property applies to that property's decoded bytes alone: F2 and EB
        // are "ò" and "ë" in Windows-1252, while the next line is still read as UTF-8.
        QTest::newRow("charset per proprietà in un file UTF-8")
            << QByteArray("BEGIN:VCARD\r\n"
                          "N;CHARSET=WINDOWS-1252;ENCODING=QUOTED-PRINTABLE:Pirr=F2;Zo=EB\r\n"
                          "TEL;CHARSET=UTF-8:333 \xc3\xa8\r\n"
                          "END:VCARD\r\n")
            << QStringList{"Pirrò Zoë 333 è"} << qsizetype(0);
        // The choice is made for the file and not line by line. The byte F9 is not valid UTF-8, so
        // C3 A8 in the last number is read as the two characters "Ã¨", although by itself it would
        // be a valid "è".
        QTest::newRow("file non UTF-8: Windows-1252")
            << QByteArray("BEGIN:VCARD\r\nN:Cant\xf9;Lucia\r\nTEL:\x80 1\r\nTEL:2 \xc3\xa8\r\n"
                          "END:VCARD\r\n")
            << QStringList{"Cantù Lucia € 1 2 Ã¨"} << qsizetype(0);
        QTest::newRow("file UTF-8")
            << QByteArray("BEGIN:VCARD\r\nN:Cant\xc3\xb9;Lucia\r\nEND:VCARD\r\n")
            << QStringList{"Cantù Lucia"} << qsizetype(0);
        // A lone F9 cannot be UTF-8, so the declared charset is overruled by the bytes and the
        // name still comes out readable.
        QTest::newRow("UTF-8 dichiarato ma non valido: Windows-1252")
            << QByteArray("BEGIN:VCARD\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Cant=F9\r\n"
                          "END:VCARD\r\n")
            << QStringList{"Cantù"} << qsizetype(0);
        QTest::newRow("charset sconosciuto: UTF-8")
            << QByteArray("BEGIN:VCARD\r\nN;CHARSET=KOI8-R;ENCODING=QUOTED-PRINTABLE:Cant=C3=B9"
                          "\r\nEND:VCARD\r\n")
            << QStringList{"Cantù"} << qsizetype(0);
        // Both spellings of the encoding, "b" and "BASE64", are accepted. The "=" at the end of
        // the name is base64 padding here, not a soft line break that would pull in the TEL line.
        QTest::newRow("base64 in un nome")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN;ENCODING=b:Um9zc2kgTWFyaW8=\r\n"
                          "TEL;ENCODING=BASE64:MzMz\r\nEND:VCARD\r\n")
            << QStringList{"Rossi Mario 333"} << qsizetype(0);
        // Of the backslash sequences, the semicolon, the n and the backslash itself are resolved,
        // and the line break made by the n then turns into a space. Sequences with no meaning,
        // such as "\\:" and "\\x", keep their backslash.
        QTest::newRow("sequenze di escape")
            << QByteArray("BEGIN:VCARD\r\nFN:Bar\\; Caff\xc3\xa8\\nSport\\\\1 \\: \\x\r\n"
                          "END:VCARD\r\n")
            << QStringList{"Bar; Caffè Sport\\1 \\: \\x"} << qsizetype(0);
        // The "=" at the end of TEL is plain text, as that property is not quoted-printable.
        // Joining the next line to it would swallow END:VCARD.
        QTest::newRow("caratteri di controllo")
            << QByteArray("BEGIN:VCARD\r\nFN:Ro\x01ss\x7fi\tMario\\n\r\nTEL:=\r\n"
                          "END:VCARD\r\n")
            << QStringList{"Rossi Mario ="} << qsizetype(0);
        // An N made of separators alone has no text, so it does not hide the FN.
        QTest::newRow("N vuoto: FN")
            << QByteArray("BEGIN:VCARD\r\nN:;;;;\r\nFN:Pippo\r\nEND:VCARD\r\n")
            << QStringList{"Pippo"} << qsizetype(0);
        QTest::newRow("solo numero") << QByteArray("BEGIN:VCARD\r\nTEL:112\r\nEND:VCARD\r\n")
                                     << QStringList{"112"} << qsizetype(0);
        // The first card has just an e-mail address; the third has a name of blanks and a fax
        // number, both of which come to nothing. These two are counted as left out, while a name
        // without a number is enough to keep a card.
        QTest::newRow("schede senza nome né numero lasciate")
            << QByteArray("BEGIN:VCARD\r\nEMAIL:a@b.it\r\nEND:VCARD\r\n"
                          "BEGIN:VCARD\r\nFN:Neri\r\nEND:VCARD\r\n"
                          "BEGIN:VCARD\r\nFN: \\n \r\nTEL;FAX:1\r\nEND:VCARD\r\n")
            << QStringList{"Neri"} << qsizetype(2);
        // A new BEGIN:VCARD closes the card before it, and the end of the file closes the last
        // one, even without a final line break.
        QTest::newRow("senza END:VCARD")
            << QByteArray("BEGIN:VCARD\r\nFN:Primo\r\nBEGIN:VCARD\r\nFN:Secondo\r\nTEL:2")
            << QStringList{"Primo", "Secondo 2"} << qsizetype(0);
        // Sequences that are not two hex digits stay as written. The soft break after 333 stands
        // right before END:VCARD, which must still end the card and not become part of the number.
        QTest::newRow("quoted-printable rotto, a capo morbido prima della fine")
            << QByteArray("BEGIN:VCARD\r\nFN;ENCODING=QUOTED-PRINTABLE:Rossi =ZZ=4\r\n"
                          "TEL;ENCODING=QUOTED-PRINTABLE:333=\r\nEND:VCARD\r\n"
                          "BEGIN:VCARD\r\nFN:Dopo\r\nEND:VCARD\r\n")
            << QStringList{"Rossi =ZZ=4 333", "Dopo"} << qsizetype(0);
        QTest::newRow("fuori dalle schede: ignorato")
            << QByteArray("FN:Fuori\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:Dentro\r\nEND:VCARD\r\n"
                          "TEL:9\r\n")
            << QStringList{"Dentro"} << qsizetype(0);
        // X-VELMORA-RIGA holds the whole original line and takes the place of N, FN and TEL. Its
        // blanks are kept, at the ends too: the fold removes one of the two blanks before 333, and
        // the one left follows the blank that ends the first line.
        QTest::newRow("riga di Velmora: tale e quale")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Rossi\r\nN:Rossi;;;;\r\n"
                          "TEL;TYPE=VOICE:333\r\nX-VELMORA-RIGA:  Rossi\\,\\; \r\n"
                          "  333  \r\nEND:VCARD\r\n")
            << QStringList{"  Rossi,;  333  "} << qsizetype(0);
        // An empty property has no line to give back, so the card is read from its ordinary
        // properties.
        QTest::newRow("riga di Velmora vuota: la scheda")
            << QByteArray("BEGIN:VCARD\r\nFN:Rossi\r\nX-VELMORA-RIGA:\r\nEND:VCARD\r\n")
            << QStringList{"Rossi"} << qsizetype(0);
        // A file is read in two parts, parted at the first card that begins past its middle:
        // lines that begin like a card without opening one belong to the card before.
        const QByteArray nota = "NOTE:" + QByteArray(300, 'x') + "\r\n";
        // The long note puts this line at byte 330 of 362, well past the middle, where the reader
        // looks for a place to part the file. Parting here would leave the number 1 in a card of
        // its own.
        QTest::newRow("BEGIN:VCARD seguito da altro dopo metà file")
            << "BEGIN:VCARD\r\n" + nota + "FN:Primo\r\nBEGIN:VCARDX\r\nTEL:1\r\nEND:VCARD\r\n"
            << QStringList{"Primo 1"} << qsizetype(0);
        // The fold makes the content line "BEGIN:VCARDX", so the place to part the file cannot be
        // judged without looking at the line that follows.
        QTest::newRow("BEGIN:VCARD piegato in altro dopo metà file")
            << "BEGIN:VCARD\r\n" + nota + "FN:Primo\r\nBEGIN:VCARD\r\n X\r\nTEL:1\r\nEND:VCARD\r\n"
            << QStringList{"Primo 1"} << qsizetype(0);
        // Small letters and a blank at the end do not keep this line from opening a card. The
        // first card ends here without END:VCARD, and the number belongs to the second.
        QTest::newRow("schede dopo metà file")
            << "BEGIN:VCARD\r\n" + nota + "FN:Primo\r\nbegin:vcard \r\nTEL:1\r\nEND:VCARD\r\n"
            << QStringList{"Primo", "1"} << qsizetype(0);
        QTest::newRow("nessuna scheda")
            << QByteArray("Rossi 333\r\n") << QStringList{} << qsizetype(0);
    }
    void vcard() {
        QFETCH(QByteArray, byte);
        QFETCH(QStringList, righe);
        QFETCH(qsizetype, lasciate);
        const Importazione letto = VCard::leggi(byte, QStringLiteral("prova.vcf"));
        QCOMPARE(letto.righe, righe);
        QCOMPARE(letto.lasciate, lasciate);
        QCOMPARE(letto.formato, FormatoFile::VCard);
        // None of the rows states X-VELMORA-CODIFICA, so the encoding is a new list's. It says how
        // the list is to be saved and not how the bytes were read, so it holds for the UTF-8 files
        // as well.
        QCOMPARE(letto.codifica, Codifica::Windows1252);
    }

    // The encoding of the list travels on every card; without it, or where the cards do
    // not agree, a new list's.
    void codificaDelleSchede_data() {
        QTest::addColumn<QByteArrayList>("codifiche");
        QTest::addColumn<Codifica>("codifica");
        // Letter case and blanks at the end do not count when the names are compared.
        QTest::newRow("tutte UTF-8") << QByteArrayList{"UTF-8", "utf-8 "} << Codifica::Utf8;
        QTest::newRow("tutte con marca") << QByteArrayList{"UTF-8-BOM"} << Codifica::Utf8ConMarca;
        QTest::newRow("tutte Windows-1252")
            << QByteArrayList{"Windows-1252", "WINDOWS-1252"} << Codifica::Windows1252;
        // UTF-8 with and without the mark are two different encodings for a list, so these cards
        // do not agree.
        QTest::newRow("discordi") << QByteArrayList{"UTF-8", "UTF-8-BOM"} << Codifica::Windows1252;
        QTest::newRow("una senza") << QByteArrayList{"UTF-8", ""} << Codifica::Windows1252;
        QTest::newRow("sconosciuta") << QByteArrayList{"latin-9"} << Codifica::Windows1252;
    }
    void codificaDelleSchede() {
        QFETCH(QByteArrayList, codifiche);
        QFETCH(Codifica, codifica);
        QByteArray byte;
        // Makes one card for each entry; an empty entry gives a card without the property, which
        // is not the same as one with another encoding but leads to the same answer.
        for (const QByteArray& c : codifiche)
            byte += "BEGIN:VCARD\r\nFN:A\r\n" +
                    (c.isEmpty() ? QByteArray() : "X-VELMORA-CODIFICA:" + c + "\r\n") +
                    "END:VCARD\r\n";
        QCOMPARE(VCard::leggi(byte, QStringLiteral("a.vcf")).codifica, codifica);
    }

    // The column "lasciate" counts rows that gave no name and no number. Blank lines are not rows
    // and are not counted.
    void csv_data() {
        QTest::addColumn<QByteArray>("byte");
        QTest::addColumn<QStringList>("righe");
        QTest::addColumn<qsizetype>("lasciate");

        // " ::: " parts several numbers within one field and becomes a single space. Given and
        // family name win over the full name, which is used for "Azienda Srl" where they are
        // empty. The last row holds only a group and an e-mail address, and is the one left out.
        QTest::newRow("Google")
            << QByteArray("Name,Given Name,Additional Name,Family Name,Yomi Name,Group "
                          "Membership,E-mail 1 - Type,E-mail 1 - Value,Phone 1 - Type,Phone 1 - "
                          "Value,Phone 2 - Type,Phone 2 - Value\r\n"
                          "Mario Rossi,Mario,,Rossi,,* myContacts,* Home,mario@example.com,"
                          "Mobile,+39 347 1234567 ::: +39 06 5551234,Work,02 1234567\r\n"
                          "Azienda Srl,,,,,* myContacts,,,Main,800 123456,,\r\n"
                          ",,,,,* myContacts,* Home,solo@example.com,,,,\r\n")
            << QStringList{"Rossi Mario +39 347 1234567 +39 06 5551234 02 1234567",
                           "Azienda Srl 800 123456"}
            << qsizetype(1);
        // Title, fax and pager columns add nothing, and empty telephone fields leave no double
        // space. The numbers follow the order of the columns.
        QTest::newRow("Outlook in inglese")
            << QByteArray("\"First Name\",\"Middle Name\",\"Last Name\",\"Title\",\"Business "
                          "Fax\",\"Business Phone\",\"Business Phone 2\",\"Home Phone\",\"Mobile "
                          "Phone\",\"Other Phone\",\"Primary Phone\",\"Pager\"\r\n"
                          "\"Anna\",\"Maria\",\"Verdi\",\"Dott.\",\"02 999\",\"02 111\",\"\","
                          "\"06 222\",\"333 444\",\"\",\"\",\"555\"\r\n")
            << QStringList{"Verdi Anna Maria 02 111 06 222 333 444"} << qsizetype(0);
        // The mark must be removed before the first column is compared with "Nome". A row of
        // commas alone has fields, all of them empty, and is counted as left out.
        QTest::newRow("Outlook in italiano, UTF-8 con marca")
            << QByteArray("\xef\xbb\xbfNome,Secondo nome,Cognome,Telefono ufficio,Fax ufficio,"
                          "Telefono abitazione 2,Cellulare,Altro telefono\r\n"
                          "Niccol\xc3\xb2,,Pirr\xc3\xb2,0521 123456,0521 654321,,347 7654321,\r\n"
                          ",,,,,,,\r\n")
            << QStringList{"Pirrò Niccolò 0521 123456 347 7654321"} << qsizetype(1);
        // Quotes inside a field that does not begin with one are plain characters; within a quoted
        // field a doubled quote stands for one, and a separator or line break is text. The header
        // fixes the separator as the semicolon, so the comma in the note parts nothing. Blanks
        // around the fields are removed.
        QTest::newRow("foglio di calcolo, punto e virgola, Windows-1252")
            << QByteArray(
                   "Nominativo;Telefono;Note\r\n"
                   "Caff\xe8 \"Da Mos\xe8\";02 555;\r\n"
                   "\"Bar; Tabacchi \"\"Sport\"\"\";\"06 111\r\n06 222\";chiuso, il luned\xec"
                   "\r\n"
                   "  Gelateria  ;  0541 12  ;\r\n")
            << QStringList{"Caffè \"Da Mosè\" 02 555", "Bar; Tabacchi \"Sport\" 06 111 06 222",
                           "Gelateria 0541 12"}
            << qsizetype(0);
        // The display name serves only where first and last name are both empty. In the third row
        // the surname alone is enough to set it aside, which gives "Bianchi 3".
        QTest::newRow("nome visualizzato e nome e cognome")
            << QByteArray("Display Name,First Name,Last Name,Phone\n"
                          "Mario Rossi,Mario,Rossi,1\n"
                          "Ditta X,,,2\n"
                          "Solo Cognome,,Bianchi,3\n")
            << QStringList{"Rossi Mario 1", "Ditta X 2", "Bianchi 3"} << qsizetype(0);
        // Without a surname column "Nome" holds the full name and is taken as it stands. Beside
        // "Cognome" it would be the given name and come second.
        QTest::newRow("nome da solo è il nome visualizzato")
            << QByteArray("Nome;Cellulare;Casa\r\nRossi Mario;333;06 1\r\n")
            << QStringList{"Rossi Mario 333 06 1"} << qsizetype(0);
        QTest::newRow("tipo di telefono non è un numero")
            << QByteArray("Name,Phone 1 - Type,Phone 1 - Value\r\nRossi,Mobile,333\r\n")
            << QStringList{"Rossi 333"} << qsizetype(0);
        // The row ";;" counts as left out, while the blank lines do not. A row shorter than the
        // header simply lacks its last fields.
        QTest::newRow("righe corte, righe vuote, ultima senza a capo")
            << QByteArray("Cognome;Nome;Telefono\r\n\r\nRossi\r\n\r\n;;\r\nBianchi;Anna;1")
            << QStringList{"Rossi", "Bianchi Anna 1"} << qsizetype(1);
        QTest::newRow("a capo con CR da solo")
            << QByteArray("Name,Phone\rRossi,1\rBianchi,\"2\r3\"\r")
            << QStringList{"Rossi 1", "Bianchi 2 3"} << qsizetype(0);
        // Fields past the header's are ignored but still have to be parsed: the quoted line break
        // inside one of them must not begin a new row.
        QTest::newRow("campi oltre l'intestazione, anche tra virgolette su più righe")
            << QByteArray("Name,Phone\r\nRossi,1,\"a,\r\nb\",,\r\nBianchi,2\r\n")
            << QStringList{"Rossi 1", "Bianchi 2"} << qsizetype(0);
        // The quote never closes, so the field runs to the end of the file and takes "Verdi" with
        // it. That remainder counts as one row left out, and the rows before it are kept.
        QTest::newRow("virgolette aperte fino alla fine")
            << QByteArray("Nome;Telefono\r\nRossi;1\r\n\"Bianchi;2\r\nVerdi;3\r\n")
            << QStringList{"Rossi 1"} << qsizetype(1);
        // The mark with exactly these two columns is what Csv::scrivi writes, so blanks are part
        // of the user's line and stay. Compare "Gelateria" above, where the blanks of a
        // spreadsheet are removed.
        QTest::newRow("CSV di Velmora: spazi tenuti")
            << QByteArray("\xef\xbb\xbfNome;Telefono\r\n\"  Rossi  \";\r\nBianchi;333\r\n"
                          ";06 1\r\n\"Neri  2\";\r\n;\r\n")
            << QStringList{"  Rossi  ", "Bianchi 333", "06 1", "Neri  2"} << qsizetype(1);
        // The mark does not settle the encoding: F2 before a semicolon is not valid UTF-8, so the
        // rows are read as Windows-1252.
        QTest::newRow("marca UTF-8 e righe Windows-1252")
            << QByteArray("\xef\xbb\xbfNome;Cognome;Telefono\r\nNiccol\xf2;Pirr\xf2;1\r\n")
            << QStringList{"Pirrò Niccolò 1"} << qsizetype(0);
        QTest::newRow("solo intestazione")
            << QByteArray("Name,Phone\r\n") << QStringList{} << qsizetype(0);
        // Without a header nobody can tell which field is the name, so there are no lines, and
        // none are counted as left out either.
        QTest::newRow("senza intestazione di contatti")
            << QByteArray("Rossi;333\r\nBianchi;444\r\n") << QStringList{} << qsizetype(0);
    }
    void csv() {
        QFETCH(QByteArray, byte);
        QFETCH(QStringList, righe);
        QFETCH(qsizetype, lasciate);
        const Importazione letto = Csv::leggi(byte, QStringLiteral("prova.csv"));
        QCOMPARE(letto.righe, righe);
        QCOMPARE(letto.lasciate, lasciate);
        QCOMPARE(letto.formato, FormatoFile::Csv);
        // A CSV carries no encoding for the list, so even a file that begins with the UTF-8 mark
        // gives the encoding of a new list.
        QCOMPARE(letto.codifica, Codifica::Windows1252);
    }

    // More cards or rows than a list can hold: refused with the file's name, before the
    // lines are handed on.
    void troppi_data() {
        QTest::addColumn<FormatoFile>("formato");
        QTest::addColumn<QByteArray>("byte");
        QTest::addColumn<QString>("motivo");
        // These three cards are empty and would all be left out, yet they count towards the limit.
        QTest::newRow("schede") << FormatoFile::VCard
                                << QByteArray("BEGIN:VCARD\r\nEND:VCARD\r\n").repeated(3)
                                << "Il file ha più dei 2 contatti che si possono aprire.";
        // The row of a single comma is the second of three, so the limit of 2 is passed although
        // only two rows give a contact. The header does not count, as the limit of 3 below accepts
        // the same file.
        QTest::newRow("righe, anche lasciate")
            << FormatoFile::Csv << QByteArray("Nome,Telefono\r\nA,1\r\n,\r\nB,2\r\n")
            << "Il file ha più delle 2 righe che si possono aprire.";
    }
    void troppi() {
        QFETCH(FormatoFile, formato);
        QFETCH(QByteArray, byte);
        QFETCH(QString, motivo);
        // Calls the reader of the row's format with a small limit in place of the default. The
        // path serves the message alone: the bytes are passed in and no file is opened.
        const auto leggi = [&](qsizetype massime) {
            return formato == FormatoFile::VCard
                       ? VCard::leggi(byte, QStringLiteral("/tmp/Amici.vcf"), massime)
                       : Csv::leggi(byte, QStringLiteral("/tmp/Amici.vcf"), massime);
        };
        try {
            leggi(2);
            // Reached only if the reader accepts too much; QFAIL records the failure and leaves
            // the test.
            QFAIL("letto oltre il limite");
        } catch (const ErroreVelmora& e) {
            QCOMPARE(e.messaggio(), "Impossibile leggere il file \"/tmp/Amici.vcf\". " + motivo);
        }
        // The limit is inclusive: the same three cards or rows are accepted when three are
        // allowed, and all are accounted for as lines or as left out.
        const Importazione letto = leggi(3);
        QCOMPARE(letto.righe.size() + letto.lasciate, 3);
    }

    // The exact bytes of a small list, as other programs will read them.
    void scriviVCard() {
        // The four lines cover two numbers, an empty line, characters to escape and blanks in
        // front. The empty one gives no card, so three cards are expected.
        const QStringList righe{"Rossi Mario 347 1234567 / 06 5551234", "", "Ditta; Sole, Luna",
                                "  Neri\\ 02/1234567"};
        // N takes the first word as surname and the rest as given name, so "Ditta; Sole, Luna" is
        // cut after "Ditta;", whose semicolon is escaped to keep it from acting as a separator. FN
        // and TEL are for other programs and lose the blanks in front and the slash between
        // numbers; X-VELMORA-RIGA keeps the exact line for reading back.
        QCOMPARE(VCard::scrivi(righe, Codifica::Utf8),
                 QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\n"
                            "FN:Rossi Mario\r\nN:Rossi;Mario;;;\r\n"
                            "TEL;TYPE=VOICE:347 1234567\r\nTEL;TYPE=VOICE:06 5551234\r\n"
                            "X-VELMORA-RIGA:Rossi Mario 347 1234567 / 06 5551234\r\n"
                            "X-VELMORA-CODIFICA:UTF-8\r\nEND:VCARD\r\n"
                            "BEGIN:VCARD\r\nVERSION:3.0\r\n"
                            "FN:Ditta\\; Sole\\, Luna\r\nN:Ditta\\;;Sole\\, Luna;;;\r\n"
                            "X-VELMORA-RIGA:Ditta\\; Sole\\, Luna\r\n"
                            "X-VELMORA-CODIFICA:UTF-8\r\nEND:VCARD\r\n"
                            "BEGIN:VCARD\r\nVERSION:3.0\r\n"
                            "FN:Neri\\\\\r\nN:Neri\\\\;;;;\r\n"
                            "TEL;TYPE=VOICE:02/1234567\r\n"
                            "X-VELMORA-RIGA:  Neri\\\\ 02/1234567\r\n"
                            "X-VELMORA-CODIFICA:UTF-8\r\nEND:VCARD\r\n"));
    }

    // Long lines are folded at 75 bytes, never inside a character, and unfold to the
    // content line.
    void piegaturaVCard_data() {
        QTest::addColumn<QString>("riga");
        QTest::newRow("ASCII") << QString(300, QChar(u'x'));
        QTest::newRow("due byte") << QString(100, QChar(u'è'));
        // The "x" shifts the characters against the limit. After "X-VELMORA-RIGA:x", 16 bytes, 19
        // of them reach byte 73, and one more would end at 76: the line has to be cut before it is
        // full.
        QTest::newRow("tre byte sfalsati") << "x" + QString(90, QChar(u'€'));
        QTest::newRow("quattro byte") << "xy" + QString::fromUtf8("😀").repeated(60);
        // Unfolding takes away just the one blank that the fold added, so a run of the user's own
        // blanks must come back at its full length.
        QTest::newRow("spazi sul taglio")
            << QString(73, QChar(u'x')) + QString(10, QChar(u' ')) + "y";
    }
    void piegaturaVCard() {
        QFETCH(QString, riga);
        const QByteArray vcard = VCard::scrivi(QStringList{riga}, Codifica::Utf8);
        QByteArray dispiegata;
        for (const QByteArray& fisica : righeFisiche(vcard)) {
            QVERIFY2(fisica.size() <= 75, fisica.constData());
            if (fisica.startsWith(' ')) {
                // In UTF-8 a byte of the form 10xxxxxx continues a character. If the first byte
                // after the fold's blank were one, the cut would have fallen inside a character:
                // "è" is C3 A8, and A8 & C0 gives 80.
                QVERIFY((static_cast<unsigned char>(fisica[1]) & 0xC0) != 0x80);
                dispiegata += fisica.sliced(1);
            } else {
                // The '\n' marks where a content line begins, so the search below can tell a whole
                // line from a piece of one.
                dispiegata += '\n' + fisica;
            }
        }
        // Searching with a line break on both sides demands the whole content line. The closing
        // one is there because X-VELMORA-CODIFICA follows in the card.
        QVERIFY(dispiegata.contains("\nX-VELMORA-RIGA:" + riga.toUtf8() + '\n'));
        QCOMPARE(VCard::leggi(vcard, QStringLiteral("a.vcf")).righe, QStringList{riga});
    }

    void scriviCsv() {
        const QStringList righe{"Rossi Mario 347 1234567 / 06 5551234",
                                "",
                                "Ditta; Sole, Luna 02 1",
                                " Neri 3",
                                "Bianchi  4",
                                "Gialli 5 (casa)",
                                "347 000",
                                "Bar \"Sport\" 06 9",
                                "   "};
        // A line is parted into two columns only if name, one space and numbers give it back
        // exactly. " Neri 3" and "Bianchi  4" would lose a blank and "Gialli 5 (casa)" does not
        // end with its number, so they stay whole in the first column. Fields with a separator, a
        // quote or blanks at the ends are quoted. The empty line is skipped, the line of blanks is
        // not.
        QCOMPARE(Csv::scrivi(righe), QByteArray("\xef\xbb\xbfNome;Telefono\r\n"
                                                "Rossi Mario;347 1234567 / 06 5551234\r\n"
                                                "\"Ditta; Sole, Luna\";02 1\r\n"
                                                "\" Neri 3\";\r\n"
                                                "Bianchi  4;\r\n"
                                                "Gialli 5 (casa);\r\n"
                                                ";347 000\r\n"
                                                "\"Bar \"\"Sport\"\"\";06 9\r\n"
                                                "\"   \";\r\n"));
    }

    // A list saved as vCard and read back gives the same lines, and, saved again as a list
    // file, the same bytes; saved as CSV and read back, the same lines. A thousand lines
    // make a vCard file large enough to be read in two halves at once.
    void andataERitorno_data() {
        QTest::addColumn<quint32>("seme");
        QTest::addColumn<bool>("altreLettere");
        QTest::addColumn<Codifica>("codifica");
        // Three fixed seeds give varied but repeatable lists. Letters outside Windows-1252 go only
        // with UTF-8, as the other encoding could not hold them.
        for (const quint32 seme : {1u, 7u, 2006u}) {
            QTest::addRow("Windows-1252, seme %u", seme) << seme << false << Codifica::Windows1252;
            QTest::addRow("UTF-8, seme %u", seme) << seme << true << Codifica::Utf8;
            QTest::addRow("UTF-8 con marca, seme %u", seme)
                << seme << false << Codifica::Utf8ConMarca;
        }
    }
    void andataERitorno() {
        QFETCH(quint32, seme);
        QFETCH(bool, altreLettere);
        QFETCH(Codifica, codifica);
        QTemporaryDir cartella;
        const QString elenco = cartella.filePath(QStringLiteral("Amici.lst"));
        // The list is first written and read as a list file, and what was read is the reference
        // from here on. The bytes of that file are kept for the comparison after the vCard.
        FileElenchi::scrivi(elenco, righeACaso(seme, altreLettere, 1000), codifica);
        const QByteArray byteElenco = contenuto(elenco);
        const FileElenco letto = FileElenchi::leggi(elenco);
        QCOMPARE(letto.codifica, altreLettere ? Codifica::Utf8 : codifica);

        const QString vcf = cartella.filePath(QStringLiteral("Amici.vcf"));
        // Each writing gives the identity of the file it wrote, as saving keeps it.
        const IdentitaFile vcardScritto =
            FormatiEsterni::scrivi(vcf, letto.righe, letto.codifica, FormatoFile::VCard);
        QCOMPARE(vcardScritto, IdentitaFile::di(vcf));
        // No format is passed: the reader has to recognise the file by itself, and none of the
        // thousand lines may mislead it.
        const Importazione daVCard = FormatiEsterni::leggi(vcf);
        QCOMPARE(daVCard.formato, FormatoFile::VCard);
        QCOMPARE(daVCard.righe, letto.righe);
        QCOMPARE(daVCard.lasciate, 0);
        // The encoding comes back from the property on the cards. Without it the list written next
        // could differ in its bytes although the lines are equal.
        QCOMPARE(daVCard.codifica, letto.codifica);
        const QString riscritto = cartella.filePath(QStringLiteral("Riscritto.lst"));
        const IdentitaFile elencoScritto =
            FormatiEsterni::scrivi(riscritto, daVCard.righe, daVCard.codifica, FormatoFile::Elenco);
        QCOMPARE(elencoScritto, IdentitaFile::di(riscritto));
        QCOMPARE(contenuto(riscritto), byteElenco);

        const QString csv = cartella.filePath(QStringLiteral("Amici.csv"));
        const IdentitaFile csvScritto =
            FormatiEsterni::scrivi(csv, letto.righe, letto.codifica, FormatoFile::Csv);
        QCOMPARE(csvScritto, IdentitaFile::di(csv));
        // The encoding is not compared here, because a CSV does not carry it.
        const Importazione daCsv = FormatiEsterni::leggi(csv);
        QCOMPARE(daCsv.formato, FormatoFile::Csv);
        QCOMPARE(daCsv.righe, letto.righe);
        // Any line that the CSV writer had turned into an empty row would show up here as left
        // out.
        QCOMPARE(daCsv.lasciate, 0);
    }

    // Saving as vCard or CSV over a file keeps what it replaced among the versions, as a
    // list's save does.
    void versioniConservate_data() {
        QTest::addColumn<FormatoFile>("formato");
        QTest::newRow("vCard") << FormatoFile::VCard;
        QTest::newRow("CSV") << FormatoFile::Csv;
    }
    void versioniConservate() {
        QFETCH(FormatoFile, formato);
        QTemporaryDir cartella;
        // The name ends in .vcf for the CSV row too: the writer follows the format it is given,
        // and the reader at the end goes by the content.
        const QString percorso = cartella.filePath(QStringLiteral("Amici.vcf"));
        const QByteArray vecchio("BEGIN:VCARD\r\nFN:Vecchio\r\nEND:VCARD\r\n");
        QVERIFY(scriviGrezzo(percorso, vecchio));
        // The archive gets its time from a function, and a fixed one keeps the test independent of
        // the real clock. Its folder lies inside the temporary one and disappears with it.
        ArchivioVersioni versioni(cartella.filePath(QStringLiteral("Versioni")), cartella.path(),
                                  [] { return QDateTime(QDate(2006, 6, 16), QTime(9, 5)); });
        FormatiEsterni::scrivi(percorso, QStringList{"Rossi 1"}, Codifica::Utf8, formato,
                               &versioni);
        // The archive keeps the versions of a file in a folder found from its path. One save over
        // one file must leave exactly one version, with the old bytes untouched.
        const QDir conservate(versioni.cartellaDi(percorso));
        const QStringList nomi = conservate.entryList(QDir::Files);
        QCOMPARE(nomi.size(), 1);
        QCOMPARE(contenuto(conservate.filePath(nomi.first())), vecchio);
        QCOMPARE(FormatiEsterni::leggi(percorso).righe, QStringList{"Rossi 1"});
    }

    // A list file passes through as FileElenchi reads it, its encoding included.
    void leggiElenco() {
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath(QStringLiteral("Amici.vcf"));
        // The name says vCard but the first line is a contact, so the content decides and
        // BEGIN:VCARD further down is an ordinary line. E0 before a space is not valid UTF-8,
        // hence Windows-1252.
        QVERIFY(scriviGrezzo(percorso, "Citt\xe0 1\r\n\r\nBEGIN:VCARD\r\n"));
        const Importazione letto = FormatiEsterni::leggi(percorso);
        QCOMPARE(letto.formato, FormatoFile::Elenco);
        // The blank line stays as a line of its own, as a list file has nothing to leave out. The
        // extra parentheses keep the macro from taking the commas between the braces for
        // separators of its arguments.
        QCOMPARE(letto.righe, (QStringList{"Città 1", "", "BEGIN:VCARD"}));
        QCOMPARE(letto.lasciate, 0);
        QCOMPARE(letto.codifica, Codifica::Windows1252);
    }

    // The folder exists but the file was never written, so reading must throw and not give an
    // empty list, and the message must name the path.
    void fileMancante() {
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath(QStringLiteral("Sparito.vcf"));
        try {
            FormatiEsterni::leggi(percorso);
            QFAIL("letto un file che non c'è");
        } catch (const ErroreVelmora& e) {
            QVERIFY2(e.messaggio().contains(percorso), qPrintable(e.messaggio()));
        }
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestFormatiEsterni)
#include "test_formati_esterni.moc"
