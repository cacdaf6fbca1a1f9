#pragma once

#include "platform/file/codifica_testo.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

// Lines of text packed together: every text in one UTF-16 buffer, each line a place and a
// length in it. A million contacts take about 60 MB this way, against about 200 MB as one
// QString each. The text of a line is a view, valid until the next change of the lines.
class RigheContatti {
public:
    RigheContatti() = default;
    // The lines, in the order given.
    RigheContatti(const QStringList& righe); // NOLINT: a list of texts is a list of lines
    // The lines of a file's bytes in its encoding (valid UTF-8, when UTF-8), decoded and
    // split in one pass where a file's lines end: CR LF, CR or LF; a break at the very end
    // makes no empty line. `righe`, what righeIn() counted in them, is the room taken for
    // their places. `usati(da, a)` is told, now and then, of the bytes read for good.
    static RigheContatti
    daFile(QByteArrayView byte, Codifica codifica, qsizetype righe,
           const std::function<void(const char* da, const char* a)>& usati = {});
    // How many lines daFile() finds in the bytes: one pass, eight bytes at a time.
    static qsizetype righeIn(QByteArrayView byte);

    qsizetype size() const { return static_cast<qsizetype>(voci.size()); }
    bool isEmpty() const { return voci.empty(); }
    QStringView operator[](qsizetype riga) const {
        const Voce v = voci[static_cast<std::size_t>(riga)];
        return {testo.constData() + v.inizio, static_cast<qsizetype>(v.lunghezza)};
    }
    QStringView at(qsizetype riga) const;
    // The lines are in the list's order, their texts where they were read: a pass along
    // the list asks, some lines ahead, for the text it will read, so that the memory
    // fetches overlap instead of coming one after another.
    void anticipa(qsizetype riga) const {
        if (riga < size())
            __builtin_prefetch(testo.constData() + voci[static_cast<std::size_t>(riga)].inizio);
    }
    static constexpr qsizetype anticipo = 48;
    QStringList comeLista() const;

    class Iteratore {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = QStringView;
        using difference_type = qsizetype;
        using reference = QStringView;
        using pointer = void;

        Iteratore() = default;
        Iteratore(const RigheContatti* r, qsizetype i) : righe(r), indice(i) {}
        QStringView operator*() const { return (*righe)[indice]; }
        QStringView operator[](qsizetype n) const { return (*righe)[indice + n]; }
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

    void aggiungi(QStringView riga) { inserisci(size(), riga); }
    void inserisci(qsizetype riga, QStringView testo);
    void rimuovi(qsizetype riga);
    void svuota();
    // Keeps only the lines at `posizioni`, in that order. Their texts are then copied in
    // that order too, so that a pass along the lines reads the memory in order, unless the
    // copy would take more memory than a list of millions of lines can spare.
    void scegli(std::span<const quint32> posizioni);
    // Keeps the first `lunghezza` characters of a line.
    void accorcia(qsizetype riga, qsizetype lunghezza);

    // Merges lines in the order `prima` into these, in that order too: each line is moved
    // once, from the end, and only the lines around the new ones are compared.
    template <class Prima> void fondi(const RigheContatti& nuove, Prima prima);

    friend bool operator==(const RigheContatti& a, const RigheContatti& b);

private:
    template <class Carattere>
    static RigheContatti dividiByte(QByteArrayView byte, qsizetype righe, Carattere carattere,
                                    const std::function<void(const char*, const char*)>& usati);

    struct Voce {
        quint32 inizio;
        quint32 lunghezza;
    };
    // The place in the buffer for `n` more characters: the buffer grows, or is first
    // rebuilt without the texts of lines gone.
    quint32 spazioPer(qsizetype n);
    // The most text copied to put it in the lines' order: 128 MB, some two million contacts.
    static constexpr qsizetype riordinoMassimo = 64 * 1024 * 1024;
    // Rebuilt with only the texts in use, when they are less than half of it.
    void compattaSeServe();
    void compatta(qsizetype ancora = 0);

    QString testo;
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
        return prima(QStringView(testo.constData() + a.inizio, a.lunghezza),
                     QStringView(testo.constData() + b.inizio, b.lunghezza));
    };
    const std::vector<Voce> aggiunte(voci.begin() + vecchie, voci.end());
    Voce* const dati = std::to_address(voci.begin());
    auto libero = static_cast<std::ptrdiff_t>(voci.size());
    for (auto k = static_cast<std::ptrdiff_t>(aggiunte.size()); k-- > 0;) {
        const Voce riga = aggiunte[static_cast<std::size_t>(k)];
        std::ptrdiff_t alto = vecchie, posto = 0;
        for (std::ptrdiff_t passo = 1; alto > 0; passo *= 2) {
            const std::ptrdiff_t prova = std::max<std::ptrdiff_t>(alto - passo, 0);
            if (!primaDi(riga, dati[prova])) {
                posto = std::upper_bound(dati + prova + 1, dati + alto, riga, primaDi) - dati;
                break;
            }
            alto = prova;
        }
        std::move_backward(dati + posto, dati + vecchie, dati + libero);
        libero -= vecchie - posto;
        vecchie = posto;
        dati[--libero] = riga;
    }
}
