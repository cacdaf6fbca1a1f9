#include "lists/vcard.h"

#include "lists/in_due.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace {

using FormatiEsterni::Composizione;

bool bianco(char c) {
    return c == ' ' || c == '\t';
}

char minuscola(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Equal without regard to ASCII letter case, as the names and values of properties and
// parameters are compared. `atteso` is written in capitals, as most files write them, so
// that their bytes are simply equal.
bool uguale(QByteArrayView testo, QByteArrayView atteso) {
    const qsizetype n = testo.size();
    if (n != atteso.size())
        return false;
    // Eight bytes at a time while they are the same: every line's name is compared.
    qsizetype i = 0;
    for (quint64 a, b; i + 8 <= n; i += 8) {
        std::memcpy(&a, testo.data() + i, 8);
        std::memcpy(&b, atteso.data() + i, 8);
        if (a != b)
            break;
    }
    for (; i < n; ++i)
        if (testo[i] != atteso[i] && minuscola(testo[i]) != minuscola(atteso[i]))
            return false;
    return true;
}

bool iniziaCon(QByteArrayView testo, QByteArrayView inizio) {
    return testo.size() >= inizio.size() && uguale(testo.first(inizio.size()), inizio);
}

// A content line: "group.NAME;PARAMETERS:value".
struct Proprieta {
    QByteArrayView nome; // without its group
    QByteArrayView parametri;
    QByteArrayView valore;
};

// False for a line that is no property (no colon).
bool dividi(QByteArrayView riga, Proprieta& p) {
    qsizetype i = 0;
    qsizetype punto = -1;
    for (; i < riga.size() && riga[i] != ';' && riga[i] != ':'; ++i)
        if (riga[i] == '.')
            punto = i;
    if (i == riga.size())
        return false;
    p.nome = riga.sliced(punto + 1, i - punto - 1);
    qsizetype duePunti = i;
    if (riga[i] == ';') {
        // A quoted parameter value may hold a colon (TYPE="a:b").
        bool virgolette = false;
        for (duePunti = i + 1; duePunti < riga.size(); ++duePunti) {
            if (riga[duePunti] == '"')
                virgolette = !virgolette;
            else if (riga[duePunti] == ':' && !virgolette)
                break;
        }
        // A quote left open: the first colon then.
        if (duePunti == riga.size())
            duePunti = riga.indexOf(':', i);
        if (duePunti < 0)
            return false;
        p.parametri = riga.sliced(i + 1, duePunti - i - 1);
    } else {
        p.parametri = {};
    }
    p.valore = riga.sliced(duePunti + 1);
    return true;
}

struct Parametri {
    enum class Trasporto { Testo, QuotedPrintable, Base64 };
    enum class Charset { DelFile, Utf8, Windows1252 };
    Trasporto trasporto = Trasporto::Testo;
    Charset charset = Charset::DelFile;
    bool fax = false;
    bool voce = false;
};

QByteArrayView senzaVirgolette(QByteArrayView v) {
    v = v.trimmed();
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        return v.sliced(1, v.size() - 2);
    return v;
}

void tipo(QByteArrayView t, Parametri& p) {
    t = senzaVirgolette(t);
    if (uguale(t, "FAX"))
        p.fax = true;
    else if (uguale(t, "VOICE") || uguale(t, "CELL"))
        p.voce = true;
}

// Parameters as vCard 2.1 writes them bare ("TEL;CELL;ENCODING=QUOTED-PRINTABLE") or as
// 3.0 and 4.0 write them named ("TYPE=cell,voice", "TYPE=\"cell,voice\"").
Parametri parametri(QByteArrayView testo) {
    Parametri p;
    qsizetype inizio = 0;
    bool virgolette = false;
    for (qsizetype i = 0; i <= testo.size(); ++i) {
        if (i < testo.size() && testo[i] == '"')
            virgolette = !virgolette;
        if (i < testo.size() && (testo[i] != ';' || virgolette))
            continue;
        const QByteArrayView parametro = testo.sliced(inizio, i - inizio);
        inizio = i + 1;
        const qsizetype segno = parametro.indexOf('=');
        const QByteArrayView chiave =
            segno < 0 ? QByteArrayView() : parametro.first(segno).trimmed();
        const QByteArrayView valore =
            senzaVirgolette(segno < 0 ? parametro : parametro.sliced(segno + 1));
        if (segno < 0 || uguale(chiave, "ENCODING")) {
            if (uguale(valore, "QUOTED-PRINTABLE"))
                p.trasporto = Parametri::Trasporto::QuotedPrintable;
            else if (uguale(valore, "BASE64") || uguale(valore, "B"))
                p.trasporto = Parametri::Trasporto::Base64;
            else if (segno < 0)
                tipo(valore, p);
        } else if (uguale(chiave, "CHARSET")) {
            p.charset = uguale(valore, "ISO-8859-1") || uguale(valore, "WINDOWS-1252")
                            ? Parametri::Charset::Windows1252
                            : Parametri::Charset::Utf8;
        } else if (uguale(chiave, "TYPE")) {
            qsizetype da = 0;
            for (qsizetype k = 0; k <= valore.size(); ++k)
                if (k == valore.size() || valore[k] == ',') {
                    tipo(valore.sliced(da, k - da), p);
                    da = k + 1;
                }
        }
    }
    return p;
}

bool quotedPrintable(QByteArrayView riga) {
    Proprieta p;
    return dividi(riga, p) &&
           parametri(p.parametri).trasporto == Parametri::Trasporto::QuotedPrintable;
}

// The properties the reader looks at. Most lines are of others, told apart by their
// length alone.
enum class Chiave { Altra, Begin, End, Version, N, Fn, Tel, Riga, Codifica };

Chiave chiaveDi(QByteArrayView nome) {
    const auto se = [&](QByteArrayView atteso, Chiave chiave) {
        return uguale(nome, atteso) ? chiave : Chiave::Altra;
    };
    switch (nome.size()) {
    case 1:
        return se("N", Chiave::N);
    case 2:
        return se("FN", Chiave::Fn);
    case 3:
        return uguale(nome, "TEL") ? Chiave::Tel : se("END", Chiave::End);
    case 5:
        return se("BEGIN", Chiave::Begin);
    case 7:
        return se("VERSION", Chiave::Version);
    case 14:
        return se("X-VELMORA-RIGA", Chiave::Riga);
    case 18:
        return se("X-VELMORA-CODIFICA", Chiave::Codifica);
    default:
        return Chiave::Altra;
    }
}

// BEGIN:VCARD and END:VCARD.
bool vcard(const Proprieta& p) {
    return uguale(p.valore.trimmed(), "VCARD");
}

// The content lines of a file, unfolded: a line that begins with a blank or a tab goes on
// with the one before, and in a quoted-printable value an "=" at the end of a line joins
// the next one. Each byte is looked at a bounded number of times, so that a line folded a
// million times costs what its length costs.
class Righe {
public:
    explicit Righe(QByteArrayView byte) : byte(byte) {
        if (byte.startsWith(CodificaTesto::marca(Codifica::Utf8ConMarca)))
            pos = CodificaTesto::marca(Codifica::Utf8ConMarca).size();
    }

    // The next line, valid until the next call; false at the end of the file.
    bool prossima(QByteArrayView& riga) {
        if (pos >= byte.size())
            return false;
        riga = fisica();
        inUnita = false;
        std::optional<bool> qp;
        for (;;) {
            if (pos < byte.size() && bianco(byte[pos])) {
                const QByteArrayView seguito = fisica();
                // vCard 2.1 keeps the blank that folds a line; later versions drop it.
                riga = unisci(riga, versione21 ? seguito : seguito.sliced(1));
            } else if (riga.endsWith('=') && pos < byte.size() && !finisceScheda()) {
                if (!qp)
                    qp = quotedPrintable(riga);
                if (!*qp)
                    break;
                riga = unisci(riga.chopped(1), fisica());
            } else {
                break;
            }
        }
        return true;
    }

    // Whether the last line given lies in the buffer of the folded lines, which the next
    // one overwrites.
    bool piegata() const { return inUnita; }
    // That buffer, taken whole by a reader that keeps the line: its views stay valid.
    QByteArray prendiPiegata() {
        inUnita = false;
        return std::exchange(unita, {});
    }

    // Set by the reader for the card being read.
    bool versione21 = false;

private:
    QByteArrayView fisica() {
        if (lf < pos)
            lf = trova('\n');
        if (cr < pos)
            cr = trova('\r');
        const qsizetype fine = std::min(lf, cr);
        const QByteArrayView riga = byte.sliced(pos, fine - pos);
        pos = std::min(fine == cr && cr + 1 == lf ? lf + 1 : fine + 1, byte.size());
        return riga;
    }

    qsizetype trova(char c) const {
        const void* p =
            std::memchr(byte.data() + pos, c, static_cast<std::size_t>(byte.size() - pos));
        return p ? static_cast<const char*>(p) - byte.data() : byte.size();
    }

    // A quoted-printable soft break never swallows the end of the card or the next one.
    bool finisceScheda() const {
        const QByteArrayView seguito = byte.sliced(pos);
        return iniziaCon(seguito, "END:VCARD") || iniziaCon(seguito, "BEGIN:VCARD");
    }

    // `riga` is the line so far, in the file or at the start of the buffer.
    QByteArrayView unisci(QByteArrayView riga, QByteArrayView seguito) {
        if (inUnita) {
            unita.truncate(riga.size());
        } else {
            unita.resize(0);
            unita.append(riga);
            inUnita = true;
        }
        unita.append(seguito);
        return unita;
    }

    QByteArrayView byte;
    qsizetype pos = 0;
    // The next LF and CR at or after pos, or the end; each found once.
    qsizetype lf = -1;
    qsizetype cr = -1;
    QByteArray unita;
    bool inUnita = false;
};

int esadecimale(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "=C3=B2" is the bytes C3 B2; an "=" at the end is a soft line break with nothing after
// it, at the end of the file or of the card; any other "=" not followed by two
// hexadecimal digits stays.
QByteArray daQuotedPrintable(QByteArrayView testo) {
    QByteArray byte;
    byte.reserve(testo.size());
    if (testo.endsWith('='))
        testo.chop(1);
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo[i] == '=' && i + 2 < testo.size()) {
            const int alto = esadecimale(testo[i + 1]);
            const int basso = esadecimale(testo[i + 2]);
            if (alto >= 0 && basso >= 0) {
                byte += static_cast<char>(alto * 16 + basso);
                i += 2;
                continue;
            }
        }
        byte += testo[i];
    }
    return byte;
}

