/*
 * Makes contact lists that depend only on the seed: lines of surname, name and telephone, mixed
 * with blank lines and with repeats of recent contacts in other capitals. Both entry points,
 * byte() in memory and scrivi() on disk, build a generator and call aggiungiRiga once per line.
 * Each call advances the random source and the store of recent contacts, so a line depends on all
 * those before it, and adding, dropping or reordering a draw changes the rest of the list. Lines
 * are built as Windows-1252 bytes and converted only when a block is written.
 */
#include "bench/generatore_elenco.h"

#include <QFile>

#include <array>
#include <string_view>

namespace {

// Written here in UTF-8, turned into Windows-1252 bytes once.
constexpr std::array cognomiUtf8 = {
    "Rossi",      "Russo",   "Ferrari",   "Esposito",   "Bianchi",    "Romano",     "Colombo",
    "Ricci",      "Marino",  "Greco",     "Bruno",      "Gallo",      "Conti",      "De Luca",
    "Mancini",    "Costa",   "Giordano",  "Rizzo",      "Lombardi",   "Moretti",    "Barbieri",
    "Fontana",    "Santoro", "Mariani",   "Rinaldi",    "Caruso",     "Ferrara",    "Galli",
    "Martini",    "Leone",   "Longo",     "Gentile",    "Martinelli", "Vitale",     "Lombardo",
    "Serra",      "Coppola", "De Santis", "D'Angelo",   "Marchetti",  "Parisi",     "Villa",
    "Conte",      "Ferraro", "Ferri",     "Fabbri",     "Bianco",     "Marini",     "Grasso",
    "Valentini",  "Messina", "Sala",      "De Angelis", "Gatti",      "Pellegrini", "Palumbo",
    "Sanna",      "Farina",  "Rizzi",     "Monti",      "Cattaneo",   "Morelli",    "Amato",
    "Silvestri",  "Mazza",   "Testa",     "Grassi",     "Pellegrino", "Carbone",    "Giuliani",
    "Benedetti",  "Barone",  "Rossetti",  "Caputo",     "Montanari",  "Guerra",     "Palmieri",
    "Bernardi",   "Martino", "Fiore",     "De Rosa",    "Ferretti",   "Bellini",    "Basile",
    "Riva",       "Donati",  "Piras",     "Vitali",     "Battaglia",  "Sartori",    "Neri",
    "Costantini", "Milani",  "Pagano",    "Ruggiero",   "Sorrentino", "D'Amico",    "Orlando",
    "Damico",     "Negri",   "Guidi",     "Sanfilippo", "Cirillo",    "Ferrero",    "Porcu",
    "Bassi",      "Mele",    "Carli",     "Bellucci",   "Ferrini",    "Mazzoni",    "Tosi",
    "Brambilla",  "Colombi", "Fumagalli", "Galbiati",   "Zanetti",    "Zanella",    "Visentin",
    "Bortolotti", "Cocco",   "Deiana",    "Melis",      "Esposti",    "Lucchesi",   "Salvi",
};

constexpr std::array nomiUtf8 = {
    "Marco",     "Giuseppe",   "Giovanni", "Antonio",   "Mario",    "Luigi",     "Francesco",
    "Andrea",    "Alessandro", "Paolo",    "Roberto",   "Stefano",  "Luca",      "Matteo",
    "Lorenzo",   "Davide",     "Simone",   "Federico",  "Riccardo", "Fabio",     "Massimo",
    "Carlo",     "Sergio",     "Claudio",  "Enrico",    "Pietro",   "Salvatore", "Vincenzo",
    "Gianluca",  "Alberto",    "Franco",   "Nicola",    "Emanuele", "Tommaso",   "Giorgio",
    "Maria",     "Anna",       "Giulia",   "Francesca", "Chiara",   "Sara",      "Laura",
    "Valentina", "Alessia",    "Martina",  "Elena",     "Silvia",   "Federica",  "Paola",
    "Roberta",   "Giovanna",   "Rosa",     "Angela",    "Lucia",    "Elisa",     "Cristina",
    "Monica",    "Barbara",    "Giorgia",  "Alice",     "Sofia",    "Aurora",    "Ginevra",
    "Beatrice",  "Carla",      "Daniela",  "Teresa",    "Emma",     "Marta",     "Irene",
    "Noemi",     "Ilaria",     "Michela",  "Serena",    "Ugo",      "Bruno",     "Dario",
};

// Few, as in a real list.
constexpr std::array cognomiAccentatiUtf8 = {"Cantù", "Pirrò", "Tatò", "Corà",  "Masè",  "Sciarrà",
                                             "Morè",  "Dalì",  "Zanè", "Falcò", "Nicolò"};
constexpr std::array nomiAccentatiUtf8 = {"Niccolò", "Nicolò", "Mosè", "Noè",    "José", "André",
                                          "Zoè",     "Mimì",   "Lulù", "Giosuè", "Renè", "Désirée"};
// Given to succede separately for surname and name, so a contact can have an accent in either,
// both or neither.
constexpr std::uint32_t accentatiPerMille = 30;

constexpr std::array prefissiCellulare = {"320", "324", "327", "328", "329", "330", "333", "334",
                                          "335", "338", "339", "340", "342", "345", "346", "347",
                                          "348", "349", "350", "351", "366", "368", "371", "377",
                                          "380", "388", "389", "391", "392", "393"};

// Kept as text because the leading zero counts and because the length, 2 to 4 digits, decides how
// many digits aggiungiTelefono adds.
constexpr std::array prefissiFissi = {"02",  "06",   "010",  "011",  "030",  "031", "035", "039",
                                      "040", "041",  "045",  "049",  "050",  "051", "055", "059",
                                      "070", "071",  "075",  "080",  "081",  "089", "090", "091",
                                      "095", "0424", "0521", "0541", "0823", "0984"};

// A name added to the tables must stay within Latin-1, or toLatin1() could not keep all its
// characters.
template <std::size_t N>
std::vector<QByteArray> inWindows1252(const std::array<const char*, N>& t) {
    // Every name of the tables is Latin-1, which Windows-1252 holds byte for byte.
    std::vector<QByteArray> risultato;
    risultato.reserve(N);
    for (const char* s : t)
        risultato.push_back(QString::fromUtf8(s).toLatin1());
    return risultato;
}

struct Tabelle {
    std::vector<QByteArray> cognomi = inWindows1252(cognomiUtf8);
    std::vector<QByteArray> cognomiAccentati = inWindows1252(cognomiAccentatiUtf8);
    std::vector<QByteArray> nomi = inWindows1252(nomiUtf8);
    std::vector<QByteArray> nomiAccentati = inWindows1252(nomiAccentatiUtf8);
};

// The tables are converted at the first call and then shared, read-only, by all generators; C++
// guarantees that a local static is initialised once even with several threads.
const Tabelle& tabelle() {
    static const Tabelle t;
    return t;
}

// Case of a Windows-1252 letter: ASCII, and the Latin-1 accented letters 0xC0..0xFE
// (whose case pairs are 0x20 apart), but not × and ÷.
char maiuscola(char c) {
    // Where char is signed, an accented letter is negative and would fail the comparisons. With
    // the cast, ù is 0xF9 and becomes 0xD9, Ù.
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
        return static_cast<char>(u - 0x20);
    return c;
}

char minuscola(char c) {
    const auto u = static_cast<unsigned char>(c);
    // The range stops at 0xDE because 0xDF is ß, which is not the capital of 0xFF, ÿ; maiuscola
    // leaves out 0xFF for the same reason.
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return static_cast<char>(u + 0x20);
    return c;
}

// Limits both the memory used for repeats and how far back a repeated contact can come from.
constexpr std::size_t quantiRecenti = 2048;

// The lines are made in Windows-1252, whose only bytes above ASCII here are the Latin-1
// letters of the tables and their other case: in UTF-8 the same contacts are the Latin-1
// decoding of those bytes.
QByteArray inCodifica(const QByteArray& windows1252, Codifica codifica) {
    // One byte is one character here, so a block can be converted by itself wherever it ends. Both
    // UTF-8 variants give the same bytes: the mark is written by scrivi, once.
    if (codifica == Codifica::Windows1252)
        return windows1252;
    return QString::fromLatin1(windows1252).toUtf8();
}

} // namespace

