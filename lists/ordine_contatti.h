#pragma once

#include "lists/riga_contatto.h"

#include <QString>

#include <span>
#include <vector>

class RigheContatti;

// Equality and order of contact lines. Equal: the same text without regard to letter
// case. Order: ascending without regard to case, accented letters beside their base
// letter, ties broken so that the order is total.
namespace OrdineContatti {

bool uguali(RigaContatto a, RigaContatto b);
// Without regard to case: 0 exactly when uguali(a, b).
int confrontaSenzaMaiuscole(RigaContatto a, RigaContatto b);
// The total order of a list: 0 only for identical texts.
int confronta(RigaContatto a, RigaContatto b);

// The positions of lines righe[p], in the list's order: without regard to case, then
// exactly, then by position. Fast on millions of lines, and at most 2^31 of them.
std::vector<quint32> ordinate(const RigheContatti& righe, std::vector<quint32> posizioni);

// Of each group of lines equal without regard to case, the one of lowest position, in
// the list's order.
std::vector<quint32> primaPerGruppo(const RigheContatti& righe, std::vector<quint32> posizioni);

// The primary sort key of one UTF-16 unit: its base letter, case folded.
char16_t chiavePrimaria(char16_t c);

} // namespace OrdineContatti
