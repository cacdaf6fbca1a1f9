#pragma once

#include "lists/riga_contatto.h"
#include "platform/file/codifica_testo.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

// Lines of text packed together: every text in one buffer, each line a place and a length
// in it. The buffer holds one byte a character (Latin-1) while every character of the
// lines fits in one, UTF-16 otherwise: a million contacts take about 36 MB the first way,
// 62 MB the second, against about 200 MB as one QString each. The text of a line is a
// view, valid until the next change of the lines.
class RigheContatti {
    struct Voce {
        quint32 inizio;
        quint32 lunghezza;
    };

public:
    RigheContatti() = default;
    // The lines, in the order given.
    RigheContatti(const QStringList& righe); // NOLINT: a list of texts is a list of lines

    // What one pass over a file's bytes tells before they are split into lines.
    struct Misura {
        // The lines the bytes hold, as daFile() splits them.
        qsizetype righe = 0;
        // Whether every character of the bytes, in their encoding, fits in one byte.
        bool inUnByte = true;
    };
    // One pass, eight bytes at a time.
    static Misura misura(QByteArrayView byte, Codifica codifica);
    // The lines of a file's bytes, `misura` of them, in their encoding (valid UTF-8, when
    // UTF-8), after the encoding's mark: split where a file's lines end, CR LF, CR or LF;
    // a break at the very end makes no empty line. Windows-1252 bytes that are all
    // Latin-1 become the text as they are; any others are decoded in one pass and go back
    // to the system as they are.
    static RigheContatti daFile(QByteArray byte, Codifica codifica, Misura misura);

    qsizetype size() const { return static_cast<qsizetype>(voci.size()); }
    bool isEmpty() const { return voci.empty(); }
    RigaContatto operator[](qsizetype riga) const {
        return testoDi(voci[static_cast<std::size_t>(riga)]);
    }
    RigaContatto at(qsizetype riga) const;
    // Whether the texts are held in one byte a character.
    bool inUnByte() const { return stretta; }

    // The texts as they are held: testi[i] is a QLatin1StringView or a QStringView, so
    // that a pass over millions of lines is written once and compiled for each.
    template <class Unita> class Testi {
    public:
        using Vista = std::conditional_t<sizeof(Unita) == 1, QLatin1StringView, QStringView>;
        Testi(const QByteArray& dati, const Voce* voci)
            : dati(reinterpret_cast<const Unita*>(dati.constData())),
              unita(dati.size() / qsizetype(sizeof(Unita))), voci(voci) {}
        Vista operator[](qsizetype riga) const {
            const Voce v = voci[riga];
            return Vista(dati + v.inizio, static_cast<qsizetype>(v.lunghezza));
        }
        // The whole buffer: every line's text, and the texts of lines gone not yet let go.
        Vista tutto() const { return Vista(dati, unita); }

    private:
        const Unita* dati;
        qsizetype unita;
        const Voce* voci;
    };
    template <class F> decltype(auto) visita(F&& f) const {
        if (stretta)
            return f(Testi<char>(dati, std::to_address(voci.begin())));
        return f(Testi<char16_t>(dati, std::to_address(voci.begin())));
    }

    // The lines are in the list's order, their texts where they were read: a pass along
    // the list asks, some lines ahead, for the text it will read, so that the memory
    // fetches overlap instead of coming one after another.
    void anticipa(qsizetype riga) const {
        if (riga < size())
            __builtin_prefetch(dati.constData() +
                               voci[static_cast<std::size_t>(riga)].inizio * unita());
    }
    static constexpr qsizetype anticipo = 48;
    QStringList comeLista() const;

    class Iteratore {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = RigaContatto;
        using difference_type = qsizetype;
        using reference = RigaContatto;
        using pointer = void;

        Iteratore() = default;
        Iteratore(const RigheContatti* r, qsizetype i) : righe(r), indice(i) {}
        RigaContatto operator*() const { return (*righe)[indice]; }
        RigaContatto operator[](qsizetype n) const { return (*righe)[indice + n]; }
        Iteratore& operator++() { return ++indice, *this; }
        Iteratore operator++(int) { return {righe, indice++}; }
        Iteratore& operator--() { return --indice, *this; }
        Iteratore operator--(int) { return {righe, indice--}; }
        Iteratore& operator+=(qsizetype n) { return indice += n, *this; }
        Iteratore& operator-=(qsizetype n) { return indice -= n, *this; }
        friend Iteratore operator+(Iteratore i, qsizetype n) { return i += n; }
        friend Iteratore operator+(qsizetype n, Iteratore i) { return i += n; }
        friend Iteratore operator-(Iteratore i, qsizetype n) { return i -= n; }
        friend qsizetype operator-(const Iteratore& a, const Iteratore& b) {
            return a.indice - b.indice;
        }
        friend auto operator<=>(const Iteratore& a, const Iteratore& b) {
            return a.indice <=> b.indice;
        }
        friend bool operator==(const Iteratore& a, const Iteratore& b) {
            return a.indice == b.indice;
        }