// A property kept for the end of its card, where its parameters are read if it is used.
struct Valore {
    QByteArrayView parametri;
    QByteArrayView byte;
};

// The value without its escapes (\\ \; \, \n \N; a backslash before anything else stays),
// in pieces cut at the unescaped `traComponenti` and `traValori` (-1: none):
// `pezzo(componente, testo)` for each, the components counted from 0.
template <class Pezzo>
void pezzi(QStringView valore, int traComponenti, int traValori, Pezzo pezzo) {
    if (!std::any_of(valore.begin(), valore.end(), [&](QChar c) {
            return c == u'\\' || c.unicode() == traComponenti || c.unicode() == traValori;
        })) {
        pezzo(0, valore);
        return;
    }
    QString corrente;
    qsizetype componente = 0;
    for (qsizetype i = 0; i < valore.size(); ++i) {
        const QChar c = valore[i];
        if (c == u'\\' && i + 1 < valore.size()) {
            const QChar d = valore[i + 1];
            if (d == u'\\' || d == u';' || d == u',') {
                corrente += d;
                ++i;
            } else if (d == u'n' || d == u'N') {
                corrente += u'\n';
                ++i;
            } else {
                corrente += c;
            }
        } else if (c.unicode() == traComponenti) {
            pezzo(componente++, QStringView(corrente));
            corrente.resize(0);
        } else if (c.unicode() == traValori) {
            pezzo(componente, QStringView(corrente));
            corrente.resize(0);
        } else {
            corrente += c;
        }
    }
    pezzo(componente, QStringView(corrente));
}