GeneratoreElenco::GeneratoreElenco(std::uint32_t seme) : caso(seme) {
    recenti.reserve(quantiRecenti);
}

// std::uniform_int_distribution differs between standard libraries; this does not.
std::uint32_t GeneratoreElenco::estrai(std::uint32_t n) {
    // Scales a 32-bit draw to 0..n-1 by keeping the high half of the product: with n = 10, a draw
    // of 2147483648 gives 5 and the largest, 4294967295, gives 9. The product needs 64 bits, or
    // its high half would be lost.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(caso()) * n) >> 32);
}

void GeneratoreElenco::aggiungiTelefono(QByteArray& riga) {
    const auto cifre = [&](int quante) {
        for (int i = 0; i < quante; ++i)
            riga += static_cast<char>('0' + estrai(10));
    };
    if (succede(700)) {
        // "347 123 4567"
        riga += prefissiCellulare[estrai(prefissiCellulare.size())];
        riga += ' ';
        cifre(3);
        riga += ' ';
        cifre(4);
    } else {
        // "06 1234567": prefix and number together are 9 or 10 digits.
        const std::string_view prefisso = prefissiFissi[estrai(prefissiFissi.size())];
        riga.append(prefisso.data(), static_cast<qsizetype>(prefisso.size()));
        riga += ' ';
        // With "0424" and a draw of 1, 9 + 1 - 4 = 6 digits follow. The subtraction is unsigned,
        // so a prefix must stay shorter than 9 characters.
        cifre(static_cast<int>(9 + estrai(2) - prefisso.size()));
    }
}

