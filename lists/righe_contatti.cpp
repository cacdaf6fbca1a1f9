#include "lists/righe_contatti.h"

#include "lists/in_due.h"
#include "lists/otto_byte.h"
#include "platform/file/file_interi.h"
#include "platform/file/pagine_grandi.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

RigheContatti::RigheContatti(const QStringList& righe) {
    qsizetype caratteri = 0;
    for (const QString& r : righe) {
        caratteri += r.size();
        stretta = stretta && RigaContatto(r).inUnByte();
    }
    dati.reserve(caratteri * unita());
    voci.reserve(static_cast<std::size_t>(righe.size()));
    for (const QString& r : righe)
        aggiungi(r);
}

using namespace OttoByte;

RigheContatti::Misura RigheContatti::misura(QByteArrayView byte, Codifica codifica) {
    if (byte.isEmpty())
        return {};
    // Every LF and every CR ends a line, but a CR LF ends only one.
    const auto* p = reinterpret_cast<const unsigned char*>(byte.constData());
    const auto* const fine = p + byte.size();
    qsizetype fini = 0;
    bool crPrima = false;
    // A character past Latin-1: in Windows-1252 a byte of 0x80..0x9F, in UTF-8 a sequence
    // that starts with 0xC4 or more. Few words hold a byte of 0x80 or more.
    const bool utf8 = codifica != Codifica::Windows1252;
    const auto oltre = [utf8](unsigned char b) {
        return utf8 ? b >= 0xC4 : (b >= 0x80 && b < 0xA0);
    };
    bool inUnByte = true;
    for (; fine - p >= 8; p += 8) {
        quint64 otto;
        std::memcpy(&otto, p, 8);
        const quint64 cr = byteUguali(otto, '\r');
        const quint64 lf = byteUguali(otto, '\n');
        fini += marcati(cr) + marcati(lf) - marcati((cr << 8) & lf) - (crPrima && (lf & 0x80));
        crPrima = (cr >> 63) != 0;
        if ((otto & ripetuto(0x80)) != 0 && inUnByte)
            inUnByte = std::none_of(p, p + 8, oltre);
    }
    for (; p < fine; ++p) {
        fini += (*p == '\r') || (*p == '\n' && !crPrima);
        crPrima = *p == '\r';
        inUnByte = inUnByte && !oltre(*p);
    }
    // A last line without its break.
    const char ultimo = byte.back();
    return {fini + (ultimo != '\r' && ultimo != '\n'), inUnByte};
}