QByteArrayView nomeCodifica(Codifica codifica) {
    switch (codifica) {
    case Codifica::Windows1252:
        break;
    case Codifica::Utf8:
        return "UTF-8";
    case Codifica::Utf8ConMarca:
        return "UTF-8-BOM";
    }
    return "Windows-1252";
}

std::optional<Codifica> codificaDi(QByteArrayView nome) {
    nome = nome.trimmed();
    for (const Codifica c : {Codifica::Windows1252, Codifica::Utf8, Codifica::Utf8ConMarca}) {
        if (uguale(nome, nomeCodifica(c)))
            return c;
    }
    return std::nullopt;
}

// What a reading of part of a file found.
struct Esito {
    Importazione importazione;
    // The cards read, up to one more than the most a file may have.
    qsizetype schede = 0;
    // The encoding the cards name: `comune` while they all name the same.
    std::optional<Codifica> comune;
    bool discordi = false;
};

// The reading of the cards of `parte`, a part of the file `tutto` that begins where a card
// begins (or where the file does) and ends where one begins (or where the file does). It
// stops past `massime` cards.
class Lettura {
public:
    Lettura(QByteArrayView tutto, QByteArrayView parte, qsizetype massime)
        : tutto(tutto), righe(parte), massime(massime) {}

    Esito leggi() {
        QByteArrayView riga;
        Proprieta p;
        while (esito.schede <= massime && righe.prossima(riga)) {
            if (!dividi(riga, p))
                continue;
            const Chiave chiave = chiaveDi(p.nome);
            if (chiave == Chiave::Begin && vcard(p)) {
                if (aperta)
                    chiudi();
                aperta = true;
                continue;
            }
            if (!aperta)
                continue;
            switch (chiave) {
            case Chiave::End:
                if (vcard(p))
                    chiudi();
                break;
            case Chiave::Version:
                righe.versione21 = p.valore.trimmed().startsWith("2.");
                break;
            case Chiave::N:
                primo(scheda.n, p);
                break;
            case Chiave::Fn:
                primo(scheda.fn, p);
                break;
            case Chiave::Tel:
                scheda.telefoni.push_back(valore(p));
                break;
            case Chiave::Riga:
                primo(scheda.riga, p);
                break;
            case Chiave::Codifica:
                if (!scheda.codifica)
                    scheda.codifica = codificaDi(p.valore);
                break;
            case Chiave::Begin:
            case Chiave::Altra:
                break;
            }
        }
        if (aperta)
            chiudi();
        return std::move(esito);
    }

private:
    struct Scheda {
        std::optional<Valore> n, fn, riga;
        std::vector<Valore> telefoni;
        std::optional<Codifica> codifica;
        // The folded lines of its values, which the reader's buffer does not keep.
        std::vector<QByteArray> piegate;

