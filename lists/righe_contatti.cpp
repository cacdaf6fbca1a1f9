#include "lists/righe_contatti.h"

#include "lists/in_due.h"
#include "platform/file/pagine_grandi.h"

#include <cstring>
#include <limits>
#include <new>

RigheContatti::RigheContatti(const QStringList& righe) {
    qsizetype caratteri = 0;
    for (const QString& r : righe)
        caratteri += r.size();
    testo.reserve(caratteri);
    voci.reserve(static_cast<std::size_t>(righe.size()));
    for (const QString& r : righe)
        aggiungi(r);
}

namespace {

constexpr quint64 ripetuto(unsigned char b) {
    return 0x0101010101010101ULL * b;
}

// Whether any of the eight bytes of x is 0.
constexpr bool conByteZero(quint64 x) {
    return ((x - ripetuto(1)) & ~x & ripetuto(0x80)) != 0;
}

// 0x80 in each of the eight bytes of x that is b, 0 in the others; exact, unlike the test
// for any such byte above.
constexpr quint64 byteUguali(quint64 x, unsigned char b) {
    const quint64 t = x ^ ripetuto(b);
    return ~(((t & ripetuto(0x7F)) + ripetuto(0x7F)) | t) & ripetuto(0x80);
}

// How many bytes byteUguali() marked.
constexpr qsizetype marcati(quint64 m) {
    return static_cast<qsizetype>(((m >> 7) * ripetuto(1)) >> 56);
}

} // namespace

qsizetype RigheContatti::righeIn(QByteArrayView byte) {
    if (byte.isEmpty())
        return 0;
    // Every LF and every CR ends a line, but a CR LF ends only one.
    const auto* p = reinterpret_cast<const unsigned char*>(byte.constData());
    const auto* const fine = p + byte.size();
    qsizetype fini = 0;
    bool crPrima = false;
    for (; fine - p >= 8; p += 8) {
        quint64 otto;
        std::memcpy(&otto, p, 8);
        const quint64 cr = byteUguali(otto, '\r');
        const quint64 lf = byteUguali(otto, '\n');
        fini += marcati(cr) + marcati(lf) - marcati((cr << 8) & lf) - (crPrima && (lf & 0x80));
        crPrima = (cr >> 63) != 0;
    }
    for (; p < fine; ++p) {
        fini += (*p == '\r') || (*p == '\n' && !crPrima);
        crPrima = *p == '\r';
    }
    // A last line without its break.
    const char ultimo = byte.back();
    return fini + (ultimo != '\r' && ultimo != '\n');
}

