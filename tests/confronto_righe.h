#pragma once

#include "lists/righe_contatti.h"

#include <QTest>

// QCOMPARE of a list's packed lines against the texts expected, showing both as lists.
namespace QTest {

inline bool qCompare(const RigheContatti& lette, const QStringList& attese, const char* effettivo,
                     const char* previsto, const char* file, int riga) {
    return qCompare(lette.comeLista(), attese, effettivo, previsto, file, riga);
}

inline bool qCompare(const RigheContatti& a, const RigheContatti& b, const char* effettivo,
                     const char* previsto, const char* file, int riga) {
    return qCompare(a.comeLista(), b.comeLista(), effettivo, previsto, file, riga);
}

} // namespace QTest