        // Ready for the next card, keeping the room.
        void svuota() {
            n.reset();
            fn.reset();
            riga.reset();
            telefoni.clear();
            codifica.reset();
            piegate.clear();
        }
    };

    Valore valore(const Proprieta& p) {
        if (righe.piegata())
            scheda.piegate.push_back(righe.prendiPiegata());
        return {p.parametri, p.valore};
    }

    void primo(std::optional<Valore>& v, const Proprieta& p) {
        if (!v)
            v = valore(p);
    }

    QString testo(QByteArrayView byte, const Parametri& parametri) {
        QByteArray decodificati;
        if (parametri.trasporto == Parametri::Trasporto::QuotedPrintable) {
            decodificati = daQuotedPrintable(byte);
            byte = decodificati;
        } else if (parametri.trasporto == Parametri::Trasporto::Base64) {
            decodificati = QByteArray::fromBase64(byte.toByteArray());
            byte = decodificati;
        }
        // ASCII reads the same in both; bytes that are not UTF-8 can only be Windows-1252.
        if (CodificaTesto::rileva(byte) == Codifica::Windows1252 ||
            parametri.charset == Parametri::Charset::Windows1252 ||
            (parametri.charset == Parametri::Charset::DelFile && fileWindows1252()))
            return CodificaTesto::daWindows1252(byte);
        return CodificaTesto::decodificaCome(byte, Codifica::Utf8);
    }

    QString testo(const Valore& v) { return testo(v.byte, parametri(v.parametri)); }