// The lines of bytes decoded by `carattere(p, scritto)`, which writes the UTF-16 of the
// character that starts at p, a byte of 0x80 or more, and moves past both.
template <class Carattere>
RigheContatti
RigheContatti::dividiByte(QByteArrayView byte, qsizetype quante, Carattere carattere,
                          const std::function<void(const char*, const char*)>& usati) {
    // UTF-16 never takes more units than either encoding takes bytes.
    if (byte.size() > std::numeric_limits<quint32>::max())
        throw std::bad_alloc();
    RigheContatti righe;
    righe.testo.resize(byte.size());
    chiediPagineGrandi(righe.testo.constData(), static_cast<std::size_t>(byte.size()) * 2);
    riservaInPagineGrandi(righe.voci, static_cast<std::size_t>(quante));
    char16_t* const inizio = reinterpret_cast<char16_t*>(righe.testo.begin());
    char16_t* scritto = inizio;
    const auto* p = reinterpret_cast<const unsigned char*>(byte.constData());
    const auto* const fine = p + byte.size();
    char16_t* inizioRiga = inizio;
    const auto chiudiRiga = [&] {
        righe.voci.push_back({static_cast<quint32>(inizioRiga - inizio),
                              static_cast<quint32>(scritto - inizioRiga)});
        inizioRiga = scritto;
    };
    const auto* daDire = p;
    while (p < fine) {
        if (usati && p - daDire >= (1 << 22)) {
            usati(reinterpret_cast<const char*>(daDire), reinterpret_cast<const char*>(p));
            daDire = p;
        }
        // Most of a contact list is ASCII: eight bytes at a time while no line ends.
        if (fine - p >= 8) {
            quint64 otto;
            std::memcpy(&otto, p, 8);
            if ((otto & ripetuto(0x80)) == 0 && !conByteZero(otto ^ ripetuto('\r')) &&
                !conByteZero(otto ^ ripetuto('\n'))) {
                for (int k = 0; k < 8; ++k)
                    scritto[k] = p[k];
                scritto += 8;
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c == '\r' || c == '\n') {
            chiudiRiga();
            p += (c == '\r' && fine - p > 1 && p[1] == '\n') ? 2 : 1;
        } else if (c < 0x80) {
            *scritto++ = c;
            ++p;
        } else {
            carattere(p, scritto);
        }
    }
    if (scritto > inizioRiga)
        chiudiRiga();
    righe.testo.resize(scritto - inizio);
    return righe;
}

RigheContatti
RigheContatti::daFile(QByteArrayView byte, Codifica codifica, qsizetype righe,
                      const std::function<void(const char* da, const char* a)>& usati) {
    if (codifica == Codifica::Windows1252)
        return dividiByte(
            byte, righe,
            [](const unsigned char*& p, char16_t*& scritto) {
                *scritto++ = CodificaTesto::carattereWindows1252(*p++);
            },
            usati);
    return dividiByte(
        byte, righe,
        [](const unsigned char*& p, char16_t*& scritto) {
            const unsigned char c = *p;
            if (c < 0xE0) {
                *scritto++ = static_cast<char16_t>(((c & 0x1F) << 6) | (p[1] & 0x3F));
                p += 2;
            } else if (c < 0xF0) {
                *scritto++ = static_cast<char16_t>(((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) |
                                                   (p[2] & 0x3F));
                p += 3;
            } else {
                const char32_t u = ((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) |
                                   ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
                *scritto++ = QChar::highSurrogate(u);
                *scritto++ = QChar::lowSurrogate(u);
                p += 4;
            }
        },
        usati);
}

QStringView RigheContatti::at(qsizetype riga) const {
    Q_ASSERT(riga >= 0 && riga < size());
    return (*this)[riga];
}

QStringList RigheContatti::comeLista() const {
    QStringList lista;
    lista.reserve(size());
    for (const QStringView r : *this)
        lista << r.toString();
    return lista;
}

quint32 RigheContatti::spazioPer(qsizetype n) {
    constexpr qsizetype massimo = std::numeric_limits<quint32>::max();
    if (testo.size() + n > massimo) {
        compatta(n);
        if (testo.size() + n > massimo)
            throw std::bad_alloc();
    }
    const auto inizio = static_cast<quint32>(testo.size());
    testo.resize(testo.size() + n);
    return inizio;
}

void RigheContatti::inserisci(qsizetype riga, QStringView nuovo) {
    // A view into this very buffer would not survive its growth.
    const bool dalBuffer = !testo.isEmpty() && nuovo.constData() >= testo.constData() &&
                           nuovo.constData() < testo.constData() + testo.size();
    const QString copia = dalBuffer ? nuovo.toString() : QString();
    if (dalBuffer)
        nuovo = copia;
    const quint32 inizio = spazioPer(nuovo.size());
    std::copy(nuovo.begin(), nuovo.end(), testo.begin() + inizio);
    voci.insert(voci.begin() + riga, Voce{inizio, static_cast<quint32>(nuovo.size())});
}

void RigheContatti::rimuovi(qsizetype riga) {
    scartati += voci[static_cast<std::size_t>(riga)].lunghezza;
    voci.erase(voci.begin() + riga);
    compattaSeServe();
}

void RigheContatti::svuota() {
    testo = QString();
    voci = {};
    scartati = 0;
}

void RigheContatti::scegli(std::span<const quint32> posizioni) {
    std::vector<Voce> scelte;
    riservaInPagineGrandi(scelte, posizioni.size());
    qsizetype usati = 0;
    for (const quint32 p : posizioni) {
        scelte.push_back(voci[static_cast<std::size_t>(p)]);
        usati += scelte.back().lunghezza;
    }
    voci = std::move(scelte);
    scartati = testo.size() - usati;
    if (usati <= riordinoMassimo)
        compatta();
    else
        compattaSeServe();
}

void RigheContatti::accorcia(qsizetype riga, qsizetype lunghezza) {
    Voce& v = voci[static_cast<std::size_t>(riga)];
    scartati += v.lunghezza - lunghezza;
    v.lunghezza = static_cast<quint32>(lunghezza);
}

void RigheContatti::compattaSeServe() {
    if (scartati > 4096 && scartati > testo.size() / 2)
        compatta();
}

void RigheContatti::compatta(qsizetype ancora) {
    // Each line's new place first, then the two halves copied at once. Room for more
    // lines is kept, so that the first addition does not move the list to new memory;
    // untouched room costs no memory.
    std::vector<Voce> nuove;
    riservaInPagineGrandi(nuove, voci.size() + voci.size() / 2 + 64);
    nuove.resize(voci.size());
    qsizetype usati = 0;
    for (std::size_t i = 0; i < voci.size(); ++i) {
        nuove[i] = {static_cast<quint32>(usati), voci[i].lunghezza};
        usati += voci[i].lunghezza;
    }
    QString nuovo;
    nuovo.reserve(usati + ancora);
    nuovo.resize(usati);
    chiediPagineGrandi(nuovo.constData(), static_cast<std::size_t>(usati + ancora) * 2);
    QChar* const dati = nuovo.begin();
    OrdineContatti::dividiInDue(voci.size(), [&](std::size_t da, std::size_t a) {
        for (std::size_t i = da; i < a; ++i) {
            anticipa(static_cast<qsizetype>(i) + anticipo);
            std::copy_n(testo.constData() + voci[i].inizio, voci[i].lunghezza,
                        dati + nuove[i].inizio);
        }
    });
    testo = std::move(nuovo);
    voci = std::move(nuove);
    scartati = 0;
}

bool operator==(const RigheContatti& a, const RigheContatti& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}