// Appends exactly one line, ending in CR LF: blank, repeated or new. Only new contacts enter
// recenti, so a repeat always starts from the original capitals and never from another repeat.
void GeneratoreElenco::aggiungiRiga(QByteArray& destinazione) {
    if (succede(2)) {
        destinazione += "\r\n";
        return;
    }
    // The test for empty comes first: there would be no element to pick, and no draw is spent on
    // the question.
    if (!recenti.empty() && succede(20)) {
        // The same contact typed again with other capitals.
        QByteArray riga = recenti[estrai(static_cast<std::uint32_t>(recenti.size()))];
        switch (estrai(3)) {
        case 0: { // surname in capitals
            const qsizetype spazio = riga.indexOf(' ');
            for (qsizetype i = 0; i < spazio; ++i)
                riga[i] = maiuscola(riga[i]);
            break;
        }
        case 1:
            for (char& c : riga)
                c = minuscola(c);
            break;
        default:
            for (char& c : riga)
                c = maiuscola(c);
            break;
        }
        destinazione += riga;
        destinazione += "\r\n";
        return;
    }
    QByteArray riga;
    riga.reserve(40);
    const Tabelle& t = tabelle();
    // Separate statements fix the order of the draws; joined in one expression, the compiler could
    // choose it and the same seed could give different lists.
    riga += scegli(succede(accentatiPerMille) ? t.cognomiAccentati : t.cognomi);
    riga += ' ';
    riga += scegli(succede(accentatiPerMille) ? t.nomiAccentati : t.nomi);
    riga += ' ';
    aggiungiTelefono(riga);
    destinazione += riga;
    destinazione += "\r\n";
    // Once full, recenti is a ring: prossimoRecente goes round from 2047 to 0, replacing the
    // oldest contact. The line is moved in only after it was appended to destinazione, since the
    // move gives up its contents.
    if (recenti.size() < quantiRecenti) {
        recenti.push_back(std::move(riga));
    } else {
        recenti[prossimoRecente] = std::move(riga);
        prossimoRecente = (prossimoRecente + 1) % quantiRecenti;
    }
}

QByteArray GeneratoreElenco::byte(qsizetype righe, std::uint32_t seme) {
    GeneratoreElenco generatore(seme);
    QByteArray risultato;
    // An estimate of 30 bytes a line to avoid regrowth; longer lines still fit, as the array
    // grows.
    risultato.reserve(righe * 30);
    for (qsizetype i = 0; i < righe; ++i)
        generatore.aggiungiRiga(risultato);
    return risultato;
}

// Replaces any existing file. On failure it returns false with the reason in errore, and what was
// already written stays on disk; on success errore is left untouched.
bool GeneratoreElenco::scrivi(const QString& percorso, qint64 righe, std::uint32_t seme,
                              QString& errore, Codifica codifica) {
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        errore = file.errorString();
        return false;
    }
    const QByteArrayView marca = CodificaTesto::marca(codifica);
    if (file.write(marca.data(), marca.size()) != marca.size()) {
        errore = file.errorString();
        return false;
    }
    constexpr qsizetype dimensioneBlocco = 1 << 20;
    GeneratoreElenco generatore(seme);
    QByteArray blocco;
    // The block is under 1 MiB before each line is added, so the extra 256 bytes hold the line
    // that crosses the limit without a reallocation.
    blocco.reserve(dimensioneBlocco + 256);
    for (qint64 i = 0; i < righe; ++i) {
        generatore.aggiungiRiga(blocco);
        // The second condition writes the last, partly filled block.
        if (blocco.size() >= dimensioneBlocco || i + 1 == righe) {
            const QByteArray scritto = inCodifica(blocco, codifica);
            // Compared with the converted size, which in UTF-8 exceeds that of blocco by one byte
            // for each accented letter.
            if (file.write(scritto) != scritto.size()) {
                errore = file.errorString();
                return false;
            }
            blocco.resize(0); // keeps the capacity, unlike clear()
        }
    }
    // QFile buffers what it is given, so a full disk may show only here, after every write has
    // seemed to succeed.
    if (!file.flush()) {
        errore = file.errorString();
        return false;
    }
    file.close();
    // close() returns nothing; a failure in it can only be read from error().
    if (file.error() != QFileDevice::NoError) {
        errore = file.errorString();
        return false;
    }
    return true;
}