    // Whether the file, which holds this value's bytes above ASCII, is not UTF-8 as a
    // whole: looked at once, for the first such value without a charset of its own.
    bool fileWindows1252() {
        if (!windows1252)
            windows1252 = CodificaTesto::rileva(tutto) == Codifica::Windows1252;
        return *windows1252;
    }

    void chiudi() {
        aperta = false;
        ++esito.schede;
        composizione.svuota();
        if (scheda.riga)
            pezzi(testo(*scheda.riga), -1, -1, [&](qsizetype, QStringView t) {
                composizione.aggiungi(t, Composizione::Spazi::Tenuti);
            });
        if (composizione.vuota()) {
            // Family, given and additional names; in vCard 3.0 and 4.0 a comma parts the
            // names of one component ("Mario,Luigi").
            if (scheda.n)
                pezzi(testo(*scheda.n), u';', righe.versione21 ? -1 : u',',
                      [&](qsizetype componente, QStringView t) {
                          if (componente < 3)
                              composizione.aggiungi(t);
                      });
            if (composizione.vuota() && scheda.fn)
                pezzi(testo(*scheda.fn), -1, -1,
                      [&](qsizetype, QStringView t) { composizione.aggiungi(t); });
            for (const Valore& t : scheda.telefoni)
                if (const Parametri p = parametri(t.parametri); !p.fax || p.voce)
                    pezzi(testo(t.byte, p), -1, -1, [&](qsizetype, QStringView numero) {
                        // vCard 4.0 may write a number as a URI: tel:+39-347-1234567.
                        numero = numero.trimmed();
                        if (numero.startsWith(u"tel:", Qt::CaseInsensitive))
                            numero = numero.sliced(4);
                        composizione.aggiungi(numero);
                    });
        }
        if (composizione.vuota())
            ++esito.importazione.lasciate;
        else
            esito.importazione.righe.aggiungi(composizione.riga());
        if (!scheda.codifica)
            esito.discordi = true;
        else if (!esito.comune)
            esito.comune = scheda.codifica;
        else if (*esito.comune != *scheda.codifica)
            esito.discordi = true;
        scheda.svuota();
        righe.versione21 = false;
    }

    const QByteArrayView tutto;
    Righe righe;
    const qsizetype massime;
    std::optional<bool> windows1252;
    Esito esito;
    Composizione composizione;
    Scheda scheda;
    bool aperta = false;
};

// Whether the line opens a card.
bool apre(QByteArrayView riga) {
    Proprieta p;
    return dividi(riga, p) && chiaveDi(p.nome) == Chiave::Begin && vcard(p);
}

// Whether the first line of the bytes opens a card.
bool apreScheda(QByteArrayView byte) {
    Righe righe(byte);
    QByteArrayView riga;
    return righe.prossima(riga) && apre(riga);
}

// Where the first card that begins at or after `da` begins: a line that opens a card and
// that the line before cannot take as its continuation, since it begins with BEGIN:VCARD.
// The end of the file when no card begins there. Both halves of a file read apart from
// there read as the whole file read at once.
qsizetype inizioSchedaDa(QByteArrayView byte, qsizetype da) {
    if (da == 0)
        return 0;
    for (qsizetype p = da; p < byte.size(); ++p) {
        const bool inizioRiga = byte[p - 1] == '\n' || (byte[p - 1] == '\r' && byte[p] != '\n');
        if (inizioRiga && iniziaCon(byte.sliced(p), "BEGIN:VCARD") && apreScheda(byte.sliced(p)))
            return p;
    }
    return byte.size();
}

// Appends the text with the escapes of vCard 3.0.
void aggiungiTesto(QString& linea, QStringView testo) {
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (c == u'\\' || c == u';' || c == u',') {
            linea += u'\\';
            linea += c;
        } else if (c == u'\r' || c == u'\n') {
            linea += u"\\n";
            if (c == u'\r' && i + 1 < testo.size() && testo[i + 1] == u'\n')
                ++i;
        } else {
            linea += c;
        }
    }
}