    private:
        const RigheContatti* righe = nullptr;
        qsizetype indice = 0;
    };
    Iteratore begin() const { return {this, 0}; }
    Iteratore end() const { return {this, size()}; }

    void aggiungi(RigaContatto riga) { inserisci(size(), riga); }
    // A text with a character past Latin-1 turns the lines to UTF-16 first.
    void inserisci(qsizetype riga, RigaContatto testo);
    void rimuovi(qsizetype riga);
    void svuota();
    // Keeps only the lines at `posizioni`, in that order. Their texts are then copied in
    // that order too, so that a pass along the lines reads the memory in order, unless the
    // copy would take more memory than a list of millions of lines can spare. The
    // positions are let go before the copy.
    void scegli(std::vector<quint32> posizioni);
    // Keeps the first `lunghezza` characters of a line.
    void accorcia(qsizetype riga, qsizetype lunghezza);

    // Merges lines in the order `prima` into these, in that order too: each line is moved
    // once, from the end, and only the lines around the new ones are compared.
    template <class Prima> void fondi(const RigheContatti& nuove, Prima prima);

    friend bool operator==(const RigheContatti& a, const RigheContatti& b);

private:
    template <class Unita, class Carattere>
    static RigheContatti dividiByte(QByteArray& byte, qsizetype inizio, qsizetype righe,
                                    Carattere carattere);

    qsizetype unita() const { return stretta ? 1 : 2; }
    RigaContatto testoDi(Voce v) const {
        if (stretta)
            return QLatin1StringView(dati.constData() + v.inizio, v.lunghezza);
        return QStringView(reinterpret_cast<const char16_t*>(dati.constData()) + v.inizio,
                           v.lunghezza);
    }
    // The place in the buffer for `n` more characters: the buffer grows, or is first
    // rebuilt without the texts of lines gone.
    quint32 spazioPer(qsizetype n);
    // The most text copied to put it in the lines' order: some two million contacts.
    static constexpr qsizetype riordinoMassimo = 64 * 1024 * 1024;
    // Rebuilt with only the texts in use, when they are less than half of it.
    void compattaSeServe();
    // Rebuilt with only the texts in use, in the lines' order, in UTF-16 when `larga`, with
    // room for `ancora` characters more.
    void compatta(qsizetype ancora = 0, bool larga = false);

    QByteArray dati;
    bool stretta = true;
    std::vector<Voce> voci;
    // Characters of the buffer that no line uses any more.
    qsizetype scartati = 0;
};

template <class Prima> void RigheContatti::fondi(const RigheContatti& nuove, Prima prima) {
    auto vecchie = static_cast<std::ptrdiff_t>(voci.size());
    for (qsizetype k = 0; k < nuove.size(); ++k)
        aggiungi(nuove[k]);
    // The new lines are now at the end, in their order; they go to their places from the
    // last one, each place looked for from the end in growing steps, since the next new
    // line's place is near the last one's.
    const auto primaDi = [&](const Voce& a, const Voce& b) {
        return prima(testoDi(a), testoDi(b));
    };
    const std::vector<Voce> aggiunte(voci.begin() + vecchie, voci.end());
    Voce* const posti = std::to_address(voci.begin());
    auto libero = static_cast<std::ptrdiff_t>(voci.size());
    for (auto k = static_cast<std::ptrdiff_t>(aggiunte.size()); k-- > 0;) {
        const Voce riga = aggiunte[static_cast<std::size_t>(k)];
        std::ptrdiff_t alto = vecchie, posto = 0;
        for (std::ptrdiff_t passo = 1; alto > 0; passo *= 2) {
            const std::ptrdiff_t prova = std::max<std::ptrdiff_t>(alto - passo, 0);
            if (!primaDi(riga, posti[prova])) {
                posto = std::upper_bound(posti + prova + 1, posti + alto, riga, primaDi) - posti;
                break;
            }
            alto = prova;
        }
        std::move_backward(posti + posto, posti + vecchie, posti + libero);
        libero -= vecchie - posto;
        vecchie = posto;
        posti[--libero] = riga;
    }
}
