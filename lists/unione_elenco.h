#pragma once

#include "lists/righe_contatti.h"

#include <vector>

// The lines of a list as they were when it last matched its file, kept as one 64-bit
// fingerprint a line rather than their text: what the user has changed since, and what
// another program has changed in the file since, are both told against it.
class ImprontaElenco {
public:
    ImprontaElenco() = default;
    explicit ImprontaElenco(const RigheContatti& righe);

    qsizetype size() const { return static_cast<qsizetype>(impronte.size()); }
    // Sorted only when asked: a list takes its fingerprint at its first change, and a
    // million lines are hashed in a few milliseconds but sorted in many more.
    std::vector<quint64> ordinate() const;

    // The fingerprint of a line's exact text.
    static quint64 di(RigaContatto riga);

private:
    std::vector<quint64> impronte; // in the list's order, repeated as often as the line
};

struct UnioneElenco {
    RigheContatti righe;         // in the list's order
    qsizetype dalDisco = 0;      // lines another program added to the file
    qsizetype toltiSulDisco = 0; // lines another program removed from it
};

namespace UnioneElenchi {

// The list `nostre`, changed by the user since `base`, with what another program has done
// to the file since the same base, which now holds `disco`: the lines it added join the
// list by the entry rules (none empty, none equal to another without regard to case, 120
// characters at most); the lines of the base that it removed leave the list, unless the
// user had changed them. Every line the user added stays. When the file still holds the
// base, the list stays as it is.
UnioneElenco unisci(const RigheContatti& disco, const RigheContatti& nostre,
                    const ImprontaElenco& base);

} // namespace UnioneElenchi