// Appends the content line in UTF-8, folded so that no line passes 75 bytes and no
// character is split between two lines.
void aggiungiPiegata(QByteArray& file, QStringView linea) {
    constexpr qsizetype massimo = 75;
    const QByteArray byte = linea.toUtf8();
    qsizetype inizio = 0;
    qsizetype spazio = massimo;
    while (byte.size() - inizio > spazio) {
        qsizetype taglio = inizio + spazio;
        while ((static_cast<unsigned char>(byte[taglio]) & 0xC0) == 0x80)
            --taglio;
        file += QByteArrayView(byte).sliced(inizio, taglio - inizio);
        file += "\r\n ";
        inizio = taglio;
        spazio = massimo - 1;
    }
    file += QByteArrayView(byte).sliced(inizio);
    file += "\r\n";
}

} // namespace

namespace VCard {

bool inizia(QByteArrayView byte) {
    Righe righe(byte);
    QByteArrayView riga;
    while (righe.prossima(riga))
        if (!riga.trimmed().isEmpty())
            return apre(riga);
    return false;
}

Importazione leggi(QByteArrayView byte, const QString& percorso, qsizetype massime) {
    // A large file is read in two halves at once, parted where a card begins.
    std::array<Esito, 2> esiti;
    const auto n = static_cast<std::size_t>(byte.size());
    OrdineContatti::dividiInDue(n, [&](std::size_t da, std::size_t a) {
        const qsizetype inizio = inizioSchedaDa(byte, static_cast<qsizetype>(da));
        const qsizetype fine = inizioSchedaDa(byte, static_cast<qsizetype>(a));
        esiti[a == n ? 1 : 0] = Lettura(byte, byte.sliced(inizio, fine - inizio), massime).leggi();
    });
    if (esiti[0].schede + esiti[1].schede > massime)
        FormatiEsterni::troppi(
            percorso, massime,
            QStringLiteral("Il file ha più dei %1 contatti che si possono aprire."));
    Importazione risultato = std::move(esiti[0].importazione);
    risultato.formato = FormatoFile::VCard;
    for (const RigaContatto riga : esiti[1].importazione.righe)
        risultato.righe.aggiungi(riga);
    risultato.lasciate += esiti[1].importazione.lasciate;
    // The encoding all the cards name, of both halves.
    const std::optional<Codifica> comune = esiti[0].comune ? esiti[0].comune : esiti[1].comune;
    const bool discordi =
        esiti[0].discordi || esiti[1].discordi ||
        (esiti[0].comune && esiti[1].comune && esiti[0].comune != esiti[1].comune);
    risultato.codifica = comune && !discordi ? *comune : Codifica::Windows1252;
    return risultato;
}

QByteArray scrivi(const RigheContatti& righe, Codifica codifica) {
    QByteArray file;
    const QString codificaScritta =
        QStringLiteral("X-VELMORA-CODIFICA:") + QString::fromLatin1(nomeCodifica(codifica));
    QString linea;
    const auto proprieta = [&](QStringView nome, QStringView testo) {
        linea.resize(0);
        linea += nome;
        aggiungiTesto(linea, testo);
        aggiungiPiegata(file, linea);
    };
    for (const RigaContatto r : righe) {
        if (r.isEmpty())
            continue;
        const QString riga = r.toString();
        const FormatiEsterni::Parti parti = FormatiEsterni::parti(riga);
        file += "BEGIN:VCARD\r\nVERSION:3.0\r\n";
        proprieta(u"FN:", parti.nome);
        // "Rossi Mario Luigi": Rossi the family name, Mario Luigi the given names.
        qsizetype fineCognome = 0;
        while (fineCognome < parti.nome.size() && parti.nome[fineCognome] != u' ' &&
               parti.nome[fineCognome] != u'\t')
            ++fineCognome;
        linea.resize(0);
        linea += u"N:";
        aggiungiTesto(linea, parti.nome.first(fineCognome));
        linea += u';';
        aggiungiTesto(linea, parti.nome.sliced(fineCognome).trimmed());
        linea += u";;;";
        aggiungiPiegata(file, linea);
        for (const QStringView numero : FormatiEsterni::numeri(parti.numeri))
            proprieta(u"TEL;TYPE=VOICE:", numero);
        proprieta(u"X-VELMORA-RIGA:", riga);
        aggiungiPiegata(file, codificaScritta);
        file += "END:VCARD\r\n";
    }
    return file;
}

} // namespace VCard
