#include "lists/unione_elenco.h"

#include "lists/file_elenco.h"
#include "lists/modello_contatti.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>

namespace {

std::vector<quint64> impronteDi(const RigheContatti& righe) {
    std::vector<quint64> impronte;
    impronte.reserve(static_cast<std::size_t>(righe.size()));
    for (const RigaContatto riga : righe)
        impronte.push_back(ImprontaElenco::di(riga));
    return impronte;
}

std::vector<quint64> ordinate(std::vector<quint64> impronte) {
    std::sort(impronte.begin(), impronte.end());
    return impronte;
}

// The fingerprints in `a` and not in `b`, each counted as often as `a` holds it more than
// `b` does.
QHash<quint64, qsizetype> differenza(const std::vector<quint64>& a, const std::vector<quint64>& b) {
    std::vector<quint64> d;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(d));
    QHash<quint64, qsizetype> volte;
    for (const quint64 impronta : d)
        ++volte[impronta];
    return volte;
}

// Takes one of `impronta` out of `insieme`; false when it holds none.
bool togli(QHash<quint64, qsizetype>& insieme, quint64 impronta) {
    const auto it = insieme.find(impronta);
    if (it == insieme.end())
        return false;
    if (--*it == 0)
        insieme.erase(it);
    return true;
}

} // namespace

ImprontaElenco::ImprontaElenco(const RigheContatti& righe) : impronte(impronteDi(righe)) {}

std::vector<quint64> ImprontaElenco::ordinate() const {
    return ::ordinate(impronte);
}

quint64 ImprontaElenco::di(RigaContatto riga) {
    // The same text gives the same fingerprint however it is held: always its UTF-16.
    QVarLengthArray<char16_t, 256> unita(riga.size());
    riga.visita([&](auto t) {
        std::transform(t.begin(), t.end(), unita.begin(), [](auto c) { return unitaDi(c); });
    });
    const QStringView testo(unita.constData(), unita.size());
    // Two hashes of different seeds: a fingerprint of 64 bits whatever size_t is.
    return (quint64(qHash(testo, 0x5EED0001u)) << 32) ^ quint64(qHash(testo, 0x5EED0002u));
}

namespace UnioneElenchi {

UnioneElenco unisci(const RigheContatti& disco, const RigheContatti& nostre,
                    const ImprontaElenco& base) {
    const std::vector<quint64> suDisco = ordinate(impronteDi(disco));
    const std::vector<quint64> allaBase = base.ordinate();
    QHash<quint64, qsizetype> tolte = differenza(allaBase, suDisco);
    QHash<quint64, qsizetype> aggiunte = differenza(suDisco, allaBase);

    UnioneElenco esito;
    std::vector<quint32> restano;
    restano.reserve(static_cast<std::size_t>(nostre.size()));
    for (qsizetype i = 0; i < nostre.size(); ++i) {
        if (!tolte.empty() && togli(tolte, ImprontaElenco::di(nostre[i])))
            ++esito.toltiSulDisco;
        else
            restano.push_back(static_cast<quint32>(i));
    }
    ModelloContatti risultato;
    RigheContatti tenute = nostre;
    tenute.scegli(std::move(restano));
    risultato.aggiungiOrdinate(std::move(tenute));

    // The lines of the file that the base did not hold, in the file's order.
    std::vector<quint32> nuove;
    for (qsizetype i = 0; i < disco.size() && !aggiunte.empty(); ++i)
        if (togli(aggiunte, ImprontaElenco::di(disco[i])))
            nuove.push_back(static_cast<quint32>(i));
    RigheContatti righeNuove = disco;
    righeNuove.scegli(std::move(nuove));
    esito.dalDisco = FileElenchi::letturaFiltrata(std::move(righeNuove), risultato).aggiunte;
    esito.righe = risultato.righe();
    return esito;
}

} // namespace UnioneElenchi