// The lines of the bytes from `inizio` on, decoded by `carattere(p, scritto)`, which writes
// the character that starts at p, a byte of 0x80 or more, and moves past both. One byte a
// character is written over the bytes themselves, which are never behind what is written;
// UTF-16 goes to a buffer of its own, and the bytes read go back to the system meanwhile.
template <class Unita, class Carattere>
RigheContatti RigheContatti::dividiByte(QByteArray& byte, qsizetype inizio, qsizetype quante,
                                        Carattere carattere) {
    // No encoding takes fewer bytes for a character than its units.
    if (byte.size() > std::numeric_limits<quint32>::max())
        throw std::bad_alloc();
    constexpr bool inPosto = sizeof(Unita) == 1;
    RigheContatti righe;
    righe.stretta = inPosto;
    riservaInPagineGrandi(righe.voci, static_cast<std::size_t>(quante),
                          static_cast<std::size_t>(quante));
    char* const letti = byte.begin();
    if (!inPosto) {
        righe.dati.resize(byte.size() * 2);
        chiediPagineGrandi(righe.dati.constData(), static_cast<std::size_t>(righe.dati.size()));
    }
    Unita* const primo = reinterpret_cast<Unita*>(inPosto ? letti : righe.dati.begin());
    Unita* scritto = primo;
    const auto* p = reinterpret_cast<const unsigned char*>(letti + inizio);
    const auto* const fine = reinterpret_cast<const unsigned char*>(letti + byte.size());
    Unita* inizioRiga = primo;
    const auto chiudiRiga = [&] {
        righe.voci.push_back(
            {static_cast<quint32>(inizioRiga - primo), static_cast<quint32>(scritto - inizioRiga)});
        inizioRiga = scritto;
    };
    const auto* daDare = p;
    while (p < fine) {
        if (!inPosto && p - daDare >= (1 << 22)) {
            FileInteri::restituisci(byte, reinterpret_cast<const char*>(daDare),
                                    reinterpret_cast<const char*>(p));
            daDare = p;
        }
        // Most of a contact list is ASCII: eight bytes at a time while no line ends.
        if (fine - p >= 8) {
            quint64 otto;
            std::memcpy(&otto, p, 8);
            if ((otto & ripetuto(0x80)) == 0 && !conByteZero(otto ^ ripetuto('\r')) &&
                !conByteZero(otto ^ ripetuto('\n'))) {
                if constexpr (inPosto) {
                    std::memcpy(scritto, &otto, 8);
                } else {
                    for (int k = 0; k < 8; ++k)
                        scritto[k] = p[k];
                }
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
            *scritto++ = static_cast<Unita>(c);
            ++p;
        } else {
            carattere(p, scritto);
        }
    }
    if (scritto > inizioRiga)
        chiudiRiga();
    if (inPosto) {
        byte.truncate(scritto - primo);
        righe.dati = std::move(byte);
    } else {
        byte = QByteArray();
        righe.dati.truncate((scritto - primo) * 2);
    }
    return righe;
}

RigheContatti RigheContatti::daFile(QByteArray byte, Codifica codifica, Misura misura) {
    const qsizetype inizio = CodificaTesto::marca(codifica).size();
    if (codifica == Codifica::Windows1252) {
        if (misura.inUnByte)
            return dividiByte<char>(byte, inizio, misura.righe,
                                    [](const unsigned char*& p, char*& scritto) {
                                        *scritto++ = static_cast<char>(*p++);
                                    });
        return dividiByte<char16_t>(byte, inizio, misura.righe,
                                    [](const unsigned char*& p, char16_t*& scritto) {
                                        *scritto++ = CodificaTesto::carattereWindows1252(*p++);
                                    });
    }
    if (misura.inUnByte)
        return dividiByte<char>(
            byte, inizio, misura.righe, [](const unsigned char*& p, char*& scritto) {
                *scritto++ = static_cast<char>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
                p += 2;
            });
    return dividiByte<char16_t>(
        byte, inizio, misura.righe, [](const unsigned char*& p, char16_t*& scritto) {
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
        });
}

RigaContatto RigheContatti::at(qsizetype riga) const {
    Q_ASSERT(riga >= 0 && riga < size());
    return (*this)[riga];
}

QStringList RigheContatti::comeLista() const {
    QStringList lista;
    lista.reserve(size());
    for (const RigaContatto r : *this)
        lista << r.toString();
    return lista;
}

quint32 RigheContatti::spazioPer(qsizetype n) {
    constexpr qsizetype massimo = std::numeric_limits<quint32>::max();
    if (dati.size() / unita() + n > massimo) {
        compatta(n, !stretta);
        if (dati.size() / unita() + n > massimo)
            throw std::bad_alloc();
    }
    const auto inizio = static_cast<quint32>(dati.size() / unita());
    dati.resize(dati.size() + n * unita());
    return inizio;
}

void RigheContatti::inserisci(qsizetype riga, RigaContatto nuovo) {
    if (stretta && !nuovo.inUnByte())
        compatta(nuovo.size(), true);
    // A view into this very buffer would not survive its growth.
    const bool dalBuffer =
        !nuovo.isEmpty() && nuovo.isLatin1() == stretta && nuovo.visita([&](auto t) {
            const auto* da = reinterpret_cast<const char*>(t.begin());
            return da >= dati.constData() && da < dati.constData() + dati.size();
        });
    const QString copia = dalBuffer ? nuovo.toString() : QString();
    if (dalBuffer)
        nuovo = copia;
    const quint32 inizio = spazioPer(nuovo.size());
    nuovo.visita([&](auto t) {
        if (stretta)
            std::transform(t.begin(), t.end(), dati.begin() + inizio,
                           [](auto c) { return static_cast<char>(unitaDi(c)); });
        else
            std::transform(t.begin(), t.end(), reinterpret_cast<char16_t*>(dati.begin()) + inizio,
                           [](auto c) { return unitaDi(c); });
    });
    voci.insert(voci.begin() + riga, Voce{inizio, static_cast<quint32>(nuovo.size())});
}

void RigheContatti::rimuovi(qsizetype riga) {
    scartati += voci[static_cast<std::size_t>(riga)].lunghezza;
    voci.erase(voci.begin() + riga);
    compattaSeServe();
}

void RigheContatti::svuota() {
    dati = QByteArray();
    stretta = true;
    voci = {};
    scartati = 0;
}

void RigheContatti::scegli(std::vector<quint32> posizioni) {
    // Room for more lines is kept, so that the first addition does not move the list to
    // new memory; untouched room costs no memory.
    std::vector<Voce> scelte;
    riservaInPagineGrandi(scelte, posizioni.size() + posizioni.size() / 2 + 64, posizioni.size());
    qsizetype usati = 0;
    for (const quint32 p : posizioni) {
        scelte.push_back(voci[static_cast<std::size_t>(p)]);
        usati += scelte.back().lunghezza;
    }
    posizioni = {};
    voci = std::move(scelte);
    scartati = dati.size() / unita() - usati;
    if (usati * unita() <= riordinoMassimo)
        compatta(0, !stretta);
    else
        compattaSeServe();
}

void RigheContatti::accorcia(qsizetype riga, qsizetype lunghezza) {
    Voce& v = voci[static_cast<std::size_t>(riga)];
    scartati += v.lunghezza - lunghezza;
    v.lunghezza = static_cast<quint32>(lunghezza);
}

void RigheContatti::compattaSeServe() {
    if (scartati > 4096 && scartati > dati.size() / unita() / 2)
        compatta(0, !stretta);
}

void RigheContatti::compatta(qsizetype ancora, bool larga) {
    // The two halves are copied at once, each line given its new place as it goes: the
    // second half's first place is the length of the first.
    const auto lunghezze = [&](std::size_t da, std::size_t a) {
        qsizetype n = 0;
        for (std::size_t i = da; i < a; ++i)
            n += voci[i].lunghezza;
        return n;
    };
    const qsizetype usati = lunghezze(0, voci.size());
    const qsizetype nuovaUnita = larga ? 2 : 1;
    // Room for the texts of more lines too, as for their places: the first addition then
    // writes in place instead of moving the whole text.
    const qsizetype spazio = (usati + ancora + usati / 16 + 64) * nuovaUnita;
    QByteArray nuovo;
    nuovo.reserve(spazio);
    nuovo.resize(usati * nuovaUnita);
    chiediPagineGrandi(nuovo.constData(), static_cast<std::size_t>(spazio),
                       static_cast<std::size_t>(nuovo.size()));
    char* const scritti = nuovo.begin();
    visita([&](const auto& testi) {
        OrdineContatti::dividiInDue(voci.size(), [&](std::size_t da, std::size_t a) {
            auto posto = static_cast<quint32>(lunghezze(0, da));
            for (std::size_t i = da; i < a; ++i) {
                // Only within this half, whose places this thread alone rewrites.
                if (i + anticipo < a)
                    anticipa(static_cast<qsizetype>(i) + anticipo);
                const auto t = testi[static_cast<qsizetype>(i)];
                voci[i].inizio = posto;
                posto += voci[i].lunghezza;
                if constexpr (std::is_same_v<decltype(t), const QLatin1StringView>)
                    if (!larga) {
                        std::copy_n(t.latin1(), t.size(), scritti + voci[i].inizio);
                        continue;
                    }
                std::transform(t.begin(), t.end(),
                               reinterpret_cast<char16_t*>(scritti) + voci[i].inizio,
                               [](auto c) { return unitaDi(c); });
            }
        });
    });
    dati = std::move(nuovo);
    stretta = !larga;
    scartati = 0;
}

bool operator==(const RigheContatti& a, const RigheContatti& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}
